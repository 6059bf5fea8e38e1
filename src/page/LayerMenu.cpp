#include "page/LayerMenu.h"

#include "shell/Alerts.h"
#include "shell/AppContext.h"
#include "shell/MenuHost.h"

void DoLayerMenuItem(AppContext& app, MenuHost& host, const QString& row)
{
    if (row == QLatin1String("Reorder Layer")) {
        if (app.page.currentGraphic == 0) {
            ShowAlert(app, QStringLiteral("No Object is selected for this operation"), 3);
            return;
        }
        OpenSecondDropdown(app, host, QStringLiteral("Reorder Layer"), 136);
    } else if (row == QLatin1String("Guide Lines")) {
        OpenSecondDropdown(app, host, QStringLiteral("Guide Lines"), 130);
    } else if (row == QLatin1String("Merge Selected")) {
        OpenSecondDropdown(app, host, QStringLiteral("MergePrev"), 142);
    }
    // The selection, merge, visibility and lock commands come with the layer strip.
}

void ReorderLayer(AppContext&, MenuHost&, const QString&)
{
    // Restacking comes with the layer strip.
}
