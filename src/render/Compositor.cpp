#include "render/Compositor.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/Conversions.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"
#include "page/WorkingFolder.h"
#include "render/Captions.h"
#include "render/ObjectRenderer.h"
#include "render/Paste.h"
#include "render/RenderState.h"
#include "render/TextBoxRenderer.h"
#include "pixels/Canvas.h"
#include "pixels/Primitives.h"

#include <QFileInfo>

#include <algorithm>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;

namespace kv::render {

namespace {

// Loads a background into workBMP from the decoded copy while its file is unchanged; a
// missing file leaves workBMP as it is. False when the file is missing or unreadable.
bool loadBackground(AppContext& app, const QString& name)
{
    RenderState& rs = app.render;
    const auto path = WorkingFolder::of(app).filePath(name);
    if (!path)
        return false;
    const QFileInfo info(*path);
    if (!info.isFile())
        return false;
    RenderState::DecodedFile& cached = rs.background;
    if (cached.path != *path || cached.modified != info.lastModified() || cached.size != info.size()
        || cached.picture.isEmpty()) {
        Bitmap picture = rs.loadPicture ? rs.loadPicture(*path) : Bitmap::load(*path);
        if (picture.isEmpty())
            return false;
        cached = {*path, info.lastModified(), info.size(), picture};
    }
    rs.workBMP = cached.picture;  // shared until the first object is drawn on it
    return true;
}

void loadScreenBackground(AppContext& app)
{
    if (!loadBackground(app, QString::fromLatin1(kScreenBackgroundFile)))
        loadBackground(app, QString::fromLatin1(kFullBackgroundFile));
}

QSize viewPixels(const AppContext& app)
{
    const QSizeF view = PageViewSize(app);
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

void clearToTransparent(Bitmap& bitmap)
{
    if (!bitmap.isEmpty())
        bitmap = Bitmap(bitmap.width(), bitmap.height());
}

void drawPageCaptions(AppContext& app)
{
    const PageProjectSettings& p = app.page.multiPage;
    if (p.pageCaptionUpper.isEmpty() && p.pageCaptionLower.isEmpty())
        return;
    AddCaptionsToImage(app, app.render.workBMP,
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

void composeWholePage(AppContext& app, const ComposeRequest& request, int from, int to)
{
    Page& page = app.page;
    RenderState& rs = app.render;
    const bool full = request.fullResolution();
    if (full) {
        ShowComputingPanel(app, QStringLiteral("Computing"), true);
        for (int i = from; i <= to; ++i)
            page.object(i).graphicChanged = true;
        loadBackground(app, QString::fromLatin1(kFullBackgroundFile));
    } else {
        loadScreenBackground(app);
    }
    if (request.transparentStart)
        clearToTransparent(rs.workBMP);

    if (app.lifecycle.isCardProject && !full) {
        DrawCardFoldLines(rs.workBMP);
        DrawCardSafeMargins(rs.workBMP, rs.activeCardSector);
    }

    for (int i = from; i <= to; ++i)
        drawObject(app, i, WholePageDrawing(page.graphic(i), full, request.preview), request);

    if (full)
        for (int i = from; i <= to; ++i)
            page.object(i).graphicChanged = true;

    drawPageCaptions(app);
    if (page.borderWidthNum > 0)
        DrawPageBorder(app);
    if (!rs.workBMP.isEmpty())
        rs.pageImage = fittedToView(rs.workBMP, viewPixels(app), rs.threads);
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
    if (!rs.workBMP.isEmpty()) {
        if (app.lifecycle.isCardProject && !request.fullResolution())
            DrawCardSafeMargins(rs.workBMP, rs.activeCardSector);
        rs.pageImage = fittedToView(rs.workBMP, viewPixels(app), rs.threads);
    }
    clearToTransparent(rs.workBMP);
    for (int i = s + 1; i <= page.graphicCount; ++i) {
        const TCollageGraphic& g = page.graphic(i);
        if ((g.typeID == ObjectKind::Picture || g.typeID == ObjectKind::Panel) && g.visible
            && !g.isLinkTag)
            DrawSubImage(app, i, request);
        else if (g.typeID == ObjectKind::TextBox && !g.isLinkTag)
            DisplayText(app, i, request);
    }
    if (page.borderWidthNum > 0)
        DrawPageBorder(app);
    drawPageCaptions(app);
    rs.overlayImage = fittedToView(rs.workBMP, viewPixels(app), rs.threads);
    rs.overlayVisible = true;
}

void drawTagLayer(AppContext& app)
{
    Page& page = app.page;
    RenderState& rs = app.render;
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
    const QSize view = viewPixels(app);
    rs.tagLayerImage = Bitmap(view.width(), view.height());
    for (int i = 1; i <= page.graphicCount; ++i) {
        if (i == page.currentGraphic || !page.graphic(i).isLinkTag)
            continue;
        ComputeTagScreenRect(app, i);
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
    if (!request.fullResolution() && viewPixels(app) != rs.renderCacheViewSize) {
        for (int i = 1; i <= page.graphicCount; ++i)
            page.object(i).graphicChanged = true;
        rs.renderCacheViewSize = viewPixels(app);
    }

    clearToTransparent(rs.overlayImage);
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
        drawTagLayer(app);
    } catch (const std::exception&) {
        ShowAlert(app, QString::fromLatin1(kApplyGraphicsErrorMessage), AlertKind::Error);
        return;
    }
    // The page area shows and picks colours from the canvas's copies (shared, not copied).
    app.view.canvas.pageImage = rs.pageImage;
    app.view.canvas.overlayImage = rs.overlayImage;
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
    return app.render.workBMP;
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

void DrawPageBorder(AppContext& app)
{
    DrawBorderOnBitmap(app.render.workBMP, app.page.borderWidthNum, app.page.borderColor);
}

QRectF TagScreenRect(const TCollageGraphic& g, double Wt, double Ht)
{
    const double X1 = g.geometry.corners.x1, Y1 = g.geometry.corners.y1;
    const double X2 = g.geometry.corners.x2, Y2 = g.geometry.corners.y2;
    return QRectF(QPointF(RoundHalfEven(X1 * Wt), RoundHalfEven(Y1 * Ht)),
                  QPointF(RoundHalfEven(X2 * Wt), RoundHalfEven(Y2 * Ht)));
}

void ComputeTagScreenRect(AppContext& app, int i)
{
    if (i < 1 || i > kMaxObjectSlots)
        return;
    const Bitmap& layer = app.render.tagLayerImage;
    app.render.TagScreenRects[size_t(i)] = TagScreenRect(app.page.graphic(i), layer.width(), layer.height());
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
