#pragma once

#include <QPointer>

struct AppContext;
class QWidget;
class TDatabaseForm;

// Opens the family database window: `form` is made over the main window on first use and
// kept for the next openings.
void ShowFamilyDatabase(AppContext& app, QPointer<TDatabaseForm>& form, QWidget* mainWindow);
