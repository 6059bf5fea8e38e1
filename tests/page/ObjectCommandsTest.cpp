/*
 * Runs the paste, duplicate, delete and copy commands against a scripted desktop and prompter,
 * then reads back the page records and the files in the working folder. Objects are numbered from
 * 1 and a higher number lies higher in the stack, so many checks ask at which index a record ends
 * up. Each test builds its page with addPicture or addObject, makes a selection where the command
 * acts on one, and runs the command. An expected alert is announced to the prompter before the
 * call that raises it.
 */
#include "EditTestSupport.h"

#include "page/LayerStrip.h"
#include "page/MoveUndo.h"
#include "page/ObjectCommands.h"
#include "page/PageDocument.h"
#include "page/WorkingFolder.h"
#include "page/PageCommandState.h"

#include <QFile>
#include <QPainter>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;

namespace {

using ObjectCommandsTest = EditTest;

// The same command runs twice, first with words and then with a picture on the clipboard. The
// picture is centred on (400, 300): 400 - 120 / 2 = 340 and 300 - 80 / 2 = 260.
TEST_F(ObjectCommandsTest, PastingTextIsRefusedAndAPictureBecomesASelectedObject)
{
    t.desktop.clipText = QStringLiteral("some words");
    t.prompter.expectAlert(QString::fromLatin1(kInvalidClipboardMessage),
                           QStringLiteral("Error Alert"));
    PasteClipboard(app());
    EXPECT_EQ(page().graphicCount, 0);

    t.desktop.clipText.clear();
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(QColor(200, 10, 10));
    t.desktop.clipImage = picture;
    PasteClipboard(app());
    ASSERT_EQ(page().graphicCount, 1);
    EXPECT_EQ(page().currentGraphic, 1);
    EXPECT_TRUE(SameRect(recordRect(1), {340, 260, 120, 80}));  // centred, own size
    EXPECT_TRUE(live().selectionRect.visible);
    EXPECT_TRUE(QFile::exists(work(kPastedBitmapFileName)));
    EXPECT_FALSE(command().pasteInProgress);
    EXPECT_EQ(canvas().strip.rows[1].object, 1);
    EXPECT_TRUE(t.prompter.allShown());
}

// The guide is object 2 of 3. The paste goes in at 2, so the guide moves up to 3 and the last
// picture to 4. The pasted picture is centred on (400, 300), which puts its corner at (200, 150),
// and not laid over the guide at (100, 100).
TEST_F(ObjectCommandsTest, APasteFromACopiedGuideGoesRightBelowTheGuide)
{
    addPicture({0, 0, 100, 100});
    const int guide = addObject({100, 100, 400, 300});
    page().graphic(guide).holderType = HolderType::PopupPhotoGuide;
    addPicture({600, 0, 100, 100});
    command().copiedGuideLayer = guide;
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(QColor(0, 200, 0));
    t.desktop.clipImage = picture;
    PasteClipboard(app());
    ASSERT_EQ(page().graphicCount, 4);
    EXPECT_EQ(page().currentGraphic, 2);  // the pasted picture, below the guide
    EXPECT_EQ(page().graphic(3).holderType, HolderType::PopupPhotoGuide);
    EXPECT_TRUE(SameRect(recordRect(2), {200, 150, 400, 300}));
}

// The source is object 2 of 3, so the copy goes in at 3, the picture above moves to 4 and the
// source keeps its index. The copy is shifted by 10 pixels both ways and keeps its size.
TEST_F(ObjectCommandsTest, DuplicateCopiesTheStyleButNoLinkCaptionOrHolderJustAboveItsSource)
{
    const int below = addPicture({0, 0, 50, 50});
    const int source = addPicture({100, 100, 200, 100}, 0xFF00AA00);
    addPicture({600, 400, 50, 50});
    TCollageGraphic& g = page().graphic(source);
    g.frame.width = 6;
    g.frame.color = 0xFF0000FF;
    g.dropShadow.width = 8;
    g.dropShadow.opacity = 60;
    g.captions.upper = QStringLiteral("Caption");
    g.link.type = LinkType::PopupPhoto;
    g.link.target = QStringLiteral("photo.jpg");
    g.holderType = HolderType::PhotoHolder;
    g.geometry.rotation = 15;
    // DuplicateSelection takes no index, so the source has to be made the active object first.
    ActivateSubImage(app().doc, app().operations, source);
    DuplicateSelection(app().doc, app().prompter, app().operations);

    ASSERT_EQ(page().graphicCount, 4);
    const int copy = source + 1;
    EXPECT_EQ(page().currentGraphic, copy);
    const TCollageGraphic& d = page().graphic(copy);
    EXPECT_EQ(d.frame.width, 6);
    EXPECT_EQ(d.frame.color, 0xFF0000FFu);
    EXPECT_EQ(d.dropShadow.width, 8);
    EXPECT_EQ(d.dropShadow.opacity, 60);
    EXPECT_EQ(d.geometry.rotation, 15.0f);
    EXPECT_TRUE(d.captions.upper.isEmpty());
    EXPECT_EQ(d.link.type, LinkType::None);
    EXPECT_EQ(d.holderType, HolderType::None);
    EXPECT_EQ(d.visible, 1);
    // The copy owns a picture slot and a file of its own. With a shared slot, deleting one object
    // would remove the picture file of the other.
    EXPECT_NE(d.pictureSlot, page().graphic(source).pictureSlot);
    EXPECT_TRUE(QFile::exists(work(ImgJpgFileName(d.pictureSlot))));
    EXPECT_TRUE(SameRect(recordRect(copy), {110, 110, 200, 100}));
    EXPECT_EQ(page().graphic(below).pictureSlot, 1);
    EXPECT_EQ(page().graphic(source).holderType, HolderType::PhotoHolder);  // the source is left as it was
}

TEST_F(ObjectCommandsTest, ATextBoxIsNotDuplicated)
{
    const int box = addObject({100, 100, 200, 50}, ObjectKind::TextBox);
    page().graphic(box).text = QStringLiteral("Words");
    ActivateTextBox(app().doc, app().operations, box);
    t.prompter.expectAlert(QString::fromLatin1(kTextNotDuplicatedMessage));
    DuplicateSelection(app().doc, app().prompter, app().operations);
    EXPECT_EQ(page().graphicCount, 1);
    EXPECT_EQ(page().currentGraphic, 0);
    EXPECT_TRUE(t.prompter.allShown());
}

// Deleting object 3 of 5 moves 4 to 3 and 5 to 4 and vacates index 5. The picture slot number
// travels with its record and is not renumbered, so the object now at 4 still finds the file it
// had at 5.
TEST_F(ObjectCommandsTest, DeletingMovesTheObjectsAboveDownWithTheirHistories)
{
    for (int k = 0; k < 5; ++k)
        addPicture({k * 100.0, 0, 50, 50});
    for (int k = 1; k <= 5; ++k)
        PushMoveUndo(page(), k);
    const MoveUndoHistory fourth = page().object(4).undoCoordinates;
    const TCollageGraphic fifth = page().graphic(5);
    const int deletedJpg = page().graphic(3).pictureSlot;
    // Marks the top record, so that the check on index 5 below can tell a cleared record from one
    // left behind by the move.
    page().graphic(5).link.type = LinkType::Video;
    DoObjectDelete(app().doc, 3);

    EXPECT_EQ(page().graphicCount, 4);
    EXPECT_EQ(page().object(3).undoCoordinates, fourth);
    EXPECT_EQ(page().graphic(4).pictureSlot, fifth.pictureSlot);
    EXPECT_EQ(page().graphic(5).visible, 0);
    EXPECT_EQ(page().graphic(5).geometry.corners, PageCorners{});
    EXPECT_EQ(page().graphic(5).link.type, LinkType::None);
    EXPECT_FALSE(QFile::exists(work(ImgJpgFileName(deletedJpg))));
    EXPECT_TRUE(QFile::exists(work(ImgJpgFileName(fifth.pictureSlot))));

    // A picture added at a freed index carries nothing of what stood there.
    const int added = addPicture({0, 0, 50, 50});
    // The index follows from the count, 4 + 1, while the slot is the lowest free number, here the
    // one the deleted object gave back.
    EXPECT_EQ(added, 5);
    EXPECT_EQ(page().graphic(5).link.type, LinkType::None);
    EXPECT_EQ(page().graphic(5).pictureSlot, deletedJpg);
}

// Each round pairs a holder type with the link type that depends on it. The holder is object 1, so
// after the delete the dependent link has moved from 2 to 1 and the external link from 3 to 2. The
// external link must survive.
TEST_F(ObjectCommandsTest, DeletingAHolderDropsTheLinksThatNeedIt)
{
    struct Case { HolderType holderType; LinkType linkType; bool HolderPresentFlags::*flag; };
    const Case cases[] = {
        {HolderType::VideoHolder, LinkType::Video, &HolderPresentFlags::videoHolder},
        {HolderType::TextHolder, LinkType::PopupText, &HolderPresentFlags::textHolder},
        {HolderType::PdfHolder, LinkType::Pdf, &HolderPresentFlags::pdfHolder},
        {HolderType::EmbeddedPageHolder, LinkType::EmbeddedPage, &HolderPresentFlags::embeddedPageHolder},
    };
    for (const Case& c : cases) {
        page().resetObjects();
        const int holder = addObject({0, 0, 100, 100});
        page().graphic(holder).holderType = c.holderType;
        page().holderPresentFlags.*c.flag = true;
        const int linked = addObject({200, 0, 100, 100});
        page().graphic(linked).link.type = c.linkType;
        page().graphic(linked).link.target = QStringLiteral("https://example.org/v");
        const int other = addObject({400, 0, 100, 100});
        page().graphic(other).link.type = LinkType::ExternalUrl;
        DoObjectDelete(app().doc, holder);
        EXPECT_FALSE(page().holderPresentFlags.*c.flag) << int(c.holderType);
        EXPECT_EQ(page().graphic(1).link.type, LinkType::None) << int(c.holderType);
        EXPECT_TRUE(page().graphic(1).link.target.isEmpty()) << int(c.holderType);
        EXPECT_EQ(page().graphic(2).link.type, LinkType::ExternalUrl) << int(c.holderType);
    }
}

TEST_F(ObjectCommandsTest, DeletingTheSlideshowAndMenuPhotoHoldersClearsWhatDependsOnThem)
{
    const int slideshow = addObject({0, 0, 100, 100});
    page().graphic(slideshow).holderType = HolderType::SlideshowHolder;
    for (const char* name : {"slide_1.jpg", "slide_2.jpg"}) {
        QFile f(work(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // An entry naming another folder only ever reaches the working folder's file.
    QFile outside(t.root() + "/slide_2.jpg");
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    // Three kinds of entry: a bare name, a path into another folder and a name with no file behind
    // it. The second counts as slide_2.jpg, so the file in the working folder goes and the one
    // under the root stays. The third must not stop the delete.
    page().multiPage.ssEditorFiles = {"slide_1.jpg", t.root() + "/slide_2.jpg", "gone.jpg"};
    page().holderPresentFlags.slideshowHolder = true;
    DoObjectDelete(app().doc, slideshow);
    EXPECT_FALSE(QFile::exists(work("slide_1.jpg")));
    EXPECT_FALSE(QFile::exists(work("slide_2.jpg")));
    EXPECT_TRUE(QFile::exists(t.root() + "/slide_2.jpg"));
    EXPECT_FALSE(page().holderPresentFlags.slideshowHolder);

    const int menuPhoto = addObject({0, 0, 100, 100});
    page().graphic(menuPhoto).holderType = HolderType::MenuPhotoHolder;
    page().webPage.menuItemCount = 2;
    page().webPage.menuItemNames[1] = QStringLiteral("Home");
    page().webPage.menuItemLinks[2] = QStringLiteral("photo.jpg");
    page().webPage.menuItemTypes[2] = 2;
    DoObjectDelete(app().doc, menuPhoto);
    EXPECT_TRUE(page().webPage.menuItemNames[1].isEmpty());
    EXPECT_TRUE(page().webPage.menuItemLinks[2].isEmpty());
    EXPECT_EQ(page().webPage.menuItemTypes[2], 0);
}

// The links are dropped one after the other. While the first is dropped the second object still
// has a popup photo link, so popup_0.jpg stays; with the second the last such link goes, and
// popup_1.jpg is removed.
TEST_F(ObjectCommandsTest, DeletingThePhotoHolderRemovesThePopupPictureWithTheLastLink)
{
    const int holder = addObject({0, 0, 100, 100});
    page().graphic(holder).holderType = HolderType::PhotoHolder;
    for (int k = 0; k < 2; ++k) {
        const int linked = addObject({200.0 + k * 100, 0, 50, 50});
        page().graphic(linked).link.type = LinkType::PopupPhoto;
        page().graphic(linked).link.target = QStringLiteral("popup_%1.jpg").arg(k);
        QFile f(work(QStringLiteral("popup_%1.jpg").arg(k)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    DoObjectDelete(app().doc, holder);
    EXPECT_TRUE(QFile::exists(work("popup_0.jpg")));  // another link still needed it
    EXPECT_FALSE(QFile::exists(work("popup_1.jpg")));
    EXPECT_EQ(page().graphic(1).link.type, LinkType::None);
    EXPECT_EQ(page().graphic(2).link.type, LinkType::None);
}

// The 200 x 150 object gives a 40 x 30 picture, one picture pixel for five on the page. At 50 per
// cent opacity the alpha is 0.5 x 255 = 127.5, hence 128 with a tolerance.
TEST_F(ObjectCommandsTest, CopySelectionPutsTheHalfTransparentFramedPictureOnTheClipboard)
{
    const int i = addPicture({100, 100, 200, 150}, 0xFFFF0000);
    page().graphic(i).captions.lower = QStringLiteral("Below");
    int captions = 0;
    testOperations(app()).onAddCaptionsToImage = [&](AppContext&, Bitmap& b, const TCollageGraphic&) {
        ++captions;
        b.setPixel(0, b.height() - 1, 0xFF0000FF);
    };
    ActivateSubImage(app().doc, app().operations, i);
    // Activating the object may have drawn captions too, so the count starts again here and covers
    // the copy alone.
    captions = 0;
    live().opacityValue = 50;
    CopySelectionToClipboard(app().doc, app().operations, app().desktop);
    const QImage copied = t.desktop.clipImage;
    ASSERT_EQ(copied.size(), QSize(40, 30));
    EXPECT_NEAR(qAlpha(copied.pixel(20, 15)), 128, 2);
    // The mark is still fully opaque, so captions go on after the picture has been made half
    // transparent.
    EXPECT_EQ(copied.pixel(0, 29), 0xFF0000FFu);
    EXPECT_EQ(captions, 1);

    // With a frame the picture is centred on a band of the frame colour.
    page().graphic(i).frame.width = 10;
    page().graphic(i).frame.color = 0xFF00FF00;
    page().graphic(i).captions.lower.clear();
    ActivateSubImage(app().doc, app().operations, i);  // the frame preview is 10 pixels wider on each side
    CopySelectionToClipboard(app().doc, app().operations, app().desktop);
    const QImage framed = t.desktop.clipImage;
    // The frame adds 10 page pixels on each side: 220 / 5 = 44 and 170 / 5 = 34, a band 2 picture
    // pixels wide.
    EXPECT_EQ(framed.size(), QSize(44, 34));
    EXPECT_EQ(framed.pixel(0, 0), 0xFF00FF00u);
    EXPECT_EQ(framed.pixel(20, 15), 0xFFFF0000u);
}

TEST_F(ObjectCommandsTest, CopySelectionOfAMultiSelectionShowsTheMergedObjectsAgain)
{
    const int a = addPicture({0, 0, 100, 100});
    const int b = addPicture({200, 0, 100, 100});
    // Imitates the merge by hiding the selected objects and adding one picture the size of the box
    // round both. The copy command must then delete that extra object and show the two again;
    // without the hiding here, the visibility checks would prove nothing.
    testOperations(app()).onMergeSelectedObjects = [&](AppContext& ctx, int mode) {
        EXPECT_EQ(mode, 1);
        for (int k = 1; k <= ctx.page.graphicCount; ++k) {
            if (ctx.page.object(k).multiSelect)
                ctx.page.graphic(k).visible = 0;
        }
        return NewSubImageFromLibraryOrCamera(ctx.doc, ctx.prompter, Bitmap(300, 100, 0xFF445566));
    };
    press({50, 50});
    press({250, 50}, Qt::ControlModifier);
    CopySelectionToClipboard(app().doc, app().operations, app().desktop);
    EXPECT_EQ(t.desktop.clipImage.size(), QSize(300, 100));
    EXPECT_EQ(page().graphicCount, 2);
    EXPECT_EQ(page().graphic(a).visible, 1);
    EXPECT_EQ(page().graphic(b).visible, 1);
}

}  // namespace
