#pragma once

#include "pixels/Bitmap.h"

#include <QSize>
#include <QString>

namespace kv::effects {

// The rectangular bevel: four bands along the picture's sides, the left one darkened most,
// the right one lightened most, so the picture looks raised under a light from the right.

// The band width of a bevel of `percent` of the shorter side: rounded, at least 1 for a
// picture that has pixels.
int BevelBandWidth(QSize size, double percent);
// The three bevel sizes the menus offer.
enum class BevelSize { Small, Medium, Large };
// The band percentage of a size: Small 2.5, Medium 5, Large 9.
double BevelPercent(BevelSize size);
// The size's word in the factory pictures' names ("InnerBlackMask-Medium.jpg").
QString BevelSizeWord(BevelSize size);
// Turns `bitmap` into the band picture: opaque black inside, four grey trapezoids along
// the edges (left A8, top 5A, right 1A, bottom 3A).
void DrawBevelEdges(pixels::Bitmap& bitmap, double percent);
// The bevelled picture; its own transparency is kept. An empty picture comes back as it is.
pixels::Bitmap RectangularBevel(const pixels::Bitmap& picture, double percent);

// The factory pictures of the oval bevel (masks folder), all of one size: the shading, the
// oval outline that cuts the picture, the inner area of the size left unshaded, and the
// light across the bevel.
struct OvalBevelPictures
{
    pixels::Bitmap gradient;  // "OvalBevelGradient.jpg"
    pixels::Bitmap circle;    // "Circle.jpg"
    pixels::Bitmap inner;     // "InnerBlackMask-<size>.jpg"
    pixels::Bitmap diagonal;  // "Gradient-Diagonal.jpg"
};
// The rectangle the inner mask is drawn into and its offset: a landscape picture is
// inset top and bottom by about width / 80, a portrait one left and right.
struct OvalInnerPlace
{
    int dx = 0;
    int dy = 0;
    QSize size;
};
OvalInnerPlace OvalBevelInnerPlace(QSize picture);
// The picture cut to an oval with a rounded, lit bevel; its own transparency is kept.
// An empty picture or a missing factory picture gives the picture back unchanged.
pixels::Bitmap OvalBevel(const pixels::Bitmap& picture, const OvalBevelPictures& factory);

}  // namespace kv::effects
