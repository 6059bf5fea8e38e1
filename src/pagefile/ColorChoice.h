#pragma once

#include "base/ColorTarget.h"
#include "pixels/Bitmap.h"

#include <QRgb>
#include <QSize>
#include <QString>

namespace kv::base {
struct AppContext;
}  // namespace kv::base

namespace kv::pagefile {

// The colour panel's "OK": the one place where a chosen colour is put to use, for the
// target the opening command named:
//   NewPage         a new page of the chosen size with that background
//   TextColor       the selected text box's text colour (and its texture tick)
//   TextOutline     the selected text box's outline colour
//   ThreeD          the selection's 3D colour (the 3D panel applies it later)
//   PageBorder      the page border's colour
//   Frame           the selected picture's frame colour and frame texture
//   ColorizeImage   the selected picture colourised (grey, overlaid with the colour)
//   PageOrSelection, nothing selected   the page background ("_img_00.png" and its
//                   half-size "refBMP.jpg", each replaced through a temporary file)
//   PageOrSelection, NewGrid, NewPhotoFrame, with a colour panel, line, grid or frame
//                   object selected   its colour and picture (a grid keeps only its lines;
//                   the rest is transparent); a new grid or frame is placed on the page
// `texturize` is the panel's "Texturize" tick: the target's texture is laid over the colour.
// Whatever happens, the busy panel is hidden at the end. Returns false when the colour
// went nowhere or its target failed.
bool ApplyColorPanelChoice(base::AppContext& app, base::ColorTarget target, QRgb colour,
                           bool texturize = false);

// The text size field as the colour targets read it: an empty field is 16, a field that
// holds no whole number keeps `current`.
float ColorTargetFontSize(const QString& field, float current);

// The page background of `size` in colour `colour`, with the page's texture when
// `texturized` and a texture is named (the name may be rewritten, see TextureFill).
pixels::Bitmap PageBackgroundFill(QSize size, QRgb colour, bool texturized, QString& textureSpec,
                          const QString& texturesDir);

}  // namespace kv::pagefile
