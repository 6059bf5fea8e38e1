#pragma once

#include "pixels/Bitmap.h"

#include <QRect>
#include <QRgb>

namespace kv::render {

// Unscaled pastes of one bitmap over another (source over, premultiplied), done on the
// stored bytes without a painter: the renderers paste many times per composition, and a
// painter would first scan the whole target for colours above their alpha. A source colour
// byte above its alpha is taken as the alpha, as the painter would clamp it.

// Draws all of `source` with its top-left corner at (x, y) at the opacity (0..1), clipped
// to `dest`.
void BlendBitmapOnto(pixels::Bitmap& dest, const pixels::Bitmap& source, int x, int y, double opacity = 1.0);

// The page routines' paste: as BlendBitmapOnto, except that the source's last column and
// last row are not drawn (a source narrower or shorter than 2 pixels draws nothing).
void PasteBitmapAt(pixels::Bitmap& dest, int x, int y, const pixels::Bitmap& source, float opacity);
// The same paste drawing only the pixels within `clip`: every pixel comes out as the whole
// paste would leave it.
void PasteBitmapAt(pixels::Bitmap& dest, int x, int y, const pixels::Bitmap& source, float opacity,
                   const QRect& clip);

// As PasteBitmapAt, with the source taken as black at its own alpha: a drop shadow's
// silhouette drawn straight from its blurred picture.
void PasteSilhouetteAt(pixels::Bitmap& dest, int x, int y, const pixels::Bitmap& source, float opacity);

// The bitmap as PasteBitmapAt at full opacity would leave it on a transparent bitmap of its
// own size at (0, 0): colours held at their alpha, transparent pixels cleared, and the last
// column and last row cleared. A picture resized straight into its place ends as the paste
// of a separate one would have left it.
void AsPastedOnTransparent(pixels::Bitmap& bitmap);

// The smallest rectangle holding every pixel whose alpha is above 0 (empty when none).
QRect InkBounds(const pixels::Bitmap& bitmap);

// `coverage` (any picture: its alpha counts) coloured with `colour` (alpha-red-green-blue,
// not premultiplied): each pixel becomes the colour at the coverage's alpha.
pixels::Bitmap TintedCoverage(const pixels::Bitmap& coverage, QRgb colour);

// Round half to even, as every rounding of the renderers; values beyond the int range are
// held at its ends.
int RoundHalfEven(double value);
// A side length of a bitmap the renderers make: rounded, at least 1 and at most 32000, so
// that a tiny box or a thin picture still gives a picture and a damaged corner text never
// asks for an impossible one.
int SideLength(double value);

}  // namespace kv::render
