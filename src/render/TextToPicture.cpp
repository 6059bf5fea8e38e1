/*
 * Replaces a text box by a picture of itself. ConvertSelectedTextToImage lifts the selection,
 * ConvertTextToImage measures the frame, draws the text under ConvertTextRules, widens a narrow
 * result and passes it on for storing, once transparent and once on white. The page is composed
 * again only when storing succeeded.
 */
#include "render/TextToPicture.h"

#include "base/AppContext.h"
#include "base/Numbers.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/Selection.h"
#include "page/TextPanel.h"
#include "pixels/JpegFiles.h"
#include "render/Paste.h"
#include "render/RenderState.h"
#include "render/TextBoxRenderer.h"
#include "pixels/Primitives.h"

#include <algorithm>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using kv::platform::ProductPaths;

namespace kv::render {

QSize ConvertedTextPictureSize(QSize render)
{
    // Sides of at least 1 keep the aspect division below from dividing by zero.
    const int w = std::max(1, render.width()), h = std::max(1, render.height());
    if (w >= kConvertedTextMinWidth)
        return {w, h};
    // A render of 540 x 270 has the aspect 2 and becomes 1080 x 540.
    return {kConvertedTextMinWidth, std::max(1, NearestInt(kConvertedTextMinWidth / (double(w) / h)))};
}

TextPictureRules ConvertTextRules(PageDocument& doc, const RenderState& render, const ProductPaths& paths, int i,
                                  QSize size)
{
    TCollageGraphic& g = doc.page.graphic(i);
    const double viewWidth = PageImageSize(doc.view, doc.page).width();
    if (g.geometry.initialScreenW == 0)
        g.geometry.initialScreenW = float(viewWidth);
    TextPictureRules rules;
    rules.size = size;
    // The 2 matches the doubled frame size in ConvertTextToImage, and the two must change
    // together. A box made at a view width of 800 and converted at 1200 gets the scale 3.
    rules.scale = g.geometry.initialScreenW > 0 ? 2.0 * viewWidth / g.geometry.initialScreenW : 2.0;
    rules.step = {2, 1};
    rules.masksDir = paths.masksDir;
    rules.threads = render.threads;
    if (g.isTextured) {
        const QString texture = TextBoxTexturePath(g.textureStr, paths.texturesDir);
        if (!texture.isEmpty())
            rules.texture = ReadPictureFile(texture);
        // The mask covers half the scaled depth: depth 6 at scale 3 gives 9 steps.
        rules.maskLastStep = NearestInt(g.threeD.depth / 2.0 * rules.scale);
        rules.maskExtraFace = true;
    }
    if (g.textStyle.outline > 0) {
        // The composite is half the page on screen, so the width follows the page, not
        // the view.
        const double work = render.pageComposite.width();
        // With outline 3, a composite 1800 wide and a view 900 wide, the factor is 6, which on a
        // page 3600 wide is an offset of 6 pixels. The lower limit of 4 keeps thin outlines
        // visible, and also serves a view without width.
        const double factor = viewWidth > 0 ? g.textStyle.outline * work / viewWidth : 0.0;
        rules.outlineWidth = doc.page.pageWidth * std::max(4.0, factor) / 3600.0;
    }
    rules.fullOutline = true;
    return rules;
}

bool ConvertTextToImage(AppContext& app, int i)
{
    Page& page = app.page;
    if (!page.isObjectIndex(i) || page.graphic(i).typeID != ObjectKind::TextBox)
        return false;
    LiveControls& live = app.view.canvas.live;
    live.textPanelVisible = false;
    const QRectF frame = live.selectionRect.rect;
    const QSize renderSize(std::max(1, NearestInt(2 * frame.width())),
                           std::max(1, NearestInt(2 * frame.height())));
    const Bitmap R =
        DrawTextPicture(page.graphic(i), ConvertTextRules(app.doc, app.render, app.paths, i, renderSize));
    // A narrow render is enlarged as pixels, not laid out again, so its line breaks stay those of
    // the frame.
    const QSize pictureSize = ConvertedTextPictureSize(R.size());
    const Bitmap Q = pictureSize == R.size() ? R : stretchedBitmap(R, pictureSize, app.render.threads);
    // JPEG has no alpha channel, so the copy is flattened onto opaque white, while Q keeps its
    // transparency.
    Bitmap onWhite(Q.width(), Q.height(), 0xFFFFFFFF);
    PasteBitmapAt(onWhite, 0, 0, Q, 1.0f);
    return StoreTextBoxAsPicture(app.doc, app.prompter, i, Q, onWhite);
}

void ConvertSelectedTextToImage(AppContext& app)
{
    LiftCurrentSelection(app.doc, app.operations);  // the frame's size is the picture's
    if (ConvertTextToImage(app, app.page.currentGraphic))
        ComposePage(app.doc);
}

}  // namespace kv::render
