#pragma once

#include "pixels/Bitmap.h"

#include <QRectF>
#include <QRgb>

namespace kv::family {

// What every family-tree builder draws its picture with: person boxes and connector lines
// on a bitmap as large as the page, in pixel coordinates with the origin at the top left.
inline constexpr QRgb kTreeBoxFill = 0xFFFFFFFF;
inline constexpr QRgb kTreeInk = 0xFF000000;
inline constexpr int kTreeLineThickness = 4;
inline constexpr int kVerticalTreeLineThickness = 2;

// One person box: the rectangle filled with `fill`, then outlined in black 2 px thick
// (centred on the rectangle's edge), square corners, opaque.
void DrawTreeBox(pixels::Bitmap& bitmap, QRgb fill, const QRectF& rect);

// One straight connector from (x1, y1) to (x2, y2), `thickness` pixels wide, opaque.
void DrawTreeLine(pixels::Bitmap& bitmap, QRgb colour, int thickness, float x1, float y1, float x2,
                  float y2);

}  // namespace kv::family
