#pragma once

struct AppContext;

// "Save" of the style panel: the default frame and shadow style is kept in
// "FrameStyles.txt" with the page's shadow direction in use. Needs a selected object;
// false without one or when the file cannot be written.
bool SaveFrameStyle(AppContext& app);
