/*
 * Opens the editor, building a new form when the QPointer is empty.
 */
#include "projects/forms/SlideshowWindows.h"

#include "projects/forms/TSSForm.h"

using namespace kv::base;

void ShowSlideshowEditor(AppContext& app, QPointer<TSSForm>& form, QWidget* mainWindow)
{
    if (!form)
        form = new TSSForm(app, mainWindow);
    form->openFromMenus();
}
