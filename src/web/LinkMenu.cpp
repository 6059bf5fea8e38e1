#include "web/LinkMenu.h"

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

void DoInternetMenuItem(AppContext&, MenuHost&, const QString&)
{
    // The Action Page and server rows come with the web pages and publishing.
}
