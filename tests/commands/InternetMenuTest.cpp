// Every [Internet] row opens its window, or says that the window is not there yet.
#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "commands/CommandTable.h"
#include "support/TestApp.h"

#include "../page/PageTestSupport.h"

#include <gtest/gtest.h>

using namespace kv::base;
using namespace kv::commands;

TEST(InternetMenu, EveryRowOpensItsWindowOrSaysItIsNotThereYet)
{
    struct Case { const char* row; const char* message; };
    const Case cases[] = {
        {"Action Page Quickview", "Action Page Quickview is not available yet."},
        {"Build Action Page", "Build Action Page is not available yet."},
        {"Broken Link Fixer", "Broken Link Fixer is not available yet."},
        {"Action Pages Manager", "Action Pages Manager is not available yet."},
        {"Audio Files Manager", "Audio Files Manager is not available yet."},
        {"Open Local Web Page", "Open Local Web Page is not available yet."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        TestApp t;
        RecordingMenuHost host;
        t.prompter.expectMessage(c.message);
        RunMenuRow(t.app(), host, "Internet", c.row);
        EXPECT_TRUE(t.prompter.allShown());
    }
    // The rows whose windows exist open them.
    for (const char* row : {"Configure Web Server", "Media Links Manager", "Make Webpage QR Code"}) {
        SCOPED_TRACE(row);
        TestApp t;
        RecordingMenuHost host;
        QString shown;
        t.windows.onShowWebServerSettings = [&](AppContext&) { shown = "Configure Web Server"; };
        t.windows.onShowMediaLinksManager = [&](AppContext&) { shown = "Media Links Manager"; };
        t.windows.onShowQRCodeMaker = [&](AppContext&) { shown = "Make Webpage QR Code"; };
        RunMenuRow(t.app(), host, "Internet", row);
        EXPECT_EQ(shown, QString::fromLatin1(row));
    }
}
