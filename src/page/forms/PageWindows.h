#pragma once

class PageArea;
class QWidget;
class TTextEntryPanel;
namespace kv::base { struct AppContext; }

// The line thickness dialog, modal; the thickness chosen (0 when cancelled).
int AskLineThickness(kv::base::AppContext& app, QWidget* parent);
// Makes the floating text entry panel over `parent`, which follows the page area's
// refreshes.
TTextEntryPanel* InstallPageWindows(kv::base::AppContext& app, QWidget* parent, PageArea* area);
