/*
 * Builds family trees on a page from a small record database and checks the objects, popup text
 * files, picture and state they leave. A builder takes a person's name, looks up relatives slot by
 * slot in the database lines, draws the connecting lines into a picture and adds buttons, one text
 * object per person, a text holder and a title. The tests read the results back from the shared
 * app state: the page's graphics, the working folder and the family data with its box rectangles
 * and tree kind. Refused builds must leave that state as it was, and repeated ones must replace
 * the earlier tree.
 */
#include "base/AppContext.h"
#include "base/PageOperations.h"
#include "family/FamilyData.h"
#include "family/FamilyDatabase.h"
#include "family/trees/TreeBuilder.h"
#include "family/trees/TreeLayouts.h"
#include "family/trees/TreePersons.h"
#include "page/Holders.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/Selection.h"
#include "page/WorkingFolder.h"
#include "pixels/Bitmap.h"
#include "pixels/JpegFiles.h"
#include "support/RecordingMenuHost.h"
#include "support/TestApp.h"
#include "support/TestEnvironment.h"

#include <QDir>

#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

using namespace kv::base;
using namespace kv::family;
using namespace kv::page;
using namespace kv::pixels;
using namespace kv::web;

namespace {

// Turns records into database lines. The first string of a record is its name and is repeated in
// the opening and closing marks, so {"Smith, Old", "Sex: Male"} becomes "[ID]Smith, Old", "Sex:
// Male", "[ID:END]Smith, Old". A record therefore needs at least its name. The index section stays
// empty, so these tests depend on the content section alone.
QStringList db(const QList<QStringList>& records)
{
    QStringList lines = {"[index]", "[index:end]", "[content]"};
    for (const QStringList& r : records)
        lines << "[ID]" + r[0] << r.mid(1) << "[ID:END]" + r[0];
    return lines << "[content:end]";
}

// "Lee, Kate" is named as the mother but has no record, and "Smith, Old" names no parents, so the
// ancestor trees run out of known persons after the second generation. The first man has two
// marriages with separate children, which the descendants tree needs.
const QList<QStringList> kFamily = {
    {"Smith, John", "Sex: Male", "Born: 1890", "Died: 1960", "Spouse: Brown, Mary", " Children:",
     "  Smith, Tom", "  Smith, John [2]", "Spouse: Gray, Eve", " Children:", "  Smith, Ann",
     "Father: Smith, Old", "Mother: Lee, Kate", "Siblings:", "  Smith, Bob", "  Smith, Sue", "NOTES",
     "Farmer"},
    {"Smith, Old", "Sex: Male", "Born: 1850", "Died: 1920"},
    {"Brown, Mary", "Born: 1950", "Died: "},
};

// Gives each test a fresh app with a 2400 x 1800 page and the records above. The composer is
// replaced by a counter, so builds do not compose the real page view.
struct TreeBuild : ::testing::Test
{
    TestApp t;
    int composed = 0;
    int nextDraw = 100;

    AppContext& app() { return t.app(); }
    Page& page() { return t.app().page; }

    void SetUp() override
    {
        page(2400, 1800);
        app().paths.programDataDir = builtResourcesDir() + "/ProgramData/";
        app().family.DBList = db(kFamily);
        replaceComposer(app(), [this](AppContext&) { ++composed; });
    }
    // The view is kept at half the page's size, so view positions are page pixels divided by two:
    // a 2400 x 1800 page is seen at 1200 x 900. Expected button and holder places below are worked
    // out in these view pixels.
    void page(int w, int h)
    {
        page().pageWidth = w;
        page().pageHeight = h;
        app().view.viewImageSize = QSizeF(w / 2.0, h / 2.0);
    }
    // Fixes what would otherwise vary from run to run: the year used in the labels and the numbers
    // drawn for popup names. The counter belongs to the fixture, so a second build in one test
    // goes on with new numbers instead of repeating the first ones.
    TreeOptions options()
    {
        TreeOptions o;
        o.currentYear = [] { return 2022; };
        o.popupNameDraw = [this] { return nextDraw++; };
        return o;
    }
    // The objects of the page with a stack order of 1000 and kind TextBox, bottom first.
    std::vector<int> textObjects()
    {
        // Graphics are numbered from 1 up to and including graphicCount. Going through them in
        // that order puts the persons in slot order with the title last, which the tests rely on
        // when they index the result.
        std::vector<int> out;
        for (int i = 1; i <= page().graphicCount; ++i)
            if (page().graphic(i).typeID == ObjectKind::TextBox)
                out.push_back(i);
        return out;
    }
    int countHolders(HolderType h)
    {
        int n = 0;
        for (int i = 1; i <= page().graphicCount; ++i)
            n += page().graphic(i).holderType == h;
        return n;
    }
    // Gives the lines of the popup text file linked to object i. Failures come back as a marker
    // line instead of stopping the test, so the comparison that follows shows what went wrong.
    QStringList popupOf(int i)
    {
        const TCollageGraphic& g = page().graphic(i);
        if (g.link.type != LinkType::PopupText)
            return {"<no popup text>"};
        QFile f(*app().doc.folder.filePath(g.link.target));
        if (!f.open(QIODevice::ReadOnly))
            return {"<missing file>"};
        QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
        // A final line end makes split() add an empty last element; dropping it keeps the expected
        // lists free of it. Empty lines inside the text stay, since they are part of the layout.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    QRectF viewRect(int i) { return ObjectImageRect(app().view, page(), i); }
    // Whether `r` lies over a person's box or the title.
    bool coversATreeText(const QRectF& r)
    {
        for (int i : textObjects()) {
            // Boxes that merely touch, or overlap by a rounding error, do not count as covered:
            // the overlap must exceed 0.01 view px in both directions.
            const QRectF x = viewRect(i).intersected(r);
            if (x.width() > 0.01 && x.height() > 0.01)
                return true;
        }
        return false;
    }
};

TEST_F(TreeBuild, SideToSideTreeMakesOneObjectAndPopupTextPerSlot)
{
    const TreeBuildResult r = BuildSideToSideTree(app(), "Smith, John", "4", options());
    ASSERT_EQ(r.outcome, TreeOutcome::Built);
    // Four generations fill 1 + 2 + 4 + 8 = 15 slots. Index 0 is left unused so that the father of
    // slot n is at 2n and the mother at 2n + 1.
    ASSERT_EQ(r.persons.size(), 16);
    EXPECT_EQ(r.persons.mid(1, 4), QStringList({"Smith, John", "Smith, Old", "Lee, Kate", "Unknown"}));

    // Picture, Back, Home, 15 persons, the text holder, the title.
    EXPECT_EQ(page().graphicCount, 20);
    for (int i = 1; i <= page().graphicCount; ++i) {
        if (page().graphic(i).holderType != HolderType::TextHolder) {
            EXPECT_EQ(page().graphic(i).stackOrder, 1000) << i;
        }
    }
    // Objects are numbered Back 1, Home 2, picture 3, persons 4 to 18, text holder 19 and title
    // 20. The picture covers the whole page, as its corners are fractions of the page from 0 to 1.
    const TCollageGraphic& picture = page().graphic(3);
    EXPECT_TRUE(picture.disabled);
    EXPECT_EQ(picture.geometry.corners, (PageCorners{0, 0, 1, 1}));
    EXPECT_TRUE(QFile::exists(*app().doc.folder.filePath(kTreePictureName)));

    const std::vector<int> texts = textObjects();
    ASSERT_EQ(texts.size(), 16u);
    // Slot t is the t-th person object; the title comes last.
    for (int t = 1; t <= 15; ++t) {
        // Slots count from 1 and the vector from 0, hence the t - 1.
        const TCollageGraphic& g = page().graphic(texts[size_t(t - 1)]);
        EXPECT_EQ(g.text, PersonLabel(app().family.DBList, r.persons[t], 2022)) << t;
        EXPECT_EQ(popupOf(texts[size_t(t - 1)]), PersonPopupText(app().family.DBList, r.persons[t], TreeKind::SideToSide)) << t;
        EXPECT_FLOAT_EQ(g.geometry.corners.x1, app().family.treeBoxRects.X1[size_t(t)]) << t;
    }
    EXPECT_EQ(page().graphic(texts[0]).text, "John Smith\n1890-1960");
    // Slot 4 is the father's father. The record of "Smith, Old" has no Father line, so the slot
    // still gets its object and popup, both reading "Unknown".
    EXPECT_EQ(page().graphic(texts[3]).text, "Unknown");
    EXPECT_EQ(popupOf(texts[3]), QStringList({"Unknown"}));
    EXPECT_EQ(popupOf(texts[1]), QStringList({"Old Smith", "@16", "", "Sex: Male", "", "Born: 1850", "",
                                              "Died: 1920"}));
    // Sizes by slot at a view 900 px high; the title always 32.
    EXPECT_FLOAT_EQ(page().graphic(texts[0]).textStyle.fontSize, 18);  // 14 * 900 / 717.3
    EXPECT_EQ(page().graphic(texts[15]).text, "John Smith");
    EXPECT_FLOAT_EQ(page().graphic(texts[15]).textStyle.fontSize, 32);
    EXPECT_NEAR(page().graphic(texts[15]).geometry.corners.y1, 0.93, 1e-6);
    // Box rectangles are stored as fractions of the page: 60 px of 2400 is 0.025.
    EXPECT_NEAR(app().family.treeBoxRects.X1[1], 60.0 / 2400, 1e-6);

    EXPECT_EQ(app().family.treeKind, TreeKind::SideToSide);
    EXPECT_EQ(page().treeTemplate.treeName, "John-Smith-Tree");
    EXPECT_EQ(page().pageNameLower, "john-smith-tree");
    EXPECT_FALSE(app().family.treeBuildRunning);

    // Landscape: Back and Home 0.06 of the view wide at (0.03, 0.03) and (0.03, 0.055) of
    // its width; the text holder, whose place at 0.12 of its own height from the top lies
    // over the father's box, goes where it covers no box, at its size.
    const QRectF back = viewRect(1);
    EXPECT_EQ(page().graphic(1).link.target, "back");
    EXPECT_EQ(page().graphic(2).link.target, "home");
    // The vertical places are fractions of the view's width too, not of its height: 0.03 * 1200
    // puts Back 36 px down, and 0.055 * 1200 puts Home at 66.
    EXPECT_NEAR(back.width(), 0.06 * 1200, 0.01);
    EXPECT_NEAR(back.left(), 0.03 * 1200, 0.01);
    EXPECT_NEAR(back.top(), 0.03 * 1200, 0.01);
    EXPECT_NEAR(viewRect(2).top(), 0.055 * 1200, 0.01);
    ASSERT_EQ(countHolders(HolderType::TextHolder), 1);
    const QRectF holder = viewRect(19);
    EXPECT_EQ(page().graphic(19).holderType, HolderType::TextHolder);
    EXPECT_FALSE(coversATreeText(holder));
    // Rules out the holder's usual place, so the test fails if the step that moves it away from
    // the boxes is lost.
    EXPECT_NE(holder.top(), 0.12 * holder.height());
    EXPECT_EQ(page().webPage.popupTextBorder, 1);
    EXPECT_EQ(page().webPage.popupTextTransparent, 0);
}

// Corners kept as the slots' single-precision fractions.
void expectCorners(const PageCorners& got, const PageCorners& want)
{
    EXPECT_NEAR(got.x1, want.x1, 1e-6);
    EXPECT_NEAR(got.y1, want.y1, 1e-6);
    EXPECT_NEAR(got.x2, want.x2, 1e-6);
    EXPECT_NEAR(got.y2, want.y2, 1e-6);
}

// The father's half of the tree lies to the left and the mother's to the right. Beyond the
// objects, this test looks into the drawn picture, because the order in which boxes and lines are
// painted shows only there.
TEST_F(TreeBuild, DoubleSidedTreeMirrorsTheHalvesAroundThePerson)
{
    const TreeBuildResult r = BuildDoubleSidedTree(app(), "Smith, John", "4", options());
    ASSERT_EQ(r.outcome, TreeOutcome::Built);
    ASSERT_EQ(r.persons.size(), 16);
    EXPECT_EQ(app().family.treeKind, TreeKind::DoubleSided);
    EXPECT_EQ(page().pageNameLower, "john-smith-tree");
    // Picture, Back, Home, 15 persons, the text holder, the title.
    EXPECT_EQ(page().graphicCount, 20);
    const std::vector<int> texts = textObjects();
    ASSERT_EQ(texts.size(), 16u);
    EXPECT_EQ(page().graphic(texts[0]).text, "John Smith\n1890-1960");
    EXPECT_EQ(popupOf(texts[1]).first(), "Old Smith");
    const auto& rects = app().family.treeBoxRects;
    EXPECT_NEAR(rects.X1[1], 1020.0 / 2400, 1e-6);  // the person in the middle
    EXPECT_NEAR(rects.X2[2], 1152.0 / 2400, 1e-6);  // the father left of it
    EXPECT_NEAR(rects.X1[3], 1236.0 / 2400, 1e-6);  // the mother right of it
    const TCollageGraphic& title = page().graphic(texts[15]);
    EXPECT_EQ(title.text, "Tree of John Smith");
    // Its place from 0.9 down meets the lowest boxes: it starts below them.
    const PageCorners& tc = title.geometry.corners;
    EXPECT_NEAR(tc.x1, 0.15, 1e-6);
    EXPECT_NEAR(tc.x2, 0.85, 1e-6);
    EXPECT_NEAR(tc.y2, 0.97, 1e-6);
    // The lowest box edge is taken over the 15 slots and must lie below 0.9; otherwise the title
    // would keep its usual place and the check of y1 would not exercise the shift.
    double lowest = 0;
    for (int t = 1; t <= 15; ++t)
        lowest = std::max(lowest, double(rects.Y2[size_t(t)]));
    EXPECT_GT(lowest, 0.9);
    EXPECT_NEAR(tc.y1, lowest + 0.005, 1e-6);
    // The sizes of the side-to-side tree at a view 900 px high.
    EXPECT_FLOAT_EQ(page().graphic(texts[0]).textStyle.fontSize, 18);
    // texts[14] is slot 15, the last of the fourth generation, and it still has the size of slot
    // 1; the smaller size starts at slot 16.
    EXPECT_FLOAT_EQ(page().graphic(texts[14]).textStyle.fontSize, 18);
    EXPECT_FLOAT_EQ(title.textStyle.fontSize, 32);

    // Back and Home side by side at the top; the text holder moves up on a landscape page.
    EXPECT_NEAR(viewRect(1).left(), 0.03 * 1200, 0.01);
    EXPECT_NEAR(viewRect(1).top(), 0.008 * 1200, 0.01);
    EXPECT_NEAR(viewRect(2).left(), 0.1 * 1200, 0.01);
    EXPECT_NEAR(viewRect(2).top(), 0.008 * 1200, 0.01);
    EXPECT_NEAR(viewRect(2).width(), 0.06 * 1200, 0.01);
    ASSERT_EQ(page().graphic(19).holderType, HolderType::TextHolder);
    // Here the usual place, 0.12 of the holder's height from the top, is kept, unlike in the
    // side-to-side tree where a box is in the way.
    EXPECT_NEAR(viewRect(19).top(), 0.12 * viewRect(19).height(), 0.01);

    // In the picture the father's box covers the mother's line toward him; the descent
    // line stands in the gap between them.
    const Bitmap picture = ReadPictureFile(*app().doc.folder.filePath(kTreePictureName));
    ASSERT_EQ(picture.width(), 2400);
    // x = 1000 is inside the father's box, whose right edge is at 1152, so white must hide the
    // line there. x = 1200 is in the gap before the mother's box at 1236, where the same line
    // shows black.
    EXPECT_EQ(picture.pixel(1000, 972), 0xFFFFFFFF);
    EXPECT_EQ(picture.pixel(1200, 972), 0xFF000000);
    // 1194 is the middle of the gap between the parents' boxes: (1152 + 1236) / 2. The line is
    // there at y = 1100, and at 1400 the picture is fully transparent again.
    EXPECT_EQ(picture.pixel(1194, 1100), 0xFF000000);
    EXPECT_EQ(picture.pixel(1194, 1400), 0u);

    // Building again leaves one tree.
    ASSERT_EQ(BuildDoubleSidedTree(app(), "Smith, John", "4", options()).outcome, TreeOutcome::Built);
    EXPECT_EQ(page().graphicCount, 20);
}

TEST_F(TreeBuild, VerticalTreeTakesTheTallSizesAndLeavesNoKind)
{
    page(900, 1600);
    const TreeBuildResult r = BuildVerticalTree(app(), "Smith, John", "5", options());
    ASSERT_EQ(r.outcome, TreeOutcome::Built);
    ASSERT_EQ(r.persons.size(), 32);
    // A vertical tree leaves the kind at None, so treeKind alone cannot tell a page with such a
    // tree from a page without one.
    EXPECT_EQ(app().family.treeKind, TreeKind::None);
    const std::vector<int> texts = textObjects();
    ASSERT_EQ(texts.size(), 32u);
    struct SizeCase { int slot; float size; };
    // The sizes step down by generation: slot 1, then 2 to 7, then 8 onwards. Both ends of the
    // later groups are tested to catch a limit that is off by one.
    constexpr SizeCase kSizes[] = {{1, 16}, {2, 14}, {7, 14}, {8, 12}, {31, 12}};
    for (const SizeCase& c : kSizes)
        EXPECT_FLOAT_EQ(page().graphic(texts[size_t(c.slot - 1)]).textStyle.fontSize, c.size) << c.slot;
    const TCollageGraphic& title = page().graphic(texts[31]);
    EXPECT_EQ(title.text, "John Smith");
    // The title stands at the top of this tree, while the two sideways trees have it near the
    // bottom.
    expectCorners(title.geometry.corners, {0.15, 0.02, 0.85, 0.07});
    EXPECT_EQ(popupOf(texts[1]), QStringList({"@36", "Old Smith", "@28", "", "Sex: Male", "", "Born: 1850", "",
                                              "Died: 1920"}));

    // Back above Home, 0.12 of the view wide; the text holder, which at 0.2 of the view's
    // width and centred in its height would hide the tree, where it covers no box.
    EXPECT_NEAR(viewRect(1).width(), 0.12 * 450, 0.01);
    EXPECT_NEAR(viewRect(1).top(), 0.03 * 450, 0.01);
    EXPECT_NEAR(viewRect(2).left(), 0.03 * 450, 0.01);
    EXPECT_NEAR(viewRect(2).top(), 0.1 * 450, 0.01);
    int holders = 0;
    for (int i = 1; i <= page().graphicCount; ++i) {
        if (page().graphic(i).holderType == HolderType::TextHolder) {
            ++holders;
            EXPECT_FALSE(coversATreeText(viewRect(i)));
        }
    }
    EXPECT_EQ(holders, 1);

    // The connectors are 2 px: across the parents' join no more than two rows are solid.
    const Bitmap picture = ReadPictureFile(*app().doc.folder.filePath(kTreePictureName));
    // The join's height comes from the same layout function, called with the same page size and
    // generations, so the probe follows a changed layout. Thirteen rows around it are counted at x
    // = 300, and fully opaque ones must number one or two.
    const double join = LayoutVerticalTree(900, 1600, 5).lines.front().y1();
    int solid = 0;
    for (int y = int(join) - 6; y <= int(join) + 6; ++y)
        solid += qAlpha(picture.pixel(300, y)) == 255;
    EXPECT_GE(solid, 1);
    EXPECT_LE(solid, 2);

    // Two generations draw no box: no person object and no popup text, but the picture,
    // the buttons, the holder and the title; the double-sided tree before it is gone.
    page(2400, 1800);
    ASSERT_EQ(BuildDoubleSidedTree(app(), "Smith, John", "3", options()).outcome, TreeOutcome::Built);
    ASSERT_EQ(BuildVerticalTree(app(), "Smith, John", "2", options()).outcome, TreeOutcome::Built);
    EXPECT_EQ(page().graphicCount, 1 + 2 + 1 + 1);
    ASSERT_EQ(textObjects().size(), 1u);
    EXPECT_EQ(page().graphic(textObjects()[0]).text, "John Smith");
    // The double-sided tree built just before had a popup file per person; an empty list shows
    // that removing the tree removed its files as well.
    EXPECT_TRUE(QDir(app().doc.folder.path()).entryList({"text*.txt"}).isEmpty());
    EXPECT_EQ(countHolders(HolderType::TextHolder), 1);
    // The build must also set the kind back from DoubleSided, or the page would keep the kind of a
    // tree that is gone.
    EXPECT_EQ(app().family.treeKind, TreeKind::None);
}

TEST_F(TreeBuild, AncestorBuildersRefuseBadGenerationsBeforeRemovingAnything)
{
    ASSERT_EQ(BuildDoubleSidedTree(app(), "Smith, John", "2", options()).outcome, TreeOutcome::Built);
    const int built = page().graphicCount;
    using Builder = TreeBuildResult (*)(AppContext&, const QString&, const QString&, const TreeOptions&);
    // Both builders must give the same answers. Empty text, a non-number, 0 and 7 share one
    // message, and the generations are checked with a valid name so that nothing else can cause
    // the refusal.
    for (Builder build : {&BuildDoubleSidedTree, &BuildVerticalTree}) {
        for (const char* g : {"", "0", "7", "x"}) {
            t.prompter.expectMessage(kGenerationsNotANumberMessage);
            EXPECT_EQ(build(app(), "Smith, John", g, options()).outcome, TreeOutcome::Refused) << g;
        }
        t.prompter.expectMessage(kNoTreeNameMessage);
        EXPECT_EQ(build(app(), "", "4", options()).outcome, TreeOutcome::Refused);
    }
    // The object count and kind are those of the tree built at the start, which shows that the
    // checks come before the old tree is taken away.
    EXPECT_EQ(page().graphicCount, built);
    EXPECT_EQ(app().family.treeKind, TreeKind::DoubleSided);
    EXPECT_TRUE(t.prompter.allShown());

    // With the user's objects the page cannot take 31 persons more: one message each, and
    // the tree on the page stays.
    while (page().graphicCount < 130)
        ASSERT_GT(LoadSubImage(app().doc, app().prompter, Bitmap(4, 4, 0xFF00FF00)), 0);
    const int full = page().graphicCount;
    for (Builder build : {&BuildDoubleSidedTree, &BuildVerticalTree}) {
        t.prompter.expectAlert(kObjectLimitMessage);
        EXPECT_EQ(build(app(), "Smith, John", "5", options()).outcome, TreeOutcome::Refused);
    }
    EXPECT_EQ(page().graphicCount, full);
    EXPECT_EQ(app().family.treeKind, TreeKind::DoubleSided);
    EXPECT_TRUE(t.prompter.allShown());

    // A click let through while a build runs starts nothing.
    app().family.treeBuildRunning = true;
    EXPECT_EQ(BuildVerticalTree(app(), "Smith, John", "4", options()).outcome, TreeOutcome::Busy);
    EXPECT_EQ(BuildDoubleSidedTree(app(), "Smith, John", "4", options()).outcome, TreeOutcome::Busy);
    EXPECT_EQ(page().graphicCount, full);
}

TEST_F(TreeBuild, BuildingAgainReplacesTheTreeAndTheUsersHolders)
{
    RecordingMenuHost host;
    // The user's own holder has stack order 0, unlike the tree's objects at 1000. The build still
    // takes it away and puts its own in its place, so one text holder remains.
    AddMediaHolder(app(), HolderType::TextHolder);
    app().doc.commitSelection();
    ASSERT_EQ(page().graphic(1).stackOrder, 0);
    ASSERT_EQ(BuildSideToSideTree(app(), "Smith, John", "3", options()).outcome, TreeOutcome::Built);
    const int once = page().graphicCount;
    ASSERT_EQ(BuildSideToSideTree(app(), "Smith, John", "3", options()).outcome, TreeOutcome::Built);
    EXPECT_EQ(page().graphicCount, once);
    // Picture, Back and Home, 1 + 2 + 4 = 7 persons, the text holder and the title make 12.
    EXPECT_EQ(page().graphicCount, 1 + 2 + 7 + 1 + 1);
    EXPECT_EQ(countHolders(HolderType::TextHolder), 1);
    // Only the objects' own popup text files are left in the working folder.
    int texts = 0;
    for (const QString& f : QDir(app().doc.folder.path()).entryList({"text*.txt"}))
        texts += !f.isEmpty();
    // Seven files and not fourteen: the second build deletes the files of the first.
    EXPECT_EQ(texts, 7);
}

TEST_F(TreeBuild, MenuReplacesBackAndHomeAndTallPagesPlaceHolders)
{
    page(1000, 1400);
    TreeOptions o = options();
    o.addMenu = true;
    o.addPhotoHolder = true;
    ASSERT_EQ(BuildSideToSideTree(app(), "Smith, John", "2", o).outcome, TreeOutcome::Built);
    // The same builder reports a different kind on this page, which is taller than wide. The kind
    // matters beyond the layout because the text sizes depend on it.
    EXPECT_EQ(app().family.treeKind, TreeKind::NarrowSideToSide);
    int menus = 0;
    int pageLinks = 0;
    for (int i = 1; i <= page().graphicCount; ++i) {
        menus += page().graphic(i).link.type == LinkType::Menu;
        pageLinks += page().graphic(i).link.type == LinkType::ActionPage;
    }
    EXPECT_EQ(menus, 1);
    // Back and Home are the page links, so none may remain beside the menu, which offers "home"
    // among its items.
    EXPECT_EQ(pageLinks, 0);
    const QRectF menu = viewRect(1);
    // The menu button is square, 0.07 of the 500 px wide view: 35 px each way.
    EXPECT_NEAR(menu.width(), 0.07 * 500, 0.01);
    EXPECT_NEAR(menu.height(), 0.07 * 500, 0.01);
    EXPECT_NEAR(menu.left(), 0.01 * 500, 0.01);
    EXPECT_GT(page().webPage.menuItemCount, 0);
    EXPECT_EQ(page().webPage.menuItemLinks[2], "home");

    // A tall page: the text holder (centred at the left) and the photo holder (0.6 x 0.5 of
    // the view at (0.2, 0.2), marked as the tree's) would lie over the boxes: they go where
    // they cover none, the photo holder smaller but of its shape.
    int holders = 0;
    for (int i = 1; i <= page().graphicCount; ++i) {
        const TCollageGraphic& g = page().graphic(i);
        if (g.holderType == HolderType::TextHolder || g.holderType == HolderType::PhotoHolder) {
            ++holders;
            EXPECT_FALSE(coversATreeText(viewRect(i))) << i;
        }
        if (g.holderType == HolderType::PhotoHolder) {
            EXPECT_EQ(g.stackOrder, 1000);
            const QRectF r = viewRect(i);
            // The full photo holder is 0.6 * 500 = 300 by 0.5 * 700 = 350 px. It may shrink to
            // find room but must keep that ratio of about 0.857.
            EXPECT_NEAR(r.width() / r.height(), 300.0 / 350.0, 0.01);
            EXPECT_LE(r.width(), 300.01);
        }
    }
    EXPECT_EQ(holders, 2);
    // The photo holder exists as an object of the page; the page's separate multi-page holder
    // stays hidden.
    EXPECT_EQ(page().multiPage.photoHolder.visible, 0);
}

TEST_F(TreeBuild, RefusalsLeaveThePreviousTreeStanding)
{
    ASSERT_EQ(BuildSideToSideTree(app(), "Smith, John", "2", options()).outcome, TreeOutcome::Built);
    const int built = page().graphicCount;

    t.prompter.expectMessage(kNoTreeNameMessage);
    EXPECT_EQ(BuildSideToSideTree(app(), "", "4", options()).outcome, TreeOutcome::Refused);
    t.prompter.expectMessage(kNoDescendantsNameMessage);
    EXPECT_EQ(BuildDescendantsTree(app(), "", options()).outcome, TreeOutcome::Refused);
    for (const char* g : {"", "0", "7", "x"}) {
        t.prompter.expectMessage(kGenerationsNotANumberMessage);
        EXPECT_EQ(BuildSideToSideTree(app(), "Smith, John", g, options()).outcome, TreeOutcome::Refused) << g;
    }
    // Six generations pass the number check but do not fit this page, so a different notice
    // appears, as an alert.
    page(1199, 900);
    t.prompter.expectAlert(kTooManyGenerationsMessage);
    EXPECT_EQ(BuildSideToSideTree(app(), "Smith, John", "6", options()).outcome, TreeOutcome::Refused);
    EXPECT_EQ(page().graphicCount, built);
    EXPECT_TRUE(t.prompter.allShown());

    // A page of 140 objects of the user's cannot take a tree of 20 more.
    page(2400, 1800);
    while (page().graphicCount < 140)
        ASSERT_GT(LoadSubImage(app().doc, app().prompter, Bitmap(4, 4, 0xFF00FF00)), 0);
    const int before = page().graphicCount;
    // The alert comes before anything is added, so the count afterwards equals the one before.
    t.prompter.expectAlert(kObjectLimitMessage);
    EXPECT_EQ(BuildSideToSideTree(app(), "Smith, John", "4", options()).outcome, TreeOutcome::Refused);
    EXPECT_EQ(page().graphicCount, before);
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(TreeBuild, DescendantsTreeFollowsTheRecordsFamilies)
{
    // A child named "... [2]" belongs to the first marriage only; the siblings end at NOTES.
    const TreeBuildResult r = BuildDescendantsTree(app(), "Smith, John", options());
    ASSERT_EQ(r.outcome, TreeOutcome::Built);
    // The person is listed again before the second spouse, so each marriage starts with its own
    // pair followed by its children. The siblings come last, which makes nine slots after the
    // unused index 0.
    EXPECT_EQ(r.persons, QStringList({"", "Smith, John", "Brown, Mary", "Smith, Tom", "Smith, John [2]",
                                      "Smith, John", "Gray, Eve", "Smith, Ann", "Smith, Bob", "Smith, Sue"}));
    const std::vector<int> texts = textObjects();
    ASSERT_EQ(texts.size(), 10u);
    // The record has a birth year and an empty "Died:" line, so the label leaves the end open.
    EXPECT_EQ(page().graphic(texts[1]).text, "Mary Brown\n1950-...");
    EXPECT_EQ(page().graphic(texts[7]).text, "Bob Smith");  // siblings without years
    EXPECT_EQ(page().graphic(texts[9]).text, "Family of John Smith");
    EXPECT_EQ(app().family.treeKind, TreeKind::Descendants);
    EXPECT_EQ(page().pageNameLower, "john-smith-descendants");

    // Four marriages: the fourth spouse gets no box and no object.
    QList<QStringList> four = {{"A, B", "Spouse: C, 1", "Spouse: C, 2", "Spouse: C, 3", "Spouse: C, 4",
                                " Children:", "  D, E"}};
    // The builders read the database lines anew on each call, so replacing them here is enough to
    // switch families.
    app().family.DBList = db(four);
    const TreeBuildResult f = BuildDescendantsTree(app(), "A, B", options());
    EXPECT_EQ(f.persons, QStringList({"", "A, B", "C, 1", "A, B", "C, 2", "A, B", "C, 3"}));
}

TEST_F(TreeBuild, PageResetClearsTheTreeState)
{
    ASSERT_EQ(BuildSideToSideTree(app(), "Smith, John", "2", options()).outcome, TreeOutcome::Built);
    // The box must have a real size first, or the zero after the reset would prove nothing.
    ASSERT_GT(app().family.treeBoxRects.X2[1], 0);
    app().operations.resetPage();
    EXPECT_EQ(app().family.treeKind, TreeKind::None);
    EXPECT_EQ(app().family.treeBoxRects.X2[1], 0);
    EXPECT_EQ(app().family.treeBoxRects.X2[0], 0);
}

TEST_F(TreeBuild, LinkDataAddsOneTextHolderAndKeepsTheSelection)
{
    const int object = LoadSubImage(app().doc, app().prompter, Bitmap(40, 40, 0xFF0000FF));
    ActivateSubImage(app().doc, app().operations, object);
    ASSERT_EQ(page().currentGraphic, object);
    // Adding the holder creates a new object, yet the selection must stay on the linked one, since
    // the next call links to whatever is selected.
    ASSERT_TRUE(LinkDataToSelectedObject(app(), "Smith, Old", [this] { return nextDraw++; }));
    EXPECT_EQ(page().currentGraphic, object);
    EXPECT_EQ(countHolders(HolderType::TextHolder), 1);
    EXPECT_EQ(popupOf(object), PersonPopupText(app().family.DBList, "Smith, Old", TreeKind::None));
    // The new holder is the topmost object, so its number is graphicCount. Its top is 0.12 of the
    // view's height, 108 px, where the tree builders use a share of the holder's own height.
    const int holder = page().graphicCount;
    EXPECT_NEAR(viewRect(holder).top(), 0.12 * 900, 0.01);

    ASSERT_TRUE(LinkDataToSelectedObject(app(), "Brown, Mary", [this] { return nextDraw++; }));
    EXPECT_EQ(countHolders(HolderType::TextHolder), 1);
    // Linking a second person replaces the popup text of the same object and reuses the holder
    // that is already there.
    EXPECT_EQ(popupOf(object).first(), "Mary Brown");
    EXPECT_EQ(page().currentGraphic, object);
}

TEST(TreeTextSize, ByKindAndSlot)
{
    using K = TreeKind;
    struct Case { TreeKind kind; int slot; double H; float want; };
    // Slot 0 is the title. A view height of 717.3 gives a scale of 1, so 1434.6 doubles 14 to 28,
    // and a 900 px view gives 14 * 900 / 717.3 = 17.57, rounded to 18. The narrow kind keeps its
    // small sizes even at a height of 2000, and the vertical one keeps 16 at a height of 100.
    constexpr Case kCases[] = {
        {K::SideToSide, 0, 717.3, 32},      {K::SideToSide, 1, 717.3, 14},
        {K::SideToSide, 16, 717.3, 12},     {K::SideToSide, 32, 717.3, 9},
        {K::Descendants, 5, 1434.6, 28},    {K::NarrowSideToSide, 1, 2000, 13},
        {K::NarrowSideToSide, 2, 2000, 12}, {K::NarrowSideToSide, 20, 2000, 11},
        {K::Vertical, 1, 100, 16},          {K::Template, 1, 717.3, 19},
    };
    for (const Case& c : kCases)
        EXPECT_FLOAT_EQ(TreeTextSize(c.kind, c.slot, c.H), c.want) << int(c.kind) << "/" << c.slot;
    // With the extra argument set to 1, the same template slot at the same height drops from 19 to
    // 14.
    EXPECT_FLOAT_EQ(TreeTextSize(K::Template, 1, 717.3, 1), 14);
}

}  // namespace
