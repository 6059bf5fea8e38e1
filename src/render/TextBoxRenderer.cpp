/*
 * Draws one text box into a bitmap by filling in a TextPictureRules from the box's record and
 * handing it to DrawTextPicture. The composition goes from DisplayText through TextPaste, which
 * reuses a kept rendering where it can and otherwise draws at page size, reduces, turns and
 * shadows the result. RenderTextBox is the separate path of the live selection: it draws straight
 * at the size asked for, without cache, rotation or shadow. Both paths write missing initial view
 * values into the record, so whichever draws a box first settles the scale of its later drawings.
 */
#include "render/TextBoxRenderer.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/Conversions.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/WorkingFolder.h"
#include "pixels/JpegFiles.h"
#include "render/ObjectRenderer.h"
#include "render/Paste.h"
#include "render/RenderState.h"
#include "pixels/Primitives.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using kv::platform::ProductPaths;

namespace kv::render {

QString TextBoxTexturePath(const QString& textureStr, const QString& texturesDir)
{
    if (textureStr.isEmpty())
        return QString();
    // A factory name whose file is missing falls through to the next test, where a bare name is
    // not absolute, so the result is empty.
    if (textureStr.contains(QLatin1String("KVTX")) && WorkingFolder::isBareName(textureStr)) {
        const auto factory = WorkingFolder(texturesDir).filePath(textureStr);
        if (factory && QFileInfo(*factory).isFile())
            return *factory;
    }
    // Relative paths are refused, so the result does not depend on the process's current
    // directory.
    if (QFileInfo(textureStr).isAbsolute() && QFileInfo(textureStr).isFile())
        return textureStr;
    return QString();
}

int TextBaseWidth(const Page& page, const RenderState& render)
{
    return render.textBaseWidth > 0 ? render.textBaseWidth : page.pageWidth;
}

TextPictureRules DisplayTextRules(PageDocument& doc, const RenderState& render, const ProductPaths& paths, int i,
                                  QSize size, Resolution resolution)
{
    TCollageGraphic& g = doc.page.graphic(i);
    const QSizeF view = PageViewSize(doc);
    // Zero means not recorded yet. Once filled in, the value stays, and later changes of the
    // view's size no longer alter the text's scale.
    if (g.geometry.initialScreenW == 0)
        g.geometry.initialScreenW = float(view.width());
    if (g.geometry.initialScreenH == 0)
        g.geometry.initialScreenH = float(view.height());
    if (g.geometry.initialZoomFactor == 0)
        g.geometry.initialZoomFactor = 1;

    TextPictureRules rules;
    rules.size = size;
    // A box made at a view width of 800 and drawn for a base width of 3200 gets the scale 4. A
    // view without width leaves initialScreenW at 0, and the scale is then 1.
    rules.scale =
        g.geometry.initialScreenW > 0 ? TextBaseWidth(doc.page, render) / double(g.geometry.initialScreenW) : 1.0;
    rules.step = Direction3DStep(g.threeD.angle);
    rules.masksDir = paths.masksDir;
    rules.threads = render.threads;
    const QString texture = TextBoxTexturePath(g.textureStr, paths.texturesDir);
    if (!texture.isEmpty()) {
        // The loadPicture hook takes precedence when it is set; the file is read directly
        // otherwise.
        rules.texture = render.loadPicture ? render.loadPicture(texture) : ReadPictureFile(texture);
        // The mask has to reach as deep as the scaled extrusion: depth 3 at scale 4 gives steps 0
        // to 12.
        rules.maskLastStep = RoundHalfEven(rules.scale * g.threeD.depth);
    }
    // Only an untextured box centres its letters; the textured one keeps them on its mask.
    rules.centreFace = rules.texture.isEmpty() && g.stackOrder > 0;
    // The offset is in picture pixels and does not follow rules.scale: an outline of 2 gives 10 at
    // any scale.
    rules.outlineWidth = g.textStyle.outline > 0 ? g.textStyle.outline * 5.0 : 0.0;
    rules.fullOutline = resolution == Resolution::Full;
    return rules;
}

Bitmap RenderTextBox(AppContext& app, int i, QSize size, bool withTexture)
{
    // A texture asked for by the flag counts for this one drawing, however it ends.
    withTexture = withTexture || std::exchange(app.view.canvas.live.renderTextTexture, false);
    if (!app.page.isObjectIndex(i))
        return Bitmap();
    try {
        TCollageGraphic& g = app.page.graphic(i);
        const QSizeF view = PageViewSize(app.doc);
        // The same filling in as in DisplayTextRules, except that a missing zoom factor becomes
        // the current zoom instead of 1.
        if (g.geometry.initialScreenW == 0)
            g.geometry.initialScreenW = float(view.width());
        if (g.geometry.initialScreenH == 0)
            g.geometry.initialScreenH = float(view.height());
        if (g.geometry.initialZoomFactor == 0)
            g.geometry.initialZoomFactor = float(app.view.zoomFactor);
        TextPictureRules rules;
        // DrawTextPicture needs sides of at least 1, so a collapsed frame of 0 x 40 is drawn as 1
        // x 40.
        rules.size = QSize(std::max(1, size.width()), std::max(1, size.height()));
        rules.scale = g.geometry.initialScreenW > 0
                          ? TextBaseWidth(app.page, app.render) / double(g.geometry.initialScreenW)
                          : 1.0;
        rules.step = Direction3DStep(g.threeD.angle);
        rules.masksDir = app.paths.masksDir;
        rules.threads = app.render.threads;
        rules.centreFace = g.stackOrder == 1000;
        if (withTexture && g.isTextured) {
            const QString texture = TextBoxTexturePath(g.textureStr, app.paths.texturesDir);
            if (!texture.isEmpty())
                rules.texture = ReadPictureFile(texture);
            rules.maskLastStep = RoundHalfEven(rules.scale * g.threeD.depth);
        }
        rules.outlineWidth = g.textStyle.outline > 0 ? g.textStyle.outline * 5.0 : 0.0;
        rules.fullOutline = app.render.fullResolutionPending;
        return DrawTextPicture(g, rules);
    } catch (const std::exception&) {
        ShowAlert(app, QStringLiteral("An error has occurred in drawing the Text Subimage"),
                  AlertKind::Error);
        return Bitmap();
    }
}

std::optional<ObjectPaste> TextPaste(AppContext& app, int i, const ComposeRequest& request)
{
    Page& page = app.page;
    RenderState& rs = app.render;
    if (!page.isObjectIndex(i) || rs.pageComposite.isEmpty())
        return std::nullopt;
    if (!page.graphic(i).visible)
        return std::nullopt;
    try {
        const TCollageGraphic& g = page.graphic(i);
        // The corners are fractions of the page, so the same values give composite pixels when
        // multiplied by W and H and page pixels when multiplied by the page's size. From 0.25 to
        // 0.75 on a composite 1000 wide and a page 3000 wide, the box is 500 wide around cx = 500,
        // and Bw is 1500.
        const double X1 = g.geometry.corners.x1, Y1 = g.geometry.corners.y1;
        const double X2 = g.geometry.corners.x2, Y2 = g.geometry.corners.y2;
        const double W = rs.pageComposite.width(), H = rs.pageComposite.height();
        const int w = SideLength((X2 - X1) * W), h = SideLength((Y2 - Y1) * H);
        const double cx = X1 * W + (X2 * W - X1 * W) / 2;
        const double cy = Y1 * H + (Y2 * H - Y1 * H) / 2;
        const double Bw = (X2 - X1) * page.pageWidth, Bh = (Y2 - Y1) * page.pageHeight;
        PageObject& object = page.object(i);
        // An unchanged box without a cached paste is drawn afresh only if its savedImageID is in
        // cacheFilesLeft; otherwise the empty result is returned and nothing is pasted.
        if (!object.graphicChanged) {
            std::optional<ObjectPaste> cached = CachedRenderingPaste(app.doc, rs, i, cx, cy);
            if (cached || !rs.cacheFilesLeft.count(g.savedImageID))
                return cached;
        }

        const TextPictureRules rules =
            DisplayTextRules(app.doc, rs, app.paths, i, QSize(SideLength(Bw), SideLength(Bh)), request.resolution);
        Bitmap T = DrawTextPicture(g, rules);
        // The one-pixel allowance keeps a mere rounding difference from causing a resample. The
        // target bitmap must have its size beforehand, as BMP_SmoothResize scales to it: 1500 x
        // 600 to 500 x 200 is halved once to 750 x 300, then stretched.
        if (Bw > w + 1) {
            Bitmap reduced(w, h);
            BMP_SmoothResize(reduced, T, rs.threads);
            T = reduced;
        }
        // The comparison is negated so that a NaN width also falls back to the composite's width.
        double sw = PageViewSize(app.doc).width();
        if (!(sw > 0))
            sw = W;
        // Turning comes before the shadow, so the shadow is made from the turned picture.
        if (g.geometry.rotation != 0)
            T = RotatedWithMargin(T, g.geometry.rotation);
        if (g.dropShadow.width > 0) {
            // A failing shadow costs only the shadow: T is assigned on success alone, so the box
            // is still pasted without it.
            try {
                T = WithDropShadow(T, g.dropShadow.width, g.dropShadow.opacity, g.dropShadow.angle, W, sw,
                                   page.shadowDirection, rs.threads);
            } catch (const std::exception&) {
                ShowAlert(app, QStringLiteral("Error occurred in the Text Shadow Routine"),
                          AlertKind::Error);
            }
        }
        ++rs.counts.rendered;
        // A full-resolution rendering is not kept: the composition marks the box changed
        // again, so the next screen composition would replace it anyway.
        if (!request.fullResolution()) {
            // Clearing the flag after storing sends the next composition to the cached rendering.
            // Opacity is not applied to T but travels in the paste.
            StoreRendering(app.doc, rs, i, T, request);
            object.graphicChanged = false;
        }
        // Rotation and shadow can enlarge T, so its position is taken from the box's centre, not
        // its corner: a T 540 wide around cx = 500 starts at 230.
        return ObjectPaste{T, RoundHalfEven(cx - T.width() / 2.0), RoundHalfEven(cy - T.height() / 2.0), g.opacity};
    } catch (const std::exception&) {
        // An exception thrown before graphicChanged is cleared leaves the flag set, so a changed
        // box is tried again at the next composition.
        ShowAlert(app, QStringLiteral("Error occurred in the Display TextRoutine"), AlertKind::Error);
    }
    return std::nullopt;
}

void DisplayText(AppContext& app, int i, const ComposeRequest& request)
{
    if (const std::optional<ObjectPaste> paste = TextPaste(app, i, request))
        PasteOnto(app.render.pageComposite, *paste);
}

}  // namespace kv::render
