#pragma once

#include <functional>

namespace kv::base { class MenuHost; }
class PageArea;
class QWidget;
namespace kv::base { struct AppContext; }

// The buttons that copy, paste and hide whole objects: "Paste" (btnPaste) and "Copy
// Selection" (btnCopySelection) on the tool bar, "Duplicate" (btnDuplicateImage) with the
// object tools on the tool panel, and the tool bar's corner button "Hide" (btnHide). Each
// calls its page operation; they follow the selection through the page view's hooks.
// `refresh` shows the page after a change.
void InstallObjectTools(kv::base::AppContext& app, QWidget* window, kv::base::MenuHost& host, PageArea* pageView,
                        std::function<void()> refresh);
