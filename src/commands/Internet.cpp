#include "commands/Internet.h"

#include "base/AppContext.h"
#include "base/PageOperations.h"
#include "base/Windows.h"
#include "base/MenuHost.h"
#include "page/Selection.h"

namespace kv::commands {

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
