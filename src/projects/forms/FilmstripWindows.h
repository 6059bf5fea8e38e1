#pragma once

#include <QPointer>

namespace kv::base { struct AppContext; }
class QWidget;
class TPanoMakerForm;

// Opens the "Filmstrip Image Maker": `form` is made over the main window on first use and
// kept (hidden between uses) for the next openings.
void ShowPanoImageMaker(kv::base::AppContext& app, QPointer<TPanoMakerForm>& form, QWidget* mainWindow);
