#pragma once

#include <functional>

class QWidget;
class PageArea;
class MenuHost;
struct AppContext;

// The crop and cut-out windows of the main window: the crop frames over the page view
// (CropFrameOverlay), the tool panel's "Crop" and "Mask" buttons, and the cut-out panel
// (app.services.showCutoutPanel). `refresh` redraws the page view after a command.
void InstallCropWindows(AppContext& app, QWidget* mainWindow, MenuHost* host, PageArea* pageView,
                        std::function<void()> refresh);
