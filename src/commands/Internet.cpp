#include "commands/Internet.h"

#include "base/AppContext.h"
#include "page/Page.h"
#include "base/PageOperations.h"
#include "base/Windows.h"
#include "base/MenuHost.h"
#include "commands/MenuCommand.h"
#include "page/Selection.h"

using namespace kv::base;
using namespace kv::page;

namespace kv::commands {

void OpenInternetWindow(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    struct Entry { CommandId id; void (Windows::*open)(AppContext&); bool commitsSelection; };
    static constexpr Entry kEntries[] = {
        {CommandId::InternetActionPageQuickview, &Windows::buildActionPage, true},
        {CommandId::InternetBuildActionPage, &Windows::showActionPageDialog, true},
        {CommandId::InternetBrokenLinkFixer, &Windows::showLinkRepair, false},
        {CommandId::InternetActionPagesManager, &Windows::showSiteManager, false},
        {CommandId::InternetAudioFilesManager, &Windows::showAudioManager, false},
        {CommandId::InternetMediaLinksManager, &Windows::showMediaLinksManager, false},
        {CommandId::InternetOpenLocalWebPage, &Windows::openLocalWebPage, false},
        {CommandId::InternetMakeWebpageQRCode, &Windows::showQRCodeMaker, false},
    };
    host.hideMenuPanels();
    for (const Entry& entry : kEntries) {
        if (entry.id != row.id)
            continue;
        // A build reads the page's records, so the selection's edits go in first.
        if (entry.commitsSelection)
            CommitSelection(app);
        (app.windows.*entry.open)(app);
        return;
    }
}

void ConfigureWebServer(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    app.windows.showWebServerSettings(app);
}

void SwitchUser(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    CommitSelection(app);
    app.windows.showServerLogin(app, true);
}

}  // namespace kv::commands
