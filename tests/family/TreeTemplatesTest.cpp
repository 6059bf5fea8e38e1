/*
 * Checks how tree templates are made, saved and filled, and how link buttons are put beside a
 * person, using a small family database held in memory. The fixture loads the records into DBList,
 * and readTemplate writes slot boxes onto the page as a loaded file would. FillTreeTemplate then
 * turns records into persons, one per slot, and leaves text objects that the tests read back from
 * the page. The button and automatic tree tests start instead from a selected text object. Prompts
 * have to be announced to t.prompter before the call that raises them, and table-driven tests
 * clear the page and its template between cases because both outlive a case.
 */
#include "base/AppContext.h"
#include "base/Windows.h"
#include "family/FamilyData.h"
#include "family/FamilyDatabase.h"
#include "family/PersonNames.h"
#include "family/templates/TreeLinkButtons.h"
#include "family/templates/TreeTemplates.h"
#include "family/trees/TreeBuilder.h"
#include "family/trees/TreePersons.h"
#include "page/Holders.h"
#include "page/HolderPictureSetup.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageLifecycle.h"
#include "page/PageView.h"
#include "page/Selection.h"
#include "page/WorkingFolder.h"
#include "pagefile/CompositeFile.h"
#include "pixels/Bitmap.h"
#include "support/RecordingMenuHost.h"
#include "support/TestApp.h"
#include "support/TestEnvironment.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace kv::base;
using namespace kv::family;
using namespace kv::page;
using namespace kv::pagefile;
using namespace kv::pixels;

namespace {

// Wraps records in the database's line format, taking the first string of a record as its ID, so a
// record must not be empty. {"Smith, Old", "Sex: Male"} becomes "[ID]Smith, Old", "Sex: Male",
// "[ID:END]Smith, Old". The index section stays empty, so the fills below have to find persons
// through the content section.
QStringList db(const QList<QStringList>& records)
{
    QStringList lines = {"[index]", "[index:end]", "[content]"};
    // Since + binds tighter than <<, the marker and the name are joined before they are appended,
    // while r.mid(1) is appended as a list and gives one line per entry.
    for (const QStringList& r : records)
        lines << "[ID]" + r[0] << r.mid(1) << "[ID:END]" + r[0];
    return lines << "[content:end]";
}

// John has two marriages; his first wife Mary has a record with her parents.
const QList<QStringList> kFamily = {
    {"Smith, John", "Sex: Male", "Born: 1890", "Died: 1960", "Spouse: Brown, Mary", " Children:",
     "  Smith, Tom", "  Smith, Ann", "Spouse: Gray, Eve", " Children:", "  Smith, Kim", "  Smith, Lou",
     "  Smith, Max", "  Smith, Ned", "Marriage Date: 1915", "Father: Smith, Old", "Mother: Lee, Kate"},
    {"Smith, Old", "Sex: Male", "Born: 1850", "Died: 1920", "Father: Smith, Elder", "Mother: "},
    {"Brown, Mary", "Born: 1892", "Died: 1970", "Father: Brown, Bob", "Mother: Hill, Sue"},
};

// Fixture with a fresh app, a page of fixed size and the family above. The tests reach the page
// through page(), so a change made by the code under test is seen at once.
struct TreeTemplate : ::testing::Test
{
    TestApp t;
    // Number handed out by the next popup name draw. Counting up from 100 makes the names
    // predictable and keeps them distinct within a test.
    int nextDraw = 100;

    AppContext& app() { return t.app(); }
    Page& page() { return t.app().page; }

    void SetUp() override
    {
        page().pageWidth = 2400;
        page().pageHeight = 1800;
        // Button frames are worked out in view pixels and stored as page fractions, so the view
        // needs a known size before a button is placed.
        app().view.viewImageSize = QSizeF(1200, 900);
        app().paths.programDataDir = builtResourcesDir() + "/ProgramData/";
        app().family.DBList = db(kFamily);
        // A composer that does nothing stands in for the real one, so the tests look at the page's
        // objects and not at a composed image.
        replaceComposer(app(), [](AppContext&) {});
    }
    // n small pictures, object i at x = i / 100.
    void addObjects(int n)
    {
        // Object numbers start at 1. The check on the returned index also means the page must be
        // empty on entry: with an object already there, the first new one would get 2.
        for (int i = 1; i <= n; ++i) {
            const int index = LoadSubImage(app().doc, app().prompter, Bitmap(8, 8, 0xFF808080));
            ASSERT_EQ(index, i);
            page().graphic(i).geometry.corners = PageCorners{i / 100.0, 0.1, i / 100.0 + 0.05, 0.2};
        }
    }
    // A template page as the page file gives it: n slots read, one drawing at the bottom.
    void readTemplate(int n, int type = 0, int children = 0)
    {
        // The drawing is object 1, so whatever a fill adds begins at object 2.
        addObjects(1);
        PageTreeTemplate& tt = page().treeTemplate;
        // Slots count from 1 and entry 0 stays unused. Slot 3 spans x 0.03 to 0.038; a width of
        // 0.008 in steps of 0.01 leaves a gap between neighbours even with 64 slots.
        for (int j = 1; j <= n; ++j) {
            tt.autoTreeRects.X1[size_t(j)] = 0.01f * float(j);
            tt.treeTemplateY1[size_t(j)] = 0.1f;
            tt.treeTemplateX2[size_t(j)] = 0.01f * float(j) + 0.008f;
            tt.treeTemplateY2[size_t(j)] = 0.2f;
        }
        // Both counts are set, as for a page whose slots came from a file. With n = 0 the flag
        // below stays false, which lets the same helper produce a page that is no template.
        tt.autoTreePointCount = tt.autoTreeReadCount = n;
        tt.hasAutoTreePoints = n > 0;
        tt.autoTreeType = type;
        tt.numChildrenAutoTree = children;
    }
    // Builds fill options with nothing left to chance. The draw function captures the fixture, so
    // the options must not outlive the test.
    TemplateFillOptions options(const QString& spouse = "1")
    {
        TemplateFillOptions o;
        // A fixed year keeps the results independent of the day the tests run.
        o.tree.currentYear = [] { return 2022; };
        o.tree.popupNameDraw = [this] { return nextDraw++; };
        o.spouseNumber = spouse;
        return o;
    }
    // The texts of the text objects, bottom first.
    QStringList texts()
    {
        QStringList out;
        // Objects are numbered 1 to graphicCount inclusive. Walking them in that order is what
        // makes the list run from bottom to top.
        for (int i = 1; i <= page().graphicCount; ++i)
            if (page().graphic(i).typeID == ObjectKind::TextBox)
                out << page().graphic(i).text;
        return out;
    }
    int popupTexts()
    {
        int n = 0;
        // The comparison adds 1 for an object with a popup text link and 0 for another.
        for (int i = 1; i <= page().graphicCount; ++i)
            n += page().graphic(i).link.type == LinkType::PopupText;
        return n;
    }
};

TEST_F(TreeTemplate, MakingTakesTheSelectedObjectAndAllAboveUpToSixtyFourSlots)
{
    struct Case { int objects; int first; int slots; };
    // The slot count is objects - first + 1, capped at 64. From object 10 of 12 that is 3; from 7
    // of 70 it is exactly 64, with nothing cut; from 1 of 70 it is 70, cut to 64.
    const Case cases[] = {{12, 10, 3}, {12, 1, 12}, {70, 1, 64}, {70, 7, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.objects << " from " << c.first);
        // Both resets are needed: addObjects expects numbering to restart at 1, and slots left by
        // a longer case would spoil the check past the last slot.
        page().resetObjects();
        page().treeTemplate = {};
        addObjects(c.objects);
        ActivateObject(app().doc, app().operations, c.first);
        int managers = 0;
        // The manager window is replaced by a counter, so making a template can be seen to open it
        // exactly once.
        t.windows.onShowAutoTreeManager = [&](AppContext&) { ++managers; };
        ASSERT_TRUE(MakeTreeTemplate(app()));
        const PageTreeTemplate& tt = page().treeTemplate;
        EXPECT_EQ(managers, 1);
        EXPECT_EQ(tt.autoTreePointCount, c.slots);
        EXPECT_TRUE(page().isTemplate());
        EXPECT_FLOAT_EQ(tt.autoTreeRects.X1[1], c.first / 100.0f);
        // The last slot comes from object first + slots - 1, whose right edge is 0.05 past its
        // left. For 3 slots from object 10 that is object 12: 0.12 + 0.05 = 0.17.
        EXPECT_FLOAT_EQ(tt.treeTemplateX2[size_t(c.slots)], (c.first + c.slots - 1) / 100.0f + 0.05f);
        EXPECT_FLOAT_EQ(tt.treeTemplateY2[size_t(c.slots)], 0.2f);
        // The entry after the last slot must still be zero. At the cap there is no further slot to
        // look at.
        if (c.slots < kMaxTreeTemplateSlots) {
            EXPECT_EQ(tt.treeTemplateX2[size_t(c.slots + 1)], 0.0f);
        }
    }

    // Without a selection nothing changes.
    page().currentGraphic = 0;
    t.prompter.expectMessage(kNoTemplateBaseMessage);
    // The 64 slots checked next were left by the last case, so a refused call must keep the
    // template that was there before it.
    EXPECT_FALSE(MakeTreeTemplate(app()));
    EXPECT_EQ(page().treeTemplate.autoTreePointCount, 64);
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(TreeTemplate, TheManagersChildPlacesMustBeAWholeNumber)
{
    // A leading blank is accepted, and true selects type 1. Both values stored here are the
    // starting point for the rejected inputs below.
    EXPECT_TRUE(SetAutoTreeKind(page(), true, " 3"));
    EXPECT_EQ(page().treeTemplate.autoTreeType, 1);
    EXPECT_EQ(page().treeTemplate.numChildrenAutoTree, 3);
    // 65 is a whole number but exceeds the 64 slots. The calls pass false, which would turn the
    // type to 0 if it were stored before the number was checked, so a type still at 1 shows that
    // the check comes first.
    for (const char* bad : {"", "two", "2.5", "-1", "65"}) {
        EXPECT_FALSE(SetAutoTreeKind(page(), false, bad)) << bad;
        EXPECT_EQ(page().treeTemplate.autoTreeType, 1) << bad;
    }
}

TEST_F(TreeTemplate, SlotsSurviveSavingTwiceAndComeBackFromThePageFile)
{
    addObjects(12);
    ActivateObject(app().doc, app().operations, 10);
    // Plays the user's part in the manager: type 1 with one child place, values that must come
    // back from the file further down.
    t.windows.onShowAutoTreeManager = [](AppContext& a) { SetAutoTreeKind(a.page, true, "1"); };
    ASSERT_TRUE(MakeTreeTemplate(app()));
    page().graphic(1).stackOrder = kTreeStackOrder;  // as "Merge All Layers" leaves a template's drawing
    const WorkingFolder folder{app().paths.tempFilesDir};
    const QStringList first = ComposeCompositeFile(page(), folder).lines;
    // Composing must leave the page as it was. If it added slot lines to the page's own data, the
    // second result would differ from the first.
    EXPECT_EQ(ComposeCompositeFile(page(), folder).lines, first);
    EXPECT_EQ(first.filter(QRegularExpression("^AutoTreeX1=")).size(), 3);

    // Joins the lines into UTF-8 text and reads it into a separate Page, so what is checked below
    // can only have come from the text.
    QByteArray text;
    for (const QString& line : first)
        text += line.toUtf8() + '\n';
    auto read = std::make_unique<Page>();
    ReadCompositeText(*read, SplitCompositeText(text));
    EXPECT_EQ(read->treeTemplate.autoTreeReadCount, 3);
    EXPECT_EQ(read->treeTemplate.numGenerationsText, "2");
    EXPECT_EQ(read->treeTemplate.autoTreeType, 1);
    EXPECT_EQ(read->treeTemplate.numChildrenAutoTree, 1);
    // Slot 3 was object 12, so its right edge is 0.12 + 0.05 = 0.17, the same value as before
    // saving.
    EXPECT_FLOAT_EQ(read->treeTemplate.treeTemplateX2[3], 0.17f);
    EXPECT_TRUE(read->isTemplate());
    EXPECT_EQ(read->graphic(1).stackOrder, 0) << "the template's drawing is no tree object";
}

TEST_F(TreeTemplate, AFillIsRefusedWithoutSlotsBeforeTheNameIsChecked)
{
    struct Case { int slots; const char* name; const char* message; };
    // The first row breaks both conditions, no slots and no name, and so fixes which message wins.
    // The last row has slots and fails on the name alone.
    const Case cases[] = {
        {0, "", kNotATreeTemplateMessage},
        {0, "Smith, John", kNotATreeTemplateMessage},
        {7, "", kDBNoNameSelectedMessage},
    };
    for (const Case& c : cases) {
        page().resetObjects();
        page().treeTemplate = {};
        readTemplate(c.slots);
        t.prompter.expectMessage(c.message);
        EXPECT_EQ(FillTreeTemplate(app(), c.name, options()).outcome, TreeOutcome::Refused) << c.message;
        // Only the drawing is on the page: a refusal comes before any object is added.
        EXPECT_EQ(page().graphicCount, 1);
        EXPECT_TRUE(t.prompter.allShown()) << c.message;
    }
}

TEST_F(TreeTemplate, AStandardFillGivesEachSlotItsAncestorAndATitle)
{
    readTemplate(7);
    // A slot of an earlier, bigger tree must not come back as an object.
    app().family.treeBoxRects.X2[9] = 0.5f;
    const TreeBuildResult r = FillTreeTemplate(app(), "Smith, John", options());
    ASSERT_EQ(r.outcome, TreeOutcome::Built);
    // Entry 0 is blank so that list positions match slot numbers. The father of slot i is at 2i
    // and the mother at 2i + 1: John in 1 has Old in 2 and Kate in 3, and Old has Elder in 4.
    // Old's mother line is blank and Kate has no record, so slots 5 to 7 are unknown.
    EXPECT_EQ(r.persons, QStringList({"", "Smith, John", "Smith, Old", "Lee, Kate", "Smith, Elder", "Unknown",
                                      "Unknown", "Unknown"}));
    // Names are turned round, and years follow on a second line where the record has them. Kate
    // and Elder are only mentioned in other records, so they show a name alone. The title comes
    // last, on top.
    EXPECT_EQ(texts(), QStringList({"John Smith\n1890-1960", "Old Smith\n1850-1920", "Kate Lee", "Elder Smith",
                                    "Unknown", "Unknown", "Unknown", "Family Tree of\r\nJohn Smith"}));
    EXPECT_EQ(popupTexts(), 7);
    // The drawing, Back and Home, seven persons, the text holder and the title.
    EXPECT_EQ(page().graphicCount, 1 + 2 + 7 + 1 + 1);
    // Stack order 0 marks the drawing as no part of the tree, which is why it is still there after
    // the refill below.
    EXPECT_EQ(page().graphic(1).stackOrder, 0);
    EXPECT_EQ(app().family.treeKind, TreeKind::Template);
    EXPECT_TRUE(page().treeTemplate.hasAutoTreePoints);
    EXPECT_EQ(page().pageNameLower, "john-smith-tree");
    EXPECT_FLOAT_EQ(app().family.treeBoxRects.X2[9], 0.0f);
    const TCollageGraphic& title = page().graphic(page().graphicCount);
    EXPECT_NEAR(title.geometry.corners.y1, 0.83, 1e-6);
    // Back, Home and the text holder cover none of the template's boxes and not the title.
    for (int i = 2; i <= page().graphicCount; ++i) {
        // The outer loop starts at 2 because the drawing is meant to lie under the boxes. Text
        // boxes are skipped here and serve only as the things that must not be covered. The
        // comparisons are strict, so frames that merely touch do not count as overlapping.
        const TCollageGraphic& g = page().graphic(i);
        if (g.typeID == ObjectKind::TextBox)
            continue;
        const PageCorners& a = g.geometry.corners;
        for (int j = 1; j <= page().graphicCount; ++j) {
            const PageCorners& b = page().graphic(j).geometry.corners;
            if (page().graphic(j).typeID == ObjectKind::TextBox) {
                EXPECT_FALSE(a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2) << i << " over " << j;
            }
        }
    }

    // Filling again replaces the tree; a person without a record has unknown ancestors.
    ASSERT_EQ(FillTreeTemplate(app(), "Nobody, Known", options()).outcome, TreeOutcome::Built);
    // Twelve again and not 23: the eleven objects of the first fill were removed before the new
    // ones were added.
    EXPECT_EQ(page().graphicCount, 12);
    EXPECT_EQ(texts().mid(0, 7), QStringList({"Known Nobody", "Unknown", "Unknown", "Unknown", "Unknown",
                                              "Unknown", "Unknown"}));
}

TEST_F(TreeTemplate, ACouplesFillPlacesTheSpousesAncestriesAndTheirChildren)
{
    struct Case { const char* spouse; QStringList couple; QStringList children; int childObjects; };
    // With 9 slots and 3 child places the adults take 9 - 3 = 6: the person, the spouse, the
    // person's parents in 3 and 4, the spouse's parents in 5 and 6. Children start at slot 7. A
    // spouse text that is no number, "x", gives the same result as "1".
    const Case cases[] = {
        // Six adult slots and three child places: two children leave the last place empty.
        {"1", {"Smith, John", "Brown, Mary", "Smith, Old", "Lee, Kate", "Brown, Bob", "Hill, Sue"},
         {"Smith, Tom", "Smith, Ann"}, 2},
        // Four children: the fourth would go to slot 10, which holds no box.
        {"2", {"Smith, John", "Gray, Eve", "Smith, Old", "Lee, Kate", "Unknown", "Unknown"},
         {"Smith, Kim", "Smith, Lou", "Smith, Max", "Smith, Ned"}, 3},
        {"x", {"Smith, John", "Brown, Mary", "Smith, Old", "Lee, Kate", "Brown, Bob", "Hill, Sue"},
         {"Smith, Tom", "Smith, Ann"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spouse);
        page().resetObjects();
        page().treeTemplate = {};
        readTemplate(9, 1, 3);
        TemplateFillOptions o = options(c.spouse);
        o.tree.addBackHome = false;
        const TreeBuildResult r = FillTreeTemplate(app(), "Smith, John", o);
        ASSERT_EQ(r.outcome, TreeOutcome::Built);
        EXPECT_EQ(r.persons.mid(1, 6), c.couple);
        // The list of persons keeps the fourth child although no object is made for it, so it can
        // be longer than what the page shows.
        EXPECT_EQ(r.persons.mid(7), c.children);
        const QStringList shown = texts();
        ASSERT_EQ(shown.size(), 6 + c.childObjects) << "no title on a couples tree";
        // Mary's record has years, so only the first line of her box is compared with the turned
        // name.
        EXPECT_EQ(shown[1].section('\n', 0, 0), DoNameFlip(c.couple[1]));
        EXPECT_EQ(shown[6], DoNameFlip(c.children[0])) << "children show no years";
        EXPECT_EQ(popupTexts(), 6 + c.childObjects);
        EXPECT_EQ(page().graphic(page().graphicCount).holderType, HolderType::TextHolder);
    }

    // A spouse number the record does not have fills nothing.
    const int before = page().graphicCount;
    t.prompter.expectMessage("This person has no spouse number 3.");
    EXPECT_EQ(FillTreeTemplate(app(), "Smith, John", options("3")).outcome, TreeOutcome::Refused);
    EXPECT_EQ(page().graphicCount, before);
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(TreeTemplate, ChildrenPastTheLastSlotAreLeftOutWithOneMessage)
{
    QStringList record = {"Smith, Many", "Spouse: Doe, Jane", " Children:"};
    for (int i = 1; i <= 10; ++i)
        record << QString("  Smith, Child%1").arg(i);
    app().family.DBList = db({record});
    // 64 slots less 4 child places leave 60 for adults, so children go to 61 to 64. Child4 lands
    // in the last slot and the other six of the ten are dropped, with a single message between
    // them.
    readTemplate(64, 1, 4);
    TemplateFillOptions o = options();
    // Without popup texts no text holder is added, which leaves just the drawing and the 64 boxes
    // to count.
    o.tree.addPopupTexts = false;
    o.tree.addBackHome = false;
    t.prompter.expectMessage(kChildrenLeftOutMessage);
    const TreeBuildResult r = FillTreeTemplate(app(), "Smith, Many", o);
    ASSERT_EQ(r.outcome, TreeOutcome::Built);
    // 64 persons plus the blank entry 0.
    EXPECT_EQ(r.persons.size(), 65);
    EXPECT_EQ(r.persons[64], "Smith, Child4");
    EXPECT_EQ(page().graphicCount, 1 + 64);
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(TreeTemplate, LinkTargetsAreTheTreePagesNames)
{
    struct Case { TreeLinkKind kind; const char* target; };
    const Case cases[] = {
        {TreeLinkKind::ExtendedTree, "john-smith-tree"},   {TreeLinkKind::PaternalTree, "john-smith-tree-p"},
        {TreeLinkKind::MaternalTree, "john-smith-tree-m"}, {TreeLinkKind::Descendants, "john-smith-descendants"},
        {TreeLinkKind::GraphicPage, "dummy"},              {TreeLinkKind::EmbeddedPhoto, ""},
    };
    // Only the first line of a box names the person. The years and the carriage return must not
    // get into the target, or the link would miss the page.
    for (const Case& c : cases)
        EXPECT_EQ(TreeLinkTarget("John Smith\r\n1900-1980", c.kind), c.target);
    // The same name the side-to-side builder gives the person's page.
    EXPECT_EQ(TreeLinkTarget("José O'Brien\n1900", TreeLinkKind::ExtendedTree),
              PageNameLower(TreeName("O'Brien, José", "-Tree")));
}

TEST_F(TreeTemplate, LinkButtonFramesSitBesideThePerson)
{
    const PageCorners person{0.5, 0.4, 0.6, 0.45};
    const QSizeF view(1000, 800);
    const QSize picture(40, 20);
    struct Case { TreeLinkKind kind; bool phone; QRectF frame; };
    // In view pixels the person spans 500 to 600 across and 320 to 360 down. The 40 by 20 picture
    // is scaled by 1.5 for phones, giving 60 by 30, and by 0.5 otherwise, giving 20 by 10. Phone
    // buttons align with the box's side, 600 - 60 = 540; the others are centred on it, 600 - 10 =
    // 590. Tree buttons go top right, descendants bottom left, graphic page top left and photo
    // bottom right.
    const Case cases[] = {
        {TreeLinkKind::ExtendedTree, true, {540, 308, 60, 30}},
        {TreeLinkKind::ExtendedTree, false, {590, 312, 20, 10}},
        {TreeLinkKind::MaternalTree, false, {590, 312, 20, 10}},
        {TreeLinkKind::Descendants, true, {500, 336, 60, 30}},
        {TreeLinkKind::Descendants, false, {490, 352, 20, 10}},
        {TreeLinkKind::GraphicPage, true, {500, 308, 60, 30}},
        {TreeLinkKind::GraphicPage, false, {490, 312, 20, 10}},
        {TreeLinkKind::EmbeddedPhoto, true, {540, 336, 60, 30}},
        {TreeLinkKind::EmbeddedPhoto, false, {590, 352, 20, 10}},
    };
    for (const Case& c : cases) {
        const QRectF got = TreeLinkButtonFrame(c.kind, c.phone, person, view, picture);
        EXPECT_NEAR(got.left(), c.frame.left(), 1e-6) << int(c.kind) << c.phone;
        EXPECT_NEAR(got.top(), c.frame.top(), 1e-6) << int(c.kind) << c.phone;
        EXPECT_NEAR(got.width(), c.frame.width(), 1e-6) << int(c.kind) << c.phone;
        EXPECT_NEAR(got.height(), c.frame.height(), 1e-6) << int(c.kind) << c.phone;
    }
}

TEST_F(TreeTemplate, LinkButtonsNeedAPersonsTextObject)
{
    addObjects(1);
    const int name = AddTreeTextBox(app(), 0, "x");  // no slot: nothing
    EXPECT_EQ(name, 0);
    // Slot 1 gets a box by hand, since a text object takes its place from treeBoxRects.
    app().family.treeBoxRects.X1[1] = 0.5f;
    app().family.treeBoxRects.Y1[1] = 0.4f;
    app().family.treeBoxRects.X2[1] = 0.6f;
    app().family.treeBoxRects.Y2[1] = 0.45f;
    const int person = AddTreeTextBox(app(), 1, "John Smith\n1900-1980");
    ASSERT_EQ(person, 2);

    struct Refusal { int select; const char* alert; };
    // First nothing is selected, then object 1, a plain picture. Each has its own alert, and in
    // neither case may a button be added.
    for (const Refusal& r : {Refusal{0, kNoNameForLinkMessage}, Refusal{1, kNotANameForLinkMessage}}) {
        page().currentGraphic = 0;
        if (r.select)
            ActivateObject(app().doc, app().operations, r.select);
        t.prompter.expectAlert(r.alert);
        EXPECT_EQ(AddTreeLinkButton(app(), TreeLinkKind::Descendants), 0);
        EXPECT_EQ(page().graphicCount, 2);
        EXPECT_TRUE(t.prompter.allShown()) << r.alert;
    }

    ActivateObject(app().doc, app().operations, person);
    const int tree = AddTreeLinkButton(app(), TreeLinkKind::ExtendedTree);
    ASSERT_EQ(tree, 3);
    EXPECT_EQ(page().currentGraphic, tree);
    // The new button is the current object, so the selection is committed before its stored place
    // and link are read.
    app().doc.commitSelection();
    const TCollageGraphic& g = page().graphic(tree);
    EXPECT_EQ(g.link.type, LinkType::ActionPage);
    EXPECT_EQ(g.link.target, "john-smith-tree");
    EXPECT_EQ(g.stackOrder, kTreeStackOrder);
    // The button is centred on the person's right edge: 0.6 less half of its 0.02 width gives
    // 0.59.
    EXPECT_NEAR(g.geometry.corners.x1, 0.59, 1e-4);
    EXPECT_NEAR(g.geometry.corners.x2 - g.geometry.corners.x1, 0.02, 1e-4);
    EXPECT_NEAR(g.geometry.corners.y1, 0.39, 1e-4);

    // The graphic page button opens the page-link dialog over itself.
    ActivateObject(app().doc, app().operations, person);
    int dialogKind = 0;
    // The checks run inside the dialog hook, so they prove that the button is already on the page,
    // selected and linked to "dummy", when the dialog opens. The person had to be selected again
    // first because the earlier button had become the current object.
    t.windows.onShowLinkDialog = [&](AppContext& a, int kind) {
        dialogKind = kind;
        EXPECT_EQ(a.page.currentGraphic, 4);
        EXPECT_EQ(a.page.graphic(4).link.target, "dummy");
    };
    EXPECT_EQ(AddTreeLinkButton(app(), TreeLinkKind::GraphicPage), 4);
    EXPECT_EQ(dialogKind, 3);

    // A later tree build removes the buttons with the tree.
    RemoveTreeObjects(app().doc);
    // The person's box goes along with both buttons; only the plain picture from the start
    // remains.
    EXPECT_EQ(page().graphicCount, 1);
}

TEST_F(TreeTemplate, TheCameraNeedsAPhotoHolderAndLinksItsPopupPhoto)
{
    app().family.treeBoxRects.X1[1] = 0.5f;
    app().family.treeBoxRects.Y1[1] = 0.4f;
    app().family.treeBoxRects.X2[1] = 0.6f;
    app().family.treeBoxRects.Y2[1] = 0.45f;
    const int person = AddTreeTextBox(app(), 1, "John Smith");
    ActivateObject(app().doc, app().operations, person);
    t.prompter.expectMessage(kNoPhotoHolderForLinkMessage);
    EXPECT_EQ(AddEmbeddedPhotoButton(app()), 0);
    EXPECT_EQ(page().graphicCount, 1) << "no camera is left without its photo";
    EXPECT_TRUE(t.prompter.allShown());

    RecordingMenuHost host;
    AddMediaHolder(app(), HolderType::PhotoHolder);
    app().doc.commitSelection();
    // Both flags are switched on beforehand so that the zeros expected at the end prove that
    // adding the camera cleared them.
    page().multiPage.photoHolder.visible = 1;
    page().multiPage.popupPhotoMouseover = 1;
    ActivateObject(app().doc, app().operations, person);
    HolderPictureSetup seen;
    // Copies the setup, as the reference is only good for the length of the call.
    t.windows.onShowHolderPictureEditor = [&](AppContext&, const HolderPictureSetup& s) { seen = s; };
    const int camera = AddEmbeddedPhotoButton(app());
    // The person is object 1 and the photo holder object 2. The attempt refused above left no gap
    // in the numbering.
    ASSERT_EQ(camera, 3);
    EXPECT_EQ(seen.target, camera);
    EXPECT_TRUE(seen.modal);
    EXPECT_FALSE(seen.startupChoiceShown);
    EXPECT_FALSE(seen.options.visibleAtStartup);
    EXPECT_FALSE(seen.options.initialPicture);
    EXPECT_TRUE(seen.options.closingX);
    EXPECT_TRUE(seen.options.boundingRect);
    EXPECT_TRUE(seen.options.whiteRect);
    EXPECT_FALSE(seen.options.mouseover);
    EXPECT_EQ(page().graphic(camera).link.type, LinkType::PopupPhoto);
    EXPECT_EQ(page().multiPage.photoHolder.visible, 0);
    EXPECT_EQ(page().multiPage.popupPhotoMouseover, 0);
    EXPECT_EQ(page().multiPage.photoHolder.closingX, 1);
    EXPECT_EQ(page().multiPage.photoHolder.boundingRect, 1);
}

TEST_F(TreeTemplate, AutomaticTreesAskFirstAndKeepARecoveryCopy)
{
    readTemplate(3);
    // Only slot 1 gets a box, covering the page's upper left quarter; the name object below is
    // created from it.
    app().family.treeBoxRects = {};
    app().family.treeBoxRects.X2[1] = 0.5f;
    app().family.treeBoxRects.Y2[1] = 0.5f;
    app().family.treeKind = TreeKind::Descendants;
    const int name = AddTreeTextBox(app(), 1, "John Smith\n1890-1960");
    ActivateObject(app().doc, app().operations, name);
    QStringList saved;
    // Records the path and reports success, so no file is written.
    testOperations(app()).onSavePageFile = [&](AppContext&, const QString& path) {
        saved << path;
        return true;
    };
    // The question is asked because the page has unsaved changes. Answering no must leave the page
    // and the disk alone; answering yes must save the copy and go on to build.
    app().lifecycle.pageChanged = true;

    t.prompter.expectWarningYesNo(kAutoTreeUnsavedQuestion, false);
    EXPECT_EQ(CreateAutoTree(app(), false, options().tree).outcome, TreeOutcome::Refused);
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_EQ(page().graphicCount, 2);

    t.prompter.expectWarningYesNo(kAutoTreeUnsavedQuestion, true);
    const TreeBuildResult r = CreateAutoTree(app(), false, options().tree);
    ASSERT_EQ(r.outcome, TreeOutcome::Built);
    EXPECT_EQ(saved, QStringList{app().paths.programDataDir + "RecoveryProject.kvp"});
    // The selected box reads "John Smith" with years below it. It has to be turned back into the
    // database's form before his record can be found.
    EXPECT_EQ(r.persons.value(1), "Smith, John");
    EXPECT_EQ(page().graphic(2).link.target, "back") << "Back and Home come with an automatic tree";
    EXPECT_TRUE(t.prompter.allShown());
}

}  // namespace
