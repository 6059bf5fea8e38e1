#pragma once

#include "pixels/Bitmap.h"
#include "pixels/PixelThreads.h"

#include <QSize>

namespace kv::effects {

// The artistic effects as fixed recipes of pixel operations: each takes a picture and a
// variant (1 to 4) and gives the finished picture at the effect's working size. An empty
// picture, or a variant outside 1..4, comes back unchanged.

// The working size of an effect whose long side is `longSide`: the picture keeps its
// ratio (the short side truncated, at least 1); a picture whose long side already
// measures `longSide` keeps its size.
QSize ArtisticWorkingSize(QSize source, int longSide);
// The sketches work at a width that is a multiple of 64 (a narrower picture keeps its
// width), the height following the source's ratio.
QSize SketchGridSize(QSize working, QSize source);

inline constexpr int kWatercolorSide = 1000;
inline constexpr int kSketchSide = 2400;
// The textures the sketches draw with, in the textures folder.
inline constexpr const char* kChalkTextureFile = "KVTX-GraphicPenOverlay.jpg";
inline constexpr const char* kPencilTextureFile = "KVTX-PencilSketch.jpg";

pixels::Bitmap WatercolorEffect(const pixels::Bitmap& picture, int variant, pixels::PixelThreads threads = {});
// Variants 1, 2 charcoal (light, dark), 3, 4 colour pastel (light, dark).
pixels::Bitmap ChalkSketchEffect(const pixels::Bitmap& picture, int variant, const pixels::Bitmap& texture,
                         pixels::PixelThreads threads = {});
// Variants 1, 2 in colour (light, heavy), 3, 4 in grey. An empty texture leaves the paper
// grain out.
pixels::Bitmap PencilSketchEffect(const pixels::Bitmap& picture, int variant, const pixels::Bitmap& texture,
                          pixels::PixelThreads threads = {});

// The one-click tones of the adjustment panel.
enum class Tone { BlackAndWhite, Sepia, Invert };
void ApplyTone(pixels::Bitmap& picture, Tone tone, pixels::PixelThreads threads = {});

}  // namespace kv::effects
