/*
 * Turns one page object into pixels and a place to paste them: picture, captions, frame, texture,
 * mask marker, rotation and shadow, in that order. SubImagePaste decides between the cached
 * rendering, held in memory or in a working-folder file, and a fresh one; view-size renderings go
 * back into that cache, full-resolution ones do not. Sizes stored in view pixels are scaled by
 * page width over view width, so a composition of another size keeps its proportions. Every
 * rendering is pasted by its centre, which lets rotation and shadow enlarge it without moving the
 * object. The geometry helpers at the end predict sizes and areas without rendering, and must
 * follow the same arithmetic as the renderer.
 */
#include "render/ObjectRenderer.h"

#include "base/AppContext.h"
#include "base/Alerts.h"
#include "base/Conversions.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/WorkingFolder.h"
#include "pixels/JpegFiles.h"
#include "platform/Prompter.h"
#include "render/Captions.h"
#include "render/Paste.h"
#include "render/RenderState.h"
#include "pixels/Blends.h"
#include "pixels/BlurMasks.h"
#include "pixels/Canvas.h"
#include "pixels/Primitives.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;

namespace kv::render {

namespace {

// A missing file gives the empty bitmap before the state's own loader is asked; ReadPictureFile
// serves when no loader is set.
Bitmap loadPicture(const RenderState& state, const QString& path)
{
    if (!QFile::exists(path))
        return Bitmap();
    return state.loadPicture ? state.loadPicture(path) : ReadPictureFile(path);
}


// A picture of the working folder by a name read from the page (bare names only).
Bitmap workingPicture(const PageDocument& doc, const RenderState& render, const QString& name)
{
    const auto path = doc.folder.filePath(name);
    return path ? loadPicture(render, *path) : Bitmap();
}

// A spec containing "USER" names a texture in the working folder, any other one in texturesDir.
// Only the file name part of the spec is used, so directories in it have no effect.
Bitmap frameTexture(const PageDocument& doc, const RenderState& render, const QString& texturesDir,
                    const QString& spec)
{
    const QString name = QFileInfo(spec).fileName();
    if (spec.contains(QLatin1String("USER")))
        return workingPicture(doc, render, name);
    if (!WorkingFolder::isBareName(name))
        return Bitmap();
    return loadPicture(render, WorkingFolder(texturesDir).path() + name);
}

// The reduction kept for object i's full-resolution render at `size`, if it still is the
// stored picture resized; a kept one that is not is let go.
Bitmap keptReduction(const PageDocument& doc, RenderState& render, int i, QSize size)
{
    std::map<int, RenderState::KeptReduction>& kept = render.fullRenderReductions;
    const TCollageGraphic& g = doc.page.graphic(i);
    const auto found = kept.find(g.pictureSlot);
    if (found == kept.end())
        return Bitmap();
    const RenderState::KeptReduction& k = found->second;
    const auto file = doc.folder.filePath(ImgJpgFileName(g.pictureSlot));
    const QFileInfo info(file ? *file : QString());
    // All four must hold: the exact pixel size, the same working copy in memory, and the file's
    // length and modification time. The last two catch a picture file rewritten under the same
    // name.
    if (k.picture.size() != size || k.workingCopy != doc.page.object(i).picture.image().cacheKey()
        || !info.isFile() || info.size() != k.fileSize || info.lastModified() != k.fileModified) {
        kept.erase(found);
        return Bitmap();
    }
    ++render.counts.reductionsTaken;
    return k.picture;
}

// The object's rendering after a change (steps 1 to 8 of the renderer).
Bitmap renderObject(PageDocument& doc, RenderState& rs, const QString& texturesDir, int i, double W, double H,
                    double sw, const FramedBox& box, const ComposeRequest& request)
{
    Page& page = doc.page;
    const TCollageGraphic& g = page.graphic(i);
    const bool full = request.fullResolution();

    // The ground shows wherever the picture does not cover it: the frame colour, premultiplied, or
    // full transparency when there is no frame.
    Bitmap R(SideLength(box.x2 - box.x1), SideLength(box.y2 - box.y1),
             g.frame.width != 0 ? qPremultiply(g.frame.color) : 0u);

    const double X1 = g.geometry.corners.x1, Y1 = g.geometry.corners.y1;
    const double X2 = g.geometry.corners.x2, Y2 = g.geometry.corners.y2;
    const QSize pictureSize(SideLength((X2 - X1) * W), SideLength((Y2 - Y1) * H));
    // Without a frame the picture fills the rendering: it is resized straight into it
    // rather than into a picture of its own pasted over a transparent one.
    const bool inPlace = g.frame.width == 0 && g.frame.textureStr.isEmpty() && pictureSize == R.size();
    Bitmap separate = inPlace ? Bitmap() : Bitmap(pictureSize.width(), pictureSize.height());
    // P is the picture's own target. When inPlace holds it is R itself, so anything written to P
    // is already in the rendering.
    Bitmap& P = inPlace ? R : separate;
    const CaptionSettings captions = ObjectCaptions(g);
    const bool captioned = !captions.upper.isEmpty() || !captions.lower.isEmpty();
    const Bitmap& slot = page.object(i).picture;

    // Captions are drawn into the pixels, and a kept reduction has none, so a captioned object is
    // always resized anew here.
    const Bitmap kept = full && !captioned ? keptReduction(doc, rs, i, pictureSize) : Bitmap();
    if (!kept.isEmpty()) {
        P = kept;
    } else if (full) {
        const auto file = doc.folder.filePath(ImgJpgFileName(g.pictureSlot));
        Bitmap S = file ? loadPicture(rs, *file) : Bitmap();
        if (!S.isEmpty()) {
            // Captions go onto the full picture before it is reduced. When the slot's picture
            // stands in for a missing file, they are drawn after resizing instead, at the final
            // size.
            if (captioned)
                AddCaptionsToImage(page, rs, S, captions);
            BMP_SmoothResize(P, S, rs.threads);
        } else if (!slot.isEmpty()) {
            BMP_SmoothResize(P, slot, rs.threads);
            if (captioned)
                AddCaptionsToImage(page, rs, P, captions);
        }
    } else {
        Bitmap preview;
        const CanvasState& canvas = doc.view.canvas;
        // While a photo or message picture is chosen in the canvas, the matching holder shows that
        // one in place of its own. This applies to view-size rendering only.
        if (g.holderType == HolderType::PhotoHolder && !canvas.selectedPhotoImageStr.isEmpty())
            preview = workingPicture(doc, rs, canvas.selectedPhotoImageStr);
        else if (g.holderType == HolderType::GraphicMessageHolder && !canvas.selectedMsgImageStr.isEmpty())
            preview = workingPicture(doc, rs, canvas.selectedMsgImageStr);
        else
            preview = slot;
        BMP_SmoothResize(P, preview, rs.threads);
        if (captioned)
            AddCaptionsToImage(page, rs, P, captions);
    }

    // The texture is stretched over the whole rendering and laid on before the picture is pasted,
    // so the picture covers its middle and the frame shows it.
    if (!g.frame.textureStr.isEmpty()) {
        const Bitmap T = frameTexture(doc, rs, texturesDir, g.frame.textureStr);
        Bitmap T2(R.width(), R.height());
        BMP_SmoothResize(T2, T, rs.threads);
        Img_Overlay(R, T2, 1.0, rs.threads);
    }

    // The in-place picture never went through a paste, so this gives it the form the paste on a
    // transparent ground would have produced. Otherwise the picture goes in by the frame's width
    // from the left and top.
    if (inPlace)
        AsPastedOnTransparent(R);
    else
        PasteBitmapAt(R, RoundHalfEven(box.frame), RoundHalfEven(box.frame), P, 1.0f);

    // The marker is an editing aid: it never goes into pixels that become page content.
    if (g.isMask && !request.noEditingMarks)
        DrawMaskMarker(R);
    // Rotation precedes the shadow: the shadow is then cast from the turned outline and keeps its
    // own direction on the page, whatever the object's angle.
    if (g.geometry.rotation != 0)
        R = RotatedWithMargin(R, g.geometry.rotation);
    if (g.dropShadow.width > 0)
        R = WithDropShadow(R, g.dropShadow.width, g.dropShadow.opacity, g.dropShadow.angle, W, sw, page.shadowDirection,
                           rs.threads);
    return R;
}

}  // namespace

CaptionSettings ObjectCaptions(const TCollageGraphic& g)
{
    return {g.captions.upper, g.captions.lower, g.captions.textSize, g.captions.colorScheme,
            g.captions.semi,  g.captions.banner, g.captions.outline};
}

// The view's image size when it has one, otherwise the page's own size in pixels.
QSizeF PageViewSize(const PageDocument& doc)
{
    const Page& page = doc.page;
    if (!doc.view.viewImageSize.isEmpty())
        return doc.view.viewImageSize;
    return QSizeF(page.pageWidth, page.pageHeight);
}

// Corners are fractions of the page, while the frame width is in view pixels and also follows the
// zoom. With W 2400, a view width of 800, zoom 1 and a frame of 4, the frame is 12 pixels; corners
// 0.25 and 0.5 then give x from 588 to 1212. The frame grows equally on both sides, so the centre,
// 900 here, is the same with and without it.
FramedBox ObjectFramedBox(const TCollageGraphic& g, double W, double H, double viewWidth, double zoom)
{
    const double X1 = g.geometry.corners.x1, Y1 = g.geometry.corners.y1;
    const double X2 = g.geometry.corners.x2, Y2 = g.geometry.corners.y2;
    const double r = viewWidth > 0 ? W / viewWidth : 1.0;
    FramedBox b;
    b.frame = g.frame.width * zoom * r;
    b.x1 = X1 * W - b.frame;
    b.y1 = Y1 * H - b.frame;
    b.x2 = X2 * W + b.frame;
    b.y2 = Y2 * H + b.frame;
    b.cx = b.x1 + (b.x2 - b.x1) / 2;
    b.cy = b.y1 + (b.y2 - b.y1) / 2;
    return b;
}

// The shift combines a part along the angle with one that depends on the width alone, and halves
// the sum. For s = 5, 45 degrees and ratio 1, k is 11.312, dx0 is 8 and c is -4, so dx = (-4 + 8)
// / 2 = 2, and dy likewise. Directions 2 and 4 mirror it vertically, 3 and 4 horizontally.
QPoint ShadowOffset(int s, int shadowAngle, double W, double viewWidth, int direction)
{
    const double ratio = viewWidth > 0 ? W / viewWidth : 1.0;
    const double k = (s + 3) * 1.414;
    const double a = shadowAngle * 3.1415926 / 180;
    const int dx0 = RoundHalfEven(k * std::cos(a) * ratio);
    const int dy0 = RoundHalfEven(k * std::sin(a) * ratio);
    const double c = (1 - s) * ratio;
    int dx = RoundHalfEven((c + dx0) / 2);
    int dy = RoundHalfEven((c + dy0) / 2);
    if (direction == 2 || direction == 4)
        dy = -dy;
    if (direction == 3 || direction == 4)
        dx = -dx;
    return {dx, dy};
}

// Truncates first, then halves with ties to even: s = 3 at ratio 1 gives 9, then 4.5, then 4.
// Merging the two steps would change the blur for some widths.
int ShadowBlurFactor(int s, double W, double viewWidth)
{
    const double ratio = viewWidth > 0 ? W / viewWidth : 1.0;
    const int b = int(std::trunc((s + 3) * 1.5 * ratio));
    return RoundHalfEven(b / 2.0);
}

// Total extra width and height for the shadow, half on each side: 100 view pixels scaled to the
// page, so 300 for W 2400 and a view width of 800. It does not depend on the shadow's width. The
// upper limit bounds the bitmap when the view is tiny.
int ShadowGrowth(double W, double viewWidth)
{
    const double g = viewWidth > 0 ? W * 100 / viewWidth : 100;
    return std::clamp(int(std::trunc(g)), 0, 32000);
}

// E holds the picture centred on a larger transparent ground and is blurred; its silhouette is
// then shifted into G and the sharp picture is pasted over it at the unshifted place. The result
// stays centred on the object, which the centre-based paste relies on. An empty picture or a width
// of zero or less comes back unchanged.
Bitmap WithDropShadow(const Bitmap& R, int s, int shadowOpacity, int shadowAngle, double W,
                      double viewWidth, int direction, PixelThreads threads)
{
    if (R.isEmpty() || s <= 0)
        return R;
    const int grow = ShadowGrowth(W, viewWidth);
    const int ew = SideLength(double(R.width()) + grow), eh = SideLength(double(R.height()) + grow);
    const int px = RoundHalfEven(ew / 2.0 - R.width() / 2.0);
    const int py = RoundHalfEven(eh / 2.0 - R.height() / 2.0);
    Bitmap E(ew, eh);
    PasteBitmapAt(E, px, py, R, 1.0f);
    IMG_FMXBlur(E, ShadowBlurFactor(s, W, viewWidth), threads);
    Bitmap G(ew, eh);
    // Dividing by 200 makes a stored opacity of 100 a half-strength silhouette.
    const QPoint offset = ShadowOffset(s, shadowAngle, W, viewWidth, direction);
    // The silhouette is black at the blurred picture's alpha.
    PasteSilhouetteAt(G, offset.x(), offset.y(), E, float(shadowOpacity / 200.0));
    PasteBitmapAt(G, px, py, R, 1.0f);
    return G;
}

// Four transparent pixels are added on every side before turning. PictureReach counts the same 8
// pixels per dimension, so the two must change together.
Bitmap RotatedWithMargin(const Bitmap& R, double degrees)
{
    if (R.isEmpty())
        return R;
    Bitmap Q(R.width() + 8, R.height() + 8);
    PasteBitmapAt(Q, 4, 4, R, 1.0f);
    return rotatedBitmap(Q, degrees);
}

void DrawMaskMarker(Bitmap& bitmap)
{
    Canvas canvas(bitmap);
    const double w = bitmap.width(), h = bitmap.height();
    canvas.drawLine(QPointF(0, 0), QPointF(w, h), 0xFF00FF00, 5);
    canvas.drawLine(QPointF(w, 0), QPointF(0, h), 0xFF00FF00, 5);
}

// Fetches the rendering kept for object i, reading it into the object's renderCache from its file
// if needed, so later calls find it in memory. It is placed by its centre: 101 wide at cx 200
// starts at 149.5, which rounds to 150. No value means neither memory nor file had it.
std::optional<ObjectPaste> CachedRenderingPaste(PageDocument& doc, RenderState& render, int i, double cx,
                                                double cy)
{
    PageObject& object = doc.page.object(i);
    Bitmap& cache = object.renderCache;
    // An empty slot, or the placeholder a slot holds before its first rendering, stands
    // for "not in memory": the file then has it.
    if (cache.isEmpty() || cache.size() == QSize(10, 10)) {
        const auto file = doc.folder.filePath(SavedImgFileName(object.graphic.savedImageID));
        Bitmap loaded = file ? loadPicture(render, *file) : Bitmap();
        if (loaded.isEmpty())
            return std::nullopt;
        ++render.counts.cacheFilesRead;
        cache = loaded;
    }
    ++render.counts.pastedCached;
    return ObjectPaste{cache, RoundHalfEven(cx - cache.width() / 2.0), RoundHalfEven(cy - cache.height() / 2.0),
                       object.graphic.opacity};
}

bool PasteCachedRendering(PageDocument& doc, RenderState& render, int i, double cx, double cy)
{
    const std::optional<ObjectPaste> paste = CachedRenderingPaste(doc, render, i, cx, cy);
    if (paste)
        PasteOnto(render.pageComposite, *paste);
    return paste.has_value();
}

void PasteOnto(Bitmap& composite, const ObjectPaste& paste)
{
    PasteBitmapAt(composite, paste.x, paste.y, paste.picture, paste.opacity);
}

// Memory is updated even when no file path can be formed.
void StoreRendering(PageDocument& doc, RenderState& render, int i, const Bitmap& rendering,
                    const ComposeRequest& request)
{
    PageObject& object = doc.page.object(i);
    object.renderCache = rendering;
    const int slot = object.graphic.savedImageID;
    const auto file = doc.folder.filePath(SavedImgFileName(slot));
    if (!file)
        return;
    // The old file goes first, even when writing is put off. Left in place, it could be read back
    // as this object's rendering once the memory copy is gone.
    QFile::remove(*file);
    if (request.cacheFilesLater) {
        // The slot is noted as still owing its file; SubImagePaste looks here when a cached
        // rendering cannot be found, and renders again.
        render.cacheFilesLeft.insert(slot);
        return;
    }
    render.cacheFilesLeft.erase(slot);
    WriteWorkingPng(rendering.toImage(), *file);
}

namespace {

// Falls back to W, which makes the page-to-view ratio 1.
double viewWidthFor(const PageDocument& doc, double W)
{
    const double sw = PageViewSize(doc).width();
    return sw > 0 ? sw : W;
}

}  // namespace

// Predicts the picture size renderObject will ask for, so that a reduction can be prepared ahead.
// It must use the same SideLength arithmetic, because keptReduction accepts nothing but an exact
// match. An empty size means that no reduction is of use, as for a hidden or captioned object.
QSize FullRenderPictureSize(const Page& page, int i)
{
    if (!page.isObjectIndex(i))
        return QSize();
    const TCollageGraphic& g = page.graphic(i);
    const CaptionSettings captions = ObjectCaptions(g);
    // The pictures a full-resolution composition draws (WholePageDrawing): no link tag,
    // no holder but the transparent guide.
    const bool drawn = (g.typeID == ObjectKind::Picture || g.typeID == ObjectKind::Panel) && !g.isLinkTag
                       && (!IsHolderOrGuide(g.holderType) || g.holderType == HolderType::TransparentUserGuide);
    if (!drawn || !g.visible || !captions.upper.isEmpty() || !captions.lower.isEmpty())
        return QSize();
    // The full-resolution page is the full background's size, which the page's size is.
    const double W = page.pageWidth, H = page.pageHeight;
    const PageCorners& c = g.geometry.corners;
    return QSize(SideLength((c.x2 - c.x1) * W), SideLength((c.y2 - c.y1) * H));
}

// Files the reduction under the object's picture slot, together with the marks keptReduction
// compares later. Without a picture file there is nothing to check it against, so it is dropped.
void KeepFullRenderReduction(const PageDocument& doc, RenderState& render, int i, Bitmap reduction)
{
    if (!doc.page.isObjectIndex(i) || reduction.isEmpty())
        return;
    const int slot = doc.page.graphic(i).pictureSlot;
    const auto file = doc.folder.filePath(ImgJpgFileName(slot));
    const QFileInfo info(file ? *file : QString());
    if (!info.isFile())
        return;
    render.fullRenderReductions[slot] = {std::move(reduction), doc.page.object(i).picture.image().cacheKey(),
                                         info.size(), info.lastModified()};
}

// An outer bound for where the object can put pixels, worked out without rendering it. It may be
// too large but must not be too small, so each step that enlarges a rendering needs its
// counterpart here.
QRectF PictureReach(const PageDocument& doc, int i, QSize page)
{
    const TCollageGraphic& g = doc.page.graphic(i);
    const double W = page.width(), H = page.height();
    const double sw = viewWidthFor(doc, W);
    const FramedBox box = ObjectFramedBox(g, W, H, sw, doc.view.zoomFactor);
    double w = SideLength(box.x2 - box.x1), h = SideLength(box.y2 - box.y1);
    // The diagonal bounds the turned picture at any angle: 292 x 392 becomes 300 x 400 with the
    // margin, and its diagonal gives 500 for both sides. The shadow is added afterwards, as in the
    // renderer.
    if (g.geometry.rotation != 0)
        w = h = std::ceil(std::hypot(w + 8, h + 8));
    if (g.dropShadow.width > 0) {
        w += ShadowGrowth(W, sw) + 1;
        h += ShadowGrowth(W, sw) + 1;
    }
    // Two pixels more each way than any rounding of the sizes and the paste could add.
    return QRectF(box.cx - w / 2 - 2, box.cy - h / 2 - 2, w + 4, h + 4);
}

// The opposite bound to PictureReach: an area the object surely covers with opaque pixels, or an
// empty rectangle when that cannot be promised. An opaque frame colour is required because it
// fills the ground under the whole picture, so transparent parts of the picture still end up
// opaque. A texture or a rotation rules the object out.
QRectF OpaqueCover(const PageDocument& doc, int i, QSize page)
{
    const TCollageGraphic& g = doc.page.graphic(i);
    const bool framed = g.frame.width != 0 && qAlpha(g.frame.color) == 255 && g.frame.textureStr.isEmpty();
    // Opacity is judged as the 8-bit value it rounds to: 0.999 becomes 255 and counts as opaque,
    // 0.99 becomes 252 and does not.
    const bool opaque = std::clamp(RoundHalfEven(double(g.opacity) * 255.0), 0, 255) == 255;
    if (!framed || !opaque || g.geometry.rotation != 0 || !g.visible || g.isLinkTag)
        return QRectF();
    const double W = page.width(), H = page.height();
    const FramedBox box = ObjectFramedBox(g, W, H, viewWidthFor(doc, W), doc.view.zoomFactor);
    // The rendering lies within a pixel of the box and loses its last column and row to
    // the paste: three pixels in from each side are surely its own.
    const QRectF inner(QPointF(box.x1 + 3, box.y1 + 3), QPointF(box.x2 - 3, box.y2 - 3));
    // A box less than about six pixels across turns inside out when shrunk, and counts as no
    // cover.
    return inner.isValid() ? inner : QRectF();
}

// Gives the pixels and position for object i without touching the composite, whose size sets W and
// H and which must therefore exist first. An unchanged object takes its cached rendering whatever
// the request asks for; graphicChanged has to be set for a fresh one to be made regardless of the
// cache. No value means there is nothing to paste.
std::optional<ObjectPaste> SubImagePaste(AppContext& app, int i, const ComposeRequest& request)
{
    Page& page = app.page;
    RenderState& rs = app.render;
    if (!page.isObjectIndex(i))
        return std::nullopt;
    const TCollageGraphic& g = page.graphic(i);
    if (g.isLinkTag || !g.visible || rs.pageComposite.isEmpty())
        return std::nullopt;
    try {
        const double W = rs.pageComposite.width(), H = rs.pageComposite.height();
        double sw = PageViewSize(app.doc).width();
        if (!(sw > 0))
            sw = W;
        const FramedBox box = ObjectFramedBox(g, W, H, sw, app.view.zoomFactor);
        PageObject& object = page.object(i);
        if (!object.graphicChanged) {
            // A rendering whose file was left for later and whose memory is gone is made
            // again (and its file written then).
            std::optional<ObjectPaste> cached = CachedRenderingPaste(app.doc, rs, i, box.cx, box.cy);
            // With no cached rendering and no file owing, the object is left out. Only a slot
            // listed in cacheFilesLeft goes on to be rendered again.
            if (cached || !rs.cacheFilesLeft.count(g.savedImageID))
                return cached;
        }
        const Bitmap R = renderObject(app.doc, rs, app.paths.texturesDir, i, W, H, sw, box, request);
        ++rs.counts.rendered;
        // Only a view-size rendering clears the change flag and enters the cache. A
        // full-resolution one leaves both as they were, so the view does not pick up pixels made
        // for another size.
        if (!request.fullResolution()) {
            object.graphicChanged = false;
            const bool photoPreview = g.holderType == HolderType::PhotoHolder
                                      && !app.view.canvas.selectedPhotoImageStr.isEmpty();
            // A photo holder showing the chosen photo is pasted but not stored, which keeps the
            // temporary picture out of the cache and its file.
            if (!photoPreview)
                StoreRendering(app.doc, rs, i, R, request);
        }
        return ObjectPaste{R, RoundHalfEven(box.cx - R.width() / 2.0), RoundHalfEven(box.cy - R.height() / 2.0),
                           g.opacity};
    } catch (const std::exception&) {
        // A standard exception costs this one object: the user is told its index and the caller
        // gets no paste, so a composition can carry on with the others.
        app.prompter.message(QStringLiteral("A program error has occurred DrawSubImage - ErrorID: ")
                             + QString::number(i));
    }
    return std::nullopt;
}

void DrawSubImage(AppContext& app, int i, const ComposeRequest& request)
{
    if (const std::optional<ObjectPaste> paste = SubImagePaste(app, i, request))
        PasteOnto(app.render.pageComposite, *paste);
}

}  // namespace kv::render
