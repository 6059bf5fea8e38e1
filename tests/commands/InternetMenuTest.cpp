// Every [Internet] row opens its window, or says that the window is not there yet.
#include "base/AppContext.h"
#include "base/Alerts.h"
#include "base/MenuHost.h"
#include "commands/CommandTable.h"
#include "page/Page.h"
#include "page/PageLifecycle.h"
#include "support/TestApp.h"
#include "web/WebSettings.h"
#include "web/actionpage/ActionPageBuilder.h"
#include "web/actionpage/ActionPageDialog.h"

#include "../page/PageTestSupport.h"

#include <gtest/gtest.h>

using namespace kv::base;
using namespace kv::commands;

// The app, host and shown text are new for each row, and all six hooks are set each time, each
// writing its own row's text. A row routed to the wrong window therefore fails with that window's
// name, and a row that opens none of them leaves shown empty.
TEST(InternetMenu, EveryRowOpensItsWindow)
{
    for (const char* row : {"Configure Web Server", "Media Links Manager", "Make Webpage QR Code",
                            "Action Pages Manager", "Broken Link Fixer",
                            "Audio Files Manager"}) {
        SCOPED_TRACE(row);
        TestApp t;
        RecordingMenuHost host;
        QString shown;
        t.windows.onShowWebServerSettings = [&](AppContext&) { shown = "Configure Web Server"; };
        t.windows.onShowMediaLinksManager = [&](AppContext&) { shown = "Media Links Manager"; };
        t.windows.onShowQRCodeMaker = [&](AppContext&) { shown = "Make Webpage QR Code"; };
        t.windows.onShowSiteManager = [&](AppContext&) { shown = "Action Pages Manager"; };
        t.windows.onShowLinkRepair = [&](AppContext&) { shown = "Broken Link Fixer"; };
        t.windows.onShowAudioManager = [&](AppContext&) { shown = "Audio Files Manager"; };
        RunMenuRow(t.app(), host, "Internet", row);
        EXPECT_EQ(shown, QString::fromLatin1(row));
    }
}

TEST(InternetMenu, ActionPageRowsNeedAPageAndFillTheWindowsFields)
{
    {
        // With no project opened, the two rows report it differently: building shows an alert with
        // a title, quickview a plain message. Each expectation is queued just before the row that
        // has to use it up.
        TestApp t;
        RecordingMenuHost host;
        t.prompter.expectAlert(kv::web::kNoOpenPageMessage, AlertTitle(AlertKind::Information));
        RunMenuRow(t.app(), host, "Internet", "Build Action Page");
        t.prompter.expectMessage(kv::web::kNoPageMessage);
        RunMenuRow(t.app(), host, "Internet", "Action Page Quickview");
        EXPECT_TRUE(t.prompter.allShown());
    }
    TestApp t;
    RecordingMenuHost host;
    t.app().lifecycle.projectOpened = true;
    t.app().page.pageWidth = 1900;
    t.app().page.pageHeight = 1600;
    t.app().page.webPage.webPageBGColor = "black";
    t.app().page.webPage.internetPageTitle = "Our trip";
    // Leftover text from an earlier build, set so that the empty progress below proves that
    // opening the dialog clears it.
    t.app().web.actionPage.progress = "File Build Complete";
    int shown = 0;
    t.windows.onShowActionPageDialog = [&](AppContext&) { ++shown; };
    RunMenuRow(t.app(), host, "Internet", "Build Action Page");
    EXPECT_EQ(shown, 1);
    // A reference into the app's state, so the check after the second run sees the fields as that
    // run left them.
    const kv::web::ActionPageFields& f = t.app().web.actionPage;
    // The 1900 x 1600 page is scaled down with its proportions kept: 1600 * 1092 / 1900 is 919.6,
    // which gives 920.
    EXPECT_EQ(f.pageWidth, "1092");
    EXPECT_EQ(f.pageHeight, "920");
    EXPECT_EQ(f.configurationCaption, kv::web::kBuildForMobile);
    EXPECT_EQ(f.title, "Our trip");
    EXPECT_TRUE(f.progress.isEmpty());
    // The colour is rewritten in the page itself, from a name to the "$" form with alpha first.
    EXPECT_EQ(t.app().page.webPage.webPageBGColor, "$FF000000");

    // A page built once keeps the sizes the user chose.
    t.app().web.actionPage.pageName = "Trip";
    // 700 differs from the 1092 computed above, so a second fill of the sizes would show.
    t.app().web.actionPage.pageWidth = "700";
    RunMenuRow(t.app(), host, "Internet", "Build Action Page");
    EXPECT_EQ(f.pageWidth, "700");
}

TEST(InternetMenu, OpenLocalWebPageOpensTheChosenPageAndRemembersItsFolder)
{
    TestApp t;
    RecordingMenuHost host;
    t.app().settings.lastSavedHTMLDir = "/kept/";
    // An empty path is what a cancelled file dialog returns: no page is opened and the remembered
    // folder stays.
    t.prompter.expectOpenFile(QString());
    RunMenuRow(t.app(), host, "Internet", "Open Local Web Page");
    EXPECT_TRUE(t.desktop.openedUrls.isEmpty());
    EXPECT_EQ(t.app().settings.lastSavedHTMLDir, "/kept/");

    // A blank, '#' and '%' all have a special meaning in a URL. Parsed as plain URL text, the path
    // would be cut at '#', so the test passes only if it is converted as a local file.
    const QString folder = t.root() + "/a #1 100%/";
    QDir().mkpath(folder);
    QFile page(folder + "p.html");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    t.prompter.expectOpenFile(folder + "p.html");
    RunMenuRow(t.app(), host, "Internet", "Open Local Web Page");
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_EQ(t.desktop.openedUrls, QList<QUrl>{QUrl::fromLocalFile(folder + "p.html")});
    // The folder is remembered with its trailing slash.
    EXPECT_EQ(t.app().settings.lastSavedHTMLDir, folder);
}
