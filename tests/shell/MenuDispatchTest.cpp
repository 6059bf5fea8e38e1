/*
 * Tests how a clicked dropdown row finds its command across three menu levels, and what the
 * commands then open, ask or refuse. The level's key must be in the app's menus state before the
 * click: topMenuIndex for the first, sendingDropdownText for the second, secondSendingDropdownText
 * for the third. Opening a lower list stores the key that the next click reads. Routing tests use
 * recordingRoutes, which logs commands without running them; the others run the default commands
 * and compare the calls recorded by the host, such as "second [Artistic] 112".
 */
#include "shell/MenuDispatch.h"
#include "page/HolderMenu.h"
#include "editing/EditMenu.h"
#include "shell/MenuGeometry.h"
#include "base/MenuHost.h"
#include "shell/MenuRoutes.h"
#include "shell/MenuTables.h"
#include "shell/MenuTestCases.h"
#include "base/Preferences.h"
#include "support/TestApp.h"
#include "page/PageDocument.h"
#include "support/RecordingMenuHost.h"

#include <QDir>
#include <QSet>

#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>

namespace {

using RecordingHost = RecordingMenuHost;

// Routes whose every command records "operation:row" instead of running.
MenuRoutes recordingRoutes(QStringList& log)
{
    // Levels and sections stay as in the default table and just the run functions are swapped, so
    // lookup behaves as usual. The functions keep a reference to log, which must outlive the
    // returned routes; the operation name is copied into each.
    MenuRoutes r = DefaultMenuRoutes();
    for (MenuCommand& c : r.commands) {
        const QString name = c.operation;
        c.run = [&log, name](AppContext&, MenuHost&, const QString& row) { log << name + ':' + row; };
    }
    return r;
}

TEST(MenuRoutes, TheTableIsWhole)
{
    const MenuRoutes r = DefaultMenuRoutes();
    QSet<QString> seen;
    for (const MenuCommand& c : r.commands) {
        EXPECT_TRUE(bool(c.run)) << c.operation.toStdString();
        // One command per section and level: a second would never be reached.
        const QString key = QString::number(int(c.level)) + c.section;
        // The level number leads the key, so one section name may appear at two levels but not
        // twice at the same one.
        EXPECT_FALSE(seen.contains(key)) << c.section.toStdString();
        seen.insert(key);
    }
    // Every toolbar menu has its first-level command.
    for (const ToolbarMenu& m : kToolbarMenus)
        EXPECT_NE(r.find(MenuLevel::First, QString::fromLatin1(m.section)), nullptr) << m.section;
    // Every section that a row opens has the command of its dispatch name.
    // ([Media Holders] has none of its own: the command that sees every row takes them.)
    for (const Opening& o : kSecondLevelOpenings) {
        // Openings name their section in brackets and commands without them: "[Set Rotation]" is
        // looked up as "Set Rotation".
        const QString name = QString::fromLatin1(o.section).mid(1).chopped(1);
        if (name != "Media Holders") {
            EXPECT_NE(r.find(MenuLevel::Second, name), nullptr) << o.section;
        }
    }
    EXPECT_NE(r.find(MenuLevel::Second, kEverySection), nullptr);
    for (const Opening& o : kThirdLevelOpenings) {
        // A third-level opening may carry a dispatch name that differs from its section title. If
        // it has none, the title without brackets is the key.
        const QString name = o.dispatchName ? QString::fromLatin1(o.dispatchName)
                                            : QString::fromLatin1(o.section).mid(1).chopped(1);
        EXPECT_NE(r.find(MenuLevel::Third, name), nullptr) << o.section;
    }
    // Works on a copy, as r is constant. replace looks a command up by its operation name and
    // reports whether it found one; an empty function is accepted as the new one.
    MenuRoutes changed = r;
    EXPECT_TRUE(changed.replace("SetCropAspect", {}));
    EXPECT_FALSE(changed.replace("NoSuchOperation", {}));
}

TEST(MenuDispatch, FirstLevelRowGoesToTheHandlerOfTheOpenMenu)
{
    struct Case { int topMenuIndex; const char* handler; };
    // The row text is the same in all cases, so topMenuIndex alone decides the handler. Indexes 0
    // and 3 have none, and a click there must log nothing.
    const Case cases[] = {
        {1, "DoNewMenuItem"},         {2, "DoAddMenuItem"},         {9, "DoEditMenuItem"},
        {10, "DoLayerMenuItem"},      {14, "DoLinkMenuItem"},       {11, "DoActionMenuItem"},
        {16, "DoFamilyTreeMenuItem"}, {12, "DoInternetMenuItem"},   {17, "DoTemplateMenuItem"},
        {13, "DoHelpMenuItem"},       {15, "DoCopyMediaGuideMenuItem"},
        {0, nullptr},                 {3, nullptr},
    };
    for (const Case& c : cases) {
        TestApp t;
        QStringList log;
        const MenuRoutes routes = recordingRoutes(log);
        RecordingHost host;
        t.app().menus.topMenuIndex = c.topMenuIndex;
        MainDropdownMenuItemClick(t.app(), host, routes, "  Media Holders");
        const QStringList want =
            c.handler ? QStringList{QString::fromLatin1(c.handler) + ":  Media Holders"}
                      : QStringList{};
        // The row reaches the handler with its two leading blanks, since row texts are compared
        // exactly further on.
        EXPECT_EQ(log, want) << c.topMenuIndex;
        EXPECT_EQ(t.app().menus.topMenuIndex, c.topMenuIndex);
    }
}

// The operations that a row of a level reaches in the table: the command of its section,
// then, at the second level, the command that sees every row.
QStringList tableTargets(const MenuRoutes& r, MenuLevel level, const QString& section,
                         const QString& row)
{
    // The result is compared with the log as a list, so the order counts: the section's own
    // command comes before AddMediaHolderRow. A section without a command adds nothing itself,
    // which leaves just AddMediaHolderRow for a row of "Media Holders".
    QStringList want;
    if (const MenuCommand* c = r.find(level, section))
        want << c->operation + ':' + row;
    if (level == MenuLevel::Second)
        want << "AddMediaHolderRow:" + row;
    return want;
}

TEST(MenuDispatch, EverySecondLevelRowReachesTheCommandOfItsSection)
{
    QStringList table;
    BuildSecondDropdownItems(table);
    const MenuRoutes defaults = DefaultMenuRoutes();
    int rows = 0;
    for (const MenuSection& section : MenuSections(table)) {
        for (const QString& row : section.lines) {
            // App and log are new for each row, so the log holds what this one click reached and
            // nothing from the row before.
            TestApp t;
            QStringList log;
            const MenuRoutes routes = recordingRoutes(log);
            RecordingHost host;
            t.app().menus.sendingDropdownText = section.name;
            SecondDropdownMenuItemClick(t.app(), host, routes, row);
            EXPECT_EQ(log, tableTargets(defaults, MenuLevel::Second, section.name, row))
                << section.name.toStdString() << " / " << row.toStdString();
            // The recording commands open nothing, so a call seen here would come from the
            // dispatch itself.
            EXPECT_TRUE(host.calls.isEmpty());
            ++rows;
        }
    }
    // The count is 105. Without it the loops would also pass if the table came back empty or a
    // section were lost; adding or removing a row changes the number.
    EXPECT_EQ(rows, 123 - 18);  // every item line of the table
}

TEST(MenuDispatch, HolderRowsNeedTheirExactTextWhateverTheSection)
{
    struct Case { const char* row; int holderType; int video; };
    // Type 0 means that the row is no holder row. Both video rows share type 4 and differ by
    // orientation, 0 for horizontal and 1 for vertical; -1 marks rows that have no orientation to
    // set.
    const Case cases[] = {
        {"Slideshow Holder", 1, -1},     {"Photo Holder", 2, -1},
        {"Menu Photo Holder", 16, -1},   {"PDF Holder", 5, -1},
        {"Popup Text Holder", 3, -1},    {"Horiz. Video Holder", 4, 0},
        {"Vert. Video Holder", 4, 1},    {"Embedded Page Holder", 12, -1},
        {"Graphic Message Holder", 6, -1}, {"Book Holder", 7, -1},
        // The holder rows of other sections carry two blanks and add nothing.
        {"  Book Holder", 0, -1},        {"  Photo Holder", 0, -1},
        {"Media Holders", 0, -1},
    };
    for (const Case& c : cases) {
        const HolderRow h = HolderTypeOfRow(c.row);
        EXPECT_EQ(h.holderType, c.holderType) << c.row;
        EXPECT_EQ(h.videoOrientation, c.video) << c.row;
    }
    // A video row sets the orientation whatever section is on show; other rows keep it.
    for (const char* section : {"Media Holders", "Border"}) {
        TestApp t;
        RecordingHost host;
        // Starts from 7, a value that neither video row sets, so the 1 expected below must come
        // from the click.
        t.app().menus.videoOrientation = 7;
        t.app().menus.sendingDropdownText = section;
        // The second video row finds the first video holder on the page.
        t.prompter.expectMessage("A page can only have one Video Holder");
        SecondDropdownMenuItemClick(t.app(), host, DefaultMenuRoutes(), "Vert. Video Holder");
        EXPECT_EQ(t.app().menus.videoOrientation, 1) << section;
        // The orientation changes to 0 even though this click gets the message about a second
        // video holder. The PDF row after it must leave that 0 alone.
        SecondDropdownMenuItemClick(t.app(), host, DefaultMenuRoutes(), "Horiz. Video Holder");
        EXPECT_EQ(t.app().menus.videoOrientation, 0) << section;
        SecondDropdownMenuItemClick(t.app(), host, DefaultMenuRoutes(), "PDF Holder");
        EXPECT_EQ(t.app().menus.videoOrientation, 0) << section;
    }
}

TEST(MenuDispatch, MediaHolderGuideCommitsTheSelectionFirst)
{
    // Covers both no selection (0) and the last of three objects (3).
    for (int selected : {0, 3}) {
        TestApp t;
        RecordingHost host;
        // An empty composer lets the commit run without composing the page.
        replaceComposer(t.app(), [](AppContext&) {});
        t.app().page.graphicCount = 3;
        t.app().page.currentGraphic = selected;
        t.app().menus.sendingDropdownText = "Media Holder Guide";
        SecondDropdownMenuItemClick(t.app(), host, DefaultMenuRoutes(), "Match to...");
        // A commit leaves the object it committed as the one to select again.
        EXPECT_EQ(t.app().page.canvas.previous.reSelectGraphic, selected);
    }
}

// The dispatch name under which each third-level section is opened.
QString dispatchNameOf(const QString& section)
{
    // The titles from MenuSections have no brackets, so they are added for the comparison. A
    // section that no opening lists falls through and keeps its own title as the key.
    for (const Opening& o : kThirdLevelOpenings)
        if (QLatin1String(o.section) == '[' + section + ']')
            return o.dispatchName ? QString::fromLatin1(o.dispatchName) : section;
    return section;
}

TEST(MenuDispatch, EveryThirdLevelRowReachesTheCommandOfItsDispatchName)
{
    QStringList table;
    BuildThirdDropdownItems(table);
    const MenuRoutes defaults = DefaultMenuRoutes();
    for (const MenuSection& section : MenuSections(table)) {
        const QString name = dispatchNameOf(section.name);
        for (const QString& row : section.lines) {
            TestApp t;
            QStringList log;
            const MenuRoutes routes = recordingRoutes(log);
            RecordingHost host;
            // The key is the dispatch name and not the section title: rows of "Book Holder" are
            // sent under "Book Holder Page".
            t.app().menus.secondSendingDropdownText = name;
            ThirdDropdownMenuItemClick(t.app(), host, routes, row);
            // The third level has no command that sees every row, so the log holds one entry at
            // most.
            EXPECT_EQ(log, tableTargets(defaults, MenuLevel::Third, name, row))
                << name.toStdString() << " / " << row.toStdString();
        }
    }
    // Variants follow the rows' order; the blend rows are found by their word.
    EXPECT_EQ(ArtisticVariant("Chalk Sketch", "Color Pastel - Light"), 3);
    // 0 means that the row names no variant of this effect, the value for which RunArtisticEffect
    // does nothing.
    EXPECT_EQ(ArtisticVariant("Watercolor", "Light Color"), 0);
    EXPECT_EQ(ArtisticVariant("Pencil Sketch", "Heavy Gray"), 4);
    // The blanks in front of the word do not matter here, and the heading row, which names no
    // mode, gives 0.
    EXPECT_EQ(BlendModeOfRow("     Bold"), 4);
    EXPECT_EQ(BlendModeOfRow("** Set Blend Mode **"), 0);
    // [Book Holder] is opened as "Book Holder Page"; under its own name it reaches nothing.
    EXPECT_EQ(dispatchNameOf("Book Holder"), "Book Holder Page");
    EXPECT_EQ(defaults.find(MenuLevel::Third, "Book Holder"), nullptr);
}

TEST(MenuDispatch, ArtisticEffectRunsUnderTheBusyPanelEvenWhenItFails)
{
    for (const bool fail : {false, true}) {
        TestApp t;
        QStringList log;
        // Logs the state of the busy panel from inside the effect, which proves that the panel is
        // already up when the work starts and not merely at some point during the call.
        auto effect = [&](AppContext&, int variant) {
            log << "busy " + t.prompter.busyText + (t.prompter.busyShown ? " shown" : " hidden");
            log << "ApplyPencilSketch:" + QString::number(variant);
            if (fail)
                throw std::runtime_error("effect failed");
        };
        RecordingHost host;
        const int variant = ArtisticVariant("Pencil Sketch", "Heavy Gray");
        if (fail) {
            // The exception must reach the caller; the checks below then apply to both outcomes.
            EXPECT_THROW(RunArtisticEffect(t.app(), host, effect, variant), std::runtime_error);
        } else {
            RunArtisticEffect(t.app(), host, effect, variant);
        }
        EXPECT_EQ(host.calls, QStringList{"hide all"});
        EXPECT_EQ(log, QStringList({"busy Computing shown", "ApplyPencilSketch:4"}));
        // The panel has to be gone after a throw as well, or it would stay on screen after a
        // failed effect.
        EXPECT_FALSE(t.prompter.busyShown);
    }
    // A row that names no variant runs nothing and shows nothing.
    TestApp t;
    RecordingHost host;
    // The effect fails the test if it is called at all. With variant 0 the menus are not hidden
    // either.
    RunArtisticEffect(t.app(), host, [](AppContext&, int) { FAIL(); }, 0);
    EXPECT_TRUE(host.calls.isEmpty());
}

// The state in which every opener's own check lets it open.
void allowOpening(TestApp& t)
{
    // The data folder is made before the book ratio is saved. A failed save ends this helper
    // early, so the selection and page set below would be missing in the calling test.
    QDir().mkpath(t.app().paths.programDataDir);
    ASSERT_TRUE(SaveBookHolderRatio(t.app(), 1.5f));
    // Selects the one object on the page, for openers that check the selection.
    t.app().page.currentGraphic = 1;
    t.app().page.graphicCount = 1;
    // A picture: the picture lists refuse other kinds.
    t.app().page.graphic(1).typeID = 1;
    // The size and projectOpened together make the page count as open, for openers that ask for an
    // active page.
    t.app().page.pageWidth = 1000;
    t.app().page.pageHeight = 800;
    t.app().page.lifecycle.projectOpened = true;
    replaceComposer(t.app(), [](AppContext&) {});
}

TEST(MenuDispatch, DefaultHandlersOpenTheLowerLevelOfTheirRow)
{
    // The selection is committed first, which changes the page: a row that starts another
    // page asks before it does (answered Yes).
    const QStringList startsAPage = {"[Color Background]", "[Greeting Card]",
                                     "[Matched Object Page]"};
    for (const Opening& o : kSecondLevelOpenings) {
        TestApp t;
        allowOpening(t);
        if (startsAPage.contains(QLatin1String(o.section)))
            t.prompter.expectWarningYesNo("There are changes to the current page that have not "
                                          "been saved.  Start a new page anyway?",
                                          true);
        RecordingHost host;
        const MenuRoutes routes = DefaultMenuRoutes();
        // The first-level menu whose section holds the row.
        t.app().menus.topMenuIndex = int(ToolbarMenuForSection(o.parentSection)->topMenu);
        // The menu index is taken from the toolbar menu that owns the parent section, so every
        // parent section in the table needs such a menu; the result is used without a null check.
        MainDropdownMenuItemClick(t.app(), host, routes, o.row);
        EXPECT_EQ(host.calls, QStringList{QStringLiteral("second %1 %2").arg(o.section).arg(o.listWidth)})
            << o.row;
        // The opener stores the section without its brackets, which is the form in which the next
        // click looks up its command.
        EXPECT_EQ('[' + t.app().menus.sendingDropdownText + ']', QLatin1String(o.section));
    }
    for (const Opening& o : kThirdLevelOpenings) {
        // Openings not marked as built are skipped, so their rows are not clicked here.
        if (!o.builtYet)
            continue;
        TestApp t;
        allowOpening(t);
        RecordingHost host;
        const QString parent = QString::fromLatin1(o.parentSection).mid(1).chopped(1);
        t.app().menus.sendingDropdownText = parent;
        SecondDropdownMenuItemClick(t.app(), host, DefaultMenuRoutes(), o.row);
        EXPECT_EQ(host.calls, QStringList{QStringLiteral("third %1 %2").arg(o.section).arg(o.listWidth)})
            << o.row;
        const QString name = o.dispatchName ? QString::fromLatin1(o.dispatchName)
                                            : QString::fromLatin1(o.section).mid(1).chopped(1);
        // What is stored is the dispatch name where there is one. Storing the title instead would
        // leave the rows of "[Book Holder]" without a command.
        EXPECT_EQ(t.app().menus.secondSendingDropdownText, name);
    }
}

TEST(MenuDispatch, EveryFixedPageSizeAsksForAnOrientation)
{
    QStringList table;
    BuildSecondDropdownItems(table);
    // The rows that fix their own orientation open the colour panel at once; the page
    // rows close the menus first; the two size choices of their own close every panel.
    const QStringList colourPanelAtOnce = {"12X12 Square", "Facebook Panorama"};
    const QStringList pageRows = {"  Vertical Phone Page", "  Vertical Pad Page",
                                  "  Desktop/Pad Page", "  Square Page"};
    for (const QString& row : MenuSectionLines(table, "[Color Background]")) {
        TestApp t;
        RecordingHost host;
        int panels = 0;
        // Counts the colour panels opened for this row. A new page has to start from opaque white,
        // 0xFFFFFFFF.
        scriptedWindows(t.app()).onShowColorPanel = [&panels](AppContext&, ColorTarget target, QRgb c) {
            EXPECT_EQ(target, ColorTarget::NewPage);
            EXPECT_EQ(c, 0xFFFFFFFFu);
            ++panels;
        };
        t.app().menus.sendingDropdownText = "Color Background";
        // No earlier page exists in a new app, so this row has nothing to match and raises the
        // alert.
        if (row == "Same as previous")
            t.prompter.expectAlert("No previous page to match to.", "Error Alert");
        // The custom size dialog is cancelled.
        scriptedWindows(t.app()).onAskCustomPageSize = [](AppContext&) { return QSize(); };
        SecondDropdownMenuItemClick(t.app(), host, DefaultMenuRoutes(), row);
        // The usual case, such as a plain fixed size: the orientation list opens and the colour
        // panel does not. The branches below replace this for the rows that behave otherwise.
        QStringList want{"third [Orientation] 82"};
        if (colourPanelAtOnce.contains(row))
            want = {};
        else if (pageRows.contains(row))
            want = {"hide menus"};
        else if (row == "Same as previous" || row == "Custom Size")
            want = {"hide all"};
        EXPECT_EQ(host.calls, want) << row.toStdString();
        // The square and panorama rows and the four page rows show one panel. The remaining rows
        // show none, including the cancelled custom size.
        EXPECT_EQ(panels, colourPanelAtOnce.contains(row) || pageRows.contains(row) ? 1 : 0)
            << row.toStdString();
        EXPECT_TRUE(t.prompter.allShown());
    }
}

TEST(MenuDispatch, OpenersRefuseOrWarnAsTheirChecksSay)
{
    // A null text means that this kind of prompt is not expected. The calls list holds exactly
    // what the host must record, so an empty list means that nothing opened, closed or was hidden.
    struct Case {
        const char* name;
        int topMenuIndex;
        const char* row;
        bool selected, pageOpen, changed;
        const char* alert;    // ShowAlert text, if any
        const char* title;
        const char* message;  // plain message box, if any
        const char* question; // warning question, if any, answered No
        QStringList calls;
    };
    const char* noSel = "No object has been selected for this operation";
    // Some checks warn and still go on: rotation and artistic raise the alert and then open their
    // list. Others stop, as reorder does, and the two page checks hide the menus first or instead.
    // JPEG export without a page hides the menus and announces no prompt.
    const Case cases[] = {
        {"rotation without selection still opens", 9, "Set Rotation", false, true, false, noSel,
         "Error Alert", nullptr, nullptr, {"second [Set Rotation] 120"}},
        {"artistic without selection still opens", 9, "Artistic", false, true, false, noSel,
         "Error Alert", nullptr, nullptr, {"second [Artistic] 112"}},
        {"reorder needs a selection", 10, "Reorder Layer", false, true, false,
         "No Object is selected for this operation", "Error Alert", nullptr, nullptr, {}},
        {"slideshow control needs a selection", 14, "Slideshow Control", false, true, false,
         nullptr, nullptr, "No object is selected for control.", nullptr, {}},
        {"page crop needs a page", 11, "Crop Full Page", false, false, false, "No active page",
         "Error Alert", nullptr, nullptr, {"hide menus"}},
        {"JPEG export needs a page", 1, "Save Layout As a JPEG", false, false, false, nullptr,
         nullptr, nullptr, nullptr, {"hide menus"}},
        {"new page keeps unsaved changes on No", 1, "   Greeting Card", false, true, true,
         nullptr, nullptr, nullptr,
         "There are changes to the current page that have not been saved.  Start a new page "
         "anyway?",
         {}},
        {"quit keeps unsaved changes on No", 1, "Quit", false, true, true, nullptr, nullptr,
         nullptr,
         "There are changes to the current image that have not been saved.  Close anyway?", {}},
        {"quit without changes closes", 1, "Quit", false, true, false, nullptr, nullptr, nullptr,
         nullptr, {"close"}},
        {"a row without the blanks is no command", 2, "Media Holders", false, true, false,
         nullptr, nullptr, nullptr, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp t;
        RecordingHost host;
        // Object 1 of 2 is selected, or 0 for none, so the page holds objects even in the cases
        // without a selection.
        t.app().page.currentGraphic = c.selected ? 1 : 0;
        t.app().page.graphicCount = 2;
        // Width, height and projectOpened change together, so a case has either a complete open
        // page or none.
        t.app().page.pageWidth = c.pageOpen ? 1000 : 0;
        t.app().page.lifecycle.projectOpened = c.pageOpen;
        t.app().page.pageHeight = c.pageOpen ? 800 : 0;
        t.app().page.pageChanged = c.changed;
        t.app().menus.topMenuIndex = c.topMenuIndex;
        // Prompts are queued before the click because the command raises them while it runs.
        if (c.alert)
            t.prompter.expectAlert(c.alert, c.title);
        if (c.message)
            t.prompter.expectMessage(c.message);
        // The answer is No, so the unsaved page must survive: neither a new list nor "close" may
        // appear in the calls.
        if (c.question)
            t.prompter.expectWarningYesNo(c.question, false);
        MainDropdownMenuItemClick(t.app(), host, DefaultMenuRoutes(), c.row);
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_TRUE(t.prompter.allShown());
    }
}

TEST(MenuDispatch, BookHolderPageNeedsAKeptBookRatio)
{
    TestApp t;
    // The folder exists but no ratio has been saved in this app, so the alert is about the missing
    // ratio. allowOpening saves 1.5 for the opposite case.
    QDir().mkpath(t.app().paths.programDataDir);
    RecordingHost host;
    t.app().menus.sendingDropdownText = "Matched Object Page";
    t.prompter.expectAlert(
        "There is currently no book ratio available to create new project.  First either add a "
        "book holder to this project or open a past project that contains a book holder.",
        "Information");
    // With two blanks this row is an opener of the section and not a holder to add;
    // HolderTypeOfRow gives 0 for it.
    SecondDropdownMenuItemClick(t.app(), host, DefaultMenuRoutes(), "  Book Holder");
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_TRUE(t.prompter.allShown());
}

}  // namespace
