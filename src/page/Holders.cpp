/*
 * Adds media holders and guides to the page as picture objects with a painted placeholder, and
 * finds them again by kind. Adding runs in two steps: CheckMediaHolder commits the selection,
 * tests the limits and computes a HolderShape from the view size and the page's ratios;
 * AddMediaHolder then paints the placeholder, loads it as a new object, fills its record and makes
 * it the live selection. The per-kind flags in holderPresentFlags link the two, as the second step
 * sets what the next check reads. The second step does not repeat the tests, so the check has to
 * come first. The finders scan the object records and do not use the flags.
 */
#include "page/Holders.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/MenuState.h"
#include "base/Numbers.h"
#include "base/Preferences.h"
#include "page/NewObjectFields.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/PageCommandState.h"
#include "page/PageLifecycle.h"
#include "page/Selection.h"
#include "page/WorkingFolder.h"
#include "pixels/Canvas.h"
#include "pixels/JpegFiles.h"
#include "platform/Prompter.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace kv::pixels;
using namespace kv::base;

namespace kv::page {

namespace {

// The name a one-per-page refusal uses: both book page guides are one kind, and so are
// both user guides.
QString onePerPageName(HolderType h)
{
    if (h == HolderType::BookPageGuide || h == HolderType::BookPageGuideUpDown)
        return QStringLiteral("Book Page Guide");
    if (h == HolderType::UserGuide || h == HolderType::TransparentUserGuide)
        return QStringLiteral("Screen Data Guide");
    return HolderTypeName(h);
}

bool alreadyOnPage(Page& page, HolderType h)
{
    // A kind for which HolderPresentFlag gives no flag counts as absent, so it is not refused as a
    // duplicate.
    const bool* flag = HolderPresentFlag(page.holderPresentFlags, h);
    return flag && *flag;
}

// A ratio read from the page (slideshow, popup photo, book page, a dragged rectangle) is
// 0 until its holder or editor sets it; such a holder is shaped square rather than given
// an empty or endless placeholder.
double usableRatio(double ratio)
{
    return ratio > 0.0 && std::isfinite(ratio) ? ratio : 1.0;
}

// Works out w and h in pixels of the page image, and q, by which AddMediaHolder divides the page
// width to get the placeholder's height. Ratios from the page or view go through usableRatio
// first, which keeps the divisions by r below finite.
HolderShape holderShape(AppContext& app, HolderType h, QSizeF view, bool largeTextHolder)
{
    const Page& page = app.page;
    const PageProjectSettings& mp = page.multiPage;
    const double W = view.width();
    const double H = view.height();
    HolderShape s;
    switch (h) {
    case HolderType::TextHolder: {
        // Tall is judged by the page's own size, not by the view. With a view 1000 wide the square
        // is 600 on a tall or square page and 250 on a wide one, unless the large holder is asked
        // for.
        const bool tall = page.pageHeight >= page.pageWidth;
        s.w = s.h = (largeTextHolder || tall) ? 0.6 * W : 0.25 * W;
        break;
    }
    case HolderType::VideoHolder:
        // The longer side takes half of the matching view side: in a view 800 high an upright
        // video is 400 high and 225 wide.
        if (app.menus.videoOrientation == 1) {
            s.h = 0.5 * H;
            s.w = s.h * 9.0 / 16.0;
            s.q = 16.0 / 9.0;
        } else {
            s.w = 0.5 * W;
            s.h = s.w * 9.0 / 16.0;
            s.q = 9.0 / 16.0;
        }
        break;
    case HolderType::BookHolder: {
        const double r = GetObjectRatio(app.paths);
        s.w = 0.5 * W;
        // Without a usable ratio the height falls back to half the width. The placeholder keeps q
        // = 2 either way, since it is painted as two halves side by side.
        s.h = r > 0.0 ? s.w / r : s.w / 2.0;
        s.q = 2.0;
        break;
    }
    case HolderType::BookPageGuide: {
        const double r = usableRatio(mp.bookPageRatio);
        s.h = r > 1.0 ? 0.7 * H : 0.9 * H;
        s.w = s.h * r;
        // Too wide a guide is cut to the view width and its height follows, so the ratio survives.
        // In a 1000 x 800 view, r = 2 first gives 1120 x 560 and then 1000 x 500.
        if (s.w > W) {
            s.w = W;
            s.h = W / r;
        }
        s.q = r;
        break;
    }
    case HolderType::BookPageGuideUpDown: {
        const double r = usableRatio(mp.bookPageRatio);
        s.w = 0.7 * W;
        s.h = s.w * r;
        // Here the ratio multiplies the width, so the height is what can overflow. In a 1000 x 800
        // view, r = 1.5 gives 700 x 1050, cut to about 533 x 800.
        if (s.h > H) {
            s.h = H;
            s.w = H / r;
        }
        s.q = r;
        break;
    }
    case HolderType::UserGuide:
    case HolderType::TransparentUserGuide: {
        const double r = usableRatio(app.view.canvas.userGuideRatio);
        s.w = r > 1.0 ? 0.75 * W : 0.5 * W;
        s.h = s.w / r;
        // A narrow guide can outgrow the view's height: r = 0.5 in a 1000 x 800 view gives 500 x
        // 1000, cut to 400 x 800.
        if (s.h > H) {
            s.h = H;
            s.w = H * r;
        }
        s.q = r;
        break;
    }
    case HolderType::SlideshowGuide:
    case HolderType::PopupPhotoGuide:
    case HolderType::GraphicMessageGuide:
    case HolderType::MenuPhotoGuide: {
        const double r = usableRatio(h == HolderType::SlideshowGuide          ? mp.slideshowHolder.ratio
                                     : h == HolderType::PopupPhotoGuide       ? mp.photoHolder.ratio
                                     : h == HolderType::GraphicMessageGuide ? mp.messageHolder.ratio
                                                                             : mp.menuPhotoHolder.ratio);
        // Wide guides start from half the view height and the others from 0.9 of it, before the
        // same cut to the view width: r = 3 in a 1000 x 800 view gives 1200 x 400, then 1000 x
        // 333.
        s.h = r > 1.0 ? 0.5 * H : 0.9 * H;
        s.w = s.h * r;
        if (s.w > W) {
            s.w = W;
            s.h = W / r;
        }
        s.q = r;
        break;
    }
    default:  // slideshow, photo, PDF, graphic message, embedded page, menu photo holders
        s.w = s.h = 0.25 * W;
        break;
    }
    return s;
}

void drawCaption(QPainter& painter, QSize size, const QString& caption)
{
    if (caption.isEmpty())
        return;
    QFont font(QStringLiteral("Arial"));
    // The size is in placeholder pixels, and the placeholder is as wide as the page, so the
    // caption looks smaller on a wider page.
    font.setPixelSize(200);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, size.width(), size.height()),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, caption);
}

// Scans to the end instead of stopping at the first match, so the highest index wins. A caller
// with a single kind passes it twice.
int lastWithHolderType(const Page& page, HolderType a, HolderType b)
{
    int found = 0;
    for (int i = 1; i <= page.graphicCount; ++i) {
        const HolderType h = page.graphic(i).holderType;
        if (h == a || h == b)
            found = i;
    }
    return found;
}

int firstWithHolderType(const Page& page, HolderType h)
{
    for (int i = 1; i <= page.graphicCount; ++i)
        if (page.graphic(i).holderType == h)
            return i;
    return 0;
}

}  // namespace

void DrawHolderPlaceholder(Bitmap& bitmap, QRgb colour, const QString& caption,
                           HolderType holderType)
{
    if (bitmap.isEmpty())
        return;
    if (holderType == HolderType::BookHolder) {
        QImage image(bitmap.size(), QImage::Format_ARGB32_Premultiplied);
        // The mask keeps the colour and cuts the alpha: an opaque 0xFF becomes 0x44.
        image.fill(QColor::fromRgba(colour & 0x44FFFFFFu));
        QImage half(image.width() / 2, image.height(), QImage::Format_ARGB32_Premultiplied);
        half.fill(QColor::fromRgba(colour));
        {
            // The painter needs its own scope, because it must have finished with the half before
            // that image is drawn into the other one.
            QPainter painter(&half);
            drawCaption(painter, half.size(), caption);
        }
        // Placed from the right edge, so an odd width leaves its spare column to the left half: at
        // 1001 the half is 500 wide and starts at 501.
        QPainter(&image).drawImage(image.width() - half.width(), 0, half);
        bitmap = Bitmap(image);
        return;
    }
    // Painted in the bitmap's own memory, which large bitmaps get in 2 MiB pages: a
    // page-wide placeholder in a fresh QImage cost more in page faults than in painting.
    bitmap.fill(qPremultiply(colour));
    Canvas canvas(bitmap);
    QPainter& painter = canvas.painter();
    // A plain painter's hints, which the placeholders have always been drawn with.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    drawCaption(painter, bitmap.size(), caption);
    if (holderType == HolderType::TransparentUserGuide) {
        // The transparent user guide is white with a wide grey border.
        const int w = bitmap.width();
        const int h = bitmap.height();
        // One thickness, taken from the width, serves all four sides: 10 pixels at a width of
        // 1000, and no less than 4 on small bitmaps.
        const int border = std::max(4, w / 100);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x80, 0x80, 0x80));
        painter.drawRect(0, 0, w, border);
        painter.drawRect(0, h - border, w, border);
        painter.drawRect(0, 0, border, h);
        painter.drawRect(w - border, 0, border, h);
    }
}

std::optional<HolderShape> CheckMediaHolder(AppContext& app, HolderType h, bool largeTextHolder)
{
    Page& page = app.page;
    // The range test relies on the order of the HolderType values. A kind outside it is dropped
    // silently and before the commit, so the selection stays as it was.
    if (h < HolderType::SlideshowHolder || h > HolderType::MenuPhotoGuide)
        return std::nullopt;
    // Committed before the limits are tested, so a refusal below also leaves the selection
    // committed.
    app.doc.commitSelection();
    if (page.graphicCount >= kMaxObjectSlots) {
        app.prompter.message(QString::fromLatin1(kHolderObjectLimitMessage));
        return std::nullopt;
    }
    if (alreadyOnPage(page, h)) {
        app.prompter.message(QString::fromLatin1(kOnePerPagePrefix) + onePerPageName(h));
        return std::nullopt;
    }
    return holderShape(app, h, PageImageSize(app.view, page), largeTextHolder);
}

bool AddMediaHolder(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations, HolderType h,
                    const HolderShape& shape)
{
    Page& page = doc.page;
    const int pictureW = std::max(1, page.pageWidth);
    // With a page width of 2000 and q = 2 the picture is 2000 x 1000. The lower bound of 1 keeps
    // the bitmap from being empty. q must not be 0; the shapes from CheckMediaHolder meet this.
    const int pictureH = std::max(1, NearestInt(pictureW / shape.q));
    Bitmap placeholder = Bitmap::forOverwrite(pictureW, pictureH);  // painted over whole
    DrawHolderPlaceholder(placeholder, HolderPlaceholderColor(h),
                          h == HolderType::TransparentUserGuide ? QString() : HolderTypeName(h), h);
    if (h == HolderType::BookHolder) {
        const WorkingFolder folder = doc.folder;
        if (const std::optional<QString> path = folder.filePath(QStringLiteral("BKImg.png")))
            pixels::SaveBitmapFile(placeholder, *path);
    }

    doc.command.numImagesToLoad = 1;
    doc.command.numImagesLoaded = 0;
    const int index = LoadSubImage(doc, prompter, placeholder);
    if (index == 0)
        return false;  // LoadSubImage said why; no flag was set, so nothing claims the kind

    // The new object keeps the top-left corner it was loaded with and only its size is replaced;
    // the book page guides are moved to the page's origin as well.
    QRectF place = ObjectImageRect(doc.view, page, index);
    place.setSize(QSizeF(shape.w, shape.h));
    if (h == HolderType::BookPageGuide || h == HolderType::BookPageGuideUpDown)
        place.moveTopLeft(QPointF(0, 0));
    SetObjectCorners(doc.view, page, index, place);

    TCollageGraphic& g = page.graphic(index);
    SetNewObjectFields(g, NewObjectKind::Holder);
    if (h == HolderType::BookHolder)
        g.geometry.rotation = page.multiPage.bookLayout == 2   ? -90.0f
                     : page.multiPage.bookLayout == 1 ? 90.0f
                                                      : 0.0f;
    // Sets the record's proportional flag for the video holder and the guides in the two ranges.
    // Both ranges depend on the order of the HolderType values, so a kind inserted there would
    // silently join them.
    g.geometry.proportional = (h == HolderType::VideoHolder
                      || (h >= HolderType::BookPageGuide && h <= HolderType::TransparentUserGuide)
                      || (h >= HolderType::SlideshowGuide && h <= HolderType::GraphicMessageGuide))
                         ? 1
                         : 0;
    g.holderType = h;
    doc.view.shadowControls = {};

    // The kind is on the page only now that its object exists.
    if (bool* flag = HolderPresentFlag(page.holderPresentFlags, h))
        *flag = true;
    if (h == HolderType::BookHolder)
        page.holderPresentFlags.bookHolderAdded = true;

    // Activation comes after the corners, rotation and kind are in the record, and before the
    // frame is changed, so that the frame settings below are applied to the new object's
    // selection.
    ActivateSubImage(doc, operations, index);
    SelectionFrame& frame = doc.view.canvas.live.selectionRect;
    frame.proportional = false;
    // Every kind but the book holder has its frame marked with parentBounds.
    frame.parentBounds = h != HolderType::BookHolder;
    frame.visible = true;
    PositionRotationHandles(doc);
    page.currentGraphic = index;
    page.object(index).graphicChanged = true;
    EnableEditButtons(doc, true);
    EnableObjectTools(doc, true);
    doc.lifecycle.pageChanged = true;
    // A new slideshow holder starts its show at the usual timing; any other holder leaves
    // the timing the user set for the slideshow alone.
    if (h == HolderType::SlideshowHolder) {
        page.multiPage.ssDuration = 2.5f;
        page.multiPage.ssTransition = 0.75f;
    }

    // The same two ranges as for the proportional flag: these guides are committed first and
    // locked after, while other kinds stay live for the user to place.
    if ((h >= HolderType::BookPageGuide && h <= HolderType::TransparentUserGuide)
        || (h >= HolderType::SlideshowGuide && h <= HolderType::GraphicMessageGuide)) {
        doc.commitSelection();
        page.graphic(index).disabled = true;
    }
    // Sent last, so that listeners find the guide already locked and the page already marked as
    // changed.
    doc.selectionChanged.notify(doc);
    return true;
}

bool AddMediaHolder(AppContext& app, HolderType h, bool largeTextHolder)
{
    const std::optional<HolderShape> shape = CheckMediaHolder(app, h, largeTextHolder);
    // A refused check gives no shape and ends here with false; its message, if there was one, has
    // already been shown.
    return shape && AddMediaHolder(app.doc, app.prompter, app.operations, h, *shape);
}

int FindBookPageGuideLayer(const Page& page)
{
    // The page holds one book page guide of either kind, so both are searched together.
    return lastWithHolderType(page, HolderType::BookPageGuide, HolderType::BookPageGuideUpDown);
}
int FindDataRectangleGuideLayer(const Page& page)
{
    return lastWithHolderType(page, HolderType::UserGuide, HolderType::TransparentUserGuide);
}
int FindSlideshowGuideLayer(const Page& page)
{
    return lastWithHolderType(page, HolderType::SlideshowGuide, HolderType::SlideshowGuide);
}
int FindPopupPhotoGuideLayer(const Page& page)
{
    return lastWithHolderType(page, HolderType::PopupPhotoGuide, HolderType::PopupPhotoGuide);
}
int FindMenuPhotoGuideLayer(const Page& page)
{
    return lastWithHolderType(page, HolderType::MenuPhotoGuide, HolderType::MenuPhotoGuide);
}
int FindGraphicMsgGuideLayer(const Page& page)
{
    return lastWithHolderType(page, HolderType::GraphicMessageGuide,
                              HolderType::GraphicMessageGuide);
}
// Unlike the guide finders, this one and the next stop at the first match and so return the lowest
// index.
int FindPhotoHolderID(const Page& page)
{
    return firstWithHolderType(page, HolderType::PhotoHolder);
}
int FindGraphicMsgHolderID(const Page& page)
{
    return firstWithHolderType(page, HolderType::GraphicMessageHolder);
}

}  // namespace kv::page
