#pragma once

#include "pixels/Bitmap.h"
#include "pixels/PixelThreads.h"
#include "render/ComposeRequest.h"
#include "page/PageView.h"

#include <QPoint>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::page {
struct Page;
struct PageDocument;
struct TCollageGraphic;
}  // namespace kv::page

namespace kv::render {

struct RenderState;

// The picture renderer: every picture-like object (ObjectKind::Picture: photos, masks,
// grids, frames, buttons, holders, guides; ObjectKind::Panel: colour panels and lines,
// whose look is a stored picture) drawn into the page composite pageComposite. A changed object's rendering is built in
// this order: frame colour, frame texture, picture with its captions, mask marker,
// rotation, drop shadow; it is pasted centred on the object's box with the object's
// opacity. A screen rendering is kept as the object's render cache (savedImg_<n>.png, and
// decoded in memory) and pasted again while the object is unchanged.

// The page view's size (Image1): the size the window gives, else the page's own size.
QSizeF PageViewSize(const page::PageDocument& doc);

// An object's box in pageComposite pixels, grown by its frame.
struct FramedBox
{
    double frame = 0;  // m: the frame width in pageComposite pixels
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double cx = 0, cy = 0;
};
// W x H: pageComposite's size; viewWidth: the page view's width; zoom: the page's zoom factor.
FramedBox ObjectFramedBox(const page::TCollageGraphic& graphic, double W, double H, double viewWidth,
                          double zoom);

// The drop shadow's numbers for shadow size s > 0 on a composite W pixels wide shown
// viewWidth wide, in the page's shadow direction (1 lower right, 2 upper right, 3 lower
// left, 4 upper left).
QPoint ShadowOffset(int shadow, int shadowAngle, double W, double viewWidth, int direction);
int ShadowBlurFactor(int shadow, double W, double viewWidth);
// How much the rendering grows in width and in height.
int ShadowGrowth(double W, double viewWidth);
// `rendering` over its blurred black silhouette, in a picture grown by ShadowGrowth with
// the same centre. The silhouette is drawn at shadowOpacity / 200.
pixels::Bitmap WithDropShadow(const pixels::Bitmap& rendering, int shadow, int shadowOpacity, int shadowAngle,
                      double W, double viewWidth, int direction, pixels::PixelThreads threads = {});
// `rendering` with a transparent 4-pixel margin, turned by `degrees` (clockwise on screen)
// about its centre, grown to the turned bounds.
pixels::Bitmap RotatedWithMargin(const pixels::Bitmap& rendering, double degrees);

// The mask marker: both diagonals, 5 pixels wide, opaque green.
void DrawMaskMarker(pixels::Bitmap& bitmap);

// The caption settings of a picture object.
struct CaptionSettings;
CaptionSettings ObjectCaptions(const page::TCollageGraphic& graphic);

// An object's rendering placed on the composite: its top-left corner and its opacity.
struct ObjectPaste
{
    pixels::Bitmap picture;
    int x = 0;
    int y = 0;
    float opacity = 1.0f;
};
// The page routines' paste of it (PasteBitmapAt).
void PasteOnto(pixels::Bitmap& composite, const ObjectPaste& paste);

// Draws object i into app.render.pageComposite as the request asks. Link tags and hidden objects
// draw nothing.
void DrawSubImage(base::AppContext& app, int i, const ComposeRequest& request);
// What DrawSubImage pastes, without pasting it: object i rendered anew when changed (and
// kept as its render cache on screen), else its cached rendering; pageComposite gives only the
// size. Nothing where DrawSubImage draws nothing.
std::optional<ObjectPaste> SubImagePaste(base::AppContext& app, int i, const ComposeRequest& request);

// The reductions kept for full-resolution renders: a picture opened from a page file is
// decoded once, for its working copy, and the full-resolution render needs it again
// reduced to its place on the page; that reduction, made from the same decode, serves the
// render in place of decoding the stored file a second time, while the object's stored
// file and working copy are those it was made from and its place has that size.
//
// The size object i's picture has in a full-resolution render (before its frame, turn and
// shadow), and whether the render draws it as the stored picture resized to that size (a
// picture drawn at full resolution without captions on it): the empty size when not.
QSize FullRenderPictureSize(const page::Page& page, int i);
// Keeps `reduction`, object i's stored picture smoothly resized to FullRenderPictureSize,
// for the full-resolution renders.
void KeepFullRenderReduction(const page::PageDocument& doc, RenderState& render, int i, pixels::Bitmap reduction);

// For a full-resolution page of `page` pixels: every pixel picture object i can draw lies
// within PictureReach; every pixel within OpaqueCover (empty when none is known) it draws
// fully opaque, whatever lies below. A framed, unturned object at full opacity covers its
// box: its frame colour lies under the whole picture.
QRectF PictureReach(const page::PageDocument& doc, int i, QSize page);
QRectF OpaqueCover(const page::PageDocument& doc, int i, QSize page);

// The render cache of object i (both renderers): its rendering is pasted with its opacity
// centred on (cx, cy), from memory when it holds it, else from its file (then kept in
// memory). False when there is none to paste.
bool PasteCachedRendering(page::PageDocument& doc, RenderState& render, int i, double cx, double cy);
std::optional<ObjectPaste> CachedRenderingPaste(page::PageDocument& doc, RenderState& render, int i, double cx,
                                                double cy);
// Keeps `rendering` as object i's render cache: in memory and as its file, or, for a
// request with cacheFilesLater, in memory only (an older file of the slot is removed at
// once, so no stale one is ever read); such a rendering is made again, and its file
// written, should its memory be let go while the object is unchanged.
void StoreRendering(page::PageDocument& doc, RenderState& render, int i, const pixels::Bitmap& rendering,
                    const ComposeRequest& request = {});

}  // namespace kv::render
