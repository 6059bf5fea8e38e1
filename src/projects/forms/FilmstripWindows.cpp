/*
 * Opens the form, building one first when the QPointer is empty, as after its destruction.
 */
#include "projects/forms/FilmstripWindows.h"

#include "projects/forms/TPanoMakerForm.h"

using namespace kv::base;

void ShowPanoImageMaker(AppContext& app, QPointer<TPanoMakerForm>& form, QWidget* mainWindow)
{
    if (!form)
        form = new TPanoMakerForm(app, mainWindow);
    form->openFromMenus();
}
