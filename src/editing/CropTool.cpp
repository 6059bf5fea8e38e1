/*
 * Moves a crop frame over the selected picture or the page image, and cuts the framed part of a
 * picture either into its object or onto the clipboard and back as a paste. A drag runs through
 * press, drag and release, which share the grip, start point and start rectangle kept in
 * canvas.crop. A picture crop ends in CropToFrame, CopyCroppedPartOf or CancelCrop, which hide the
 * frame and let the page take presses again. The picture's crop rectangle is measured from the top
 * left of the object's frame, not of the page. Picture files are also written here, replacing the
 * old file only on success.
 */
#include "editing/CropTool.h"

#include "page/PageDocument.h"
#include "pixels/JpegFiles.h"
#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/Numbers.h"
#include "base/PageOperations.h"
#include "page/CanvasEditing.h"
#include "page/LayerStrip.h"
#include "page/ObjectCommands.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"
#include "page/Selection.h"
#include "page/ShownPicture.h"
#include "page/StoredPicture.h"
#include "page/WorkingFolder.h"
#include "platform/Desktop.h"
#include "pixels/BlurMasks.h"
#include "pixels/Canvas.h"
#include "pixels/Primitives.h"

#include <QSaveFile>

#include <algorithm>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;

namespace kv::editing {

namespace {

SelectionFrame gripFrame(const QRectF& rect, CropFrameKind kind)
{
    SelectionFrame frame;
    frame.rect = rect;
    frame.gripSize = kind == CropFrameKind::Picture ? 12 : 8;
    frame.minSize = 8;
    return frame;
}

// Returns a reference into the document, so the drag and the release change the frame by assigning
// to it.
QRectF& frameRect(PageDocument& doc, CropFrameKind kind)
{
    CanvasState& canvas = doc.view.canvas;
    return kind == CropFrameKind::Picture ? canvas.live.cropRect : canvas.crop.bgCropRect;
}

bool frameProportional(const PageDocument& doc, CropFrameKind kind)
{
    const CropFrames& crop = doc.view.canvas.crop;
    return kind == CropFrameKind::Picture ? crop.cropRectProportional : crop.bgCropProportional;
}

// The parent the frame stays inside: the object's frame, or the page image.
QSizeF parentSize(const PageDocument& doc, CropFrameKind kind)
{
    if (kind == CropFrameKind::Picture)
        return doc.view.canvas.live.subImage.size();
    return PageImageSize(doc.view, doc.page);
}

// An oval mask of `size`: white inside the ellipse that fills it, black outside. The
// factory picture is dark inside, so it is inverted before use; without it the ellipse is
// drawn.
Bitmap ovalCropMask(const platform::ProductPaths& paths, QSize size)
{
    Bitmap mask(size.width(), size.height());
    Bitmap factory = ReadPictureFile(paths.masksDir + QStringLiteral("CropCircle.jpg"));
    if (!factory.isEmpty()) {
        Img_Invert(factory);
        // The factory picture is stretched to the mask's size, so a part that is not square gets
        // an oval that fills it.
        BMP_SmoothResize(mask, factory);
        return mask;
    }
    Canvas canvas(mask);
    canvas.clear(0xFF000000);
    canvas.fillEllipse(QRectF(QPointF(0, 0), QSizeF(size)), 0xFFFFFFFF);
    return mask;
}

}  // namespace

bool SavePictureReplacing(const Bitmap& picture, const QString& path, const char* format,
                          int quality)
{
    if (picture.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and puts it in place of `path` at commit(), so a failed
    // write leaves the earlier picture untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImage image = picture.toImage();
    // JPEG has no transparency, so the picture is brought to a format without alpha first.
    if (IsJpegFormat(format))
        image = image.convertToFormat(QImage::Format_RGB32);
    if (!WritePicture(image, file, format, quality)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Refuses with a message when the selected object is a holder, a guide or a line. With nothing
// selected it returns true.
bool CropPresetsApply(PageDocument& doc, platform::Prompter& prompter)
{
    const Page& page = doc.page;
    if (page.isObjectIndex(page.currentGraphic)) {
        const TCollageGraphic& g = page.graphic(page.currentGraphic);
        if (IsHolderOrGuide(g.holderType) || g.isLine) {
            ShowAlert(prompter, QString::fromLatin1(kDoesNotApplyMessage), AlertKind::Information);
            return false;
        }
    }
    return true;
}

// Mends the ratio, width divided by height, where the parent's edge cut the frame; `release` is
// measured from the frame's top left. Past the top or bottom the height stands and the width
// follows; past the left or right the width stands. For example, in a 100 by 100 parent a frame at
// (60, 10) cut to 40 by 50, ratio 1, released at (50, 50), has 40 to its right, so its height
// becomes 40.
QRectF KeepCropRatio(const QRectF& frame, QSizeF parent, QPointF release, float ratio)
{
    // Zero or less means there is no ratio to keep, and would break the divisions below.
    if (ratio <= 0)
        return frame;
    QRectF mended = frame;
    const double below = parent.height() - frame.top();
    const double right = parent.width() - frame.left();
    if (release.y() >= below)
        mended.setWidth(mended.height() * ratio);
    if (release.x() >= right)
        mended.setHeight(mended.width() / ratio);
    if (release.x() < 0)
        mended.setHeight(mended.width() / ratio);
    if (release.y() < 0)
        mended.setWidth(mended.height() * ratio);
    return mended;
}

// Only a press on the frame starts a drag and returns true; a miss leaves the drag state alone.
// Grip 0 moves the frame and the higher numbers resize it.
bool PressCropFrame(PageDocument& doc, CropFrameKind kind, QPointF point)
{
    CropFrames& crop = doc.view.canvas.crop;
    const QRectF rect = frameRect(doc, kind);
    const int grip = FrameGripAt(gripFrame(rect, kind), point);
    if (grip < 0)
        return false;
    crop.dragGrip = grip;
    crop.dragStartPoint = point;
    crop.dragStartRect = rect;
    return true;
}

void DragCropFrame(PageDocument& doc, CropFrameKind kind, QPointF point)
{
    CropFrames& crop = doc.view.canvas.crop;
    if (crop.dragGrip < 0)
        return;
    // Each step starts from the rectangle at the press and the whole distance since then, so
    // stopping at an edge leaves no error behind when the pointer comes back.
    QRectF moved = DragFrame(crop.dragStartRect, 0.0f, crop.dragGrip,
                             point - crop.dragStartPoint, frameProportional(doc, kind), 8);
    const QRectF parent(QPointF(0, 0), parentSize(doc, kind));
    // In a parent 300 wide, a frame 120 wide may have its left side from 0 to 180. For a frame
    // wider than its parent the upper bound is held at 0, because std::clamp needs a range that is
    // not reversed.
    if (crop.dragGrip == 0) {
        // A move keeps the size and stops at the parent's edges.
        moved.moveLeft(std::clamp(moved.left(), 0.0, std::max(0.0, parent.width() - moved.width())));
        moved.moveTop(std::clamp(moved.top(), 0.0, std::max(0.0, parent.height() - moved.height())));
    } else {
        // A resize stops at the edges, breaking the ratio there; the release mends it.
        moved = moved.intersected(parent);
        // A frame dragged wholly outside the parent has no overlap left, so the last good
        // rectangle stays.
        if (moved.isEmpty())
            return;
    }
    frameRect(doc, kind) = moved;
    if (kind == CropFrameKind::Picture)
        PlaceCropButtons(doc);
}

void ReleaseCropFrame(PageDocument& doc, CropFrameKind kind, QPointF point)
{
    CropFrames& crop = doc.view.canvas.crop;
    if (crop.dragGrip < 0)
        return;
    // The grip is cleared before the ratio test, so the drag ends for free and proportional frames
    // alike.
    crop.dragGrip = -1;
    if (!frameProportional(doc, kind))
        return;
    QRectF& rect = frameRect(doc, kind);
    // The pointer is turned into a distance from the frame's corner, as KeepCropRatio expects.
    rect = KeepCropRatio(rect, parentSize(doc, kind), point - rect.topLeft(), crop.cropRatio);
    if (kind == CropFrameKind::Picture)
        PlaceCropButtons(doc);
}

// Works out the buttons' offset from the crop frame's left side. Beside a frame 100 wide they
// start at 102; if they would then pass the page image's right edge, they move inside the frame to
// 98 less kCropButtonWidth.
void PlaceCropButtons(PageDocument& doc)
{
    CanvasState& canvas = doc.view.canvas;
    const QRectF& crop = canvas.live.cropRect;
    const double objectLeft = canvas.live.subImage.left();
    double left = crop.width() + 2;
    if (objectLeft + crop.left() + left + kCropButtonWidth > PageImageSize(doc.view, doc.page).width())
        left = crop.width() - kCropButtonWidth - 2;
    canvas.crop.cropButtonsLeft = float(left);
}

// Turns the crop into fractions of the frame and applies them to the source, so the part keeps the
// source's own resolution. With a source 1000 wide, a frame 200 wide and a crop from 50 to 150,
// the fractions are 0.25 and 0.75 and the cut is 500 wide from 250.
Bitmap CutFramedPart(const Bitmap& source, QSizeF frame, const QRectF& crop)
{
    if (source.isEmpty() || frame.width() <= 0 || frame.height() <= 0)
        return {};
    const double fx1 = crop.left() / frame.width();
    const double fx2 = (crop.left() + crop.width()) / frame.width();
    const double fy1 = crop.top() / frame.height();
    const double fy2 = (crop.top() + crop.height()) / frame.height();
    const QRectF cut(source.width() * fx1, source.height() * fy1,
                     source.width() * (fx2 - fx1), source.height() * (fy2 - fy1));
    Bitmap part(NearestInt(cut.width()), NearestInt(cut.height()));
    // A very thin crop can round to zero pixels; callers take the empty bitmap as nothing to cut.
    if (part.isEmpty())
        return {};
    Canvas canvas(part);
    canvas.drawBitmap(source, cut, QRectF(0, 0, part.width(), part.height()));
    return part;
}

void CropToFrame(AppContext& app)
{
    Page& page = app.page;
    CanvasState& canvas = app.view.canvas;
    LiveControls& live = canvas.live;
    const int c = page.currentGraphic;
    // This return comes before the Restore guard exists, so for a text box the crop state is left
    // as it is.
    if (page.isObjectIndex(c) && page.graphic(c).typeID == ObjectKind::TextBox)
        return;
    // Whatever happens, the page takes presses again and the oval choice is spent.
    struct Restore
    {
        AppContext& app;
        ~Restore()
        {
            ShowComputingPanel(app, QString(), false);
            app.view.canvas.crop.canvasHitTest = true;
            app.view.canvas.crop.cropOvalMode = false;
        }
    } restore{app};
    if (!page.isObjectIndex(c))
        return;
    ShowComputingPanel(app, QStringLiteral("Computing"), true);
    live.cropRectVisible = false;

    const QRectF crop = live.cropRect;
    Bitmap part = CutFramedPart(ObjectFullPicture(app.doc, c), live.subImage.size(), crop);
    if (part.isEmpty())
        return;
    TCollageGraphic& g = page.graphic(c);
    // The oval choice is still readable here because the guard clears it only on leaving. A frame
    // width of 0 also makes `grow` 0 below, so frameImage then equals subImage.
    if (canvas.crop.cropOvalMode) {
        MakePngFromMask(part, ovalCropMask(app.paths, part.size()));
        g.frame.width = 0;
    }
    if (!StoreChangedPicture(app.doc, app.operations, c, part))
        return;

    // The crop is relative to the old frame, so its corner is added: an object at (100, 50)
    // cropped at (20, 10) to 80 by 60 now sits at (120, 60) with that size.
    live.subImage = QRectF(live.subImage.topLeft() + crop.topLeft(), crop.size());
    const double grow = app.view.zoomFactor * g.frame.width;
    live.frameImage = live.subImage.adjusted(-grow, -grow, grow, grow);
    live.selectionRect.rect = live.subImage;
    PositionRotationHandles(app.doc);
    SetSelectionRectHitTest(app.doc, true);

    live.subImagePicture = ShownPicture(app.page, app.operations, c, page.object(c).picture);
    // Reached only once the new picture is stored, so a crop that fails does not mark the page as
    // changed.
    app.lifecycle.pageChanged = true;
}

// Returns the object's stored picture, or nothing when there is no copy to make. Only a selection
// that is no picture brings a message; a hidden crop frame or an unreadable file ends silently.
std::optional<Bitmap> CheckCopyCroppedPart(PageDocument& doc, platform::Prompter& prompter)
{
    Page& page = doc.page;
    const int c = page.currentGraphic;
    if (!page.isObjectIndex(c) || page.graphic(c).typeID != ObjectKind::Picture) {
        ShowAlert(prompter, QString::fromLatin1(kCropImagesOnlyMessage), AlertKind::Information);
        return std::nullopt;
    }
    if (!doc.view.canvas.live.cropRectVisible)
        return std::nullopt;
    const std::optional<QString> path = doc.folder.filePath(ImgJpgFileName(page.graphic(c).pictureSlot));
    Bitmap stored = path ? LoadPictureFile(*path) : Bitmap();
    if (stored.isEmpty())
        return std::nullopt;
    return stored;
}

void CopyCroppedPart(AppContext& app)
{
    if (const std::optional<Bitmap> stored = CheckCopyCroppedPart(app.doc, app.prompter))
        CopyCroppedPartOf(app, *stored);
}

void CopyCroppedPartOf(AppContext& app, const Bitmap& stored)
{
    LiveControls& live = app.view.canvas.live;
    // Crop mode ends before the cut is tried, so an empty part still leaves the page taking
    // presses.
    live.cropRectVisible = false;
    app.view.canvas.crop.canvasHitTest = true;
    SetSelectionRectHitTest(app.doc, true);
    const Bitmap part = CutFramedPart(stored, live.subImage.size(), live.cropRect);
    if (part.isEmpty())
        return;
    // The part travels by the clipboard, replacing what was there, so it has to be set before
    // PasteClipboard. The cut is already done by the time the selection is committed.
    app.desktop.setClipboardImage(part.toImage());
    app.doc.commitSelection();
    PasteClipboard(app);
}

// Hides the frame without resetting cropRect, and leaves the object's picture unchanged.
void CancelCrop(PageDocument& doc)
{
    doc.view.canvas.live.cropRectVisible = false;
    doc.view.canvas.crop.canvasHitTest = true;
    SetSelectionRectHitTest(doc, true);
}

}  // namespace kv::editing
