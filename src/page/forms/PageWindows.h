#pragma once

class PageArea;
class QWidget;
class TTextEntryPanel;
struct AppContext;

// Installs the page layer's dialogs in app.services (the line thickness dialog) and the
// floating text entry panel over `parent`, which follows the page area's refreshes.
TTextEntryPanel* InstallPageWindows(AppContext& app, QWidget* parent, PageArea* area);
