/*
 * Checks the object record, the page's list of objects and the naming rules of the working folder,
 * without an application or a view. A record is reset by InitGraphic and copied by CopyGraphic;
 * the page then holds such records at indices from 1 upwards. An object's index changes when one
 * below it is removed, but its picture slot and render slot stay with it and are free again once
 * it is gone. The tests follow both numbers through adding, removing and refilling.
 */
#include "page/CollageGraphic.h"
#include "page/Page.h"
#include "page/PageCommandState.h"
#include "page/WorkingFolder.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kv::page;

namespace {

// A record with every field away from its default, so that InitGraphic must touch each.
TCollageGraphic scribbled()
{
    TCollageGraphic g;
    g.typeID = ObjectKind::Panel;
    g.isLinkTag = 1;
    g.disabled = 1;
    g.visible = 1;
    g.isMainImage = true;
    g.pictureSlot = 7;
    g.savedImageID = 9;
    g.lineThickness = 5;
    g.gridSpec = "grid.jpg";
    g.maskSpec = "mask.jpg";
    g.geometry.initialZoomFactor = 2.5f;
    g.isCutout = 1;
    g.tagID = 44;
    g.textStyle.fontFamily = "Tahoma";
    g.textStyle.fontSize = 11;
    g.threeD.angle = 9;
    g.threeD.color = 0xFF123456;
    g.geometry.initialScreenW = 10;
    g.geometry.initialScreenH = 20;
    g.geometry.corners.x1 = 0.25;
    g.geometry.corners.y2 = 0.75;
    g.text = "hello";
    g.textStyle.color = 0xFFFF0000;
    g.geometry.imageRatio = 3;
    g.color = 0xFF00FF00;
    g.frame.color = 0;
    g.bgColor = 0;
    g.geometry.magnification = 4;
    g.geometry.proportional = 1;
    g.opacity = 0.5f;
    g.textStyle.outline = 0;
    g.dropShadow.opacity = 50;
    g.dropShadow.angle = 10;
    g.textStyle.outlineColor = 0xFFFFFFFF;
    g.geometry.rotation = 33;
    g.link.type = LinkType::PopupPhoto;
    g.link.target = "popup.txt";
    g.link.pdfShowOnOpen = 1;
    g.link.videoLoop = 0;
    g.link.actionPageFit = 0;
    g.link.mediaNewPage = 0;
    return g;
}

// One check on an initialised record. The field text is printed when the check fails, so it should
// say which default was expected.
struct DefaultCase
{
    const char* field;
    std::function<bool(const TCollageGraphic&)> holds;
};

// Starts from a scribbled record, because a new one would pass most checks without InitGraphic
// doing anything. Six fields are meant to survive the reset: lineThickness, gridSpec, maskSpec,
// initialZoomFactor, isCutout and tagID.
TEST(InitGraphic, GivesEachFieldItsDefault)
{
    const std::vector<DefaultCase> cases = {
        {"no kind", [](auto& g) { return g.typeID == ObjectKind::None; }},
        {"isLinkTag 0", [](auto& g) { return g.isLinkTag == 0; }},
        {"disabled 0", [](auto& g) { return g.disabled == 0; }},
        {"visible 0: not an object", [](auto& g) { return g.visible == 0; }},
        {"isMainImage false", [](auto& g) { return !g.isMainImage; }},
        {"jpgID 0", [](auto& g) { return g.pictureSlot == 0; }},
        {"savedImageID 0", [](auto& g) { return g.savedImageID == 0; }},
        {"fontFamily Arial", [](auto& g) { return g.textStyle.fontFamily == "Arial"; }},
        {"fontSize 24", [](auto& g) { return g.textStyle.fontSize == 24.0f; }},
        {"obj3DAngle 2", [](auto& g) { return g.threeD.angle == 2; }},
        {"obj3DColor grey", [](auto& g) { return g.threeD.color == 0xFF808080; }},
        {"initialScreen 960", [](auto& g) { return g.geometry.initialScreenW == 960 && g.geometry.initialScreenH == 960; }},
        {"corners 0", [](auto& g) { return g.geometry.corners == PageCorners{}; }},
        {"text empty", [](auto& g) { return g.text.isEmpty() && g.link.target.isEmpty(); }},
        {"black text, colour, outline", [](auto& g) {
             return g.textStyle.color == 0xFF000000 && g.color == 0xFF000000 && g.textStyle.outlineColor == 0xFF000000;
         }},
        {"white frame and background", [](auto& g) {
             return g.frame.color == 0xFFFFFFFF && g.bgColor == 0xFFFFFFFF;
         }},
        {"ratio, magnification, opacity 1", [](auto& g) {
             return g.geometry.imageRatio == 1 && g.geometry.magnification == 1 && g.opacity == 1;
         }},
        {"proportional undecided", [](auto& g) { return g.geometry.proportional == -1; }},
        {"outline 1", [](auto& g) { return g.textStyle.outline == 1; }},
        {"shadow 0 / 0 / 45", [](auto& g) {
             return g.dropShadow.width == 0 && g.dropShadow.opacity == 0 && g.dropShadow.angle == 45;
         }},
        {"rotation 0", [](auto& g) { return g.geometry.rotation == 0; }},
        {"no link", [](auto& g) { return g.link.type == LinkType::None && g.link.pdfShowOnOpen == 0; }},
        {"videoLoop, actionPageFit, mediaNewPage 1", [](auto& g) {
             return g.link.videoLoop == 1 && g.link.actionPageFit == 1 && g.link.mediaNewPage == 1;
         }},
        // The kept fields stay as the slot had them.
        {"keeps lineThickness", [](auto& g) { return g.lineThickness == 5; }},
        {"keeps gridSpec, maskSpec", [](auto& g) {
             return g.gridSpec == "grid.jpg" && g.maskSpec == "mask.jpg";
         }},
        {"keeps initialzoomFactor", [](auto& g) { return g.geometry.initialZoomFactor == 2.5f; }},
        {"keeps isCutout, tagID", [](auto& g) { return g.isCutout == 1 && g.tagID == 44; }},
    };
    TCollageGraphic g = scribbled();
    InitGraphic(g);
    for (const DefaultCase& c : cases)
        EXPECT_TRUE(c.holds(g)) << c.field;

    // Apart from the kept fields, an initialised record is a fresh one.
    TCollageGraphic fresh;
    // The comparison with a fresh record reaches beyond the fields that have a case of their own.
    // A further kept field has to be set here as well as in scribbled, or the two records differ.
    fresh.lineThickness = 5;
    fresh.gridSpec = "grid.jpg";
    fresh.maskSpec = "mask.jpg";
    fresh.geometry.initialZoomFactor = 2.5f;
    fresh.isCutout = 1;
    fresh.tagID = 44;
    EXPECT_EQ(g, fresh);
}

// After the copy both strings of the destination are changed, one by appending and one by
// overwriting a character in place. The source must keep its text, so neither write may reach a
// shared buffer.
TEST(CopyGraphic, CopiesEveryFieldAndSharesNothing)
{
    const TCollageGraphic source = scribbled();
    TCollageGraphic destination;
    CopyGraphic(source, destination);
    EXPECT_EQ(destination, source);
    destination.text += " there";
    destination.link.target[0] = QLatin1Char('P');
    EXPECT_EQ(source.text, "hello");
    EXPECT_EQ(source.link.target, "popup.txt");
}

TEST(CodeTables, LinkAndHolderNames)
{
    EXPECT_EQ(LinkTypeName(LinkType::None), "");
    // A number past the last link type, 18, gives an empty name, just like None.
    EXPECT_EQ(LinkTypeName(LinkType(19)), "");
    const QStringList names = {"Audio", "Popup Text", "Action Page", "Popup Photo",
                               "SS Control", "Menu", "Video", "PDF", "Email", "HTML Code",
                               "Soc. Media", "Pinterest", "User Button", "Graphic Msg",
                               "Book Link", "Embedded Page", "External URL", "Menu Photo"};
    // Ties each name to its number, so reordering the link types or the table breaks this. Number
    // 1 is names[0], Audio, and 18 is names[17], Menu Photo.
    for (int k = 1; k <= 18; ++k)
        EXPECT_EQ(LinkTypeName(LinkType(k)), names[k - 1]) << k;

    EXPECT_EQ(HolderTypeName(HolderType::BookHolder), "Book Holder");
    EXPECT_EQ(HolderPlaceholderColor(HolderType::VideoHolder), 0xFFFF0000u);
    EXPECT_EQ(HolderOfGuide(HolderType::SlideshowGuide), HolderType::SlideshowHolder);
    EXPECT_EQ(HolderOfGuide(HolderType::MenuPhotoGuide), HolderType::MenuPhotoHolder);
    // The argument is a holder already and not a guide, so there is no holder to look up.
    EXPECT_EQ(HolderOfGuide(HolderType::PhotoHolder), HolderType::None);
    EXPECT_EQ(HolderTypeName(HolderType(18)), "");
    HolderPresentFlags flags;
    // HolderPresentFlag returns a pointer into flags, so this compares addresses: both kinds of
    // user guide share one flag, and setting it for one sets it for the other.
    EXPECT_EQ(HolderPresentFlag(flags, HolderType::UserGuide),
              HolderPresentFlag(flags, HolderType::TransparentUserGuide));
    EXPECT_EQ(HolderPresentFlag(flags, HolderType::BookPageGuide), &flags.bookPageGuide);
    EXPECT_EQ(HolderPresentFlag(flags, HolderType::None), nullptr);
}

// An object that takes the lowest free slots, as every add command does.
int addObject(Page& page, const QString& tag = {})
{
    PageObject o;
    // Takes over the record standing at the next index. On a full page that index would be 151,
    // which page.object refuses with an exception, so index 0 is read instead and the refusal is
    // left to appendObject, which returns 0.
    o.graphic = page.graphic(page.graphicCount + 1 <= kMaxObjectSlots ? page.graphicCount + 1 : 0);
    o.graphic.pictureSlot = page.lowestFreePictureSlot();
    o.graphic.savedImageID = page.lowestFreeRenderSlot();
    o.graphic.visible = 1;
    o.graphic.text = tag;
    return page.appendObject(std::move(o));
}

// Follows three objects with slots 1, 2 and 3. Removing the first moves b to index 1 with slot 2
// and c to index 2 with slot 3, and the current object follows from 3 to 2. The next object then
// gets index 3 but slot 1.
TEST(PageObjects, NewObjectsTakeTheLowestFreeSlotsAndDeletingFreesBoth)
{
    Page page;
    EXPECT_EQ(addObject(page, "a"), 1);
    EXPECT_EQ(addObject(page, "b"), 2);
    EXPECT_EQ(addObject(page, "c"), 3);
    EXPECT_EQ(page.graphic(2).pictureSlot, 2);

    page.currentGraphic = 3;
    page.object(3).graphicChanged = true;
    page.object(3).undoCoordinates[0].undoCnt = 4;
    page.removeObject(1);
    ASSERT_EQ(page.graphicCount, 2);
    // The survivors moved down with their slots, marks and histories.
    EXPECT_EQ(page.graphic(1).text, "b");
    EXPECT_EQ(page.graphic(1).pictureSlot, 2);
    EXPECT_EQ(page.graphic(2).text, "c");
    EXPECT_TRUE(page.object(2).graphicChanged);
    EXPECT_EQ(page.object(2).undoCoordinates[0].undoCnt, 4);
    EXPECT_EQ(page.currentGraphic, 2);
    // The vacated top index is no object any more.
    EXPECT_EQ(page.graphic(3).visible, 0);
    EXPECT_EQ(page.graphic(3).pictureSlot, 0);
    EXPECT_FALSE(page.object(3).graphicChanged);

    // The freed number 1 is reused; the survivors keep theirs.
    EXPECT_EQ(addObject(page, "d"), 3);
    EXPECT_EQ(page.graphic(3).pictureSlot, 1);
    EXPECT_EQ(page.graphic(3).savedImageID, 1);
    EXPECT_EQ(page.graphic(1).pictureSlot, 2);

    // Removing the current object leaves none current. Index 0 and an index above the count are
    // ignored.
    page.removeObject(2);
    EXPECT_EQ(page.currentGraphic, 0);
    page.removeObject(0);
    page.removeObject(9);
    EXPECT_EQ(page.graphicCount, 2);
}

// On a full page the lowest free slot is reported as 0 and an append returns 0 without changing
// the count.
TEST(PageObjects, TheLimitOf150ObjectsAndPictures)
{
    Page page;
    for (int i = 1; i <= kMaxObjectSlots; ++i)
        ASSERT_EQ(addObject(page), i);
    EXPECT_FALSE(HasFreeImageSlot(page));
    EXPECT_EQ(page.lowestFreeRenderSlot(), 0);
    EXPECT_EQ(addObject(page), 0);
    EXPECT_EQ(page.graphicCount, kMaxObjectSlots);

    // Index and slot part ways here: the objects above 40 move down, so the new one is appended at
    // index 150 but takes the freed slot 40.
    page.removeObject(40);
    EXPECT_TRUE(HasFreeImageSlot(page));
    EXPECT_EQ(page.lowestFreePictureSlot(), 40);
    EXPECT_EQ(addObject(page), kMaxObjectSlots);
    EXPECT_EQ(page.graphic(kMaxObjectSlots).pictureSlot, 40);
}

// Each object is wrong in one respect, with its other slot number free, so a refusal can be put
// down to that one fault. appendObject signals a refusal by returning 0.
TEST(PageObjects, AppendRefusesAnObjectWithoutSlotsOfItsOwn)
{
    Page page;
    addObject(page);
    PageObject shared;
    shared.graphic.pictureSlot = 1;  // held by object 1
    shared.graphic.savedImageID = 2;
    EXPECT_EQ(page.appendObject(shared), 0);
    PageObject none;
    none.graphic.pictureSlot = 2;
    EXPECT_EQ(page.appendObject(none), 0);  // no render-cache slot
    PageObject outOfRange;
    outOfRange.graphic.pictureSlot = 151;
    outOfRange.graphic.savedImageID = 2;
    EXPECT_EQ(page.appendObject(outOfRange), 0);
    // Lowered after the other cases, since a page at its limit would refuse those too and hide
    // their real reason.
    page.maxGraphics = 1;
    PageObject fine;
    fine.graphic.pictureSlot = 2;
    fine.graphic.savedImageID = 2;
    EXPECT_EQ(page.appendObject(fine), 0);  // the page is at its limit
    EXPECT_EQ(page.graphicCount, 1);
}

// The backup is a copy by value, so neither editing the object nor resetting the page changes it.
TEST(PageObjects, TextBoxBackupIsNoPageObject)
{
    Page page;
    PageCommandState command;
    addObject(page, "box");
    command.textBoxBackup = page.object(1);
    page.graphic(1).text = "edited";
    EXPECT_EQ(command.textBoxBackup.graphic.text, "box");
    // The backup holds slot 1 too, but only page objects take slots.
    EXPECT_EQ(page.lowestFreePictureSlot(), 2);
    page.resetObjects();
    EXPECT_EQ(page.graphicCount, 0);
    EXPECT_EQ(page.lowestFreePictureSlot(), 1);
    EXPECT_EQ(command.textBoxBackup.graphic.text, "box");
    // The accepted indices end at 150, and anything outside throws rather than returning a record.
    EXPECT_THROW(page.object(151), std::out_of_range);
    EXPECT_THROW(page.object(-1), std::out_of_range);
}

// filePath returns an optional that is empty for a refused name. Separators of both kinds are
// refused, and so are two dots in a row even inside a name, as in x..png. A folder with an empty
// path refuses a plain name too.
TEST(WorkingFolder, JoinsBareNamesOnly)
{
    const WorkingFolder folder("/tmp/work");
    EXPECT_EQ(folder.path(), "/tmp/work/");
    EXPECT_EQ(folder.filePath("imgJPG_3.png").value_or(""), "/tmp/work/imgJPG_3.png");
    EXPECT_EQ(folder.filePath("Composite.spc").value_or(""), "/tmp/work/Composite.spc");
    for (const char* bad : {"", ".", "..", "../x.png", "a/b.png", "/etc/passwd", "a\\b.png",
                            "x..png", "sub/"}) {
        EXPECT_FALSE(folder.filePath(QString::fromLatin1(bad))) << bad;
    }
    EXPECT_FALSE(WorkingFolder("").filePath("a.png"));
    EXPECT_EQ(ImgJpgFileName(12), "imgJPG_12.png");
    EXPECT_EQ(LastJpgFileName(1), "lastJPG_1.png");
    EXPECT_EQ(SavedImgFileName(150), "savedImg_150.png");
}

}  // namespace
