#pragma once

#include "page/CanvasTools.h"

#include <functional>

class QWidget;
class PageArea;
namespace kv::base { class MenuHost; }
namespace kv::base { struct AppContext; }

// The arranging controls of the main window: the zoom and rotation buttons of the tool
// bar, and below the layer strip the align and match buttons, the centring button and the
// frame, shadow and opacity controls with their style buttons; the guide lines over the
// page view. `refit` fits the page view to the window after a zoom, `refresh` redraws the
// page view after a command.
void InstallArrangeTools(kv::base::AppContext& app, QWidget* mainWindow, kv::base::MenuHost& host, PageArea* pageView,
                         kv::page::RefitPageView refit, std::function<void()> refresh);
