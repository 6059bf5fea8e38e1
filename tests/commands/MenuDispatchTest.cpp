/*
 * Checks how the text of a menu row is routed to its handler, through three levels of menus. Each
 * level finds its open section in the app's menu state: topMenuIndex for the first,
 * sendingDropdownText for the second and secondSendingDropdownText for the third. A row that opens
 * a lower level writes the name which that level's lookup reads next, so the tests either set this
 * state by hand or check it after a run. The recording host keeps its calls as strings, such as
 * "hide menus", and the prompter is told of the expected messages before the row runs. Most tests
 * build a fresh TestApp per case, since a run changes the menu state and can change the page.
 */
#include "commands/MenuDispatch.h"
#include "base/MenuHost.h"
#include "base/Preferences.h"
#include "commands/Add.h"
#include "commands/CommandTable.h"
#include "commands/Edit.h"
#include "commands/MenuGeometry.h"
#include "commands/MenuTables.h"
#include "commands/MenuTestCases.h"
#include "page/Holders.h"
#include "editing/PictureEdits.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"
#include "support/RecordingMenuHost.h"
#include "support/TestApp.h"

#include <QDir>
#include <QSet>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kv::base;
using namespace kv::page;
using namespace kv::editing;
using namespace kv::commands;

namespace {

using RecordingHost = RecordingMenuHost;

// Separators and captions may lack a handler and may share an id, so the checks of handlers and of
// unique ids leave them out.
bool isSeparatorOrCaption(const MenuCommand& row)
{
    return row.id == CommandId::Separator || row.id == CommandId::Caption;
}

// Every row the three lists show is a row of the table, found again by its section and
// text; none is dead, and no id serves two rows.
TEST(CommandTable, EveryListedRowRoutesToAHandler)
{
    QStringList main, second, third;
    BuildMainDropdownItems(main);
    BuildSecondDropdownItems(second);
    BuildThirdDropdownItems(third);
    // The level is kept beside each list because a section is identified by level and name
    // together.
    const std::pair<MenuLevel, QStringList> levels[] = {
        {MenuLevel::First, main}, {MenuLevel::Second, second}, {MenuLevel::Third, third}};
    int rows = 0;
    for (const auto& [level, table] : levels) {
        for (const MenuSection& listed : MenuSections(table)) {
            // Stays null when the table has no section of that level and name. The search goes by
            // the displayed name, while FindMenuSection below goes by the route name, and the two
            // can differ.
            const MenuSectionCommands* section = nullptr;
            for (const MenuSectionCommands& s : MenuCommandTable())
                if (s.level == level && QLatin1String(s.name) == listed.name)
                    section = &s;
            ASSERT_NE(section, nullptr) << listed.name.toStdString();
            // Compares pointers: the lookup has to return this very section, so two sections of
            // one level that shared a route name would fail here for one of them.
            EXPECT_EQ(FindMenuSection(level, section->routeName()), section);
            for (const QString& text : listed.lines) {
                const MenuCommand* row = FindMenuRow(*section, text);
                ASSERT_NE(row, nullptr) << text.toStdString();
                // The label must equal the listed text exactly, leading blanks included, as rows
                // are run by that text.
                EXPECT_EQ(row->label(), text);
                // Every row but a separator or a caption runs a handler.
                if (!isSeparatorOrCaption(*row)) {
                    EXPECT_NE(row->run, nullptr)
                        << listed.name.toStdString() << " / " << text.toStdString();
                }
                ++rows;
            }
        }
    }
    // The sum, 307, includes separators and captions. It catches a list that came out short or
    // empty, which the loops above would pass without a word. Adding or removing a listed row
    // means changing it.
    EXPECT_EQ(rows, 148 + 105 + 54);
    // This pass walks the table instead of the lists, so it also reaches a row that no list shows.
    QSet<int> ids;
    for (const MenuSectionCommands& s : MenuCommandTable()) {
        for (const MenuCommand& row : s.rows) {
            if (isSeparatorOrCaption(row))
                continue;
            EXPECT_FALSE(ids.contains(int(row.id))) << row.text;
            ids.insert(int(row.id));
            // The address is compared, so the lookup by id must return the row inside the table
            // and not a copy or a twin with the same id.
            EXPECT_EQ(FindMenuCommand(row.id), &row);
        }
    }
    // Every toolbar menu has its section; the marked texturize rows are still found.
    for (const ToolbarMenu& m : kToolbarMenus) {
        TestApp t;
        t.app().menus.topMenuIndex = int(m.topMenu);
        ASSERT_NE(FirstLevelSection(t.app()), nullptr) << m.section;
        // Toolbar entries carry the section name in brackets and the table carries it without, so
        // "Layer" is compared as "[Layer]".
        EXPECT_EQ('[' + QLatin1String(FirstLevelSection(t.app())->name) + ']', QLatin1String(m.section));
    }
    const MenuSectionCommands* texturize = FindMenuSection(MenuLevel::Third, "Texturize Image");
    ASSERT_NE(texturize, nullptr);
    // Marks and blanks are part of a row's text: the arrow and the indent have to be passed as
    // listed, and a text that is close to a row finds nothing.
    EXPECT_EQ(FindMenuRow(*texturize, "  -->Dark")->id, CommandId::TexturizeImageDark);
    EXPECT_EQ(FindMenuRow(*texturize, "     Normal")->id, CommandId::TexturizeImageNormal);
    EXPECT_EQ(FindMenuRow(*texturize, "Dark Texture"), nullptr);
}

TEST(MenuDispatch, EachLevelReadsItsOpenSection)
{
    TestApp t;
    // Indexes 0 and 3 have no first-level section, so callers must be ready for a null result.
    for (const int index : {0, 3}) {
        t.app().menus.topMenuIndex = index;
        EXPECT_EQ(FirstLevelSection(t.app()), nullptr) << index;
    }
    t.app().menus.sendingDropdownText = "Crop";
    ASSERT_NE(SecondLevelSection(t.app()), nullptr);
    EXPECT_EQ(QLatin1String(SecondLevelSection(t.app())->name), "Crop");
    // [Book Holder] is opened as "Book Holder Page"; under its own name it reaches nothing.
    t.app().menus.secondSendingDropdownText = "Book Holder Page";
    ASSERT_NE(ThirdLevelSection(t.app()), nullptr);
    EXPECT_EQ(QLatin1String(ThirdLevelSection(t.app())->name), "Book Holder");
    EXPECT_EQ(FindMenuSection(MenuLevel::Third, "Book Holder"), nullptr);
    // A text that is no row of the open section runs nothing.
    RecordingHost host;
    t.app().menus.topMenuIndex = int(TopMenu::Layer);
    RunFirstLevelRow(t.app(), host, "Media Holders");
    // RunMenuRow takes the section by name instead of from the menu state. It returns false both
    // for a text that is not in the section and for a section that does not exist, and the host
    // hears nothing either way.
    EXPECT_FALSE(RunMenuRow(t.app(), host, "Layer", "Media Holders"));
    EXPECT_FALSE(RunMenuRow(t.app(), host, "Nowhere", "Crop"));
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_TRUE(t.prompter.allShown());
}

TEST(MenuDispatch, AFirstLevelRowOfTheFamilyTreeMenuRunsItsHandler)
{
    TestApp t;
    RecordingHost host;
    t.app().menus.topMenuIndex = int(TopMenu::FamilyTree);
    // With no name selected the handler stops at this alert, which is enough to prove that it was
    // reached. The menus are hidden even so.
    t.prompter.expectAlert("No name has been selected for linking.");
    RunFirstLevelRow(t.app(), host, "  Extended Tree");
    EXPECT_EQ(host.calls, QStringList{"hide menus"});
    EXPECT_TRUE(t.prompter.allShown());
}

TEST(MenuDispatch, HolderRowsAddTheirHolderAndOnlyInTheirSection)
{
    using C = CommandId;
    // A video value of -1 means that the row sets no orientation; 0 is horizontal and 1 is
    // vertical.
    struct Case { C id; HolderType holderType; int video; };
    const Case cases[] = {
        {C::MediaHoldersSlideshowHolder, HolderType::SlideshowHolder, -1},      {C::MediaHoldersPhotoHolder, HolderType::PhotoHolder, -1},
        {C::MediaHoldersMenuPhotoHolder, HolderType::MenuPhotoHolder, -1},     {C::MediaHoldersPDFHolder, HolderType::PdfHolder, -1},
        {C::MediaHoldersPopupTextHolder, HolderType::TextHolder, -1},      {C::MediaHoldersHorizVideoHolder, HolderType::VideoHolder, 0},
        {C::MediaHoldersVertVideoHolder, HolderType::VideoHolder, 1},       {C::MediaHoldersEmbeddedPageHolder, HolderType::EmbeddedPageHolder, -1},
        {C::MediaHoldersGraphicMessageHolder, HolderType::GraphicMessageHolder, -1}, {C::MediaHoldersBookHolder, HolderType::BookHolder, -1},
        // The holder rows of other sections are no holders.
        {C::MatchedObjectPageBookHolder, HolderType::None, -1},      {C::MediaHolderGuidePhotoHolder, HolderType::None, -1},
    };
    for (const Case& c : cases) {
        const kv::commands::HolderOfRow h = kv::commands::HolderOf(c.id);
        EXPECT_EQ(h.holderType, c.holderType) << int(c.id);
        EXPECT_EQ(h.videoOrientation, c.video) << int(c.id);
    }
    // A video row sets the orientation; other rows keep it.
    TestApp t;
    RecordingHost host;
    // 7 is neither orientation, so the 1 read after the first row can only have been set by that
    // row.
    t.app().menus.videoOrientation = 7;
    t.app().menus.sendingDropdownText = "Media Holders";
    // The second video row finds the first video holder on the page.
    t.prompter.expectMessage("A page can only have one Video Holder");
    RunSecondLevelRow(t.app(), host, "Vert. Video Holder");
    EXPECT_EQ(t.app().menus.videoOrientation, 1);
    // The orientation is stored even when the holder is refused: this row meets the "only one
    // Video Holder" message and still changes the value from 1 to 0.
    RunSecondLevelRow(t.app(), host, "Horiz. Video Holder");
    EXPECT_EQ(t.app().menus.videoOrientation, 0);
    RunSecondLevelRow(t.app(), host, "PDF Holder");
    EXPECT_EQ(t.app().menus.videoOrientation, 0);
    // Under another section the same text is no row of it.
    t.app().menus.sendingDropdownText = "Border";
    // The count is taken after the holders above were added, so the check is that the page does
    // not grow any further.
    const int objects = t.app().page.graphicCount;
    RunSecondLevelRow(t.app(), host, "Photo Holder");
    EXPECT_EQ(t.app().page.graphicCount, objects);
    EXPECT_TRUE(t.prompter.allShown());
}

TEST(MenuDispatch, MediaHolderGuideCommitsTheSelectionFirst)
{
    for (int selected : {0, 3}) {
        TestApp t;
        RecordingHost host;
        // The composer is replaced by one that does nothing, so the result rests on what the
        // commit records and not on a composed page.
        replaceComposer(t.app(), [](AppContext&) {});
        t.app().page.graphicCount = 3;
        // 0 stands for no selection and 3 is the last of the three objects. The commit has to
        // leave the same number in reSelectGraphic, 0 included.
        t.app().page.currentGraphic = selected;
        t.app().menus.sendingDropdownText = "Media Holder Guide";
        RunSecondLevelRow(t.app(), host, "Match to...");
        // A commit leaves the object it committed as the one to select again.
        EXPECT_EQ(t.app().view.canvas.previous.reSelectGraphic, selected);
    }
}

TEST(MenuDispatch, ArtisticVariantsAndBlendModesFollowTheirRows)
{
    // Variants follow the rows' order; each blend row names its mode.
    EXPECT_EQ(kv::commands::ArtisticVariant(CommandId::ChalkSketchColorPastelLight), 3);
    EXPECT_EQ(kv::commands::ArtisticVariant(CommandId::EditCrop), 0);
    // Variants count from 1 within their effect, because 0 is kept for a row that has none, as for
    // EditCrop above. Moving rows within an effect therefore changes the number its handler
    // receives.
    EXPECT_EQ(kv::commands::ArtisticVariant(CommandId::PencilSketchHeavyGray), 4);
    EXPECT_EQ(kv::commands::BlendModeOf(CommandId::TexturizeImageBold), 4);
    EXPECT_EQ(kv::commands::BlendModeOf(CommandId::Caption), 0);
}

// The effect passed in writes down the state of the busy panel at the moment it is called. The log
// thus proves that the panel is up while the effect works, and the check after the run proves that
// it is taken down again on both paths.
TEST(MenuDispatch, ArtisticEffectRunsUnderTheBusyPanelEvenWhenItFails)
{
    for (const bool fail : {false, true}) {
        TestApp t;
        QStringList log;
        auto effect = [&](AppContext&, int variant) {
            log << "busy " + t.prompter.busyText + (t.prompter.busyShown ? " shown" : " hidden");
            log << "ApplyPencilSketch:" + QString::number(variant);
            if (fail)
                throw std::runtime_error("effect failed");
        };
        RecordingHost host;
        const int variant = kv::commands::ArtisticVariant(CommandId::PencilSketchHeavyGray);
        if (fail) {
            // The exception has to reach the caller: the panel is hidden on the way out, but the
            // error is not swallowed.
            EXPECT_THROW(RunArtisticEffect(t.app(), host, effect, variant), std::runtime_error);
        } else {
            RunArtisticEffect(t.app(), host, effect, variant);
        }
        EXPECT_EQ(host.calls, QStringList{"hide all"});
        EXPECT_EQ(log, QStringList({"busy Computing shown", "ApplyPencilSketch:4"}));
        EXPECT_FALSE(t.prompter.busyShown);
    }
    // A row that names no variant runs nothing and shows nothing.
    TestApp t;
    RecordingHost host;
    // Variant 0 returns before the host is asked to hide anything, so the menus stay as they were.
    RunArtisticEffect(t.app(), host, [](AppContext&, int) { FAIL(); }, 0);
    EXPECT_TRUE(host.calls.isEmpty());
}

// The state in which every opener's own check lets it open.
void allowOpening(TestApp& t)
{
    // The folder has to exist before the ratio is saved into it.
    QDir().mkpath(t.app().paths.programDataDir);
    // The book holder page opens only when a kept ratio is found; any usable value will do here.
    ASSERT_TRUE(SaveBookHolderRatio(t.app().paths, 1.5f));
    t.app().page.currentGraphic = 1;
    t.app().page.graphicCount = 1;
    // A picture: the picture lists refuse other kinds.
    t.app().page.graphic(1).typeID = ObjectKind::Picture;
    t.app().page.pageWidth = 1000;
    t.app().page.pageHeight = 800;
    t.app().lifecycle.projectOpened = true;
    replaceComposer(t.app(), [](AppContext&) {});
}

TEST(MenuDispatch, DefaultHandlersOpenTheLowerLevelOfTheirRow)
{
    // The selection is committed first, which changes the page: a row that starts another
    // page asks before it does (answered Yes).
    const QStringList startsAPage = {"[Color Background]", "[Greeting Card]",
                                     "[Matched Object Page]"};
    // Driven by the table of openings itself, so a new entry is tested without a change here,
    // unless it starts a page and needs its question answered.
    for (const Opening& o : kSecondLevelOpenings) {
        TestApp t;
        allowOpening(t);
        if (startsAPage.contains(QLatin1String(o.section)))
            t.prompter.expectWarningYesNo("There are changes to the current page that have not "
                                          "been saved.  Start a new page anyway?",
                                          true);
        RecordingHost host;
        // The first-level menu whose section holds the row.
        t.app().menus.topMenuIndex = int(ToolbarMenuForSection(o.parentSection)->topMenu);
        RunFirstLevelRow(t.app(), host, o.row);
        // The host receives the bracketed section and the width of its list, for example "second
        // [Set Rotation] 120".
        EXPECT_EQ(host.calls, QStringList{QStringLiteral("second %1 %2").arg(o.section).arg(o.listWidth)})
            << o.row;
        // The state keeps the name without brackets, which is the form the second-level lookup
        // expects.
        EXPECT_EQ('[' + t.app().menus.sendingDropdownText + ']', QLatin1String(o.section));
    }
    for (const Opening& o : kThirdLevelOpenings) {
        if (!o.builtYet)
            continue;
        TestApp t;
        allowOpening(t);
        RecordingHost host;
        // Takes off the first and last character, so "[Color Background]" becomes "Color
        // Background".
        const QString parent = QString::fromLatin1(o.parentSection).mid(1).chopped(1);
        t.app().menus.sendingDropdownText = parent;
        RunSecondLevelRow(t.app(), host, o.row);
        EXPECT_EQ(host.calls, QStringList{QStringLiteral("third %1 %2").arg(o.section).arg(o.listWidth)})
            << o.row;
        // An opening with a dispatch name stores that in place of its section name. [Book Holder]
        // shows why it matters: the third level finds it as "Book Holder Page" and not under its
        // own name.
        const QString name = o.dispatchName ? QString::fromLatin1(o.dispatchName)
                                            : QString::fromLatin1(o.section).mid(1).chopped(1);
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
    // The rows come from the built list, so a new page size is tested at once and is expected to
    // open the orientation list unless it is named in one of the exceptions.
    for (const QString& row : MenuSectionLines(table, "[Color Background]")) {
        TestApp t;
        RecordingHost host;
        int panels = 0;
        // The panel must be asked for the colour of a new page and start from opaque white,
        // 0xFFFFFFFF.
        scriptedWindows(t.app()).onShowColorPanel = [&panels](AppContext&, ColorTarget target, QRgb c) {
            EXPECT_EQ(target, ColorTarget::NewPage);
            EXPECT_EQ(c, 0xFFFFFFFFu);
            ++panels;
        };
        t.app().menus.sendingDropdownText = "Color Background";
        // A fresh app has no earlier page to copy the size from, so this row ends in an alert and
        // opens no panel.
        if (row == "Same as previous")
            t.prompter.expectAlert("No previous page to match to.", "Error Alert");
        // The custom size dialog is cancelled.
        scriptedWindows(t.app()).onAskCustomPageSize = [](AppContext&) { return QSize(); };
        RunSecondLevelRow(t.app(), host, row);
        // The usual outcome, replaced below for the exceptions. Rows that fix their orientation
        // make no host call, page rows hide the menus, and the last two hide everything.
        QStringList want{"third [Orientation] 82"};
        if (colourPanelAtOnce.contains(row))
            want = {};
        else if (pageRows.contains(row))
            want = {"hide menus"};
        else if (row == "Same as previous" || row == "Custom Size")
            want = {"hide all"};
        EXPECT_EQ(host.calls, want) << row.toStdString();
        // The conditional applies to the whole "or", so a row of either list expects one panel and
        // any other row expects none.
        EXPECT_EQ(panels, colourPanelAtOnce.contains(row) || pageRows.contains(row) ? 1 : 0)
            << row.toStdString();
        EXPECT_TRUE(t.prompter.allShown());
    }
}

TEST(MenuDispatch, OpenersRefuseOrWarnAsTheirChecksSay)
{
    // One click on a first-level row: the state before it, the messages it may show and the host
    // calls it must make. A null text means that no such message is queued, and empty calls mean
    // that the row stopped before it reached the host.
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
    // For rotation and artistic this alert is only a warning, as their lists still open
    // afterwards. For the reorder and slideshow rows a missing selection ends the command.
    const char* noSel = "No object has been selected for this operation";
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
        // The page holds two objects whether or not one is selected, so a refusal comes from the
        // missing selection and not from an empty page.
        t.app().page.currentGraphic = c.selected ? 1 : 0;
        t.app().page.graphicCount = 2;
        t.app().page.pageWidth = c.pageOpen ? 1000 : 0;
        t.app().lifecycle.projectOpened = c.pageOpen;
        t.app().page.pageHeight = c.pageOpen ? 800 : 0;
        t.app().lifecycle.pageChanged = c.changed;
        t.app().menus.topMenuIndex = c.topMenuIndex;
        if (c.alert)
            t.prompter.expectAlert(c.alert, c.title);
        if (c.message)
            t.prompter.expectMessage(c.message);
        // The question is answered No, and the empty call list then shows that neither the next
        // menu nor the close went ahead.
        if (c.question)
            t.prompter.expectWarningYesNo(c.question, false);
        RunFirstLevelRow(t.app(), host, c.row);
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_TRUE(t.prompter.allShown());
    }
}

TEST(MenuDispatch, BookHolderPageNeedsAKeptBookRatio)
{
    TestApp t;
    // The folder exists but no ratio has been saved in it, so the refusal is due to the missing
    // value. This is the counterpart of allowOpening, which saves 1.5 to let the same check pass.
    QDir().mkpath(t.app().paths.programDataDir);
    RecordingHost host;
    t.app().menus.sendingDropdownText = "Matched Object Page";
    t.prompter.expectAlert(
        "There is currently no book ratio available to create new project.  First either add a "
        "book holder to this project or open a past project that contains a book holder.",
        "Information");
    RunSecondLevelRow(t.app(), host, "  Book Holder");
    // The refusal comes before any host call: no third-level list opens and the menus are not
    // hidden.
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_TRUE(t.prompter.allShown());
}

}  // namespace
