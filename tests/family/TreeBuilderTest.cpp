#include "base/AppContext.h"
#include "base/PageOperations.h"
#include "family/FamilyData.h"
#include "family/FamilyDatabase.h"
#include "family/trees/TreeBuilder.h"
#include "family/trees/TreePersons.h"
#include "page/HolderMenu.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "page/Selection.h"
#include "page/WorkingFolder.h"
#include "pixels/Bitmap.h"
#include "support/RecordingMenuHost.h"
#include "support/TestApp.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kv::base;
using namespace kv::family;
using namespace kv::page;
using namespace kv::pixels;
using namespace kv::web;

namespace {

QStringList db(const QList<QStringList>& records)
{
    QStringList lines = {"[index]", "[index:end]", "[content]"};
    for (const QStringList& r : records)
        lines << "[ID]" + r[0] << r.mid(1) << "[ID:END]" + r[0];
    return lines << "[content:end]";
}

const QList<QStringList> kFamily = {
    {"Smith, John", "Sex: Male", "Born: 1890", "Died: 1960", "Spouse: Brown, Mary", " Children:",
     "  Smith, Tom", "  Smith, John [2]", "Spouse: Gray, Eve", " Children:", "  Smith, Ann",
     "Father: Smith, Old", "Mother: Lee, Kate", "Siblings:", "  Smith, Bob", "  Smith, Sue", "NOTES",
     "Farmer"},
    {"Smith, Old", "Sex: Male", "Born: 1850", "Died: 1920"},
    {"Brown, Mary", "Born: 1950", "Died: "},
};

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
    void page(int w, int h)
    {
        page().pageWidth = w;
        page().pageHeight = h;
        app().view.viewImageSize = QSizeF(w / 2.0, h / 2.0);
    }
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
    QStringList popupOf(int i)
    {
        const TCollageGraphic& g = page().graphic(i);
        if (g.link.type != LinkType::PopupText)
            return {"<no popup text>"};
        QFile f(*WorkingFolder::of(app()).filePath(g.link.target));
        if (!f.open(QIODevice::ReadOnly))
            return {"<missing file>"};
        QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    QRectF viewRect(int i) { return ObjectImageRect(app().view, page(), i); }
};

TEST_F(TreeBuild, SideToSideTreeMakesOneObjectAndPopupTextPerSlot)
{
    const TreeBuildResult r = BuildSideToSideTree(app(), "Smith, John", "4", options());
    ASSERT_EQ(r.outcome, TreeOutcome::Built);
    ASSERT_EQ(r.persons.size(), 16);
    EXPECT_EQ(r.persons.mid(1, 4), QStringList({"Smith, John", "Smith, Old", "Lee, Kate", "Unknown"}));

    // Picture, Back, Home, 15 persons, the text holder, the title.
    EXPECT_EQ(page().graphicCount, 20);
    for (int i = 1; i <= page().graphicCount; ++i) {
        if (page().graphic(i).holderType != HolderType::TextHolder) {
            EXPECT_EQ(page().graphic(i).stackOrder, 1000) << i;
        }
    }
    const TCollageGraphic& picture = page().graphic(3);
    EXPECT_TRUE(picture.disabled);
    EXPECT_EQ(picture.geometry.corners, (PageCorners{0, 0, 1, 1}));
    EXPECT_TRUE(QFile::exists(*WorkingFolder::of(app()).filePath(kTreePictureName)));

    const std::vector<int> texts = textObjects();
    ASSERT_EQ(texts.size(), 16u);
    // Slot t is the t-th person object; the title comes last.
    for (int t = 1; t <= 15; ++t) {
        const TCollageGraphic& g = page().graphic(texts[size_t(t - 1)]);
        EXPECT_EQ(g.text, PersonLabel(app().family.DBList, r.persons[t], 2022)) << t;
        EXPECT_EQ(popupOf(texts[size_t(t - 1)]), PersonPopupText(app().family.DBList, r.persons[t], 0)) << t;
        EXPECT_FLOAT_EQ(g.geometry.corners.x1, app().family.treeBoxRects.X1[size_t(t)]) << t;
    }
    EXPECT_EQ(page().graphic(texts[0]).text, "John Smith\n1890-1960");
    EXPECT_EQ(page().graphic(texts[3]).text, "Unknown");
    EXPECT_EQ(popupOf(texts[3]), QStringList({"Unknown"}));
    EXPECT_EQ(popupOf(texts[1]), QStringList({"Old Smith", "@16", "", "Sex: Male", "", "Born: 1850", "",
                                              "Died: 1920"}));
    // Sizes by slot at a view 900 px high; the title always 32.
    EXPECT_FLOAT_EQ(page().graphic(texts[0]).textStyle.fontSize, 18);  // 14 * 900 / 717.3
    EXPECT_EQ(page().graphic(texts[15]).text, "John Smith");
    EXPECT_FLOAT_EQ(page().graphic(texts[15]).textStyle.fontSize, 32);
    EXPECT_NEAR(page().graphic(texts[15]).geometry.corners.y1, 0.93, 1e-6);
    EXPECT_NEAR(app().family.treeBoxRects.X1[1], 60.0 / 2400, 1e-6);

    EXPECT_EQ(app().family.treeKind, 0);
    EXPECT_EQ(page().treeTemplate.treeName, "John-Smith-Tree");
    EXPECT_EQ(page().pageNameLower, "john-smith-tree");
    EXPECT_FALSE(app().family.treeBuildRunning);

    // Landscape: Back and Home 0.06 of the view wide at (0.03, 0.03) and (0.03, 0.055) of
    // its width; the text holder moves to 0.12 of its own height from the top.
    const QRectF back = viewRect(1);
    EXPECT_EQ(page().graphic(1).link.target, "back");
    EXPECT_EQ(page().graphic(2).link.target, "home");
    EXPECT_NEAR(back.width(), 0.06 * 1200, 0.01);
    EXPECT_NEAR(back.left(), 0.03 * 1200, 0.01);
    EXPECT_NEAR(back.top(), 0.03 * 1200, 0.01);
    EXPECT_NEAR(viewRect(2).top(), 0.055 * 1200, 0.01);
    ASSERT_EQ(countHolders(HolderType::TextHolder), 1);
    const QRectF holder = viewRect(19);
    EXPECT_EQ(page().graphic(19).holderType, HolderType::TextHolder);
    EXPECT_NEAR(holder.top(), 0.12 * holder.height(), 0.01);
    EXPECT_EQ(page().webPage.popupTextBorder, 1);
    EXPECT_EQ(page().webPage.popupTextTransparent, 0);
}

TEST_F(TreeBuild, BuildingAgainReplacesTheTreeAndTheUsersHolders)
{
    RecordingMenuHost host;
    AddMediaHolder(app(), host, HolderType::TextHolder);
    CommitSelection(app());
    ASSERT_EQ(page().graphic(1).stackOrder, 0);
    ASSERT_EQ(BuildSideToSideTree(app(), "Smith, John", "3", options()).outcome, TreeOutcome::Built);
    const int once = page().graphicCount;
    ASSERT_EQ(BuildSideToSideTree(app(), "Smith, John", "3", options()).outcome, TreeOutcome::Built);
    EXPECT_EQ(page().graphicCount, once);
    EXPECT_EQ(page().graphicCount, 1 + 2 + 7 + 1 + 1);
    EXPECT_EQ(countHolders(HolderType::TextHolder), 1);
    // Only the objects' own popup text files are left in the working folder.
    int texts = 0;
    for (const QString& f : QDir(WorkingFolder::of(app()).path()).entryList({"text*.txt"}))
        texts += !f.isEmpty();
    EXPECT_EQ(texts, 7);
}

TEST_F(TreeBuild, MenuReplacesBackAndHomeAndTallPagesPlaceHolders)
{
    page(1000, 1400);
    TreeOptions o = options();
    o.addMenu = true;
    o.addPhotoHolder = true;
    ASSERT_EQ(BuildSideToSideTree(app(), "Smith, John", "2", o).outcome, TreeOutcome::Built);
    EXPECT_EQ(app().family.treeKind, 7);
    int menus = 0;
    int pageLinks = 0;
    for (int i = 1; i <= page().graphicCount; ++i) {
        menus += page().graphic(i).link.type == LinkType::Menu;
        pageLinks += page().graphic(i).link.type == LinkType::ActionPage;
    }
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(pageLinks, 0);
    const QRectF menu = viewRect(1);
    EXPECT_NEAR(menu.width(), 0.07 * 500, 0.01);
    EXPECT_NEAR(menu.height(), 0.07 * 500, 0.01);
    EXPECT_NEAR(menu.left(), 0.01 * 500, 0.01);
    EXPECT_GT(page().webPage.menuItemCount, 0);
    EXPECT_EQ(page().webPage.menuItemLinks[2], "home");

    // A tall page: the text holder at 0.2 of the view's width, centred in its height; the
    // photo holder 0.6 x 0.5 of the view at (0.2, 0.2), marked as the tree's.
    for (int i = 1; i <= page().graphicCount; ++i) {
        const TCollageGraphic& g = page().graphic(i);
        if (g.holderType == HolderType::TextHolder) {
            const QRectF r = viewRect(i);
            EXPECT_NEAR(r.left(), 0.2 * 500, 0.01);
            EXPECT_NEAR(r.center().y(), 350, 0.01);
        } else if (g.holderType == HolderType::PhotoHolder) {
            EXPECT_EQ(g.stackOrder, 1000);
            const QRectF r = viewRect(i);
            EXPECT_NEAR(r.left(), 100, 0.01);
            EXPECT_NEAR(r.top(), 140, 0.01);
            EXPECT_NEAR(r.width(), 300, 0.01);
            EXPECT_NEAR(r.height(), 350, 0.01);
        }
    }
    EXPECT_EQ(page().multiPage.popupPhotoVisible, 0);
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
    page(1199, 900);
    t.prompter.expectAlert(kTooManyGenerationsMessage);
    EXPECT_EQ(BuildSideToSideTree(app(), "Smith, John", "6", options()).outcome, TreeOutcome::Refused);
    EXPECT_EQ(page().graphicCount, built);
    EXPECT_TRUE(t.prompter.allShown());

    // A page of 140 objects of the user's cannot take a tree of 20 more.
    page(2400, 1800);
    while (page().graphicCount < 140)
        ASSERT_GT(LoadSubImage(app(), Bitmap(4, 4, 0xFF00FF00)), 0);
    const int before = page().graphicCount;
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
    EXPECT_EQ(r.persons, QStringList({"", "Smith, John", "Brown, Mary", "Smith, Tom", "Smith, John [2]",
                                      "Smith, John", "Gray, Eve", "Smith, Ann", "Smith, Bob", "Smith, Sue"}));
    const std::vector<int> texts = textObjects();
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(page().graphic(texts[1]).text, "Mary Brown\n1950-...");
    EXPECT_EQ(page().graphic(texts[7]).text, "Bob Smith");  // siblings without years
    EXPECT_EQ(page().graphic(texts[9]).text, "Family of John Smith");
    EXPECT_EQ(app().family.treeKind, 1);
    EXPECT_EQ(page().pageNameLower, "john-smith-descendants");

    // Four marriages: the fourth spouse gets no box and no object.
    QList<QStringList> four = {{"A, B", "Spouse: C, 1", "Spouse: C, 2", "Spouse: C, 3", "Spouse: C, 4",
                                " Children:", "  D, E"}};
    app().family.DBList = db(four);
    const TreeBuildResult f = BuildDescendantsTree(app(), "A, B", options());
    EXPECT_EQ(f.persons, QStringList({"", "A, B", "C, 1", "A, B", "C, 2", "A, B", "C, 3"}));
}

TEST_F(TreeBuild, PageResetClearsTheTreeState)
{
    ASSERT_EQ(BuildSideToSideTree(app(), "Smith, John", "2", options()).outcome, TreeOutcome::Built);
    ASSERT_GT(app().family.treeBoxRects.X2[1], 0);
    app().operations.resetPage(app());
    EXPECT_EQ(app().family.treeKind, -1);
    EXPECT_EQ(app().family.treeBoxRects.X2[1], 0);
    EXPECT_EQ(app().family.treeBoxRects.X2[0], 0);
}

TEST_F(TreeBuild, LinkDataAddsOneTextHolderAndKeepsTheSelection)
{
    const int object = LoadSubImage(app(), Bitmap(40, 40, 0xFF0000FF));
    ActivateSubImage(app(), object);
    ASSERT_EQ(page().currentGraphic, object);
    ASSERT_TRUE(LinkDataToSelectedObject(app(), "Smith, Old", [this] { return nextDraw++; }));
    EXPECT_EQ(page().currentGraphic, object);
    EXPECT_EQ(countHolders(HolderType::TextHolder), 1);
    EXPECT_EQ(popupOf(object), PersonPopupText(app().family.DBList, "Smith, Old", -1));
    const int holder = page().graphicCount;
    EXPECT_NEAR(viewRect(holder).top(), 0.12 * 900, 0.01);

    ASSERT_TRUE(LinkDataToSelectedObject(app(), "Brown, Mary", [this] { return nextDraw++; }));
    EXPECT_EQ(countHolders(HolderType::TextHolder), 1);
    EXPECT_EQ(popupOf(object).first(), "Mary Brown");
    EXPECT_EQ(page().currentGraphic, object);
}

TEST(TreeTextSize, ByKindAndSlot)
{
    struct Case { int kind, slot; double H; float want; };
    constexpr Case kCases[] = {
        {0, 0, 717.3, 32}, {0, 1, 717.3, 14}, {0, 16, 717.3, 12}, {0, 32, 717.3, 9}, {1, 5, 1434.6, 28},
        {7, 1, 2000, 13},  {7, 2, 2000, 12},  {7, 20, 2000, 11},  {4, 1, 100, 16},  {2, 1, 717.3, 19},
    };
    for (const Case& c : kCases)
        EXPECT_FLOAT_EQ(TreeTextSize(c.kind, c.slot, c.H), c.want) << c.kind << "/" << c.slot;
    EXPECT_FLOAT_EQ(TreeTextSize(2, 1, 717.3, 1), 14);
}

}  // namespace
