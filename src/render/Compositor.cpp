#include "render/Compositor.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/Conversions.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"
#include "page/WorkingFolder.h"
#include "pixels/JpegFiles.h"
#include "render/Captions.h"
#include "render/ObjectRenderer.h"
#include "render/Paste.h"
#include "render/RenderState.h"
#include "render/TextBoxRenderer.h"
#include "pixels/Canvas.h"
#include "pixels/Primitives.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <cstring>
#include <utility>
#include <vector>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;

namespace kv::render {

namespace {

// Up to this many objects a full-resolution render shows its busy panel without a share.
constexpr int kObjectsRenderedWithoutProgress = 10;

void clearToTransparent(Bitmap& bitmap)
{
    if (!bitmap.isEmpty())
        bitmap = Bitmap(bitmap.width(), bitmap.height());
}

// The decoded background, read again only when its file changed; nothing when the file is
// missing or unreadable.
const Bitmap* decodedBackground(AppContext& app, const QString& name)
{
    RenderState& rs = app.render;
    const auto path = app.doc.folder.filePath(name);
    if (!path)
        return nullptr;
    const QFileInfo info(*path);
    if (!info.isFile())
        return nullptr;
    RenderState::DecodedFile& cached = rs.background;
    if (cached.path != *path || cached.modified != info.lastModified() || cached.size != info.size()
        || cached.picture.isEmpty()) {
        Bitmap picture = rs.loadPicture ? rs.loadPicture(*path) : ReadPictureFile(*path);
        if (picture.isEmpty())
            return nullptr;
        cached = {*path, info.lastModified(), info.size(), picture};
    }
    return &cached.picture;
}

// Loads a background into pageComposite; a missing file leaves pageComposite as it is. False when the
// file is missing or unreadable.
bool loadBackground(AppContext& app, const QString& name)
{
    const Bitmap* background = decodedBackground(app, name);
    if (!background)
        return false;
    app.render.pageComposite = *background;  // shared until the first object is drawn on it
    return true;
}

bool loadScreenBackground(AppContext& app)
{
    return loadBackground(app, QString::fromLatin1(kScreenBackgroundFile))
           || loadBackground(app, QString::fromLatin1(kFullBackgroundFile));
}

// Starts a full-resolution page in pageComposite from the full background (or transparent at its
// size). The page is drawn over the buffer of the last full-resolution render when nothing
// else holds that any more: a 7200 x 4800 page is 138 MB, whose fresh memory the system
// would otherwise fault in and clear on every render. A missing background leaves pageComposite
// as it is.
void startFullPage(AppContext& app, bool transparent)
{
    RenderState& rs = app.render;
    const Bitmap* background = decodedBackground(app, QString::fromLatin1(kFullBackgroundFile));
    if (!background) {
        if (transparent)
            clearToTransparent(rs.pageComposite);
        return;
    }
    if (rs.pageComposite.image().constBits() == rs.fullPageBuffer.image().constBits())
        rs.pageComposite = Bitmap();
    Bitmap buffer = std::move(rs.fullPageBuffer);
    rs.fullPageBuffer = Bitmap();
    if (buffer.size() != background->size() || !buffer.image().isDetached())
        buffer = Bitmap::forOverwrite(background->width(), background->height());
    if (buffer.isEmpty()) {
        rs.pageComposite = Bitmap();
        return;
    }
    const qsizetype rowBytes = qsizetype(background->width()) * 4;
    for (int y = 0; y < buffer.height(); ++y) {
        uchar* row = buffer.scanLine(y);
        if (transparent)
            std::memset(row, 0, size_t(rowBytes));
        else
            std::memcpy(row, background->constScanLine(y), size_t(rowBytes));
    }
    rs.pageComposite = std::move(buffer);
}

// Which objects of a full-resolution composition can be left out without changing a
// pixel: a picture wholly off the page, or wholly under the opaque part of one drawn
// above it.
std::vector<bool> hiddenAtFullResolution(const PageDocument& doc, const RenderState& render,
                                         const ComposeRequest& request, int from, int to)
{
    const Page& page = doc.page;
    const QSize size = render.pageComposite.size();
    std::vector<bool> hidden(size_t(std::max(to, 0)) + 1, false);
    const QRectF pageRect(QPointF(0, 0), QSizeF(size));
    std::vector<QRectF> covers;  // the opaque parts of the objects above the one looked at
    for (int i = to; i >= from; --i) {
        const TCollageGraphic& g = page.graphic(i);
        if (WholePageDrawing(g, true, request.preview) != ObjectDrawing::Picture || !g.visible)
            continue;
        const QRectF reach = PictureReach(doc, i, size);
        hidden[size_t(i)] = !reach.intersects(pageRect)
                            || std::any_of(covers.begin(), covers.end(),
                                           [&](const QRectF& cover) { return cover.contains(reach); });
        if (hidden[size_t(i)])
            continue;
        const QRectF cover = OpaqueCover(doc, i, size);
        if (!cover.isEmpty())
            covers.push_back(cover);
    }
    return hidden;
}

QSize viewPixels(const PageDocument& doc)
{
    const QSizeF view = PageViewSize(doc);
    return QSize(RoundHalfEven(view.width()), RoundHalfEven(view.height()));
}

Bitmap fittedToView(const Bitmap& picture, QSize view, PixelThreads threads)
{
    if (picture.isEmpty() || view.width() < 1 || view.height() < 1)
        return Bitmap();
    if (picture.size() == view)
        return picture;
    Bitmap out(view.width(), view.height());
    BMP_SmoothResize(out, picture, threads);
    return out;
}

void drawPageCaptions(const Page& page, RenderState& render)
{
    const PageProjectSettings& p = page.multiPage;
    if (p.pageCaptionUpper.isEmpty() && p.pageCaptionLower.isEmpty())
        return;
    AddCaptionsToImage(page, render, render.pageComposite,
                       CaptionSettings{p.pageCaptionUpper, p.pageCaptionLower,
                                       p.pageCaptionTextSize, p.pageCaptionColor,
                                       p.pageCaptionSemi, p.pageCaptionBanner,
                                       p.pageCaptionOutline});
}

void drawObject(AppContext& app, int i, ObjectDrawing how, const ComposeRequest& request)
{
    if (how == ObjectDrawing::Picture)
        DrawSubImage(app, i, request);
    else if (how == ObjectDrawing::Text)
        DisplayText(app, i, request);
}

// Ends a whole-page composition on every way out, a failed one included: a waiting
// full-resolution request has been served, and the busy panel is hidden (which gives the
// page view its mouse back).
class CompositionGuard
{
public:
    explicit CompositionGuard(AppContext& app) : mApp(app) {}
    ~CompositionGuard()
    {
        mApp.render.fullResolutionPending = false;
        ShowComputingPanel(mApp, QStringLiteral("Dummy"), false);
    }
    CompositionGuard(const CompositionGuard&) = delete;
    CompositionGuard& operator=(const CompositionGuard&) = delete;

private:
    AppContext& mApp;
};

// The screen composition of every object over the background in pageComposite, composed again
// only where an object's paste differs from what the composite last held (see
// RenderState::ScreenLayers). pageComposite ends holding the composite alone, so that the border
// is drawn on it in place; finishScreenObjects takes it back.
void composeScreenObjects(AppContext& app, const ComposeRequest& request)
{
    Page& page = app.page;
    RenderState& rs = app.render;
    using Paste = RenderState::ScreenLayers::Paste;
    const Bitmap background = rs.pageComposite;
    const QRect area(QPoint(0, 0), background.size());
    std::vector<std::optional<ObjectPaste>> pictures(size_t(page.graphicCount) + 1);
    std::vector<Paste> pastes(size_t(page.graphicCount) + 1);
    for (int i = 1; i <= page.graphicCount; ++i) {
        const ObjectDrawing how = WholePageDrawing(page.graphic(i), false, request.preview);
        std::optional<ObjectPaste>& picture = pictures[size_t(i)];
        if (how == ObjectDrawing::Picture)
            picture = SubImagePaste(app, i, request);
        else if (how == ObjectDrawing::Text)
            picture = TextPaste(app, i, request);
        if (!picture)
            continue;
        const int k = std::clamp(RoundHalfEven(double(picture->opacity) * 255.0), 0, 255);
        const QRect rect = QRect(picture->x, picture->y, picture->picture.width() - 1, picture->picture.height() - 1)
                               .intersected(area);
        if (k > 0 && !rect.isEmpty())
            pastes[size_t(i)] = Paste{picture->picture.image().cacheKey(), rect, k};
    }

    // The composite is taken out while it is drawn: a composition that fails part way
    // leaves an empty one, composed whole next time, rather than pixels its record does
    // not describe.
    RenderState::ScreenLayers& layers = rs.screenLayers;
    const int slot = layers.next;
    layers.next = 1 - slot;
    RenderState::ScreenLayers::Composite composite = std::exchange(layers.composites[slot], {});
    std::vector<QRect> dirty;
    if (composite.picture.size() != background.size() || composite.backgroundKey != background.image().cacheKey()) {
        composite.picture = Bitmap::forOverwrite(background.width(), background.height());
        dirty.push_back(area);
    } else {
        QRect changed;
        const size_t n = std::max(pastes.size(), composite.pastes.size());
        for (size_t i = 0; i < n; ++i) {
            const Paste now = i < pastes.size() ? pastes[i] : Paste();
            const Paste before = i < composite.pastes.size() ? composite.pastes[i] : Paste();
            if (now != before)
                changed = changed.united(now.rect).united(before.rect);
        }
        dirty = composite.drawnOver;
        if (!changed.isEmpty())
            dirty.push_back(changed);
    }
    // Each area is composed whole, from the background up: where areas overlap, the later
    // one starts again from the background.
    Bitmap& picture = composite.picture;
    for (const QRect& rect : dirty) {
        const size_t bytes = size_t(rect.width()) * 4;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            std::memcpy(picture.scanLine(y) + qsizetype(rect.left()) * 4,
                        background.constScanLine(y) + qsizetype(rect.left()) * 4, bytes);
        for (int i = 1; i <= page.graphicCount; ++i)
            if (pictures[size_t(i)] && pastes[size_t(i)].rect.intersects(rect)) {
                const ObjectPaste& p = *pictures[size_t(i)];
                PasteBitmapAt(picture, p.x, p.y, p.picture, p.opacity, rect);
            }
    }
    composite.pastes = std::move(pastes);
    composite.backgroundKey = background.image().cacheKey();
    composite.drawnOver.clear();
    rs.pageComposite = std::exchange(picture, Bitmap());
    layers.composites[slot] = std::move(composite);
}

// Takes the composite back from pageComposite once the border is drawn on it, noting where.
// Page captions may draw anywhere: a composite with them is composed whole next time.
void finishScreenObjects(AppContext& app, bool captions)
{
    RenderState& rs = app.render;
    RenderState::ScreenLayers::Composite& composite = rs.screenLayers.composites[1 - rs.screenLayers.next];
    if (captions) {
        composite = {};
        return;
    }
    composite.picture = rs.pageComposite;
    const double W = rs.pageComposite.width(), H = rs.pageComposite.height();
    const double b = BorderBandWidth(app.page.borderWidthNum, rs.pageComposite.width(), rs.pageComposite.height());
    if (app.page.borderWidthNum <= 0 || b <= 0)
        return;
    // The bands of DrawBorderOnBitmap, a pixel wider each way for their soft edges.
    const QRect area(QPoint(0, 0), rs.pageComposite.size());
    for (const QRectF& band : {QRectF(QPointF(0, 0), QPointF(W, b)), QRectF(QPointF(W - b, 0), QPointF(W, H)),
                               QRectF(QPointF(0, H - b), QPointF(W, H)), QRectF(QPointF(0, 0), QPointF(b, H))})
        composite.drawnOver.push_back(band.toAlignedRect().adjusted(-1, -1, 1, 1).intersected(area));
}

void composeWholePage(AppContext& app, const ComposeRequest& request, int from, int to)
{
    Page& page = app.page;
    RenderState& rs = app.render;
    const bool full = request.fullResolution();
    bool objectsComposed = false;
    if (full) {
        ShowComputingPanel(app, QStringLiteral("Computing"), true);
        for (int i = from; i <= to; ++i)
            page.object(i).graphicChanged = true;
        startFullPage(app, request.transparentStart);
    } else {
        const bool background = loadScreenBackground(app);
        if (request.transparentStart)
            clearToTransparent(rs.pageComposite);
        // The usual screen composition, of the whole page over its background.
        if (background && !request.transparentStart && request.from == 0 && !app.lifecycle.isCardProject) {
            composeScreenObjects(app, request);
            objectsComposed = true;
        }
    }

    if (app.lifecycle.isCardProject && !full) {
        DrawCardFoldLines(rs.pageComposite);
        DrawCardSafeMargins(rs.pageComposite, rs.activeCardSector);
    }

    const std::vector<bool> hidden =
        full ? hiddenAtFullResolution(app.doc, rs, request, from, to) : std::vector<bool>();
    // A full-resolution render of a page of many pictures takes seconds: the busy panel
    // then tells how far it is, object by object.
    const int objects = to - from + 1;
    const bool counted = full && objects > kObjectsRenderedWithoutProgress;
    int shown = -1;
    for (int i = from; i <= to && !objectsComposed; ++i) {
        if (size_t(i) < hidden.size() && hidden[size_t(i)])
            ++rs.counts.leftOut;
        else
            drawObject(app, i, WholePageDrawing(page.graphic(i), full, request.preview), request);
        if (const int percent = (i - from + 1) * 100 / objects; counted && percent != shown) {
            shown = percent;
            ShowComputingPanel(app, QStringLiteral("Computing %1%").arg(percent), true);
        }
    }

    if (full)
        for (int i = from; i <= to; ++i)
            page.object(i).graphicChanged = true;

    drawPageCaptions(page, rs);
    if (page.borderWidthNum > 0)
        DrawPageBorder(app.page, rs);
    if (objectsComposed)
        finishScreenObjects(app, !page.multiPage.pageCaptionUpper.isEmpty() || !page.multiPage.pageCaptionLower.isEmpty());
    if (!rs.pageComposite.isEmpty() && !request.viewKept)
        app.doc.pageImage = fittedToView(rs.pageComposite, viewPixels(app.doc), rs.threads);
    if (full)
        rs.fullPageBuffer = rs.pageComposite;
}

void composeLiveEdit(AppContext& app, int s, const ComposeRequest& request)
{
    Page& page = app.page;
    RenderState& rs = app.render;
    loadScreenBackground(app);
    for (int i = 1; i < s; ++i) {
        const TCollageGraphic& g = page.graphic(i);
        if ((g.typeID == ObjectKind::Picture || g.typeID == ObjectKind::Panel) && !g.isLinkTag)
            DrawSubImage(app, i, request);
        else if (g.typeID == ObjectKind::TextBox)
            DisplayText(app, i, request);
    }
    if (!rs.pageComposite.isEmpty()) {
        if (app.lifecycle.isCardProject && !request.fullResolution())
            DrawCardSafeMargins(rs.pageComposite, rs.activeCardSector);
        app.doc.pageImage = fittedToView(rs.pageComposite, viewPixels(app.doc), rs.threads);
    }
    clearToTransparent(rs.pageComposite);
    for (int i = s + 1; i <= page.graphicCount; ++i) {
        const TCollageGraphic& g = page.graphic(i);
        if ((g.typeID == ObjectKind::Picture || g.typeID == ObjectKind::Panel) && g.visible
            && !g.isLinkTag)
            DrawSubImage(app, i, request);
        else if (g.typeID == ObjectKind::TextBox && !g.isLinkTag)
            DisplayText(app, i, request);
    }
    if (page.borderWidthNum > 0)
        DrawPageBorder(app.page, rs);
    drawPageCaptions(page, rs);
    app.doc.overlayImage = fittedToView(rs.pageComposite, viewPixels(app.doc), rs.threads);
    rs.overlayVisible = true;
}

void drawTagLayer(const PageDocument& doc, RenderState& rs)
{
    const Page& page = doc.page;
    rs.tagLayerVisible = false;
    // The layer is a bitmap of the view's size: it exists only while an object is a link
    // tag, not on every page.
    bool anyTag = false;
    for (int i = 1; i <= page.graphicCount && !anyTag; ++i)
        anyTag = page.graphic(i).isLinkTag;
    if (!anyTag) {
        rs.tagLayerImage = Bitmap();
        return;
    }
    if (rs.fullResolutionPending)
        return;
    const QSize view = viewPixels(doc);
    rs.tagLayerImage = Bitmap(view.width(), view.height());
    for (int i = 1; i <= page.graphicCount; ++i) {
        if (i == page.currentGraphic || !page.graphic(i).isLinkTag)
            continue;
        ComputeTagScreenRect(page, rs, i);
        DrawTagRect(rs.tagLayerImage, 0xFFFFFF00, rs.TagScreenRects[size_t(i)]);
    }
    rs.tagLayerVisible = !rs.tagLayerImage.isEmpty();
}

}  // namespace

ObjectDrawing WholePageDrawing(const TCollageGraphic& g, bool fullResolution, bool preview)
{
    if (g.typeID == ObjectKind::TextBox)
        return ObjectDrawing::Text;
    if (g.typeID != ObjectKind::Picture && g.typeID != ObjectKind::Panel)
        return ObjectDrawing::Skip;
    if (g.isLinkTag)
        return ObjectDrawing::Skip;
    if (!IsHolderOrGuide(g.holderType) || !fullResolution)
        return ObjectDrawing::Picture;
    return preview || g.holderType == HolderType::TransparentUserGuide ? ObjectDrawing::Picture : ObjectDrawing::Skip;
}

void ApplyGraphics(AppContext& app, const ComposeRequest& asked)
{
    Page& page = app.page;
    RenderState& rs = app.render;
    ComposeRequest request = asked;
    if (rs.fullResolutionPending)
        request.resolution = Resolution::Full;
    int from = 1, to = page.graphicCount;
    if (request.from != 0) {
        from = std::max(1, request.from);
        to = std::min(page.graphicCount, request.to);
    }
    app.view.didMove = false;
    rs.counts = {};

    // A page composed for one view size (an opened page before the window has fitted its
    // view to it) keeps no rendering once the view has another size.
    if (!request.fullResolution() && viewPixels(app.doc) != rs.renderCacheViewSize) {
        for (int i = 1; i <= page.graphicCount; ++i)
            page.object(i).graphicChanged = true;
        rs.renderCacheViewSize = viewPixels(app.doc);
    }

    clearToTransparent(app.doc.overlayImage);
    rs.overlayVisible = false;
    const int s = page.currentGraphic;
    try {
        if (s <= 0 || !page.isObjectIndex(s)) {
            const CompositionGuard guard(app);
            composeWholePage(app, request, from, to);
        } else {
            rs.fullResolutionPending = request.fullResolution();
            composeLiveEdit(app, s, request);
        }
        drawTagLayer(app.doc, rs);
    } catch (const std::exception&) {
        ShowAlert(app, QString::fromLatin1(kApplyGraphicsErrorMessage), AlertKind::Error);
        return;
    }
    if (rs.composed)
        rs.composed();
}

Bitmap ComposeVisibleLayers(AppContext& app)
{
    if (app.page.currentGraphic > 0)
        return Bitmap();
    ApplyGraphics(app, ComposeRequest{.resolution = Resolution::Full,
                                      .transparentStart = true,
                                      .noEditingMarks = true});
    return app.render.pageComposite;
}

double BorderBandWidth(int borderClass, int W, int H)
{
    const double f = borderClass == 1 ? 0.005 : borderClass == 2 ? 0.01 : borderClass == 3 ? 0.015 : 0;
    return std::max(W, H) * f;
}

void DrawBorderOnBitmap(Bitmap& bitmap, int borderClass, QRgb colour)
{
    const double W = bitmap.width(), H = bitmap.height();
    const double b = BorderBandWidth(borderClass, bitmap.width(), bitmap.height());
    if (bitmap.isEmpty() || b <= 0)
        return;
    // The four fills of FillBitmapRect, on one canvas (a canvas first checks every pixel).
    Canvas canvas(bitmap);
    canvas.fillRect(QRectF(QPointF(0, 0), QPointF(W, b)), colour);
    canvas.fillRect(QRectF(QPointF(W - b, 0), QPointF(W, H)), colour);
    canvas.fillRect(QRectF(QPointF(0, H - b), QPointF(W, H)), colour);
    canvas.fillRect(QRectF(QPointF(0, 0), QPointF(b, H)), colour);
}

void DrawPageBorder(const Page& page, RenderState& render)
{
    DrawBorderOnBitmap(render.pageComposite, page.borderWidthNum, page.borderColor);
}

QRectF TagScreenRect(const TCollageGraphic& g, double Wt, double Ht)
{
    const double X1 = g.geometry.corners.x1, Y1 = g.geometry.corners.y1;
    const double X2 = g.geometry.corners.x2, Y2 = g.geometry.corners.y2;
    return QRectF(QPointF(RoundHalfEven(X1 * Wt), RoundHalfEven(Y1 * Ht)),
                  QPointF(RoundHalfEven(X2 * Wt), RoundHalfEven(Y2 * Ht)));
}

void ComputeTagScreenRect(const Page& page, RenderState& render, int i)
{
    if (i < 1 || i > kMaxObjectSlots)
        return;
    const Bitmap& layer = render.tagLayerImage;
    render.TagScreenRects[size_t(i)] = TagScreenRect(page.graphic(i), layer.width(), layer.height());
}

void DrawTagRect(Bitmap& bitmap, QRgb colour, const QRectF& rect)
{
    Canvas canvas(bitmap);
    canvas.strokeRect(rect, colour, 2);
}

void DrawCardFoldLines(Bitmap& bitmap)
{
    Canvas canvas(bitmap);
    const double w = bitmap.width(), h = bitmap.height();
    canvas.drawLine(QPointF(0, h / 2), QPointF(w, h / 2), 0xFF000000, 1, Qt::DashLine);
    canvas.drawLine(QPointF(w / 2, 0), QPointF(w / 2, h), 0xFF000000, 1, Qt::DashLine);
}

void DrawCardSafeMargins(Bitmap& bitmap, int activeCardSector)
{
    if (activeCardSector <= 0)
        return;
    Canvas canvas(bitmap);
    const double w = bitmap.width(), h = bitmap.height();
    const double m = 0.0294 * w;
    canvas.strokeRect(QRectF(QPointF(m, m), QPointF(w - m, h - m)), 0xFF000000, 1, Qt::DashLine);
}

}  // namespace kv::render
