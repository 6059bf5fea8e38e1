/*
 * Dispatches a chosen row of the first-level menu by its exact text, including the two leading
 * blanks of the indented rows. A row either starts adding pictures from files or opens a second
 * dropdown; a row without a branch here does nothing.
 */
#include "page/AddMenu.h"

#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "page/ObjectPictures.h"
#include "page/PageDocument.h"

void DoAddMenuItem(AppContext& app, MenuHost& host, const QString& row)
{
    if (row == QLatin1String("Picture(s)")) {
        // The service is a hook that may be unset, so it is tested before the call.
        if (app.page.currentGraphic > 0 && app.services.registerSelectedGraphic)
            app.services.registerSelectedGraphic(app);
        AddPicturesFromFiles(app, &host, QString::fromLatin1(kAddMenuPictureFilter));
    } else if (row == QLatin1String("  Media Holders")) {
        OpenSecondDropdown(app, host, QStringLiteral("Media Holders"), 160);
    } else if (row == QLatin1String("  Media Holder Guide")) {
        if (app.page.currentGraphic > 0 && app.services.registerSelectedGraphic)
            app.services.registerSelectedGraphic(app);
        OpenSecondDropdown(app, host, QStringLiteral("Media Holder Guide"), 160);
    } else if (row == QLatin1String("Border")) {
        OpenSecondDropdown(app, host, QStringLiteral("Border"), 136);
    }
    // The other rows that add objects come with their own kinds of object.
}
