#include "family/FamilyMenu.h"

#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "family/FamilyDatabase.h"

void DoFamilyTreeMenuItem(AppContext& app, MenuHost& host, const QString& row)
{
    if (row == QLatin1String("Open Family Database")) {
        host.hideMenuPanels();
        if (app.services.showFamilyDatabase)
            app.services.showFamilyDatabase(app);
        else
            PrepareFamilyDatabase(app);
    }
    // The tree link buttons come with the tree pages.
}
