/*
 * Runs the operations that turn objects into pixels: flattening the page, applying cutouts,
 * merging a selection and burning objects into the background. The tests put pictures on a page,
 * call the operation directly or through its menu command, and check the object list together with
 * the resulting bitmaps, many of them read back from the files written. The prompter must be told
 * of an expected question or message before the command that raises it. Tests that repeat an
 * operation in a loop reset the objects first.
 */
#include "commands/CommandTable.h"
#include "commands/MenuCommand.h"
#include "RenderFixture.h"

#include "base/MenuHost.h"
#include "base/Numbers.h"
#include "page/CanvasEditing.h"
#include "page/Layers.h"
#include "page/LayerStrip.h"
#include "page/ObjectPictures.h"
#include "page/PageDocument.h"
#include "page/Selection.h"
#include "pixels/JpegFiles.h"
#include "render/Compositor.h"
#include "render/Flatten.h"
#include "support/RecordingMenuHost.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"

#include <QDir>
#include <QFileInfo>

#include <set>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::render;
using namespace kv::commands;

namespace {

using NullMenuHost = RecordingMenuHost;

// Adds to the render fixture a menu host for running commands, objects whose pictures exist as
// files, and probes by page fraction that work at any bitmap size.
class FlattenTest : public RenderTest
{
protected:
    // The recovery copy of Flatten All is expected in this folder.
    FlattenTest() { QDir().mkpath(app().paths.programDataDir); }

    // Fractions must stay below 1: 0.25 of 400 is pixel 100, but 1.0 would give 400, one past the
    // last column.
    QRgb pixelOf(const Bitmap& b, double fx, double fy)
    {
        return b.pixel(int(fx * b.width()), int(fy * b.height()));
    }
    // Read from disk on each call, so a test sees what was written and not a bitmap held in
    // memory.
    Bitmap background() { return ReadPictureFile(workingFile("_img_00.png")); }
    // A picture object with its full picture file, standing on the corner fractions.
    int addStoredPicture(double x1, double y1, double x2, double y2, QRgb colour)
    {
        // LoadSubImage returns the new object's number, which must be above 0. The corners are set
        // afterwards and replace the place it was given there.
        const int i = LoadSubImage(app().doc, app().prompter, Bitmap(80, 60, colour));
        EXPECT_GT(i, 0);
        TCollageGraphic& g = page().graphic(i);
        g.geometry.corners = RoundedCorners(x1, y1, x2, y2);
        return i;
    }
    NullMenuHost host;
};

TEST_F(FlattenTest, AMaskCutsOnlyWhatLiesBelowIt)
{
    // A black mask over the left half and a red picture over the right three quarters.
    struct Case { const char* name; bool maskOnTop; bool clearAt35; };
    // The picture starts at 0.25 and the mask ends at 0.5, so 0.35 lies in both and tells the
    // order: red with the mask below, clear with it on top. At 0.1 there is just background, cut
    // in both cases, and 0.8 is beyond the mask.
    for (const Case& c : {Case{"mask at the bottom", false, false}, Case{"mask on top", true, true}}) {
        page().resetObjects();
        // A later object lies above an earlier one, so the moment of this call decides whether the
        // mask is under or over the picture.
        const auto addMask = [&] {
            addPicture(0, 0, 0.5, 1, 0xFF000000, [](TCollageGraphic& g) { g.isMask = 1; });
        };
        if (!c.maskOnTop)
            addMask();
        addPicture(0.25, 0, 1, 1, 0xFFFF0000);
        if (c.maskOnTop)
            addMask();
        const Bitmap flat = FlattenedPage(app());
        ASSERT_EQ(flat.size(), QSize(400, 300)) << c.name;
        EXPECT_TRUE(isClear(pixelOf(flat, 0.1, 0.5))) << c.name;
        EXPECT_EQ(isClear(pixelOf(flat, 0.35, 0.5)), c.clearAt35) << c.name;
        EXPECT_EQ(isRed(pixelOf(flat, 0.35, 0.5)), !c.clearAt35) << c.name;
        EXPECT_TRUE(isRed(pixelOf(flat, 0.8, 0.5))) << c.name;
        // No mask marker is drawn into the cut.
        EXPECT_FALSE(isGreen(pixelOf(flat, 0.25, 0.5))) << c.name;
    }
}

TEST_F(FlattenTest, FlatteningReadsTheFullPicturesNotTheWorkingCopies)
{
    const int i = addStoredPicture(0, 0, 1, 1, 0xFF0000FF);
    // The working copy turns red while the stored file stays blue, so the result's colour tells
    // which was read.
    page().object(i).picture = Bitmap(40, 30, 0xFFFF0000);
    EXPECT_TRUE(isBlue(pixelOf(FlattenedPage(app()), 0.5, 0.5)));
}

// Six objects go in, a picture and five holders. The page is flattened into one locked picture at
// number 1, and four holders follow in a fixed order: photo, graphic message, embedded page, text.
// The slideshow guide is dropped.
TEST_F(FlattenTest, ApplyCutoutsStartsAPageOfOneLockedPictureWithTheHoldersPutBack)
{
    addStoredPicture(0, 0, 1, 1, 0xFFFF0000);
    // Holders in an order other than the one they come back in; a guide is not kept.
    for (HolderType kind : {HolderType::TextHolder, HolderType::EmbeddedPageHolder,
                            HolderType::PhotoHolder, HolderType::GraphicMessageHolder,
                            HolderType::SlideshowGuide}) {
        const int h = addStoredPicture(0.1, 0.1, 0.2, 0.2, 0xFF00FF00);
        page().graphic(h).holderType = kind;
    }
    // Set beforehand so that the check below proves it is cleared.
    lifecycle().pageChanged = true;
    ASSERT_TRUE(ComputePNG(app()));

    ASSERT_EQ(page().graphicCount, 5);
    const TCollageGraphic& flat = page().graphic(1);
    EXPECT_EQ(flat.disabled, 1);
    EXPECT_TRUE(flat.isMainImage);
    EXPECT_EQ(flat.geometry.corners.x2, 1.0);
    std::vector<HolderType> kinds;
    // Sets drop duplicates, so a size of 5 means that no two objects share a slot.
    std::set<int> pictures, caches;
    for (int i = 1; i <= page().graphicCount; ++i) {
        kinds.push_back(page().graphic(i).holderType);
        pictures.insert(page().graphic(i).pictureSlot);
        caches.insert(page().graphic(i).savedImageID);
    }
    EXPECT_EQ(kinds, (std::vector<HolderType>{HolderType::None, HolderType::PhotoHolder,
                                              HolderType::GraphicMessageHolder,
                                              HolderType::EmbeddedPageHolder,
                                              HolderType::TextHolder}));
    // Every object holds render-cache and picture slots of its own.
    EXPECT_EQ(pictures.size(), 5u);
    EXPECT_EQ(caches.size(), 5u);
    EXPECT_TRUE(page().holderPresentFlags.photoHolder);
    EXPECT_TRUE(page().holderPresentFlags.embeddedPageHolder);
    EXPECT_FALSE(page().holderPresentFlags.slideshowGuide);
    EXPECT_FALSE(lifecycle().pageChanged);
    EXPECT_TRUE(isWhite(pixelOf(background(), 0.5, 0.5)));
    EXPECT_TRUE(QFileInfo::exists(workingFile(ImgJpgFileName(flat.pictureSlot))));
    EXPECT_FALSE(t.prompter.busyShown);
}

TEST_F(FlattenTest, TheMergeCropIsTheUnionGrownByTheLargestShadowAndFrame)
{
    struct Case { double x1, y1, x2, y2, margin; QRectF want; };
    // The margin goes on each side and the page bounds the result. Row one: left 40 - 28 = 12, top
    // 30 - 28 = 2, right 280 + 28 = 308, bottom 180 + 28 = 208, so 296 x 206. In row two left,
    // right and bottom stop at the page edge, and the top is 150 - 28 = 122.
    const Case cases[] = {
        // Shadow 10 and frame 4: 2 x 10 + 2 x 4 = 28 screen pixels on each side.
        {0.1, 0.1, 0.7, 0.6, 28, QRectF(12, 2, 296, 206)},
        {0.0, 0.5, 1.0, 1.0, 28, QRectF(0, 122, 400, 178)},
        {0.2, 0.2, 0.4, 0.4, 0, QRectF(80, 60, 80, 60)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MergeCropRect(c.x1, c.y1, c.x2, c.y2, c.margin, 400, 300), c.want) << c.x1;
}

TEST_F(FlattenTest, MergeSelectedMakesOneCroppedObjectKeepingOrDeletingItsMembers)
{
    for (bool keep : {true, false}) {
        page().resetObjects();
        const int a = addStoredPicture(0.1, 0.1, 0.3, 0.3, 0xFFFF0000);
        const int b = addStoredPicture(0.5, 0.4, 0.7, 0.6, 0xFF0000FF);
        const int other = addStoredPicture(0.8, 0.8, 0.9, 0.9, 0xFF00FF00);
        // Shadow and frame sit on different members, and the margin takes the largest of each: 28
        // again, so the crop equals row one of the test above.
        page().graphic(a).dropShadow.width = 10;
        page().graphic(b).frame.width = 4;
        EXPECT_EQ(MergeSelectedObjects(app(), keep), 0) << "no multi-selection";
        // A multi-selection needs both this flag and multiSelect on the members. Without them the
        // merge returned 0, which is no object number.
        view().canvas.hasMultiSelect = true;
        page().object(a).multiSelect = page().object(b).multiSelect = true;
        const int merged = MergeSelectedObjects(app(), keep);
        // Keeping hides the two members and adds the merged object as number 4. Deleting removes
        // them, so the unselected object moves down to 1 and the merged one is 2.
        ASSERT_EQ(merged, keep ? 4 : 2) << keep;
        const TCollageGraphic& g = page().graphic(merged);
        // The comparison is exact, so the expected fractions get the same rounding to 15 digits as
        // the stored corners.
        EXPECT_EQ(g.geometry.corners.x1, RoundTo15Digits(12 / 400.0)) << keep;
        EXPECT_EQ(g.geometry.corners.y1, RoundTo15Digits(2 / 300.0)) << keep;
        EXPECT_EQ(g.geometry.corners.x2, RoundTo15Digits(308 / 400.0)) << keep;
        EXPECT_EQ(g.geometry.corners.y2, RoundTo15Digits(208 / 300.0)) << keep;
        const Bitmap picture = ReadPictureFile(workingFile(ImgJpgFileName(g.pictureSlot)));
        EXPECT_EQ(picture.size(), QSize(296, 206)) << keep;
        EXPECT_FALSE(view().canvas.hasMultiSelect);
        if (keep) {
            EXPECT_EQ(page().graphic(a).visible, 0);
            EXPECT_EQ(page().graphic(b).visible, 0);
            EXPECT_EQ(page().graphic(other).visible, 1);
        } else {
            EXPECT_EQ(page().graphic(1).holderType, HolderType::None);
            EXPECT_EQ(page().graphic(1).geometry.corners.x1, RoundTo15Digits(0.8));
        }
    }
}

TEST_F(FlattenTest, MergeToBackgroundBurnsTheObjectInAndRenumbersThoseAbove)
{
    // Object numbers shift when one is merged, so the picture slots recorded here identify the
    // objects afterwards.
    std::vector<int> ids;
    for (int k = 0; k < 5; ++k)
        ids.push_back(page().graphic(addStoredPicture(k * 0.2, 0, k * 0.2 + 0.1, 0.5,
                                                      k == 1 ? 0xFF0000FF : 0xFFFF0000)).pictureSlot);
    // Object 2, the blue one, spans 0.2 to 0.3. Once it is merged, object 3 with ids[2] becomes
    // number 2. The probe at 0.25 hits the burnt-in picture, and 0.35 the gap beside it.
    ActivateSubImage(app().doc, app().operations, 2);
    MergeSelectedIntoBackground(app());
    ASSERT_EQ(page().graphicCount, 4);
    EXPECT_EQ(page().graphic(1).pictureSlot, ids[0]);
    for (int i = 2; i <= 4; ++i)
        EXPECT_EQ(page().graphic(i).pictureSlot, ids[size_t(i)]) << i;
    EXPECT_TRUE(isBlue(pixelOf(background(), 0.25, 0.25)));
    EXPECT_TRUE(isWhite(pixelOf(background(), 0.35, 0.25)));
    EXPECT_EQ(ReadPictureFile(workingFile("refBMP.jpg")).size(), QSize(400, 300));
    EXPECT_EQ(page().currentGraphic, 0);

    // The top object: the others keep their indexes.
    ActivateSubImage(app().doc, app().operations, 4);
    MergeSelectedIntoBackground(app());
    ASSERT_EQ(page().graphicCount, 3);
    // Number 4 was ids[4] by now; with it gone, ids[3] is still number 3.
    EXPECT_EQ(page().graphic(3).pictureSlot, ids[3]);
}

TEST_F(FlattenTest, FlattenAllLeavesTheBackgroundAloneAndWritesARecoveryCopyUnlessATemplate)
{
    for (bool isTemplate : {false, true}) {
        page().resetObjects();
        // The round before burned its objects into this file, so it is made white again.
        kv::pixels::SaveBitmapFile(Bitmap(400, 300, 0xFFFFFFFF), workingFile("_img_00.png"));
        const QString recovery = QDir(app().paths.programDataDir).filePath("RecoveryProject.kvp");
        QFile::remove(recovery);
        QStringList saved;
        // The hook records the path and reports success without writing, so the recovery copy
        // shows up in this list and not as a file.
        testOperations(app()).onSavePageFile = [&](AppContext&, const QString& path) {
            saved << path;
            return true;
        };
        addStoredPicture(0, 0, 0.5, 0.5, 0xFF0000FF);
        addStoredPicture(0.5, 0.5, 1, 1, 0xFFFF0000);
        // A point count of 1 makes the page a template, for which no recovery copy is expected.
        page().treeTemplate.autoTreePointCount = isTemplate ? 1 : 0;
        t.prompter.expectWarningYesNo(QString::fromLatin1(kNotReversibleQuestion), true);
        RunMenuRow(app(), host, "Layer", QStringLiteral("Flatten All"));
        EXPECT_EQ(page().graphicCount, 0) << isTemplate;
        EXPECT_TRUE(isBlue(pixelOf(background(), 0.25, 0.25))) << isTemplate;
        EXPECT_TRUE(isRed(pixelOf(background(), 0.75, 0.75))) << isTemplate;
        EXPECT_EQ(saved, isTemplate ? QStringList() : QStringList{recovery}) << isTemplate;
        EXPECT_TRUE(t.prompter.allShown());
    }
}

// The new background must be written before an object is dropped, or a failed write would lose it.
// The blocking folder stays for the second half, so both operations meet the same failure, report
// it and return false.
TEST_F(FlattenTest, AFailedWriteKeepsTheOldBackgroundAndTheObjects)
{
    addStoredPicture(0, 0, 0.5, 0.5, 0xFF0000FF);
    // A folder where the new file would be written makes the write fail.
    QDir().mkpath(workingFile("_img_00.png.new"));
    t.prompter.expectAlert(QString::fromLatin1(kFlattenWriteFailedMessage));
    EXPECT_FALSE(FlattenAll(app()));
    EXPECT_EQ(page().graphicCount, 1);
    EXPECT_TRUE(isWhite(pixelOf(background(), 0.25, 0.25)));

    t.prompter.expectAlert(QString::fromLatin1(kFlattenWriteFailedMessage));
    EXPECT_FALSE(MergeObjectIntoBackground(app(), 1));
    EXPECT_EQ(page().graphicCount, 1);
    EXPECT_TRUE(isWhite(pixelOf(background(), 0.25, 0.25)));
    EXPECT_TRUE(t.prompter.allShown());
}

// Three runs of one menu row: without a mask it ends in an alert, with a mask and the answer no
// both objects stay, and with yes one flattened picture is left.
TEST_F(FlattenTest, ApplyCutoutsNeedsAMaskAndAConfirmation)
{
    addStoredPicture(0, 0, 1, 1, 0xFFFF0000);
    t.prompter.expectAlert(QString::fromLatin1(kNoCutoutsMessage));
    RunMenuRow(app(), host, "Layer", QStringLiteral("Apply Cutouts"));
    addPicture(0, 0, 0.5, 1, 0xFF000000, [](TCollageGraphic& g) { g.isMask = 1; });
    t.prompter.expectWarningYesNo(QString::fromLatin1(kNotReversibleQuestion), false);
    RunMenuRow(app(), host, "Layer", QStringLiteral("Apply Cutouts"));
    EXPECT_EQ(page().graphicCount, 2);
    t.prompter.expectWarningYesNo(QString::fromLatin1(kNotReversibleQuestion), true);
    RunMenuRow(app(), host, "Layer", QStringLiteral("Apply Cutouts"));
    EXPECT_EQ(page().graphicCount, 1);
    EXPECT_TRUE(t.prompter.allShown());
}

// One activated object is enough to reach the question, but the merge itself needs a
// multi-selection. Even so, the selection is cleared afterwards.
TEST_F(FlattenTest, MergeSelectedAsksForASelectionAndAConfirmation)
{
    t.prompter.expectMessage(QString::fromLatin1(kNothingSelectedForMergeMessage));
    RunMenuCommand(app(), host, CommandId::MergePrevKeepBaseLayers);
    const int a = addStoredPicture(0.1, 0.1, 0.3, 0.3, 0xFFFF0000);
    ActivateSubImage(app().doc, app().operations, a);
    t.prompter.expectWarningYesNo(QString::fromLatin1(kNotReversibleQuestion), true);
    // Without a multi-selection nothing is merged after the confirmation.
    RunMenuCommand(app(), host, CommandId::MergePrevDeleteBaseLayers);
    EXPECT_EQ(page().graphicCount, 1);
    EXPECT_EQ(page().currentGraphic, 0);
    EXPECT_TRUE(t.prompter.allShown());
}

// The mask marker is an editing aid of the page view: every merge leaves it out of the
// pixels it makes.
TEST_F(FlattenTest, MergesDrawNoMaskMarker)
{
    enum class Merge { Visible, Selected, IntoBackground };
    struct Case { const char* name; Merge merge; };
    const Case cases[] = {{"merge visible layers", Merge::Visible},
                          {"merge selected", Merge::Selected},
                          {"merge to background", Merge::IntoBackground}};
    for (const Case& c : cases) {
        page().resetObjects();
        kv::pixels::SaveBitmapFile(Bitmap(400, 300, 0xFFFFFFFF), workingFile("_img_00.png"));
        const int mask = addStoredPicture(0.2, 0.2, 0.8, 0.8, 0xFFFF0000);
        // ApplyGraphics leaves a selected object out of pageImage, and then the check for the
        // marker below would find nothing.
        app().doc.commitSelection();
        page().graphic(mask).isMask = 1;
        // The object became a mask after it was loaded, so its picture has to be rendered again to
        // show the marker.
        page().object(mask).graphicChanged = true;

        // The page view shows the marker, so its absence below means something.
        ApplyGraphics(app());
        ASSERT_FALSE(boundsOf(app().doc.pageImage, isGreen).isEmpty()) << c.name;

        Bitmap merged;
        switch (c.merge) {
        case Merge::Visible:
            MergeVisibleLayers(app().doc, app().prompter, app().operations);
            ASSERT_EQ(page().graphicCount, 2) << c.name;
            merged = ReadPictureFile(workingFile(ImgJpgFileName(page().graphic(2).pictureSlot)));
            break;
        case Merge::Selected: {
            view().canvas.hasMultiSelect = true;
            page().object(mask).multiSelect = true;
            const int n = MergeSelectedObjects(app(), true);
            ASSERT_GT(n, 0) << c.name;
            merged = ReadPictureFile(workingFile(ImgJpgFileName(page().graphic(n).pictureSlot)));
            break;
        }
        case Merge::IntoBackground:
            ActivateSubImage(app().doc, app().operations, mask);
            MergeSelectedIntoBackground(app());
            merged = background();
            break;
        }
        // An empty bitmap has no green either, so it is ruled out before the marker check.
        ASSERT_FALSE(merged.isEmpty()) << c.name;
        EXPECT_TRUE(isRed(pixelOf(merged, 0.5, 0.5))) << c.name;
        EXPECT_TRUE(boundsOf(merged, isGreen).isEmpty()) << c.name;
    }
}

}  // namespace
