/*
 * Opens the one family database window that the caller's pointer keeps, with the callback of the
 * latest caller.
 */
#include "family/forms/FamilyWindows.h"

#include "base/AppContext.h"
#include "family/forms/TDatabaseForm.h"

using namespace kv::base;

void ShowFamilyDatabase(AppContext& app, QPointer<TDatabaseForm>& form, QWidget* mainWindow,
                        std::function<void()> afterPageChange)
{
    // A QPointer turns null when its window is deleted, so the next opening makes a new one.
    if (!form)
        form = new TDatabaseForm(app, mainWindow);
    form->afterPageChange = std::move(afterPageChange);
    form->openFromMenus();
}
