/*
 * Cuts the page to a rectangle and keeps its stored background pictures, its size and its objects
 * in step. Applying the crop frame first puts the pending preset size on the page, converts the
 * frame from canvas to page pixels and passes it to the cutting routine; if that fails, the old
 * sizes are put back. The cutting routine reads its inputs, builds the new pictures in memory,
 * saves them, and changes the objects and page size after that. Cancelling drops the pending size
 * without touching the page's dimensions.
 */
#include "editing/PageCrop.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/Conversions.h"
#include "base/Numbers.h"
#include "page/CanvasEditing.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"
#include "page/PageSizeFields.h"
#include "page/Selection.h"
#include "page/WorkingFolder.h"
#include "pixels/JpegFiles.h"
#include "render/Compositor.h"
#include "editing/CropTool.h"
#include "render/RenderState.h"
#include "pixels/Canvas.h"
#include "pixels/Primitives.h"


#include <vector>

using namespace kv::platform;
using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::render;

namespace kv::editing {

namespace {

// An object's corners in pixels of the old page, held until the new pictures are saved.
struct Corners
{
    double x1, y1, x2, y2;
};

}  // namespace

bool CropPageToRect(AppContext& app, double w, double h, double x, double y)
{
    Page& page = app.page;
    // The old size is copied because the page's own fields are overwritten near the end, while the
    // corner and background scaling must use the old values.
    const double W = page.pageWidth;
    const double H = page.pageHeight;
    const WorkingFolder folder = app.doc.folder;
    const auto fail = [&app] {
        ShowAlert(app, QString::fromLatin1(kPageCropFailedMessage), AlertKind::Error);
        return false;
    };
    if (W <= 0 || H <= 0 || w < 1 || h < 1)
        return fail();

    // Everything that can fail is read first: the background and every corner.
    const std::optional<QString> backgroundPath = folder.filePath(QString::fromLatin1(kFullBackgroundFile));
    const std::optional<QString> referencePath = folder.filePath(QString::fromLatin1(kScreenBackgroundFile));
    if (!backgroundPath || !referencePath)
        return fail();
    const Bitmap R = ReadPictureFile(*backgroundPath);
    if (R.isEmpty())
        return fail();
    // One extra element lets the objects' numbers, which start at 1, serve as indices; element 0
    // stays unused.
    std::vector<Corners> corners(size_t(page.graphicCount) + 1);
    // Reading a corner can throw ConversionError. Doing it here means a bad corner ends the crop
    // before a picture is written or an object changed.
    try {
        for (int i = 1; i <= page.graphicCount; ++i) {
            const TCollageGraphic& g = page.graphic(i);
            corners[size_t(i)] = {g.geometry.corners.x1 * W,
                                  g.geometry.corners.y1 * H,
                                  g.geometry.corners.x2 * W,
                                  g.geometry.corners.y2 * H};
        }
    } catch (const ConversionError&) {
        return fail();
    }

    // The background is cut at its own resolution.
    const int qw = NearestInt(R.width() * w / W);
    const int qh = NearestInt(R.height() * h / H);
    Bitmap Q(qw, qh);
    if (Q.isEmpty())
        return fail();
    {
        Canvas canvas(Q);
        canvas.drawBitmap(R,
                          QRectF(x / W * R.width(), y / H * R.height(), w / W * R.width(),
                                 h / H * R.height()),
                          QRectF(0, 0, qw, qh));
        // "Resize Page" may ask for more than the old page: the part beyond it has no
        // background to cut, and a page is never left see-through there, so it is white.
        const QRectF cut(x, y, w, h);
        const QRectF kept = cut.intersected(QRectF(0, 0, W, H));
        // The two differ when the rectangle reaches past an edge of the old page.
        if (kept != cut) {
            const double sx = qw / w;
            const double sy = qh / h;
            // The covered part, moved to the cut's own origin and scaled to the new bitmap's
            // pixels.
            const QRectF inside = kept.isEmpty()
                                      ? QRectF()
                                      : QRectF((kept.left() - x) * sx, (kept.top() - y) * sy,
                                               kept.width() * sx, kept.height() * sy);
            constexpr QRgb kWhite = 0xFFFFFFFF;
            if (inside.isEmpty()) {
                canvas.fillRect(QRectF(0, 0, qw, qh), kWhite);
            } else {
                // Four strips surround the covered part: above and below at full width, left and
                // right at its height. Growing a page and background of 1000 x 800 to 1200 x 1000
                // from the top-left corner leaves the top and left strips empty, and paints 1200 x
                // 200 below and 200 x 800 on the right.
                canvas.fillRect(QRectF(0, 0, qw, inside.top()), kWhite);
                canvas.fillRect(QRectF(0, inside.bottom(), qw, qh - inside.bottom()), kWhite);
                canvas.fillRect(QRectF(0, inside.top(), inside.left(), inside.height()), kWhite);
                canvas.fillRect(QRectF(inside.right(), inside.top(), qw - inside.right(),
                                       inside.height()),
                                kWhite);
            }
        }
    }
    // A cut smaller than the print size both ways is enlarged to it on its long side.
    if (page.pageInchesWidth > 0 && page.pageInchesHeight > 0) {
        const int pw = NearestInt(page.pageInchesWidth * 300.0);
        const int ph = NearestInt(page.pageInchesHeight * 300.0);
        // At 300 pixels per inch, 8 x 10 inches is 2400 x 3000; a 1000 x 1500 cut is enlarged to
        // 2000 x 3000. If either side already reaches its print size, the cut keeps its pixels.
        if (Q.width() < pw && Q.height() < ph) {
            const QSize enlarged = Q.width() > Q.height()
                                       ? QSize(pw, NearestInt(double(Q.height()) / Q.width() * pw))
                                       : QSize(NearestInt(double(Q.width()) / Q.height() * ph), ph);
            Bitmap larger(enlarged.width(), enlarged.height());
            BMP_StretchDraw(larger, Q);
            Q = larger;
        }
    }
    // The reference picture is the background at half width, with its height derived from the same
    // aspect.
    const int half = Q.width() / 2;
    Bitmap reference(half, NearestInt(double(half) * Q.height() / Q.width()));
    BMP_StretchDraw(reference, Q);
    if (!SavePictureReplacing(Q, *backgroundPath, "PNG") ||
        !SavePictureReplacing(reference, *referencePath, "JPG", 90))
        return fail();

    // The pictures are in place: the objects follow them.
    for (int i = 1; i <= page.graphicCount; ++i) {
        TCollageGraphic& g = page.graphic(i);
        const Corners& c = corners[size_t(i)];
        // On a page 1000 wide cut at x = 100 with w = 500, a corner at 0.3 was pixel 300 and
        // becomes (300 - 100) / 500 = 0.4. Corners outside the cut fall below 0 or above 1.
        g.geometry.corners = RoundedCorners((c.x1 - x) / w, (c.y1 - y) / h, (c.x2 - x) / w,
                                   (c.y2 - y) / h);
        page.object(i).graphicChanged = true;
    }
    // The page takes the background's final pixel size, enlargement included, which can differ
    // from w x h. The corner fractions hold at either size.
    page.pageWidth = Q.width();
    page.pageHeight = Q.height();
    // A width of -1 means no print size was set, so one is derived from the new pixels: 2400
    // becomes 8 inches.
    if (page.pageInchesWidth == -1.0f) {
        page.pageInchesWidth = float(page.pageWidth / 300.0);
        page.pageInchesHeight = float(page.pageHeight / 300.0);
    }
    SetProjectSizeTB(app.doc, page.pageInchesWidth, page.pageInchesHeight);
    app.lifecycle.pageChanged = true;

    ApplyGraphics(app, ComposeRequest{.resolution = Resolution::Full});
    return true;
}

void CropPageToFrame(AppContext& app)
{
    Page& page = app.page;
    CropFrames& crop = app.view.canvas.crop;
    // The frame and the pending size are taken as copies, since the crop state is reset before
    // they are used.
    const QRectF frame = crop.bgCropRect;
    crop.bgCropRectVisible = false;
    crop.canvasHitTest = true;
    SetSelectionRectHitTest(app.doc, true);

    // The preset's print size (and pixel scale) takes effect now.
    const PendingPageSize pending = crop.pendingPage;
    crop.pendingPage = PendingPageSize{};
    const int oldWidth = page.pageWidth;
    const int oldHeight = page.pageHeight;
    const float oldInchesWidth = page.pageInchesWidth;
    const float oldInchesHeight = page.pageInchesHeight;
    // The pending size must be on the page before the canvas is measured and the crop runs, as
    // both work from the page's current dimensions.
    if (pending.setsPixels) {
        page.pageWidth = pending.pageWidth;
        page.pageHeight = pending.pageHeight;
    }
    if (pending.setsInches) {
        page.pageInchesWidth = pending.inchesWidth;
        page.pageInchesHeight = pending.inchesHeight;
    }

    const QSizeF canvas = PageImageSize(app.view, page);
    bool done = false;
    if (canvas.width() > 0 && canvas.height() > 0) {
        // Scales canvas units to page pixels: on a page 3000 wide shown 600 wide, a frame starting
        // at 100 starts at page pixel 500.
        const double x = page.pageWidth * frame.left() / canvas.width();
        const double y = page.pageHeight * frame.top() / canvas.height();
        const double w = page.pageWidth * frame.width() / canvas.width();
        const double h = page.pageHeight * frame.height() / canvas.height();
        done = CropPageToRect(app, w, h, x, y);
    }
    // Also reached when the canvas has no size, in which case the crop was not attempted and no
    // alert was shown.
    if (!done) {
        // The page keeps what it had.
        page.pageWidth = oldWidth;
        page.pageHeight = oldHeight;
        page.pageInchesWidth = oldInchesWidth;
        page.pageInchesHeight = oldInchesHeight;
        if (pending.setsText)
            app.lifecycle.projectSizeText = pending.previousSizeText;
        return;
    }
    for (int i = 1; i <= page.graphicCount; ++i)
        page.object(i).graphicChanged = true;
}

void CancelPageCrop(PageDocument& doc)
{
    CropFrames& crop = doc.view.canvas.crop;
    // The size text is the one pending item shown ahead of the crop, so it alone is put back; this
    // must come before the pending record is cleared.
    if (crop.pendingPage.setsText)
        doc.lifecycle.projectSizeText = crop.pendingPage.previousSizeText;
    crop.pendingPage = PendingPageSize{};
    crop.bgCropRectVisible = false;
    crop.canvasHitTest = true;
    SetSelectionRectHitTest(doc, true);
}

}  // namespace kv::editing
