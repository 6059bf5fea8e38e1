/*
 * Exercises the round trip of a selection: an object's page record is lifted into the live
 * controls, the controls are changed, and a commit writes them back and deselects the object. The
 * record holds its corners as fractions of the page while the live rectangles are in view pixels,
 * so the tests compare positions through recordRect(). ActivateSubImage() or ActivateTextBox() has
 * to run before the commit, because a commit leaves the corners alone when the object was not
 * lifted. The fixture's view is 800 pixels wide, and the expected fractions and page-pixel sizes
 * follow from that.
 */
#include "EditTestSupport.h"

#include "base/Numbers.h"
#include "page/MoveUndo.h"
#include "page/PageDocument.h"
#include "platform/Errors.h"
#include "page/PageView.h"
#include "page/PageCommandState.h"
#include "page/PageLifecycle.h"

#include <QFile>
#include <QLocale>

using namespace kv::platform;
using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;

namespace {

using SelectionTest = EditTest;

TEST_F(SelectionTest, CommitWritesTheLiveGeometryPushesOneLevelAndDeselects)
{
    const int i = addPicture({100, 60, 200, 150});
    page().graphic(i).frame.width = 4;
    page().graphic(i).frame.color = 0xFF112233;
    ActivateSubImage(app().doc, app().operations, i);
    EXPECT_EQ(page().currentGraphic, i);
    EXPECT_TRUE(live().subImageVisible);
    EXPECT_TRUE(live().selectionRect.visible);
    EXPECT_TRUE(live().frameImageVisible);
    // The frame image surrounds the picture by the frame width of 4 on each side: 100 - 4 = 96, 60
    // - 4 = 56, 200 + 8 = 208 and 150 + 8 = 158.
    EXPECT_TRUE(SameRect(live().frameImage, {96, 56, 208, 158}));
    EXPECT_EQ(canvas().startWidth, 200);

    // The live controls move; the record keeps its corners until the commit.
    live().subImage = QRectF(-40, 30, 250, 150);
    // The picture and the selection rectangle are separate controls, so both get the same
    // rectangle to stand for one drag.
    live().selectionRect.rect = live().subImage;
    live().subImageRotation = 30.0f;
    live().subImageOpacity = 0.5f;
    EXPECT_TRUE(SameRect(recordRect(i), {100, 60, 200, 150}));
    // Reset after the activation, so that the count checked below covers the commit alone, which
    // composes the page once.
    composed = 0;
    app().doc.commitSelection();

    const TCollageGraphic& g = page().graphic(i);
    // -40 of 800 view pixels is -0.05. The expected value goes through the same rounding as the
    // stored one, which is what allows an exact comparison of doubles.
    EXPECT_EQ(g.geometry.corners.x1, RoundTo15Digits(-40.0 / 800));  // off the page: a negative fraction
    EXPECT_LT(g.geometry.corners.x1, 0);
    EXPECT_TRUE(SameRect(recordRect(i), {-40, 30, 250, 150}));
    EXPECT_EQ(g.geometry.rotation, 30.0f);
    EXPECT_EQ(g.opacity, 0.5f);
    EXPECT_EQ(page().object(i).undoCoordinates[0].undoCnt, 1);
    // Index 0 stands for no selection; the objects themselves are numbered from 1.
    EXPECT_EQ(page().currentGraphic, 0);
    EXPECT_FALSE(live().subImageVisible);
    EXPECT_FALSE(live().selectionRect.visible);
    EXPECT_EQ(composed, 1);
    EXPECT_TRUE(lifecycle().pageChanged);

    // The commit also remembers the object's placement and look in canvas().previous. These values
    // are in view pixels, not in the page fractions of the record.
    const PreviousObject& p = canvas().previous;
    EXPECT_EQ(p.prevObject, i);
    EXPECT_EQ(p.left, -40.0f);
    EXPECT_EQ(p.width, 250.0f);
    EXPECT_EQ(p.rotation, 30.0f);
    EXPECT_EQ(p.color, 0xFF112233u);  // a framed picture gives its frame colour
    EXPECT_EQ(p.frameSize, 4);
    EXPECT_TRUE(SameRect(canvas().multiSelectRect[size_t(i)], {-40, 30, 250, 150}));
}

// The rectangle is committed with a German default locale and read with the C locale. The corner
// has to come out as the same number, 120 / 800 = 0.15, whichever decimal separator was in force
// when it was stored.
TEST_F(SelectionTest, CornersSetUnderADecimalCommaAreReadBackUnderADecimalPoint)
{
    const int i = addPicture({100, 100, 200, 100});
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ActivateSubImage(app().doc, app().operations, i);
    live().subImage = QRectF(120, 150, 200, 100);
    app().doc.commitSelection();
    QLocale::setDefault(QLocale::c());
    // The default locale belongs to the whole process. The destructor puts the earlier one back
    // when the test ends, so that later tests do not run under the C locale set here.
    struct Restore { QLocale locale; ~Restore() { QLocale::setDefault(locale); } } restore{before};
    EXPECT_EQ(page().graphic(i).geometry.corners.x1, 0.15);
    ActivateSubImage(app().doc, app().operations, i);
    EXPECT_TRUE(SameRect(live().subImage, {120, 150, 200, 100}));
}

TEST_F(SelectionTest, ACommitWithoutAMoveStillMarksThePageChangedAndPushesNothingNew)
{
    const int i = addPicture({100, 100, 100, 100});
    ActivateSubImage(app().doc, app().operations, i);
    app().doc.commitSelection();
    // Cleared between the two commits, so that the flag checked below can come only from the
    // second one.
    lifecycle().pageChanged = false;
    ActivateSubImage(app().doc, app().operations, i);
    app().doc.commitSelection();
    EXPECT_TRUE(lifecycle().pageChanged);
    // The first commit pushes a level although nothing moved. The second finds the same geometry
    // and adds none, so the count stays at 1 instead of reaching 2.
    EXPECT_EQ(page().object(i).undoCoordinates[0].undoCnt, 1);
}

TEST_F(SelectionTest, GripsAndAspectFollowTheKindAndSize)
{
    // Each row gives an object and the handles it should get. A picture 60 wide gets grips of 4
    // where one 100 wide gets 12, and a line gets 4 even at a length of 300. The minimum size is
    // 16 except for the line that is 100 high, where it drops to 3.
    struct Case {
        const char* what;
        ObjectKind typeID;
        HolderType holderType;
        int isLine;
        QRectF rect;
        int wantGrip;
        int wantMin;
        int wantProportional;  // the decided record value
    };
    const Case cases[] = {
        {"narrow picture", ObjectKind::Picture, HolderType::None, 0, {10, 10, 60, 200}, 4, 16, 1},
        {"square picture", ObjectKind::Picture, HolderType::None, 0, {10, 10, 100, 100}, 12, 16, 1},
        {"photo holder", ObjectKind::Picture, HolderType::PhotoHolder, 0, {10, 10, 200, 100}, 12, 16, 0},
        {"video holder", ObjectKind::Picture, HolderType::VideoHolder, 0, {10, 10, 200, 100}, 12, 16, 1},
        {"line", ObjectKind::Panel, HolderType::None, 1, {10, 10, 300, 4}, 4, 16, 0},
        {"long wide line", ObjectKind::Panel, HolderType::None, 1, {10, 10, 300, 100}, 4, 3, 0},
        {"panel", ObjectKind::Panel, HolderType::None, 0, {10, 10, 300, 100}, 12, 16, 0},
        {"old holder", ObjectKind::OldPictureHolderA, HolderType::None, 0, {10, 10, 300, 100}, 12, 16, -1},
    };
    for (const Case& c : cases) {
        const int i = addObject(c.rect, c.typeID);
        page().graphic(i).holderType = c.holderType;
        page().graphic(i).isLine = c.isLine;
        ActivateSubImage(app().doc, app().operations, i);
        EXPECT_EQ(live().selectionRect.gripSize, c.wantGrip) << c.what;
        EXPECT_EQ(live().selectionRect.minSize, c.wantMin) << c.what;
        EXPECT_EQ(page().graphic(i).geometry.proportional, c.wantProportional) << c.what;
        // -1 in the record is neither yes nor no, so for that row there is no expected value for
        // the live flag.
        if (c.wantProportional != -1) {
            EXPECT_EQ(live().selectionRect.proportional, c.wantProportional == 1) << c.what;
        }
        // Ends the selection, so that the next row starts with nothing lifted.
        app().doc.commitSelection();
    }
}

TEST_F(SelectionTest, HolderCommitsWriteThePageWideHolderValues)
{
    // The page is three times the 800 pixel view (2400 / 800), so the 200 x 100 holder measures
    // 600 x 300 page pixels.
    page().pageWidth = 2400;
    page().pageHeight = 1800;
    const int photo = addObject({0, 0, 200, 100});
    page().graphic(photo).holderType = HolderType::PhotoHolder;
    ActivateSubImage(app().doc, app().operations, photo);
    app().doc.commitSelection();
    EXPECT_EQ(page().multiPage.photoHolderPixelWidth, 600);
    EXPECT_EQ(page().multiPage.photoHolderPixelHeight, 300);
    // The ratio is width over height, 600 / 300 = 2. It is compared with a tolerance because it is
    // derived from the stored fractions.
    EXPECT_NEAR(page().multiPage.photoHolder.ratio, 2.0, 1e-5);
    EXPECT_TRUE(page().holderPresentFlags.photoHolder);

    const int book = addObject({0, 0, 400, 200});
    page().graphic(book).holderType = HolderType::BookHolder;
    // The 400 x 200 box has a ratio of 2. Layout 0 halves that to 1.0 and layout 1 doubles it to
    // 4.0, so the same box is committed twice and only the layout differs.
    for (const auto& [layout, want] : {std::pair{0, 1.0}, std::pair{1, 4.0}}) {
        page().multiPage.bookLayout = layout;
        ActivateSubImage(app().doc, app().operations, book);
        app().doc.commitSelection();
        EXPECT_NEAR(page().multiPage.bookPageRatio, want, 1e-5) << "layout " << layout;
    }
    EXPECT_TRUE(page().holderPresentFlags.bookHolder);
    EXPECT_FALSE(page().holderPresentFlags.bookHolderAdded);
}

// An emptied text box is deleted by the commit, which shifts the objects above it down by one
// index. Their undo histories have to shift with them, or an undo would apply another object's
// positions.
TEST_F(SelectionTest, AnEmptiedTextBoxLeavesThePageWithItsNeighboursHistories)
{
    const int a = addObject({0, 0, 50, 50});
    const int box = addObject({100, 100, 200, 50}, ObjectKind::TextBox);
    const int b = addObject({300, 300, 50, 50});
    page().graphic(box).text = QStringLiteral("Hello");
    // Gives b a history of its own, so that a history left behind or mixed up with another
    // object's would show.
    PushMoveUndo(page(), b);
    // Both values are copied before the removal, because afterwards index b no longer refers to
    // this object.
    const MoveUndoHistory history = page().object(b).undoCoordinates;
    const PageCorners corner = page().graphic(b).geometry.corners;
    ActivateTextBox(app().doc, app().operations, box);
    EXPECT_TRUE(live().textPanelVisible);
    EXPECT_EQ(live().textMemo, QStringLiteral("Hello"));
    EXPECT_EQ(command().textBoxBackup.graphic.text, QStringLiteral("Hello"));

    live().textMemo.clear();
    app().doc.commitSelection();
    EXPECT_EQ(page().graphicCount, 2);
    EXPECT_EQ(page().currentGraphic, 0);
    EXPECT_EQ(page().graphic(a).geometry.corners.x1, 0.0);
    EXPECT_EQ(page().graphic(2).geometry.corners, corner);  // b moved down one index ...
    EXPECT_EQ(page().object(2).undoCoordinates, history);  // ... with its history
    // With two objects left, the record at the vacated index 3 must be hidden, or the removed tail
    // would still count as a visible object.
    EXPECT_EQ(page().graphic(3).visible, 0);
    EXPECT_FALSE(live().selectionRect.visible);
}

TEST_F(SelectionTest, TextBoxCommitStoresTextAndStylesAndSizeSixteenForAnEmptySize)
{
    const int box = addObject({100, 100, 200, 50}, ObjectKind::TextBox);
    page().graphic(box).text = QStringLiteral("Hi");
    // A size other than 16, so that the 16 found after the commit has to come from the emptied
    // field and not from the old record.
    page().graphic(box).textStyle.fontSize = 30;
    ActivateTextBox(app().doc, app().operations, box);
    EXPECT_EQ(live().textSizeText, QStringLiteral("30"));
    live().textMemo = QStringLiteral("Changed");
    live().textSizeText.clear();
    live().textBold = true;
    live().fontColor = 0xFF00FF00;
    view().shadowControls.width = 7;
    app().doc.commitSelection();
    const TCollageGraphic& g = page().graphic(box);
    EXPECT_EQ(g.text, QStringLiteral("Changed"));
    EXPECT_EQ(g.textStyle.fontSize, 16.0f);
    EXPECT_EQ(g.textStyle.bold, 1);
    EXPECT_EQ(g.color, 0xFF00FF00u);
    EXPECT_EQ(g.dropShadow.width, 7);
    EXPECT_TRUE(page().object(box).graphicChanged);
    EXPECT_EQ(canvas().lastTextGraphic, box);

    // A size the field showed with a fraction is committed to the nearest integer; text
    // that is no number is refused.
    page().graphic(box).textStyle.fontSize = 30.5f;
    ActivateTextBox(app().doc, app().operations, box);
    EXPECT_EQ(live().textSizeText, QStringLiteral("30.5"));
    app().doc.commitSelection();
    // 30.5 lies halfway between two integers, and the tie goes to the even one, 30.
    EXPECT_EQ(page().graphic(box).textStyle.fontSize, 30.0f);
    ActivateTextBox(app().doc, app().operations, box);
    live().textSizeText = QStringLiteral("big");
    // An empty field has a default, but text that is no number has none: the conversion error
    // passes out of commitSelection() to the caller.
    EXPECT_THROW(app().doc.commitSelection(), ConversionError);
}

TEST_F(SelectionTest, APopupPhotoLinkPreviewsInThePhotoHolder)
{
    const int holder = addObject({0, 0, 100, 100});
    page().graphic(holder).holderType = HolderType::PhotoHolder;
    const int linked = addObject({200, 0, 100, 100});
    page().graphic(linked).link.type = LinkType::PopupPhoto;
    page().graphic(linked).link.target = QStringLiteral("popup.jpg");
    // Cleared first, so that the mark checked below must come from selecting the linked object.
    // The holder itself is not selected, yet it has to be rendered again to show the popup
    // picture.
    page().object(holder).graphicChanged = false;
    ActivateSubImage(app().doc, app().operations, linked);
    EXPECT_EQ(canvas().selectedPhotoImageStr, QStringLiteral("popup.jpg"));
    EXPECT_TRUE(page().object(holder).graphicChanged);
}

// Two conditions must hold together: a drag took place and the size differs from the record. A
// drag that ends at 100 x 100 changes nothing, one that ends at 140 x 100 marks the object, and a
// new size without a drag does not.
TEST_F(SelectionTest, AResizeThatWasDraggedMarksTheObjectForRenderingAgain)
{
    const int i = addPicture({100, 100, 100, 100});
    struct Case { bool dragged; QSizeF size; bool changed; };
    for (const Case& c : {Case{true, {100, 100}, false}, Case{true, {140, 100}, true},
                          Case{false, {140, 140}, false}}) {
        ActivateSubImage(app().doc, app().operations, i);
        // Cleared after the activation, so that only the commit can set it.
        page().object(i).graphicChanged = false;
        live().subImage.setSize(c.size);
        view().didMove = c.dragged;
        app().doc.commitSelection();
        EXPECT_EQ(page().object(i).graphicChanged, c.changed)
            << c.dragged << " " << c.size.width();
    }
}

TEST_F(SelectionTest, AnObjectNeverLiftedIntoTheControlsKeepsItsCornersAtTheCommit)
{
    const int i = addPicture({100, 100, 100, 100});
    ActivateSubImage(app().doc, app().operations, i);
    app().doc.commitSelection();
    // Selected by a command that did not lift it: the controls hold nothing of it.
    live().subImage = QRectF(0, 0, 5, 5);
    // Sets the index directly and so skips the lift. A commit that trusted the controls here would
    // shrink the picture to the 5 x 5 rectangle left in them.
    page().currentGraphic = i;
    app().doc.commitSelection();
    EXPECT_TRUE(SameRect(recordRect(i), {100, 100, 100, 100}));
    EXPECT_EQ(page().currentGraphic, 0);
}

TEST_F(SelectionTest, ANewPictureSelectedByItsCommandIsLiftedIntoTheControls)
{
    const int i = NewSubImageFromLibraryOrCamera(app().doc, app().prompter, Bitmap(120, 80, 0xFF00FF00));
    ASSERT_EQ(page().currentGraphic, i);
    // The command selects the picture by index but leaves the controls hidden.
    // LiftCurrentSelection() closes that gap.
    EXPECT_FALSE(live().selectionRect.visible);
    LiftCurrentSelection(app().doc, app().operations);
    EXPECT_TRUE(live().selectionRect.visible);
    EXPECT_TRUE(SameRect(live().subImage, recordRect(i)));
    // Once lifted, a later call leaves the live (moved) controls alone.
    live().subImage.translate(5, 0);
    LiftCurrentSelection(app().doc, app().operations);
    // The record has not moved; the 5 pixel offset is still in the controls alone. A second lift
    // that copied the record again would lose it.
    EXPECT_TRUE(SameRect(live().subImage, recordRect(i).translated(5, 0)));
}

TEST_F(SelectionTest, TheSizeReadoutShowsFinalPagePixels)
{
    const int i = addPicture({0, 0, 200, 100});
    live().finalWidthText = QStringLiteral("2400");
    ActivateSubImage(app().doc, app().operations, i);
    // The final width of 2400 over the 800 pixel view gives a factor of 3, so 200 x 100 reads as
    // 600 x 300.
    EXPECT_EQ(live().objectSizeText, QStringLiteral("w: 600;  h: 300"));
}

TEST_F(SelectionTest, AMaskIsMarkedAndCaptionsDrawnThroughTheRenderingServices)
{
    QStringList calls;
    testOperations(app()).onDrawMaskMarker = [&](AppContext&, Bitmap&) { calls << "mask"; };
    testOperations(app()).onAddCaptionsToImage = [&](AppContext&, Bitmap&, const TCollageGraphic& g) {
        calls << "caption " + g.captions.upper;
    };
    const int i = addPicture({0, 0, 100, 100});
    page().graphic(i).isMask = 1;
    page().graphic(i).captions.upper = QStringLiteral("Top");
    ActivateSubImage(app().doc, app().operations, i);
    // The order matters as well as the calls: the mask marker is drawn first and the captions go
    // on top of it.
    EXPECT_EQ(calls, (QStringList{"mask", "caption Top"}));
    // Both services draw on the live copy, which must keep the pixel size of the object's own
    // picture.
    EXPECT_EQ(live().subImagePicture.size(), page().object(i).picture.size());
}

}  // namespace
