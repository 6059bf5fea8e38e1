#pragma once

#include "pixels/Bitmap.h"
#include "pixels/PixelThreads.h"

#include <QList>
#include <QRectF>
#include <QRgb>
#include <QSize>

#include <array>
#include <vector>

namespace kv::pixels {

// Bitmap primitives: quality resize, scaled copy, rectangle fill, whole-picture
// adjustments, pixel readers and mirrors. Each works on the stored bytes (see Bitmap.h)
// and does nothing to an empty bitmap.

// contrastOffset[level][channel value] for levels 0..10.
using ContrastTable = std::array<std::array<int, 256>, 11>;
// contrastOffset: row i (0..10) uses the multiplier v = |i x 1020 / 100| to the nearest
// integer; entry j is v x (j - 128) / 256 truncated toward zero.
void BuildContrastOffset(ContrastTable& table);
// The program's one contrast table, built on first use.
const ContrastTable& ContrastOffsets();

// `dest` (already sized to the target) receives `source` scaled to its size: a copy when
// the sizes are equal, one smooth stretch when enlarging in both directions, otherwise
// halving steps while both halves stay larger than the target, then one stretch.
void BMP_SmoothResize(Bitmap& dest, const Bitmap& source, PixelThreads threads = {});

// The intermediate sizes that BMP_SmoothResize passes through, in order (empty when it
// stretches or copies in one go).
QList<QSize> smoothResizeSteps(QSize source, QSize target);

// `source` smoothly resized to each of `sizes`: the bitmaps BMP_SmoothResize gives, in
// the same order, byte for byte. The first halving step the reductions have in common is
// made once (an opened photograph's working copy, thumbnail and rendering on the page all
// start from the same half-size picture) instead of once per size. `step`, when given,
// lends its memory to that half-size picture when it has its size and no other bitmap
// shares it, and takes the picture back afterwards: a helper reducing many pictures of one
// size then faults in one step's memory, not one for every picture.
std::vector<Bitmap> SmoothResizedTo(const Bitmap& source, const std::vector<QSize>& sizes,
                                    PixelThreads threads = {}, Bitmap* step = nullptr);

// `dest` keeps its size and becomes `source` stretched over all of it: bilinear when a
// side grows, area averaging when it shrinks.
void BMP_StretchDraw(Bitmap& dest, const Bitmap& source, PixelThreads threads = {});
// The same scaling into a new bitmap of `size` (empty when a side is below 1).
Bitmap stretchedBitmap(const Bitmap& source, QSize size, PixelThreads threads = {});

// Paints the rectangle (left, top, right, bottom) with `colour` (alpha-red-green-blue, not
// premultiplied) over what is there, antialiased at fractional edges.
void FillBitmapRect(Bitmap& bitmap, QRgb colour, const QRectF& rect);

void Img_Invert(Bitmap& bitmap, PixelThreads threads = {});
void Img_Brightness(Bitmap& bitmap, float percent, PixelThreads threads = {});
// `level` -10..10 (a level outside is taken as the nearest end).
void Img_Contrast(Bitmap& bitmap, int level, const ContrastTable& contrastOffset,
                  PixelThreads threads = {});

// The stored word at (x, y); 0xFF000000 (opaque black) off the bitmap.
QRgb GetBitmapPixelColor(const Bitmap& bitmap, int x, int y);
// The colour picker's reader: the same word, never changing the caller's bitmap.
QRgb GetImagePixel(const Bitmap& bitmap, int x, int y);

void FlipBitmapHorizontal(Bitmap& bitmap, PixelThreads threads = {});
void FlipBitmapVertical(Bitmap& bitmap, PixelThreads threads = {});

}  // namespace kv::pixels
