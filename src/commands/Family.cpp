#include "commands/Family.h"

#include "base/AppContext.h"
#include "base/PageOperations.h"
#include "base/Windows.h"
#include "base/MenuHost.h"
#include "family/FamilyDatabase.h"

using namespace kv::base;

namespace kv::commands {

void OpenFamilyDatabase(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    app.windows.showFamilyDatabase(app);
}

}  // namespace kv::commands
