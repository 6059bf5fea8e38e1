#pragma once

#include "pixels/Bitmap.h"
#include "render/Captions.h"

#include <QRgb>
#include <QSize>
#include <QString>

#include <vector>

namespace kv::projects {

// A filmstrip is one long picture: up to 25 photographs one after another on a background,
// each in a cell of its own with an optional frame and its caption, either stacked top to
// bottom (vertical) or side by side with the first on the left (horizontal). The strip is
// kept below 30 megapixels by narrowing its breadth (the width of a vertical strip, the
// height of a horizontal one) 20 px at a time.
//
// Geometry, along the strip (rows of a vertical strip, columns of a horizontal one):
//   S breadth, m = Round(0.02 x starting breadth) side margin, g = frame + 10 gap,
//   w = S - 2m picture breadth, h = Round(w / r) each picture's length (r its breadth over
//   its length, single precision), L = Round(0.04 S) + sum(h + 2g) - g + Round(0.02 S);
//   the strip is L - 20 long. The first cell starts 20 in; a cell is h + g long with its
//   picture g div 2 in, and g of background separates cells. A cell's last rows that fall
//   beyond the strip's end are dropped. Rounding is to nearest, halves to even.

enum class FilmstripOrientation { Vertical = 1, Horizontal = 2 };

inline constexpr int kFilmstripPixelCap = 29'999'999;
inline constexpr int kFilmstripNarrowStep = 20;

struct FilmstripOptions
{
    int breadth = 1000;  // before any narrowing
    QRgb background = 0xFF000000;
    int frame = 10;  // frame width in px; 0 draws no frames
    QRgb frameColor = 0xFFFFFFFF;
    FilmstripOrientation orientation = FilmstripOrientation::Horizontal;
};

// One picture of the strip as it will be drawn: the picture as stored (upright, before the
// quarter turn of a horizontal strip) and the caption drawn on it first.
struct FilmstripItem
{
    pixels::Bitmap picture;
    render::CaptionSettings caption;  // only `lower`, `textSize` and `colorScheme` are used
};

struct FilmstripLayout
{
    int breadth = 0;         // S after narrowing
    int length = 0;          // L; the strip itself is L - 20 long
    int margin = 0;          // m
    int gap = 0;             // g
    int pictureBreadth = 0;  // w
    // The size of the finished strip: breadth x (L - 20) for a vertical strip, the other
    // way round for a horizontal one.
    QSize stripSize(FilmstripOrientation orientation) const;
};

// The final layout for pictures of the given stored sizes. A size with a side below 1 is
// left out of the strip.
FilmstripLayout LayOutFilmstrip(const std::vector<QSize>& pictures, const FilmstripOptions& options);

// The strip, composed in memory on the calling thread; the empty bitmap without pictures.
// The layout measures the pictures as they are, so a picture edited since its working copy
// was written is placed at its present size.
pixels::Bitmap ComposeFilmstrip(const std::vector<FilmstripItem>& items, const FilmstripOptions& options);

// ComposeFilmstrip written to `path` (the format by its extension); false when there was
// nothing to compose or the file could not be written, the old file then left as it was.
bool MakeFilmstripImage(const std::vector<FilmstripItem>& items, const FilmstripOptions& options,
                        const QString& path);

// The older composition ("Create Pano Image", whose button stays hidden): every picture,
// its caption drawn first, is scaled to the strip's height less a margin (its width in
// proportion) and the pictures stand side by side with `separation` px of background before,
// between and after them, each on a frame of `frame` px when framed. The height starts at
// 1000 and shrinks 10 px at a time while the strip is longer than 8000 px; the margin is
// Round(0.1 x height) and the pictures stand Round(margin / 2) from the top. A vertical strip
// is the same with the axes exchanged (pictures upright, one under the other).
inline constexpr int kPanoStartBreadth = 1000;
inline constexpr int kPanoNarrowStep = 10;
inline constexpr int kPanoMaxLength = 8000;

struct PanoOptions
{
    QRgb background = 0xFF000000;
    bool framed = true;
    int frame = 10;
    QRgb frameColor = 0xFFFFFFFF;
    int separation = 50;
    FilmstripOrientation orientation = FilmstripOrientation::Horizontal;
};

struct PanoLayout
{
    int breadth = 0;         // the strip's height (width of a vertical strip) after shrinking
    int margin = 0;          // Round(0.1 x breadth)
    int pictureBreadth = 0;  // breadth - margin
    int length = 0;          // separation + sum(picture length + separation)
    std::vector<QSize> placed;  // each usable picture's size in the strip
};

PanoLayout LayOutPanoImage(const std::vector<QSize>& pictures, const PanoOptions& options);
// The strip, in memory; the empty bitmap without pictures.
pixels::Bitmap ComposePanoImage(const std::vector<FilmstripItem>& items, const PanoOptions& options);

}  // namespace kv::projects
