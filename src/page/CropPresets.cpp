// The crop and page aspect presets: the first size, place and ratio of the picture crop
// frame (inside the selection frame) and of the page crop frame (on the page image).

#include "page/PageDocument.h"
#include "page/PresetMenus.h"

#include "base/Alerts.h"
#include "base/Numbers.h"
#include "page/CanvasEditing.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"
#include "page/Selection.h"
#include "pixels/Canvas.h"

#include <QLatin1String>

using namespace kv::pixels;
using namespace kv::base;

namespace kv::page {

namespace {

const char* const kNoPreviousObject = "No previous object has been selected";
const char* const kImagesOnly = "This operation only applies to Images";

void info(platform::Prompter& prompter, const char* message)
{
    ShowAlert(prompter, QString::fromLatin1(message), AlertKind::Information);
}

// The guide of the crop frame: two black lines each way at `a` and `b` of the frame's
// width and height (the thirds, or the golden cuts), on a transparent picture of the
// selection frame's size that is stretched with the crop frame.
Bitmap cropGuide(QSizeF frame, double a, double b)
{
    const int w = NearestInt(frame.width());
    const int h = NearestInt(frame.height());
    Bitmap guide(w, h);
    {
        Canvas canvas(guide);
        if (canvas.isActive()) {
            canvas.painter().setRenderHint(QPainter::Antialiasing, false);
            for (double f : {a, b}) {
                canvas.drawLine(QPointF(0, h * f), QPointF(w, h * f), 0xFF000000, 1);
                canvas.drawLine(QPointF(w * f, 0), QPointF(w * f, h), 0xFF000000, 1);
            }
        }
    }
    return guide;
}

// Shows the picture crop frame at (16, 16) with the size and ratio; presses then reach the
// crop frame alone.
void showCropFrame(PageDocument& doc, double width, double height, bool proportional,
                   std::optional<float> ratio = std::nullopt)
{
    CanvasState& canvas = doc.view.canvas;
    canvas.live.cropRect = QRectF(16, 16, width, height);
    canvas.live.cropRectVisible = true;
    canvas.crop.cropRectProportional = proportional;
    if (ratio)
        canvas.crop.cropRatio = *ratio;
    SetSelectionRectHitTest(doc, false);
}

// After a preset put the frame up: the buttons stand right of the frame and the page image
// takes no presses until the crop is done or dropped.
void finishCropPreset(PageDocument& doc)
{
    CanvasState& canvas = doc.view.canvas;
    canvas.crop.cropButtonsLeft = float(canvas.live.cropRect.width() + 20);
    canvas.crop.canvasHitTest = false;
}

// The frame of the previous object's proportions inside a box of w x h: half the box
// along one side, reduced once when the other side does not fit.
QSizeF previousObjectFrame(double w, double h, double lw, double lh)
{
    double width = 0;
    double height = 0;
    if (lw > lh) {
        width = w / 2;
        height = width * lh / lw;
        if (w > h && height > h) {
            height = h / 2;
            width = height * lw / lh;
        }
    } else {
        height = h / 2;
        width = height * lw / lh;
        if (h > w && width > w) {
            width = w / 2;
            height = width * lh / lw;
        }
    }
    return {width, height};
}

struct StandardAspect
{
    PrintAspect aspect;
    // Frame of a box higher than wide: width = tallWidth x W, height = width x tallRatio;
    // otherwise height = wideHeight x H, width = height x wideRatio.
    double tallWidth;
    double tallRatio;
    double wideHeight;
    double wideRatio;
    float cropRatio;
    int pageWidth;  // the print-size rows of the page list
    int pageHeight;
};

const StandardAspect kStandardAspects[] = {
    {PrintAspect::Portrait4x6, 0.4, 6.0 / 4, 0.6, 4.0 / 6, float(4.0 / 6), 1200, 1800},
    {PrintAspect::Landscape4x6, 0.6, 4.0 / 6, 0.4, 6.0 / 4, 1.5f, 1800, 1200},
    {PrintAspect::Portrait5x7, 0.5, 7.0 / 5, 0.7, 5.0 / 7, float(5.0 / 7), 1500, 2100},
    {PrintAspect::Landscape5x7, 0.7, 5.0 / 7, 0.5, 7.0 / 5, 1.4f, 2100, 1500},
    {PrintAspect::Portrait8x10, 0.4, 5.0 / 4, 0.5, 4.0 / 5, 0.8f, 2400, 3000},
    {PrintAspect::Landscape8x10, 0.5, 4.0 / 5, 0.4, 5.0 / 4, 1.25f, 3000, 2400},
    {PrintAspect::Portrait8x11, 0.4, 11.0 / 8, 0.5, 8.0 / 11, float(8.0 / 11), 2400, 3300},
    {PrintAspect::Landscape8x11, 0.5, 8.0 / 11, 0.4, 11.0 / 8, 1.375f, 3300, 2400},
    {PrintAspect::GoldenPortrait, 0.38, 0.62 / 0.38, 0.62, 0.38 / 0.62, float(0.38 / 0.62), 0, 0},
    {PrintAspect::GoldenLandscape, 0.62, 0.38 / 0.62, 0.38, 0.62 / 0.38, float(0.62 / 0.38), 0, 0},
    {PrintAspect::Landscape16x9, 0.5, 9.0 / 16, 0.4, 16.0 / 9, float(16.0 / 9), 0, 0},
};

const StandardAspect* standardAspect(PrintAspect aspect, bool printSizesOnly)
{
    for (const StandardAspect& a : kStandardAspects) {
        if (a.aspect == aspect)
            return printSizesOnly && a.pageWidth == 0 ? nullptr : &a;
    }
    return nullptr;
}

QSizeF standardFrame(const StandardAspect& a, double w, double h)
{
    if (h > w) {
        const double width = a.tallWidth * w;
        return {width, width * a.tallRatio};
    }
    const double height = a.wideHeight * h;
    return {height * a.wideRatio, height};
}

// Shows the page crop frame at (16, 16); the page image then takes no presses.
void showPageCropFrame(PageDocument& doc, QSizeF size, bool proportional,
                       std::optional<float> ratio = std::nullopt)
{
    CropFrames& crop = doc.view.canvas.crop;
    crop.bgCropRect = QRectF(QPointF(16, 16), size);
    crop.bgCropRectVisible = true;
    crop.bgCropProportional = proportional;
    if (ratio)
        crop.cropRatio = *ratio;
    crop.canvasHitTest = false;
}

// A page preset's print size waits for "Do Crop"; the size text it shows is put back by a
// cancel.
void setPendingInches(CropFrames& crop, float width, float height)
{
    crop.pendingPage.pending = true;
    crop.pendingPage.setsInches = true;
    crop.pendingPage.inchesWidth = width;
    crop.pendingPage.inchesHeight = height;
}

void clearPendingPage(PageDocument& doc)
{
    PendingPageSize& p = doc.view.canvas.crop.pendingPage;
    // A preset chosen again while the frame is up starts from the page as it is.
    if (p.setsText)
        doc.lifecycle.projectSizeText = p.previousSizeText;
    p = PendingPageSize{};
}

}  // namespace

namespace {

// Every row of the crop list starts over: thirds for the guide, no oval.
void resetCropGuide(PageDocument& doc)
{
    LiveControls& live = doc.view.canvas.live;
    live.cropGuide = cropGuide(live.selectionRect.rect.size(), 1.0 / 3, 2.0 / 3);
    doc.view.canvas.crop.cropOvalMode = false;
}

// A previous-object aspect with no previous object: told, and no frame.
bool noPreviousObject(platform::Prompter& prompter)
{
    info(prompter, kNoPreviousObject);
    return false;
}

}  // namespace

bool StartCropFrame(PageDocument& doc, platform::Prompter& prompter, CropAspect aspect)
{
    Page& page = doc.page;
    CanvasState& canvas = doc.view.canvas;
    LiveControls& live = canvas.live;
    const double W = live.subImage.width();
    const double H = live.subImage.height();
    const QSizeF frame = live.selectionRect.rect.size();

    resetCropGuide(doc);

    if (aspect == CropAspect::Random || aspect == CropAspect::OvalRandom) {
        showCropFrame(doc, frame.width() / 2, frame.height() / 2, false);
        canvas.crop.cropOvalMode = aspect == CropAspect::OvalRandom;
    } else if (aspect == CropAspect::KeepObject) {
        if (W <= 0 || H <= 0)
            return false;
        if (H > W)
            showCropFrame(doc, W / 2, (W / 2) * H / W, true, float(W / H));
        else
            showCropFrame(doc, (H / 2) * W / H, H / 2, true, float(W / H));
    } else if (aspect == CropAspect::PreviousObject || aspect == CropAspect::OvalPreviousObject) {
        const double lw = canvas.previous.width;
        const double lh = canvas.previous.height;
        if (lw == 0 || lh == 0)
            return noPreviousObject(prompter);
        const QSizeF size = previousObjectFrame(W, H, lw, lh);
        showCropFrame(doc, size.width(), size.height(), true, float(lw / lh));
        canvas.crop.cropOvalMode = aspect == CropAspect::OvalPreviousObject;
    } else if (aspect == CropAspect::Background) {
        const QSizeF image = PageImageSize(doc.view, page);
        const double CW = image.width();
        const double CH = image.height();
        if (CW <= 0 || CH <= 0)
            return false;
        // A selection sticking out to the left or the top is brought in first.
        QRectF& selection = live.selectionRect.rect;
        if (selection.left() < 0) {
            selection.moveLeft(25);
            live.subImage.moveLeft(25);
        }
        if (selection.top() < 0) {
            selection.moveTop(25);
            live.subImage.moveTop(25);
        }
        if (W > H)
            showCropFrame(doc, W / 2, (W / 2) * CH / CW, true, float(CW / CH));
        else
            showCropFrame(doc, (H / 2) * CW / CH, H / 2, true, float(CW / CH));
    } else {
        const double side = H > W ? 0.75 * W : 0.75 * H;
        showCropFrame(doc, side, side, true, 1.0f);
    }
    finishCropPreset(doc);
    return true;
}

bool StartPageCropFrame(PageDocument& doc, platform::Prompter& prompter, PageCropAspect aspect)
{
    Page& page = doc.page;
    CropFrames& crop = doc.view.canvas.crop;
    const QSizeF image = PageImageSize(doc.view, page);
    const double CW = image.width();
    const double CH = image.height();

    if (CW <= 0 || CH <= 0)
        return false;
    if (aspect == PageCropAspect::PreviousObject) {
        const double lw = doc.view.canvas.previous.width;
        const double lh = doc.view.canvas.previous.height;
        if (lw == 0 || lh == 0)
            return noPreviousObject(prompter);
        clearPendingPage(doc);
        SetSelectionRectHitTest(doc, false);
        if (lw > lh)
            showPageCropFrame(doc, {CW / 2, (CW / 2) * lh / lw}, true, float(lw / lh));
        else
            showPageCropFrame(doc, {(CH / 2) * lw / lh, CH / 2}, true, float(lw / lh));
    } else if (aspect == PageCropAspect::Random) {
        clearPendingPage(doc);
        setPendingInches(crop, -1.0f, -1.0f);
        showPageCropFrame(doc, {CW / 2, CH / 2}, false);
    } else if (aspect == PageCropAspect::KeepBackground) {
        clearPendingPage(doc);
        if (CH > CW)
            showPageCropFrame(doc, {CW / 2, (CW / 2) * CH / CW}, true, float(CW / CH));
        else
            showPageCropFrame(doc, {(CH / 2) * CW / CH, CH / 2}, true, float(CW / CH));
    } else {
        clearPendingPage(doc);
        setPendingInches(crop, 8.0f, 8.0f);
        const double side = CH > CW ? 0.75 * CW : 0.75 * CH;
        showPageCropFrame(doc, {side, side}, true, 1.0f);
    }
    return true;
}

bool PrepareStandardAspects(PageDocument& doc, platform::Prompter& prompter)
{
    resetCropGuide(doc);
    const Page& page = doc.page;
    if (!page.isObjectIndex(page.currentGraphic) ||
        page.graphic(page.currentGraphic).typeID != ObjectKind::Picture) {
        info(prompter, kImagesOnly);
        return false;
    }
    return true;
}

bool StartStandardCropFrame(PageDocument& doc, PrintAspect aspect)
{
    const StandardAspect* a = standardAspect(aspect, false);
    if (!a)
        return false;
    CanvasState& canvas = doc.view.canvas;
    LiveControls& live = canvas.live;
    const bool golden = aspect == PrintAspect::GoldenPortrait || aspect == PrintAspect::GoldenLandscape;
    live.cropGuide = cropGuide(live.selectionRect.rect.size(), golden ? 0.38 : 1.0 / 3,
                               golden ? 0.62 : 2.0 / 3);
    const QSizeF size = standardFrame(*a, live.subImage.width(), live.subImage.height());
    showCropFrame(doc, size.width(), size.height(), true, a->cropRatio);
    finishCropPreset(doc);
    return true;
}

bool StartStandardPageCropFrame(PageDocument& doc, PrintAspect aspect)
{
    const StandardAspect* a = standardAspect(aspect, true);
    if (!a)
        return false;
    Page& page = doc.page;
    const QSizeF image = PageImageSize(doc.view, page);
    if (image.width() <= 0 || image.height() <= 0)
        return false;
    clearPendingPage(doc);
    CropFrames& crop = doc.view.canvas.crop;
    PendingPageSize& p = crop.pendingPage;
    p.pending = true;
    p.setsPixels = true;
    p.pageWidth = a->pageWidth;
    p.pageHeight = a->pageHeight;
    setPendingInches(crop, float(a->pageWidth / 300.0), float(a->pageHeight / 300.0));
    if (aspect == PrintAspect::Portrait4x6 || aspect == PrintAspect::Landscape4x6) {
        const QString inches = aspect == PrintAspect::Portrait4x6 ? QStringLiteral("4in.X6in.: ")
                                                                  : QStringLiteral("6in.X4in.: ");
        p.setsText = true;
        p.previousSizeText = doc.lifecycle.projectSizeText;
        p.sizeText = inches + QString::number(a->pageWidth) + QStringLiteral("px X ") +
                     QString::number(a->pageHeight) + QStringLiteral("px");
        doc.lifecycle.projectSizeText = p.sizeText;
    }
    showPageCropFrame(doc, standardFrame(*a, image.width(), image.height()), true,
                      a->cropRatio);
    return true;
}

}  // namespace kv::page
