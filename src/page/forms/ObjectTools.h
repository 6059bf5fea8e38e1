#pragma once

#include <functional>

class MenuHost;
class PageArea;
class QWidget;
struct AppContext;

// The buttons that copy, paste and hide whole objects: "Paste" (btnPaste) and "Copy
// Selection" (btnCopySelection) on the tool bar, "Duplicate" (btnDuplicateImage) with the
// object tools on the tool panel, and the tool bar's corner button "Hide" (btnHide). Each
// calls its page operation; they follow the selection through the page view's hooks.
// `refresh` shows the page after a change.
void InstallObjectTools(AppContext& app, QWidget* window, MenuHost& host, PageArea* pageView,
                        std::function<void()> refresh);
