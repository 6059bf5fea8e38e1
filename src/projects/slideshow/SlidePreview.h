#pragma once

#include "pixels/Bitmap.h"

#include <QSizeF>

namespace kv::base {
struct AppContext;
}  // namespace kv::base

namespace kv::projects {

// "Preview Slides": with the slideshow holder selected, the live selection image shows the
// next slide (after the last, the first again) with its captions, fitted into the
// holder's frame. Nothing is stored: the page composite and the holder's record stay as
// they were. Does nothing without a selected slideshow holder, while the button is
// disabled, or when the show has no slide. Returns whether a slide is shown.
bool PreviewNextSlide(base::AppContext& app);

// `picture` fitted inside a transparent picture of the frame's proportions, centred, so
// that a display stretching it over the frame shows it undistorted.
pixels::Bitmap FittedIntoFrame(const pixels::Bitmap& picture, QSizeF frame);

}  // namespace kv::projects
