#include "page/LayerMenu.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "page/LayerStrip.h"
#include "page/PageDocument.h"

void DoLayerMenuItem(AppContext& app, MenuHost& host, const QString& row)
{
    if (row == QLatin1String("Reorder Layer")) {
        if (app.page.currentGraphic == 0) {
            ShowAlert(app, QStringLiteral("No Object is selected for this operation"), AlertKind::Error);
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

void ReorderLayer(AppContext& app, MenuHost& host, const QString& row)
{
    ReorderLayer(app, row, &host);
}
