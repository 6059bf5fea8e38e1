#pragma once

#include <QRgb>

struct AppContext;

// The colour panel's "OK": hands the chosen colour to what opened the panel. A new page
// being started takes it as its background (CreateNewPage); the other targets of the
// panel (text, frames, borders, panels, the page background) are applied by their own
// commands. Returns false when the colour went nowhere or its target failed.
bool ApplyColorPanelChoice(AppContext& app, QRgb colour);
