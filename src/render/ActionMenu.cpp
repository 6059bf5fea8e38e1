/*
 * Carries out rows picked in the menu panels, matching the row's text against literals or passing
 * it on to the command that does the work. AppContext supplies the page state and optional service
 * callbacks, each tested before it is called, and MenuHost supplies the panels.
 */
#include "render/ActionMenu.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "page/PageDocument.h"
#include "render/Flatten.h"
#include "render/FrameSettings.h"
#include "render/GuideCopy.h"

void DoActionMenuItem(AppContext& app, MenuHost& host, const QString& row)
{
    if (row == QLatin1String("Crop Full Page")) {
        if (app.page.pageWidth <= 0 || app.page.pageHeight <= 0) {
            host.hideMenuPanels();
            ShowAlert(app, QStringLiteral("No active page"), AlertKind::Error);
            return;
        }
        // Runs before the dropdown opens; a currentGraphic of 0 means that no object is selected.
        if (app.page.currentGraphic > 0 && app.services.registerSelectedGraphic)
            app.services.registerSelectedGraphic(app);
        OpenSecondDropdown(app, host, QStringLiteral("Crop Full Page"), 142);
    } else if (row == QLatin1String("Family Database")) {
        host.hideMenuPanels();
        if (app.services.showFamilyDatabase)
            app.services.showFamilyDatabase(app);
    }
    // The render, panorama and font rows come with their windows.
}

void DoCopyMediaGuideMenuItem(AppContext& app, MenuHost& host, const QString& row)
{
    CopyMediaGuide(app, host, row);
}

void MergeLayersCommand(AppContext& app, MenuHost& host, const QString& row)
{
    MergeSelectedCommand(app, host, row);
}

void SelectPageBorder(AppContext& app, MenuHost& host, const QString& row)
{
    host.hideAllPanels();
    // The two-argument call is another overload, not recursion. The borderColor is read after it
    // returns true, so the panel gets any colour it set.
    if (SelectPageBorder(app, row) && app.services.showColorPanel)
        app.services.showColorPanel(app, app.page.borderColor);
}
