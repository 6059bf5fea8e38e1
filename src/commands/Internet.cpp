/*
 * Runs the rows of the [Internet] menu. Each handler hides the menu panels first, then hands over
 * to a window of `app.windows`, a page operation or a function of the web layer, so no web or
 * server work is done here. The handlers that preview or build the Action Page, or switch the
 * user, also commit the selection before they go on, so that the page's records hold its latest
 * edits.
 */
#include "commands/Internet.h"

#include "base/AppContext.h"
#include "page/Page.h"
#include "base/PageOperations.h"
#include "base/Windows.h"
#include "base/MenuHost.h"
#include "commands/MenuCommand.h"
#include "page/PageDocument.h"
#include "page/Selection.h"
#include "web/actionpage/ActionPageDialog.h"

using namespace kv::base;
using namespace kv::page;

namespace kv::commands {

void OpenInternetWindow(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    struct Entry { CommandId id; void (Windows::*open)(); bool commitsSelection; };
    // Pairs a row id with the `Windows` member function that opens its window. The QR code row,
    // for example, passes over four entries and then calls `showQRCodeMaker`. A row whose id has
    // no entry closes the menus and opens nothing.
    static constexpr Entry kEntries[] = {
        {CommandId::InternetBrokenLinkFixer, &Windows::showLinkRepair, false},
        {CommandId::InternetActionPagesManager, &Windows::showSiteManager, false},
        {CommandId::InternetAudioFilesManager, &Windows::showAudioManager, false},
        {CommandId::InternetMediaLinksManager, &Windows::showMediaLinksManager, false},
        {CommandId::InternetMakeWebpageQRCode, &Windows::showQRCodeMaker, false},
    };
    host.hideMenuPanels();
    for (const Entry& entry : kEntries) {
        if (entry.id != row.id)
            continue;
        // A build reads the page's records, so the selection's edits go in first.
        if (entry.commitsSelection)
            app.doc.commitSelection();
        (app.windows.*entry.open)();
        return;
    }
}

void ActionPageQuickview(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    // A build reads the page's records, so the selection's edits go in first.
    app.doc.commitSelection();
    app.operations.buildActionPage(ActionPageTarget::QuickView);
}

void BuildActionPage(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    app.doc.commitSelection();
    // The window opens only if its preparation succeeds; the committed selection and the closed
    // menus stay as they are either way.
    if (kv::web::PrepareActionPageDialog(app))
        app.windows.showActionPageDialog();
}

void OpenLocalWebPage(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    kv::web::OpenLocalWebPage(app);
}

void ConfigureWebServer(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    app.windows.showWebServerSettings();
}

void SwitchUser(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    app.doc.commitSelection();
    app.windows.showServerLogin(true);
}

}  // namespace kv::commands
