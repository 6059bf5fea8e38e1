#pragma once

struct AppContext;
class QWidget;

// Makes the new-page rows reach the page-file dialogs: installs the custom page size
// dialog (askCustomPageSize) over the main window.
void InstallPageFileWindows(AppContext& app, QWidget* mainWindow);
