#pragma once

struct AppContext;
class QWidget;

// Makes the menu rows reach the family windows: installs the service that creates the
// database window over the main window on first use and opens it.
void InstallFamilyWindows(AppContext& app, QWidget* mainWindow);
