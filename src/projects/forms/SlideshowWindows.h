#pragma once

#include <QPointer>

namespace kv::base { struct AppContext; }
class QWidget;
class TSSForm;

// Opens the slideshow editor: `form` is made over the main window on first use and kept
// for the next openings.
void ShowSlideshowEditor(kv::base::AppContext& app, QPointer<TSSForm>& form, QWidget* mainWindow);
