#pragma once

#include "pixels/Bitmap.h"
#include "pixels/PixelThreads.h"

#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>

#include <array>

namespace kv::page {
struct TCollageGraphic;
}  // namespace kv::page

namespace kv::render {

// The drawing rules of a text box, shared by every renderer of text boxes: the page
// compositor's (DisplayText), the live selection's, the panel's quick redraw and the
// conversion into a picture. They differ only in the values of TextPictureRules.
//
// The text picture is W x H, transparent. Every piece of text is laid out with word wrap
// in the rectangle (4, 0, W - 4, H), shifted by an offset where stated, aligned centred
// (fontJustify 0) or left, top-aligned unless stated. In order: the texture mask, the 3D
// extrusion in obj3DColor at steps 1..n of the direction, its gradient shading, the
// letters in textcolor, the texture, the outline in olColor.
//
// The text is laid out once per picture and its glyphs composited at every whole-pixel
// offset (the same pixels as laying it out again there, under source over), so a deep
// extrusion costs one layout.

// The 3D direction table: steps "dx,dy" for obj3DAngle 1..16, 22.5 degrees apart,
// clockwise on screen from the rightward direction.
extern const std::array<const char*, 16> kDirections3D;

// "dx,dy" read as two integers: (2, 1) without a comma; the part after the comma is read
// from at most 8 characters. A part that is not an integer gives that part 0.
QPoint ParseDirectionPair(const QString& text);
// The step of obj3DAngle: the table's entry for 1..16, else (2, 1).
QPoint Direction3DStep(int obj3DAngle);

// Fills `dest` with `texture` scaled up (keeping its aspect) until it is as wide as dest,
// or, when it is wide enough, as high: the texture's top-left part at dest's size. One
// side only is fitted; a strip of dest the texture does not reach keeps what it had. An
// empty texture leaves dest as it was and returns false.
bool ClipTextureToTextSize(pixels::Bitmap& dest, const pixels::Bitmap& texture);

// The font of a text box at `pixelSize` pixels.
QFont TextBoxFont(const page::TCollageGraphic& graphic, double pixelSize);

struct TextPictureRules
{
    QSize size;                  // W x H of the text picture (each side at least 1)
    double scale = 1.0;          // s: the record's sizes (font, depth) to picture pixels
    QPoint step{2, 1};           // the extrusion's step per level
    bool centreFace = false;     // the letters (only) are centred vertically
    pixels::Bitmap texture;              // empty: the box is drawn untextured
    int maskLastStep = 0;        // textured: the mask holds the text at steps 0..this
    bool maskExtraFace = false;  // textured: and once more at step 0
    double outlineWidth = 0;     // F: the outline's offset; 0 draws no outline
    bool fullOutline = false;    // eight offsets, else the four diagonal ones
    QString masksDir;            // where "GradientRegular.jpg" and "GradientStrong.jpg" are
    pixels::PixelThreads threads;        // for the pixel operations
};

// The text picture of `graphic` drawn by the rules above.
pixels::Bitmap DrawTextPicture(const page::TCollageGraphic& graphic, const TextPictureRules& rules);

// The outline offsets: (F, -F), (-F, F), (-F, -F), (F, F), then (F, 0), (-F, 0), (0, -F),
// (0, F) when full.
std::array<QPointF, 8> OutlineOffsets(double width);

}  // namespace kv::render
