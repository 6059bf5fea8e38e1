#include "family/FamilyMenu.h"

#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "base/Windows.h"

void DoFamilyTreeMenuItem(AppContext& app, MenuHost& host, const QString& row)
{
    if (row == QLatin1String("Open Family Database")) {
        host.hideMenuPanels();
        app.windows.showFamilyDatabase(app);
    }
    // The tree link buttons come with the tree pages.
}
