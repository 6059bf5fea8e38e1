#pragma once

#include <functional>

namespace kv::base { struct AppContext; }
class PageArea;
class QWidget;

// Puts "Preview Slides" (SSCycleBtn) on the main window's tool bar: hidden until a
// slideshow holder with slides is selected, enabled while one is, and each click shows
// the next slide in the holder. `refresh` repaints the page view after a click.
void InstallSlideTools(kv::base::AppContext& app, QWidget* window, PageArea* pageView,
                       std::function<void()> refresh);
