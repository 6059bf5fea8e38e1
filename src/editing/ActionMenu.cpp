/*
 * Hands the rows of the copy-guide, merge and border menus to the functions that carry them out.
 */
#include "editing/ActionMenu.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "base/Windows.h"
#include "page/PageDocument.h"
#include "render/Flatten.h"
#include "editing/FrameSettings.h"
#include "editing/GuideCopy.h"

// DoActionMenuItem is in ActionCommands.cpp.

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
    // The two-argument overload handles the row; when it returns true, the colour panel opens on
    // the border's present colour.
    if (SelectPageBorder(app, row))
        app.windows.showColorPanel(app, ColorTarget::PageBorder, app.page.borderColor);
}
