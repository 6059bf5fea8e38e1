/*
 * Turns the pictures that slides, popup links, menu items and book pages name into sized files in
 * the build's output folder. The four holder functions choose source, fill colour and output name,
 * and share one writer that either fits the picture into the box or scales it as a panorama. Book
 * pages are composed in layers on a single bitmap instead. Names stored in the page are mostly
 * resolved against the working folder first, and an empty result means there is nothing to draw.
 * The output names must match those WriteLocalPage looks for, such as "SSImage1.png" and
 * "BKBGImage-1.jpg".
 */
#include "web/actionpage/PopupPictures.h"

#include "base/Conversions.h"
#include "base/FolderOps.h"
#include "base/Numbers.h"
#include "pixels/Canvas.h"
#include "pixels/JpegFiles.h"
#include "pixels/Primitives.h"
#include "pixels/TextFaces.h"

#include <QFileInfo>
#include <QTransform>

#include <algorithm>
#include <exception>

using kv::base::NearestInt;
using kv::pixels::Bitmap;

namespace kv::web {

namespace {

bool isFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// A name stored in the page that stays inside the working folder; "" for anything else.
QString inWorkingFolder(const BuildFolders& folders, const QString& name)
{
    // A refused name and a missing file both give "", so callers need a single test. The name ".."
    // has no separator and passes here, but it is a folder and isFile() turns it down.
    if (name.isEmpty() || QFileInfo(name).isAbsolute() || name.contains(u'/') || name.contains(u'\\'))
        return {};
    const QString path = folders.working + name;
    return isFile(path) ? path : QString();
}

// Skipped means that no source was named; Failed means that a source was there but could not be
// read, sized or saved. Exceptions end here as Failed, so one bad picture does not break off the
// caller's loop.
PictureWrite writeHolderPicture(const QString& source, bool panorama, QSize box, QRgb fill,
                                const QString& output)
{
    if (source.isEmpty())
        return PictureWrite::Skipped;
    try {
        const Bitmap picture = pixels::ReadPictureFile(source);
        if (picture.isEmpty() || box.width() < 1 || box.height() < 1)
            return PictureWrite::Failed;
        const Bitmap out = panorama ? PanoramaPicture(picture, box) : FittedPicture(picture, box, fill);
        return pixels::SaveBitmapFile(out, output, -1) ? PictureWrite::Written : PictureWrite::Failed;
    } catch (const std::exception&) {
        return PictureWrite::Failed;
    }
}

// The height must not be zero; callers check their sizes first. Equal ratios compare equal even at
// different sizes: 800 by 600 and 400 by 300 give the same float.
float aspectOf(QSize size)
{
    return float(size.width()) / float(size.height());
}

// The button of the book pages: 13 % of the page's width by 4 % of its height.
QSize bookButtonSize(QSize page)
{
    // A page of 1000 by 800 gets a button of 130 by 32.
    return {NearestInt(0.13 * page.width()), NearestInt(0.04 * page.height())};
}

// A missing or unreadable button picture leaves the page without that button and is not reported.
// The size comes from the page, not from the button's own picture.
void drawButton(Bitmap& pagePicture, const QString& file, QPoint at)
{
    if (!isFile(file))
        return;
    const Bitmap button = pixels::ReadPictureFile(file);
    if (button.isEmpty())
        return;
    const Bitmap sized = pixels::stretchedBitmap(button, bookButtonSize(pagePicture.size()));
    pixels::Canvas canvas(pagePicture);
    canvas.drawBitmap(sized, QPointF(at));
}

Bitmap resized(const Bitmap& source, QSize size)
{
    // A side that was rounded down to 0 becomes one pixel. The resize takes its target size from
    // `out`.
    Bitmap out(std::max(1, size.width()), std::max(1, size.height()));
    pixels::BMP_SmoothResize(out, source);
    return out;
}

}  // namespace

QSize FittedPictureSize(QSize source, QSize box)
{
    if (source.isEmpty() || box.isEmpty())
        return {};
    const float a = aspectOf(source);
    const float boxAspect = aspectOf(box);
    // The side that reaches the box first sets the scale. For a box of 400 by 400, a picture of
    // 800 by 600 becomes 400 by 300, and one of 600 by 800 becomes 300 by 400. When the ratios are
    // equal, the longer side of the picture is matched exactly and the other is rounded.
    const bool byWidth = a > boxAspect || (a == boxAspect && source.width() >= source.height());
    if (byWidth)
        return {box.width(), NearestInt(float(box.width()) / a)};
    return {NearestInt(a * float(box.height())), box.height()};
}

QSize PanoramaPictureSize(QSize source, QSize box)
{
    if (source.isEmpty())
        return {};
    const float a = aspectOf(source);
    int w = 0;
    int h = 0;
    // The short side is fitted to the box, less 20 pixels, and the long side may run past it. A
    // picture of 3000 by 1000 for a box 300 high gets height 280 and width 840, as long as
    // kPanoramaMaxSide allows both.
    if (a < 1.0f) {
        w = std::min(box.width() - 20, kPanoramaMaxSide);
        h = NearestInt(float(w) / a);
    } else {
        h = std::min(box.height() - 20, kPanoramaMaxSide);
        w = NearestInt(a * float(h));
    }
    // At most one of the two limits applies: the side set above is already capped, so only the
    // side derived from it can be too long. The other is then recomputed to keep the proportions.
    if (h > kPanoramaMaxSide) {
        h = kPanoramaMaxSide;
        w = NearestInt(a * float(kPanoramaMaxSide));
    }
    if (w > kPanoramaMaxSide) {
        w = kPanoramaMaxSide;
        h = NearestInt(float(kPanoramaMaxSide) / a);
    }
    // A box side below 20 makes the sizes zero or negative, for example 15 - 20 = -5, and these
    // become 1.
    return {std::max(1, w), std::max(1, h)};
}

// The result has the size of the box whatever the picture's shape; the fill colour shows where the
// picture does not reach.
Bitmap FittedPicture(const Bitmap& source, QSize box, QRgb fill)
{
    Bitmap out(box.width(), box.height());
    if (out.isEmpty())
        return out;
    pixels::Canvas canvas(out);
    canvas.clear(fill);
    const QSize drawn = FittedPictureSize(source.size(), box);
    // A very thin picture can round to nothing: 1000 by 1 in a box of 100 by 100 has a height of
    // 0.1, hence 0. The plain fill is then the result.
    if (drawn.width() < 1 || drawn.height() < 1)
        return out;
    const Bitmap scaled = pixels::stretchedBitmap(source, drawn);
    // Both halves are whole numbers, so an odd remainder falls on one side: 301 pixels in 400
    // leave 50 on the left and 49 on the right.
    const QPoint at(box.width() / 2 - drawn.width() / 2, box.height() / 2 - drawn.height() / 2);
    canvas.drawBitmap(scaled, QPointF(at));
    return out;
}

// The result takes the size computed for the panorama, not that of the box, and has no fill around
// it.
Bitmap PanoramaPicture(const Bitmap& source, QSize box)
{
    if (source.isEmpty())
        return {};
    return resized(source, PanoramaPictureSize(source.size(), box));
}

// `n` counts from 0 in the editor's file list, while the slide records and output names count from
// 1: n = 0 reads slides[1] and writes "SSImage1.png".
PictureWrite ResizeSSImages(const page::Page& page, const BuildFolders& folders, int n, QSize box)
{
    const auto& show = page.multiPage;
    if (n < 0 || n >= show.ssEditorFiles.size())
        return PictureWrite::Skipped;
    const QString slide = inWorkingFolder(folders, show.ssEditorFiles.at(n));
    if (slide.isEmpty())
        return PictureWrite::Skipped;
    // The limit is tested before the record is read. A slide beyond kMaxSlides has no record and
    // is treated as an ordinary picture.
    const bool panorama = n + 1 <= page::kMaxSlides && show.slides[size_t(n + 1)].isPano == 1;
    QString source = slide;
    // A panorama is read from its fileSpec when that file exists, and otherwise from the slide's
    // file in the working folder. That slide file has to exist in either case, or the slide was
    // skipped above.
    if (panorama && isFile(show.slides[size_t(n + 1)].fileSpec))
        source = show.slides[size_t(n + 1)].fileSpec;
    return writeHolderPicture(source, panorama, box, show.slideshowHolder.fillColor,
                              folders.output + "SSImage" + QString::number(n + 1) + ".png");
}

PictureWrite ResizePHImages(const page::Page& page, const BuildFolders& folders, int i, QSize box)
{
    if (!page.isObjectIndex(i))
        return PictureWrite::Skipped;
    // The kind of link is not looked at, so the caller decides which objects are popup photos. A
    // target file that yields no picture gives Failed.
    const auto& link = page.graphic(i).link;
    return writeHolderPicture(inWorkingFolder(folders, link.target), link.popupIsPano, box,
                              page.multiPage.photoHolder.fillColor,
                              folders.output + "PHImage" + QString::number(i) + ".png");
}

PictureWrite ResizeMPHImages(const page::Page& page, const BuildFolders& folders, int i, QSize box)
{
    const auto& web = page.webPage;
    // The menu arrays are indexed from 1, so entry 0 is refused along with anything above the
    // limit.
    if (i < 1 || i > page::kMaxMenuItems)
        return PictureWrite::Skipped;
    return writeHolderPicture(inWorkingFolder(folders, web.menuItemLinks[size_t(i)]),
                              web.menuItemIsPano[size_t(i)] == 1, box,
                              page.multiPage.menuPhotoHolder.fillColor,
                              folders.output + "MPHImage" + QString::number(i) + ".png");
}

// Works as ResizePHImages does, with the message holder's fill colour. The "GMImage" file it
// writes is what makes WriteLocalPage publish a message for this object.
PictureWrite ResizeGMImages(const page::Page& page, const BuildFolders& folders, int i, QSize box)
{
    if (!page.isObjectIndex(i))
        return PictureWrite::Skipped;
    const auto& link = page.graphic(i).link;
    return writeHolderPicture(inWorkingFolder(folders, link.target), link.popupIsPano, box,
                              page.multiPage.messageHolder.fillColor,
                              folders.output + "GMImage" + QString::number(i) + ".png");
}

// Has three results: an empty rectangle when the page has no picture, no value when a corner
// cannot be read as a number, and otherwise the picture's place in pixels. The corners are stored
// as fractions of the page size.
std::optional<QRect> ComputeBKImageCoordinates(const page::TBookPageRec& record, QSize pageSize)
{
    if (record.BKimageFileSpec.isEmpty())
        return QRect();
    try {
        const int x1 = NearestInt(base::StrToFloatEitherSeparator(record.ImageX1Str) * pageSize.width());
        const int y1 = NearestInt(base::StrToFloatEitherSeparator(record.ImageY1Str) * pageSize.height());
        const int x2 = NearestInt(base::StrToFloatEitherSeparator(record.ImageX2Str) * pageSize.width());
        const int y2 = NearestInt(base::StrToFloatEitherSeparator(record.ImageY2Str) * pageSize.height());
        // A QRect built from two points includes both, so the far corner is moved in by one. On a
        // page 1000 wide, 0.1 to 0.6 gives 100 to 599, a width of 500.
        return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

Bitmap RotatedPicture(const Bitmap& source, int degrees)
{
    // Full turns such as 0, 360 and -360 return the picture without resampling. A quarter turn
    // swaps width and height, so callers must measure the result and not the source.
    if (degrees % 360 == 0 || source.isEmpty())
        return source;
    const QImage turned =
        source.toImage().transformed(QTransform().rotate(degrees), Qt::SmoothTransformation);
    return Bitmap(turned);
}

// Layers go on in order: background, picture, theme cover on page 1, then the buttons, so that
// each lies above the one before.
BookPageWrite ResizeBookImages(const page::Page& page, const BuildFolders& folders, int n,
                               QSize pageSize)
{
    const auto& book = page.multiPage;
    if (n < 1 || n >= page::kBookPageEntries || pageSize.width() < 1 || pageSize.height() < 1)
        return BookPageWrite::BackgroundFailed;
    const page::TBookPageRec& record = book.bookPages[size_t(n)];
    const QString pageFile = folders.output + "BKBGImage-" + QString::number(n) + ".jpg";

    Bitmap picture(pageSize.width(), pageSize.height());
    if (picture.isEmpty())
        return BookPageWrite::BackgroundFailed;
    {
        pixels::Canvas canvas(picture);
        const QString background = inWorkingFolder(folders, record.BKBGFileSpec);
        const Bitmap loaded = background.isEmpty() ? Bitmap() : pixels::ReadPictureFile(background);
        // A background that is missing or unreadable gives a white page and does not count as a
        // failure.
        if (loaded.isEmpty()) {
            canvas.clear(0xFFFFFFFF);
        } else {
            canvas.clear(0x00000000);
            // The turn comes before the stretch, so the background fills the page exactly even
            // when the turn swapped its sides.
            canvas.drawBitmap(pixels::stretchedBitmap(RotatedPicture(loaded, record.BKBGRotation), pageSize),
                              QPointF(0, 0));
        }
    }
    // This first save puts the page with its background on disk, where it stays if a later step
    // returns PictureFailed. The save at the end replaces it.
    if (!pixels::SaveBitmapFile(picture, pageFile))
        return BookPageWrite::BackgroundFailed;

    const QString pictureFile = inWorkingFolder(folders, record.BKimageFileSpec);
    if (!pictureFile.isEmpty()) {
        const std::optional<QRect> box = ComputeBKImageCoordinates(record, pageSize);
        const Bitmap loaded = pixels::ReadPictureFile(pictureFile);
        if (!box || loaded.isEmpty())
            return BookPageWrite::PictureFailed;
        const Bitmap turned = RotatedPicture(loaded, record.BKImageRotation);
        const int bw = box->width();
        const int bh = box->height();
        const float a = aspectOf(turned.size());
        const float r = aspectOf(pageSize);
        QSize size;
        // A panorama takes the height of its box and whatever width follows: a picture three times
        // as wide as high in a box 400 high becomes 1200 by 400.
        if (record.BKisPano == 1 || a < r || (a == r && bw < bh))
            size = QSize(NearestInt(a * float(bh)), bh);
        else
            size = QSize(bw, NearestInt(float(bw) / a));
        // Corners given in reverse order make a negative size, and thin pictures can round to
        // zero; both are reported here.
        if (size.width() < 1 || size.height() < 1)
            return BookPageWrite::PictureFailed;
        const Bitmap sized = resized(turned, size);
        // A panorama is not drawn on the page but saved as its own "BKImage" file, which
        // WriteLocalPage copies into "bkFiles".
        if (record.BKisPano == 1) {
            if (!pixels::SaveBitmapFile(sized, folders.output + "BKImage" + QString::number(n) + ".jpg"))
                return BookPageWrite::PictureFailed;
        } else {
            pixels::Canvas canvas(picture);
            canvas.drawBitmap(sized, QPointF(box->topLeft()));
            // The theme name comes from the page file: only a bare name names a theme file.
            if (n == 1 && base::IsBareName(book.bookThemeName)) {
                const QString cover = folders.bookThemes + book.bookThemeName + "-Page1.png";
                const Bitmap coverPicture = isFile(cover) ? pixels::ReadPictureFile(cover) : Bitmap();
                // The cover is stretched over the whole page, above the picture. A theme without a
                // cover file changes nothing.
                if (!coverPicture.isEmpty())
                    canvas.drawBitmap(pixels::stretchedBitmap(coverPicture, pageSize), QPointF(0, 0));
            }
        }
    }

    const int pw = pageSize.width();
    const int ph = pageSize.height();
    if (!record.BKPageAudioLink.isEmpty()) {
        // Odd pages carry the button on the right, even pages on the left. With its width of 13 %,
        // a button starting at 85 % ends at 98 %; on a page 1000 wide that is 850 to 980.
        const QPoint at = n % 2 == 1 ? QPoint(NearestInt(0.85 * pw), NearestInt(0.01 * ph))
                                     : QPoint(NearestInt(0.03 * pw), NearestInt(0.01 * ph));
        drawButton(picture, folders.programData + "BookAudioButton.png", at);
    }
    // The close button goes on odd pages from 3 on that come before the last: with a count of 8,
    // pages 3, 5 and 7. It starts at 94 % of the height and ends at 98 %.
    if (book.bookPageCloseBtn == 1 && n % 2 == 1 && n >= 3 && n < book.bookPageCount)
        drawButton(picture, folders.programData + "BookCloseButton.png",
                   QPoint(NearestInt(0.85 * pw), NearestInt(0.94 * ph)));
    return pixels::SaveBitmapFile(picture, pageFile) ? BookPageWrite::Written : BookPageWrite::PictureFailed;
}

namespace {

QFont noticeFont(int size)
{
    QFont font = pixels::TextFace(QStringLiteral("Arial"));
    font.setPointSize(size);
    return font;
}

// `from` and `to` are fractions of the picture's height: 0.4 to 0.6 of 600 pixels is a band from
// 240 that is 120 high, with the text centred in it.
void drawBand(pixels::Canvas& canvas, const QString& text, int size, QSize picture, double from,
              double to)
{
    const QRectF band(0, from * picture.height(), picture.width(), (to - from) * picture.height());
    canvas.fillText(text, band, noticeFont(size), 0xFF000000, Qt::AlignCenter, false);
}

}  // namespace

void DrawBookEndNotice(Bitmap& picture, int firstPageRotation)
{
    if (picture.isEmpty())
        return;
    // Any rotation other than 0 has the same effect. The picture is turned, written on and turned
    // back, so the words end up running sideways. A page of 600 by 800 is 800 by 600 while the
    // text is drawn, which is why the bands use the size read after the turn.
    if (firstPageRotation != 0)
        picture = RotatedPicture(picture, -90);
    {
        // The block ends the canvas before `picture` is replaced by the turned one below.
        pixels::Canvas canvas(picture);
        const QSize size = picture.size();
        drawBand(canvas, QStringLiteral("END OF BOOK"), 30, size, 0.4, 0.6);
        drawBand(canvas, QStringLiteral("Click this page to close"), 18, size, 0.6, 0.75);
        drawBand(canvas, QStringLiteral("Click opposite page to reverse"), 18, size, 0.75, 0.9);
    }
    if (firstPageRotation != 0)
        picture = RotatedPicture(picture, 90);
}

void DrawBookTapToOpenNotice(Bitmap& picture)
{
    if (picture.isEmpty())
        return;
    // The cover is the user's picture: the words take black or white, whichever stands out
    // more from the band they lie on, with a rim of the other so that a busy cover cannot
    // swallow them.
    const QRect band(0, int(0.93 * picture.height()), picture.width(),
                     std::max(1, picture.height() - int(0.93 * picture.height())));
    double light = 0;
    qint64 n = 0;
    // Limits the brightness test to roughly 20000 samples on large covers: a band of 2000 by 100
    // gives a step of 10. Small bands have a step of 1 and are read in full.
    const int step = std::max(1, band.width() * band.height() / 20000);
    for (int y = band.top(); y <= band.bottom(); y += 1)
        for (int x = band.left() + (y % step); x <= band.right(); x += step, ++n)
            light += qGray(picture.pixel(x, y));
    // qGray runs from 0 to 255. An average of 90 counts as dark and gives white letters with a
    // black rim; 128 or more gives the reverse.
    const bool darkCover = n > 0 && light / double(n) < 128;
    const QRgb ink = darkCover ? 0xFFFFFFFF : 0xFF000000;
    const QRgb rim = darkCover ? 0xFF000000 : 0xFFFFFFFF;
    pixels::Canvas canvas(picture);
    const QRectF area(band);
    const QFont font = noticeFont(18);
    const QString text = QStringLiteral("Tap to Open");
    // The rim is the same text drawn eight times around its place. The straight shifts are 1.5 and
    // the diagonal ones 1 each way, about 1.4 in length, so the rim is nearly even.
    for (const QPointF d : {QPointF(-1, -1), QPointF(1, -1), QPointF(-1, 1), QPointF(1, 1), QPointF(0, -1.5),
                            QPointF(0, 1.5), QPointF(-1.5, 0), QPointF(1.5, 0)})
        canvas.fillText(text, area.translated(d), font, rim, Qt::AlignCenter, false);
    // Drawn last, so that the letters cover the middle of the rim copies.
    canvas.fillText(text, area, font, ink, Qt::AlignCenter, false);
}

}  // namespace kv::web
