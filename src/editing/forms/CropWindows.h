#pragma once

#include <functional>

class QWidget;
class PageArea;
namespace kv::base { class MenuHost; }
namespace kv::base { struct AppContext; }

// The crop windows of the main window: the crop frames over the page view
// (CropFrameOverlay) and the tool panel's "Crop" and "Mask" buttons. `refresh` redraws the
// page view after a command.
void InstallCropWindows(kv::base::AppContext& app, QWidget* mainWindow, kv::base::MenuHost* host, PageArea* pageView,
                        std::function<void()> refresh);
// The cut-out panel over the selected picture or colour panel, modal ("CutoutPanel").
void ShowCutoutPanel(kv::base::AppContext& app, QWidget* mainWindow);
