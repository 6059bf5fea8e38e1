#pragma once

#include "pixels/Bitmap.h"
#include "pixels/PixelThreads.h"

#include <QSize>

namespace kv::pixels {

// Blurs, and masks: a mask is an opaque grey bitmap read through its red byte m, applied
// by multiplying a picture's four bytes by m / 255 (which keeps them premultiplied).

// The platform blur: a stack blur of all four channels with a triangular kernel of the
// given radius (weights 1, 2, .., r + 1, .., 2, 1), rows first, then columns, each pass
// rounded to bytes, halves up. Pixels beyond an edge repeat the edge pixel. Radius below 1:
// nothing; radii above kMaxStackBlurRadius act as that radius.
inline constexpr int kMaxStackBlurRadius = 2000;
void StackBlur(Bitmap& bitmap, int radius, PixelThreads threads = {});

// Blurs in place with the stack blur of radius `blurFactor`; a picture wider or taller than
// 300 pixels is blurred at half size with half the radius and scaled back.
void IMG_FMXBlur(Bitmap& bitmap, int blurFactor, PixelThreads threads = {});

// Where IMG_FMXBlur does its work: the size it blurs at and the radius it uses there.
struct FMXBlurPlan
{
    bool halved = false;
    QSize workSize;
    int radius = 0;
};
FMXBlurPlan fmxBlurPlan(QSize size, int blurFactor);

// Blurs in place: IMG_FMXBlur with factor round(amount x 10) on a copy turned so that its
// long side is horizontal and scaled to a multiple of 64 pixels wide, then scaled back.
void Img_Blur(Bitmap& bitmap, float amount, PixelThreads threads = {});

struct ImgBlurPlan
{
    bool turned = false;   // a portrait picture is turned a quarter for the work
    QSize workSize;        // the size the copy is blurred at
    int blurFactor = 0;
};
ImgBlurPlan imgBlurPlan(QSize size, float amount);

// Over the area both cover, every byte of `picture` becomes trunc(byte x m / 255), m the
// mask's red byte there; the rest of the picture is untouched.
void MakePngFromMask(Bitmap& picture, const Bitmap& mask, PixelThreads threads = {});

// `mask` becomes opaque, of the picture's size, with red, green and blue equal to the
// picture's alpha at each pixel (white where the picture is opaque).
void MaskFromAlpha(Bitmap& mask, const Bitmap& picture, PixelThreads threads = {});
void MakeEraserUndoMask(Bitmap& mask, const Bitmap& picture, PixelThreads threads = {});

// The destination's alpha, from (x, y) on, takes the source's alpha, clipped to the
// destination; colours are not touched.
void CopyAlphaChannel(Bitmap& dest, const Bitmap& source, int x, int y);

// Multiplies the picture under the brush, centred on (x, y) in picture pixels, by the
// brush's red byte / 255; the brush is clipped at the picture's edges.
void ApplyEraserBrush(Bitmap& picture, const Bitmap& brush, float x, float y);

}  // namespace kv::pixels
