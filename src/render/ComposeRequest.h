#pragma once

namespace kv::render {

// What one composition of the page is asked to make. Each caller builds its own request
// and hands it to ApplyGraphics (or, for a merge or flatten that draws objects itself, to
// the object renderers); nothing of it outlives the call.
enum class Resolution
{
    Screen,  // the page view's composite: half the page size, renderings kept as render caches
    Full,    // the whole page at its own size, for export, print, copy, merge and flatten
};

struct ComposeRequest
{
    Resolution resolution = Resolution::Screen;
    // The objects drawn, 1-based and inclusive; from 0 draws every object.
    int from = 0;
    int to = 0;
    // Start from a transparent page instead of the background picture (a picture saved
    // with a see-through ground, a guide copy, the visible layers for a merge).
    bool transparentStart = false;
    // At full resolution, draw the holders' preview pictures too, as on screen.
    bool preview = false;
    // The pixels become page content (a merge, a flatten): editing marks such as the
    // mask marker stay out of them.
    bool noEditingMarks = false;
    // The page view keeps the pictures it shows: the caller composes it again right after
    // (a build's renders), so a full-resolution page is not also fitted to the view.
    bool viewKept = false;
    // The screen renderings are kept in memory only, their render-cache files not written
    // (an opened page's first composition renders every object; a file is read only once
    // its rendering's memory is gone, and the renderer then makes that rendering again).
    bool cacheFilesLater = false;

    bool fullResolution() const { return resolution == Resolution::Full; }
};

}  // namespace kv::render
