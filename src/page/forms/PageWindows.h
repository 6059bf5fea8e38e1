#pragma once

class PageArea;
class QWidget;
class TTextEntryPanel;
struct AppContext;

// The line thickness dialog, modal; the thickness chosen (0 when cancelled).
int AskLineThickness(AppContext& app, QWidget* parent);
// Makes the floating text entry panel over `parent`, which follows the page area's
// refreshes.
TTextEntryPanel* InstallPageWindows(AppContext& app, QWidget* parent, PageArea* area);
