/*
 * Tests popup help lookup, the links opened from the Help and Template menus, and the saved lists
 * of fonts, recent pages and favorite folders. The functions run against a TestApp, whose prompter
 * takes the alerts and whose desktop records the addresses it is asked to open. An alert is
 * announced with expectAlert before the call that raises it, and allShown afterwards confirms that
 * it came. The list tests also need the data folder that PrefApp creates, and they check the text
 * files there as well as the lists in memory.
 */
#include "commands/CommandTable.h"
#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "base/Preferences.h"
#include "base/TextFiles.h"
#include "page/Page.h"
#include "commands/Help.h"
#include "shell/PreferenceDialogs.h"
#include "support/TestApp.h"
#include "support/RecordingMenuHost.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kv::base;
using namespace kv::commands;
using namespace kv::shell;

namespace {

using QuietHost = RecordingMenuHost;

// Replaces the file and ends the last line with a newline too, so {"a", "b"} becomes "a\nb\n". The
// folder must already exist. A failed open leaves this helper through ASSERT_TRUE, but the calling
// test goes on.
void writeLines(const QString& path, const QStringList& lines)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
    f.write((lines.join('\n') + '\n').toUtf8());
}

TEST(PopupHelp, TopicIsExactlyItsLines)
{
    TestApp t;
    const QString file = t.root() + "/help.txt";
    // An end line before its start, a stray line between topics and a second "[Menus]" inside the
    // open topic must not disturb the result. "Menus" therefore gives first, the empty line and
    // second, while "after" lies beyond the end line.
    writeLines(file, {"[Menus:End]", "stray", "[Cutouts]", "cut one", "[Cutouts:End]",
                      "[Menus]", "first", "[Menus]", "", "second", "[Menus:End]", "after"});
    struct Case { const char* topic; QStringList want; };
    const Case cases[] = {
        {"Menus", {"first", "", "second"}},  // a repeated start line is not shown
        {"menus", {}},                       // topics compare with their case
        {"Cutouts", {"cut one"}},
        {"Fix Links", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topic);
        // A topic that is not in the file gives an empty list, not an empty optional. The missing
        // file below is the case that gives no value, so callers can tell the two apart.
        EXPECT_EQ(LoadPopupHelp(file, c.topic), std::optional<QStringList>(c.want));
    }
    EXPECT_FALSE(LoadPopupHelp(t.root() + "/missing.txt", "Menus"));
}

TEST(HelpLinks, MakerPagesGetASchemeAndTutorialsMustBeWebAddresses)
{
    EXPECT_EQ(MakerPageAddress("www.example.com/help.pdf"), "http://www.example.com/help.pdf");
    EXPECT_EQ(MakerPageAddress("HTTPS://example.com"), "HTTPS://example.com");

    struct Case { const char* address; bool opened; };
    const Case cases[] = {
        {"https://videos.example.com/watch?v=1", true},
        {"http://example.com/t.mp4", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"smb://host/share/run.exe", false},
        {"http://", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // A new app for each address keeps the count of opened URLs at 0 or 1 for that address
        // alone.
        TestApp t;
        if (!c.opened)
            t.prompter.expectAlert("Unable to display video tutorial.", "Information");
        LinkToTemplateTutorialVideo(t.app(), c.address);
        EXPECT_EQ(t.desktop.openedUrls.size(), c.opened ? 1 : 0);
        EXPECT_TRUE(t.prompter.allShown());
    }
}

TEST(TemplateMenu, TutorialsOfATemplatePage)
{
    TestApp t;
    AppContext& app = t.app();
    QuietHost host;
    // Not a template: nothing happens.
    RunMenuRow(app, host, "Template", "Video Tutorial");
    RunMenuRow(app, host, "Template", "Text Tutorial");
    EXPECT_TRUE(t.desktop.openedUrls.isEmpty());

    app.page.isPageTemplate = true;
    // The template flag alone is not enough for a video: while hasTemplateVideoTutorial is unset,
    // the row raises this alert and opens nothing.
    t.prompter.expectAlert("There is no video tutorial for this Kolvane Pro Template.  "
                           "Go to Help->Tutorial Videos instead");
    RunMenuRow(app, host, "Template", "Video Tutorial");
    app.page.hasTemplateVideoTutorial = true;
    app.page.videoTutorialSpec = "https://example.com/v";
    RunMenuRow(app, host, "Template", "Video Tutorial");
    // Stops the test here if nothing was opened, so that the index below is not read from an empty
    // list.
    ASSERT_EQ(t.desktop.openedUrls.size(), 1);
    EXPECT_EQ(t.desktop.openedUrls[0].toString(), "https://example.com/v");

    // The text tutorial is looked for as TemplateTutorial.txt in the temp folder at the moment of
    // the click, so the same row fails now and works once the file is written.
    t.prompter.expectAlert("No text tutorial found");
    RunMenuRow(app, host, "Template", "Text Tutorial");
    ASSERT_TRUE(QDir().mkpath(app.paths.tempFilesDir));
    writeLines(app.paths.tempFilesDir + "TemplateTutorial.txt", {"step 1"});
    RunMenuRow(app, host, "Template", "Text Tutorial");
    // The second URL is the text file. The first is still the video, as the two refused clicks
    // added none.
    ASSERT_EQ(t.desktop.openedUrls.size(), 2);
    EXPECT_EQ(t.desktop.openedUrls[1].toLocalFile(), app.paths.tempFilesDir + "TemplateTutorial.txt");
    EXPECT_TRUE(t.prompter.allShown());
}

// Whatever the desktop fails to open, the alert names it.
TEST(HelpLinks, AnAddressOrFileTheDesktopCannotOpenIsNamed)
{
    TestApp t;
    AppContext& app = t.app();
    QuietHost host;
    t.desktop.opensNothing = true;
    app.page.isPageTemplate = true;
    app.page.hasTemplateVideoTutorial = true;
    app.page.videoTutorialSpec = "https://example.com/v";
    ASSERT_TRUE(QDir().mkpath(app.paths.tempFilesDir));
    const QString tutorial = app.paths.tempFilesDir + "TemplateTutorial.txt";
    writeLines(tutorial, {"step 1"});

    struct Case { const char* menu; const char* row; QString message; };
    const Case cases[] = {
        {"Help", "Kolvane Pro - Help",
         "Unable to connect to the intenet.\n" + MakerPageAddress(kHelpDocumentAddress)},
        {"Template", "Video Tutorial", "Unable to display video tutorial.\nhttps://example.com/v"},
        {"Template", "Text Tutorial", "Unable to open the text file.\n" + QDir::toNativeSeparators(tutorial)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        t.prompter.expectAlert(c.message);
        // RunMenuRow returns true although the desktop opened nothing, so its result says nothing
        // about whether the address or file was opened.
        ASSERT_TRUE(RunMenuRow(app, host, c.menu, c.row));
        EXPECT_TRUE(t.prompter.allShown());
    }
}

// A context whose data folder exists.
struct PrefApp : TestApp
{
    // The TestApp base is built before this body runs, so app() and its paths can be used here.
    PrefApp() { QDir().mkpath(app().paths.programDataDir); }
};

TEST(PreferredFonts, PrefixSearchAndCommittedList)
{
    const QStringList system = {"Arial", "Tahoma", "Times Roman", "tiny", "\u00e9cole"};
    struct Case { const char* text; int want; };
    // The first match in list order wins: "ti" fits both "Times Roman" and "tiny" and gives 2.
    // Empty text gives 0, text longer than the name gives -1, and case is ignored for plain
    // letters but not for the accented one.
    const Case cases[] = {{"ti", 2}, {"TI", 2}, {"", 0}, {"tah", 1}, {"zz", -1},
                          {"Times Roman and more", -1}, {"\u00c9", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(FindSystemFontByPrefix(system, QString::fromUtf8(c.text)), c.want) << c.text;

    PrefApp t;
    AppContext& app = t.app();
    // Committing drops a repeated name and keeps its first place, so three entries become two.
    CommitPreferredFonts(app.settings.preferredFonts, {"Arial", "Tahoma", "Arial"});
    EXPECT_EQ(app.settings.preferredFonts, QStringList({"Arial", "Tahoma"}));
    ASSERT_TRUE(WritePreferredFontsFile(app.paths, app.settings.preferredFonts));
    EXPECT_EQ(ReadTextLines(app.paths.programDataDir + "PreferredFonts.txt"),
              QStringList({"Arial", "Tahoma"}));

    // An emptied list stays empty at the next start.
    CommitPreferredFonts(app.settings.preferredFonts, {});
    // Committing has to empty the list, and loading the file written from it must not put any
    // names back.
    ASSERT_TRUE(WritePreferredFontsFile(app.paths, app.settings.preferredFonts));
    LoadPreferredFonts(app.paths, app.settings.preferredFonts);
    EXPECT_TRUE(app.settings.preferredFonts.isEmpty());
}

TEST(RecentPages, PrunedListedAndRemoved)
{
    PrefApp t;
    AppContext& app = t.app();
    t.prompter.expectAlert("No recent pages to select", "Information");
    EXPECT_FALSE(PrepareRecentPages(app.paths, app.prompter, app.settings.recentPages));

    const QString a = t.root() + "/a.kvp";
    const QString b = t.root() + "/b.kvp";
    writeLines(a, {"x"});
    writeLines(b, {"x"});
    // The vanished file sits between two existing ones, which shows that pruning keeps the order
    // of the rest. The shortened list is also written back to the file.
    writeLines(app.paths.programDataDir + "RecentPages.txt", {a, t.root() + "/gone.kvp", b});
    EXPECT_EQ(PrepareRecentPages(app.paths, app.prompter, app.settings.recentPages),
              std::optional<QStringList>({a, b}));
    EXPECT_EQ(ReadTextLines(app.paths.programDataDir + "RecentPages.txt"), QStringList({a, b}));

    EXPECT_EQ(RecentPageRowPath(app.prompter, a), a);
    // The file goes away after the list was pruned, so the row has to check again when its path is
    // asked for. It answers with an empty path and an alert.
    QFile::remove(a);
    t.prompter.expectAlert("File Not Found", "Information");
    EXPECT_EQ(RecentPageRowPath(app.prompter, a), "");

    RemoveRecentPage(app.paths, app.settings.recentPages, 0);
    RemoveRecentPage(app.paths, app.settings.recentPages, 5);  // no such row: nothing
    EXPECT_EQ(ReadTextLines(app.paths.programDataDir + "RecentPages.txt"), QStringList({b}));
    // Clearing deletes the list file itself instead of leaving an empty one.
    ClearRecentPagesList(app.paths, app.settings.recentPages);
    EXPECT_FALSE(QFile::exists(app.paths.programDataDir + "RecentPages.txt"));
    EXPECT_TRUE(t.prompter.allShown());
}

TEST(FavoriteFolders, AddLastFolderOnceAndNeverAnEmptyOne)
{
    PrefApp t;
    AppContext& app = t.app();
    const QString file = app.paths.programDataDir + "FavoriteFolders.txt";
    // With no last folder set, the call returns false and does not create the list file.
    EXPECT_FALSE(AddLastFolderToFavorites(app.paths, app.prompter, app.settings));
    EXPECT_FALSE(QFile::exists(file));

    app.settings.lastOpenedImageDir = "/pictures/2026";
    EXPECT_TRUE(AddLastFolderToFavorites(app.paths, app.prompter, app.settings));
    t.prompter.expectAlert("This folder already is in your Favorite Folders List", "Information");
    EXPECT_FALSE(AddLastFolderToFavorites(app.paths, app.prompter, app.settings));
    EXPECT_EQ(ReadTextLines(file), QStringList({"/pictures/2026"}));
    // An index of -1 changes nothing, while 0 below removes the single entry and also updates the
    // file.
    RemoveFavoriteFolder(app.paths, app.settings.favoriteFolders, -1);
    EXPECT_EQ(app.settings.favoriteFolders.size(), 1);
    RemoveFavoriteFolder(app.paths, app.settings.favoriteFolders, 0);
    EXPECT_TRUE(ReadTextLines(file).isEmpty());
    EXPECT_TRUE(t.prompter.allShown());
}

}  // namespace
