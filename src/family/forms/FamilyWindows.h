#pragma once

#include <QPointer>

#include <functional>

namespace kv::base { struct AppContext; }
class QWidget;
class TDatabaseForm;

// Opens the family database window: `form` is made over the main window on first use and
// kept for the next openings. `afterPageChange` runs when the window changed the page.
void ShowFamilyDatabase(kv::base::AppContext& app, QPointer<TDatabaseForm>& form, QWidget* mainWindow,
                        std::function<void()> afterPageChange = {});
