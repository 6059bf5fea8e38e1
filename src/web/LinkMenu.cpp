#include "web/LinkMenu.h"

#include "base/Windows.h"
#include "page/Selection.h"
#include "platform/Prompter.h"
#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "page/PageDocument.h"

void DoLinkMenuItem(AppContext& app, MenuHost& host, const QString& row)
{
    if (row == QLatin1String("Slideshow Control")) {
        // The menus stay open, so the user can select an object and choose again.
        if (app.page.currentGraphic == 0) {
            app.prompter.message(QStringLiteral("No object is selected for control."));
            return;
        }
        OpenSecondDropdown(app, host, QStringLiteral("Slideshow Control"), 120);
    }
    // The link dialogs come with the link kinds of objects.
}

void DoInternetMenuItem(AppContext& app, MenuHost& host, const QString& row)
{
    // The publishing windows live above this layer; the application installs them.
    if (row == QLatin1String("Configure Web Server")) {
        host.hideMenuPanels();
        app.windows.showWebServerSettings(app);
    } else if (row == QLatin1String("Switch User")) {
        host.hideMenuPanels();
        RegisterSelectedGraphic(app);
        app.windows.showServerLogin(app, true);
    }
    // The Action Page rows and the other server rows come with the web pages and publishing.
}
