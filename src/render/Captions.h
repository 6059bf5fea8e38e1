#pragma once

#include "pixels/Bitmap.h"

#include <QRgb>
#include <QString>

namespace kv::page {
struct Page;
}  // namespace kv::page

namespace kv::render {

// An upper and a lower caption banner across the full width of a picture: a band along the
// top or bottom edge in the scheme's colour with bold centred text, optionally outlined.
// Every caption of the program is drawn here, from the seven values its owner keeps.
struct CaptionSettings
{
    QString upper;         // "" draws no upper band
    QString lower;         // "" draws no lower band
    int textSize = 0;      // 0 (largest) .. 5
    int colorScheme = 0;   // 0 .. 10
    int semi = 0;          // band fill: 0 solid, 1 40 %, 2 none
    int banner = 0;        // band height and outline weight: 0 .. 2
    int outline = 0;       // 1: the text is outlined
};

// The outline offset's scale: d = 6 x baseWidth / pageWidth pixels, at least 2, doubled or
// tripled by banner sizes 1 and 2. A page width of 0 (no page) takes baseWidth, d = 6.
struct CaptionScale
{
    double baseWidth = 0;
    int pageWidth = 0;
};

// The colours of a scheme (an out-of-range scheme is taken as the nearest end).
struct CaptionColors
{
    QRgb banner;
    QRgb text;
    QRgb outline;
};
CaptionColors CaptionSchemeColors(int scheme);
// The outline offset in pixels for a banner size.
double CaptionOutlineOffset(const CaptionScale& scale, int banner);
// The font size factor (of the picture's height) for a banner size and a text size.
double CaptionTextFactor(int banner, int textSize);

// Draws the captions into `bitmap` in place; both texts empty leave it untouched.
void AddCaptionsToImage(pixels::Bitmap& bitmap, const CaptionSettings& captions, const CaptionScale& scale);

// The same, with the scale the application gives: the page composite's width while the
// caption window edits the page captions (captionMode 1), else the picture's own width,
// over the page width.
struct RenderState;
void AddCaptionsToImage(const page::Page& page, const RenderState& render, pixels::Bitmap& bitmap,
                        const CaptionSettings& captions);

}  // namespace kv::render
