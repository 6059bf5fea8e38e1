#include "family/forms/FamilyWindows.h"

#include "base/AppContext.h"
#include "family/forms/TDatabaseForm.h"

#include <QPointer>

#include <memory>

void InstallFamilyWindows(AppContext& app, QWidget* mainWindow)
{
    QPointer<QWidget> owner(mainWindow);
    auto form = std::make_shared<QPointer<TDatabaseForm>>();
    app.services.showFamilyDatabase = [owner, form](AppContext& a) {
        if (!*form)
            *form = new TDatabaseForm(a, owner);
        (*form)->openFromMenus();
    };
}
