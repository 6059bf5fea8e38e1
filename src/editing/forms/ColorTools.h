#pragma once

#include <functional>

namespace kv::base { class MenuHost; }
class QWidget;
class TColorPanel;
class TThreeDPanel;
namespace kv::base { struct AppContext; }

// The tool panel's colour tools: the colour square (SolidRectColorCtrl) that colours the
// selected colour panel, line, grid or frame or colourises a picture, the "3D" button
// (btn3D) with its panel, and "Copy All" (btnCopyAll), which puts the page on the
// clipboard. `refresh` shows the page after a change. Returns the 3D panel.
TThreeDPanel* InstallColorTools(kv::base::AppContext& app, QWidget* window, QWidget* toolPanel,
                                TColorPanel* colorPanel, kv::base::MenuHost& host,
                                const std::function<void()>& refresh);

// A colour was sampled from the page: the tool bar's square (CurrentPickColorRect) shows
// it, and the colour panel's picked square and current colour take it
// (PickedColorRectClick).
void ShowPickedColor(QWidget* window, TColorPanel* colorPanel);
