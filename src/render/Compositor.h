#pragma once

#include "pixels/Bitmap.h"
#include "render/ComposeRequest.h"

#include <QRectF>
#include <QRgb>

namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::page {
struct Page;
struct TCollageGraphic;
}  // namespace kv::page

namespace kv::render {

struct RenderState;

// The page compositor: the one routine that turns the page's objects into the pictures of
// the page view. With no selection the background and the objects of the drawing range
// are composed into pageComposite and shown fitted in the page picture; on request
// (Resolution::Full) the whole page is rendered at full resolution and stays in pageComposite
// for the export, copy and web routines. With a selection, the objects
// below it go into the page picture, those above it (with the border and the page
// captions) into the overlay, and the selection itself into neither. The link tags are
// outlined on a layer of their own.

// Working-folder names of the background: at half the page size (screen), at full size.
inline constexpr const char* kScreenBackgroundFile = "refBMP.jpg";
inline constexpr const char* kFullBackgroundFile = "_img_00.png";
inline constexpr const char* kApplyGraphicsErrorMessage = "Error occurred in Apply Graphics routine";

// How a whole-page composition draws an object.
enum class ObjectDrawing { Skip, Picture, Text };
ObjectDrawing WholePageDrawing(const page::TCollageGraphic& graphic, bool fullResolution, bool preview);

void ApplyGraphics(base::AppContext& app, const ComposeRequest& request = {});

// The visible objects composed at full resolution on a transparent page (for the merge of
// visible layers); the empty bitmap while an object is selected.
pixels::Bitmap ComposeVisibleLayers(base::AppContext& app);

// The page border band width for a class (1 thin, 2 medium, 3 wide; 0 for any other) on a
// picture of W x H.
double BorderBandWidth(int borderClass, int W, int H);
// The four border bands of the class on any bitmap: top, right, bottom, left.
void DrawBorderOnBitmap(pixels::Bitmap& bitmap, int borderClass, QRgb colour);
// The page's border on pageComposite.
void DrawPageBorder(const page::Page& page, RenderState& render);

// Object i's link-tag rectangle (left, top, right, bottom) on a tag layer of Wt x Ht: its
// unrotated box, each corner rounded.
QRectF TagScreenRect(const page::TCollageGraphic& graphic, double Wt, double Ht);
void ComputeTagScreenRect(const page::Page& page, RenderState& render, int i);
// Outlines the rectangle on the bitmap with a 2-pixel square-cornered stroke.
void DrawTagRect(pixels::Bitmap& bitmap, QRgb colour, const QRectF& rect);

// Greeting cards: dashed black lines across the middle both ways, and the safe margins
// 0.0294 of the width in from each edge while one sector is shown alone.
void DrawCardFoldLines(pixels::Bitmap& bitmap);
void DrawCardSafeMargins(pixels::Bitmap& bitmap, int activeCardSector);

}  // namespace kv::render
