/*
 * Runs the tree builders on a page and checks that the finished objects keep clear of each other,
 * then tests text fitting and the search for a free place by themselves. The fixture loads a
 * GEDCOM file into the app's family list, and each case supplies the page size, the menu flag and
 * the builder to call. After the build, the page's objects are sorted into texts and others and
 * compared as view rectangles, while font sizes are checked in page pixels. The two plain tests at
 * the end need neither app nor page.
 */
#include "base/AppContext.h"
#include "base/PageOperations.h"
#include "family/FamilyData.h"
#include "family/GedcomImport.h"
#include "family/trees/TreeBuilder.h"
#include "family/trees/TreeTextFit.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "page/Selection.h"
#include "support/TestApp.h"
#include "support/TestEnvironment.h"

#include <QFile>

#include <functional>
#include <ostream>

#include <gtest/gtest.h>

using namespace kv::base;
using namespace kv::family;
using namespace kv::page;

namespace {

// A person with two marriages (two and three children), four siblings (one with a long
// name), parents (the mother with a long name) and grandparents.
const char* const kPerson = "Reed, Tom";

struct TreeCase
{
    const char* name;
    // Page pixels. The test sets the view to half of this, so a 2400 x 1800 page is seen at 1200 x
    // 900.
    int pageW, pageH;
    bool menu;
    // Wrapped in a function because the signatures differ: the descendants builder has no
    // generation argument, while the others take the count as text.
    std::function<TreeBuildResult(AppContext&, const TreeOptions&)> build;
};

const TreeCase kCases[] = {
    {"side-to-side, 4", 2400, 1800, false,
     [](AppContext& a, const TreeOptions& o) { return BuildSideToSideTree(a, kPerson, "4", o); }},
    {"side-to-side, 6", 2400, 1800, false,
     [](AppContext& a, const TreeOptions& o) { return BuildSideToSideTree(a, kPerson, "6", o); }},
    {"side-to-side with the menu", 2400, 1800, true,
     [](AppContext& a, const TreeOptions& o) { return BuildSideToSideTree(a, kPerson, "3", o); }},
    {"narrow, 5", 1000, 1400, false,
     [](AppContext& a, const TreeOptions& o) { return BuildSideToSideTree(a, kPerson, "5", o); }},
    {"double-sided, 5", 2400, 1800, false,
     [](AppContext& a, const TreeOptions& o) { return BuildDoubleSidedTree(a, kPerson, "5", o); }},
    {"vertical, 5", 1080, 1920, false,
     [](AppContext& a, const TreeOptions& o) { return BuildVerticalTree(a, kPerson, "5", o); }},
    {"vertical with the menu", 1080, 1920, true,
     [](AppContext& a, const TreeOptions& o) { return BuildVerticalTree(a, kPerson, "4", o); }},
    {"descendants", 2400, 1800, false,
     [](AppContext& a, const TreeOptions& o) { return BuildDescendantsTree(a, kPerson, o); }},
    {"descendants with the menu", 1600, 1200, true,
     [](AppContext& a, const TreeOptions& o) { return BuildDescendantsTree(a, kPerson, o); }},
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const TreeCase& c, std::ostream* os)
{
    *os << c.name;
}

// Rectangles that share more than a sliver.
bool overlap(const QRectF& a, const QRectF& b)
{
    const QRectF i = a.intersected(b);
    // Both sides must exceed the tolerance, so boxes that only touch, or meet through rounding, do
    // not count: a box ending at 100.005 beside one starting at 100 shares just 0.005.
    return i.width() > 0.01 && i.height() > 0.01;
}

// GoogleTest constructs a new fixture for each case, so every tree is built in a TestApp of its
// own.
struct TreeClearance : ::testing::TestWithParam<TreeCase>
{
    TestApp t;
    AppContext& app() { return t.app(); }
    Page& page() { return t.app().page; }

    void SetUp() override
    {
        app().paths.programDataDir = builtResourcesDir() + "/ProgramData/";
        QFile ged(testData("family/two-spouses-siblings/input.ged"));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no tree is built from a
        // list that was not loaded.
        ASSERT_TRUE(ged.open(QIODevice::ReadOnly));
        const GedcomImportResult imported = GedcomToDatabase(ged.readAll());
        ASSERT_GT(imported.persons, 0);
        app().family.DBList = imported.dbLines;
        // The composer does nothing here, since the checks read object rectangles and text rather
        // than a composed picture.
        replaceComposer(app(), [](AppContext&) {});
    }
    // The index counts from 1, like page().graphic. The result is in view units, so the page and
    // view sizes must be set before the call.
    QRectF viewRect(int i) { return ObjectImageRect(app().view, page(), i); }
};

TEST_P(TreeClearance, NothingCoversAPersonBoxAndEveryTextFitsItsBox)
{
    const TreeCase& c = GetParam();
    page().pageWidth = c.pageW;
    page().pageHeight = c.pageH;
    // Halving both sides keeps the proportions, which lets the single factor toPage (2 here)
    // convert widths and heights alike.
    app().view.viewImageSize = QSizeF(c.pageW / 2.0, c.pageH / 2.0);
    TreeOptions o;
    // A fixed year keeps the life-year labels, and with them the text widths, the same whenever
    // the test runs.
    o.currentYear = [] { return 2022; };
    o.addMenu = c.menu;
    o.addPhotoHolder = true;
    const TreeBuildResult r = c.build(app(), o);
    ASSERT_EQ(r.outcome, TreeOutcome::Built);

    std::vector<int> texts;   // the person objects and the title
    std::vector<int> others;  // the buttons, the menu and the holders
    for (int i = 1; i <= page().graphicCount; ++i) {
        const TCollageGraphic& g = page().graphic(i);
        if (g.typeID == ObjectKind::TextBox)
            texts.push_back(i);
        else if (!g.disabled)  // the locked tree picture lies under everything
            others.push_back(i);
    }
    // With few or no texts the pair checks below would pass without comparing much, so a least
    // number is demanded first.
    ASSERT_GE(texts.size(), 8u);
    EXPECT_EQ(others.size(), c.menu ? 3u : 4u);

    const QRectF view(QPointF(0, 0), app().view.viewImageSize);
    const double toPage = c.pageW / view.width();
    // The builder reports the caption in page pixels, so it is divided down to view units: a left
    // edge of 120 becomes 60. A caption of no size stays so and can never overlap a box.
    const QRectF caption(r.caption.topLeft() / toPage, r.caption.bottomRight() / toPage);
    // Each text is compared only with the texts after it, which covers every pair once, and then
    // with all the other objects.
    for (size_t k = 0; k < texts.size(); ++k) {
        const TCollageGraphic& g = page().graphic(texts[k]);
        const QRectF box = viewRect(texts[k]);
        SCOPED_TRACE(g.text.toStdString());
        EXPECT_TRUE(view.contains(box));
        for (size_t j = k + 1; j < texts.size(); ++j)
            EXPECT_FALSE(overlap(box, viewRect(texts[j]))) << page().graphic(texts[j]).text.toStdString();
        for (int i : others)
            EXPECT_FALSE(overlap(box, viewRect(i))) << "object " << i << " lies over the box";
        EXPECT_FALSE(overlap(box, caption)) << "the siblings' caption";
        // The font size is stored in view units; with toPage at 2, a size of 20 is measured as 40
        // px against the box enlarged by the same factor.
        const double px = g.textStyle.fontSize * toPage;
        EXPECT_TRUE(TreeTextFits(g.text, box.size() * toPage, px)) << px << " px";
        // The floor is the smaller of the common least size and 32 view units, which are 64 px
        // here. The 0.01 absorbs rounding from the conversion.
        EXPECT_GE(px, std::min(kMinTreeTextPixels, 32 * toPage) - 0.01);
    }
    for (int i : others)
        EXPECT_TRUE(view.contains(viewRect(i))) << i;
}

INSTANTIATE_TEST_SUITE_P(EachKind, TreeClearance, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TreeCase>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ within the suite: "side-to-side, 4" becomes
                             // "side_to_side__4". The cast matters because isalnum is undefined
                             // for negative char values.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

TEST(TreeTextFit, ShrinksThenCutsAndKeepsTheNameLine)
{
    const QSizeF box(200, 60);
    EXPECT_EQ(FitTreeText("Tom Reed\n1880-1950", box, 20).pixelSize, 20);
    // At 28 the long name is too wide for the box, so the size drops, yet both lines must survive
    // whole because shrinking comes before cutting.
    const FittedTreeText smaller = FitTreeText("Bartholomew Montgomery\n1880-1950", box, 28);
    EXPECT_LT(smaller.pixelSize, 28);
    EXPECT_GE(smaller.pixelSize, kMinTreeTextPixels);
    EXPECT_EQ(smaller.text, "Bartholomew Montgomery\n1880-1950");
    EXPECT_TRUE(TreeTextFits(smaller.text, box, smaller.pixelSize));
    // No room even at the least size: each line cut to the width, the lines below dropped.
    const FittedTreeText cut = FitTreeText("Featherstonehaugh-Montgomery-Fitzgerald\n1880-1950", QSizeF(90, 16), 20);
    EXPECT_EQ(cut.pixelSize, kMinTreeTextPixels);
    EXPECT_TRUE(cut.text.startsWith("Feather")) << cut.text.toStdString();
    // The ellipsis character marks the place where the name was cut.
    EXPECT_TRUE(cut.text.endsWith(QChar(0x2026))) << cut.text.toStdString();
    EXPECT_FALSE(cut.text.contains('\n'));
    EXPECT_TRUE(TreeTextFits(cut.text, QSizeF(90, 16), cut.pixelSize));
}

TEST(TreeTextFit, PlacesClearOfWhatIsTaken)
{
    const QRectF area(0, 0, 100, 100);
    const std::vector<QRectF> taken = {QRectF(0, 0, 60, 100)};
    // The wanted place spans x 10 to 40, inside the taken strip. The strip ends at 60 and the gap
    // is 2, so the box moves to x = 62 and keeps its y of 10.
    const QRectF r = PlaceClearOf(area, QSizeF(30, 30), QPointF(10, 10), taken, 2);
    EXPECT_EQ(r, QRectF(62, 10, 30, 30));
    // Too large for the room left: it shrinks until it fits.
    const QRectF s = PlaceClearOf(area, QSizeF(60, 60), QPointF(0, 0), taken, 2);
    // From 62 to the area's right edge at 100 there are 38 units, the widest a box can be beside
    // the strip.
    EXPECT_LE(s.width(), 38);
    EXPECT_GE(s.left(), 62);
    // An empty rectangle is the answer when no place exists, so a caller has to test for it before
    // using the result.
    EXPECT_TRUE(PlaceClearOf(area, QSizeF(50, 50), QPointF(0, 0), {area}, 0).isEmpty());
}

}  // namespace
