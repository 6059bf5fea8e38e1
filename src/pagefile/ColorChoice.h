#pragma once

#include "pixels/Bitmap.h"

#include <QRgb>
#include <QSize>
#include <QString>

struct AppContext;

// The colour panel's "OK": the one place where a chosen colour is put to use. The target
// flags that the opening command set say where it goes:
//   startingNewProject   a new page of the chosen size with that background
//   doSetFontColor       the selected text box's text colour (and its texture tick)
//   doTextOutlineColor   the selected text box's outline colour
//   doSet3DColor         the selection's 3D colour (the 3D panel applies it later)
//   doBorderColor        the page border's colour
//   doFrameColor         the selected picture's frame colour and frame texture
//   doImageColor         the selected picture colourised (grey, overlaid with the colour)
//   no flag, nothing selected   the page background ("_img_00.png" and its half-size
//                               "refBMP.jpg", each replaced through a temporary file)
//   no flag, a colour panel, line, grid or frame object selected   its colour and picture
//                               (a grid keeps only its lines; the rest is transparent)
// `texturize` is the panel's "Texturize" tick: the target's texture is laid over the colour.
// Whatever happens, the panel's close step runs: every flag is cleared and the busy panel
// hidden, so the next opening serves only its own target. Returns false when the colour
// went nowhere or its target failed.
bool ApplyColorPanelChoice(AppContext& app, QRgb colour, bool texturize = false);

// The text size field as the colour targets read it: an empty field is 16, a field that
// holds no whole number keeps `current`.
float ColorTargetFontSize(const QString& field, float current);

// The page background of `size` in colour `colour`, with the page's texture when
// `texturized` and a texture is named (the name may be rewritten, see TextureFill).
Bitmap PageBackgroundFill(QSize size, QRgb colour, bool texturized, QString& textureSpec,
                          const QString& texturesDir);
