/*
 * Composes book pages at full size, shrinks each composition to a thumbnail file, and works out
 * which page numbers the open book shows side by side. RenderBookThumbnails takes the pages in
 * order through RenderBookPageThumbnail, which has composedPage build the picture and then scales
 * and stores it. BookPreviewPairs touches no files: it steps through the spreads with three
 * numbers that reset derives from the page count, so reset comes before next and previous. Page
 * numbers start at 1 and index bookPages directly.
 */
#include "projects/book/BookPreview.h"

#include "base/AppContext.h"
#include "base/Numbers.h"
#include "page/BookPageRect.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "pixels/Bitmap.h"
#include "pixels/Primitives.h"
#include "platform/Prompter.h"
#include "projects/book/BookModel.h"

#include <QImageReader>
#include <QPainter>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::platform;

namespace kv::projects {

namespace {

// Comparing with 0 rather than 1 lets negative turns count too: -90 / 90 is -1 and -1 % 2 is -1,
// while 180 gives 2 % 2 = 0.
bool quarterTurned(int degrees)
{
    return (degrees / 90) % 2 != 0;
}

// The page composed at `size`; nothing when a step fails.
std::optional<Bitmap> composedPage(PageDocument& doc, int n, QSize size)
{
    const TBookPageRec& page = doc.page.multiPage.bookPages[size_t(n)];
    Bitmap composed(size.width(), size.height(), 0xFFFFFFFF);
    if (!page.BKBGFileSpec.isEmpty() && BookFileExists(doc, page.BKBGFileSpec)) {
        // The file is read before it is turned, so a quarter turn swaps the size asked for: an 800
        // x 600 page reads its background at 600 x 800.
        QSize at = size;
        if (quarterTurned(page.BKBGRotation))
            at.transpose();
        const Bitmap background =
            TurnedBookPicture(LoadBookPicture(*BookFilePath(doc, page.BKBGFileSpec), at), page.BKBGRotation);
        if (background.isEmpty())
            return std::nullopt;
        composed.fill(0);
        BMP_SmoothResize(composed, background);
    }
    if (page.BKimageFileSpec.isEmpty() || !BookFileExists(doc, page.BKimageFileSpec))
        return composed;

    const std::optional<BookPagePixelRect> rect = ComputeBookPagePixelRect(page, size.width(), size.height());
    // A frame that cannot be computed or is under a pixel fails the whole page, unlike a missing
    // picture file, which leaves the background alone.
    if (!rect || rect->width() < 1 || rect->height() < 1)
        return std::nullopt;
    const QString path = *BookFilePath(doc, page.BKimageFileSpec);
    QSize stored = QImageReader(path).size();
    if (!stored.isValid() || stored.isEmpty())
        return std::nullopt;
    // From here on the picture's shape is the one it has after its turn.
    if (quarterTurned(page.BKImageRotation))
        stored.transpose();
    const double W = size.width();
    const double H = size.height();
    const double q = W / H;
    const double r = double(stored.width()) / stored.height();
    const int rw = rect->width();
    const int rh = rect->height();
    QSize drawn;
    // One side of the frame leads and the other follows from the picture's ratio. On an 800 x 600
    // page, a 1600 x 900 picture in a frame 400 wide is drawn 400 x 225. A panorama looks only at
    // its own orientation: 3000 x 1000 in a frame 600 high becomes 1800 x 600, wider than the
    // page.
    const bool byWidth = page.BKisPano == 1 ? stored.width() < stored.height()
                                            : (r > q || (r == q && stored.width() >= stored.height()));
    if (byWidth)
        drawn = QSize(rw, NearestInt(rw / r));
    else
        drawn = QSize(NearestInt(r * rh), rh);
    if (drawn.width() < 1 || drawn.height() < 1)
        return std::nullopt;
    QSize at = drawn;
    if (quarterTurned(page.BKImageRotation))
        at.transpose();
    const Bitmap picture = TurnedBookPicture(LoadBookPicture(path, at), page.BKImageRotation);
    if (picture.isEmpty())
        return std::nullopt;
    Bitmap placed(drawn.width(), drawn.height());
    BMP_SmoothResize(placed, picture);
    if (page.BKisPano == 1) {
        const std::optional<QString> pano = BookFilePath(doc, BookPanoramaName(n));
        if (!pano || !StoreBookPicture(placed, *pano))
            return std::nullopt;
        return composed;
    }
    QImage target = composed.toImage();
    // The drawing starts at the frame's top left corner. The temporary painter ends with this
    // statement, so the image is finished before it is copied into the result.
    QPainter(&target).drawImage(rect->x1, rect->y1, placed.toImage());
    return Bitmap(target);
}

}  // namespace

// The longer side gets 240 and the other follows: 600 x 800 gives 180 x 240. The lower limit of 1
// keeps a very narrow page from rounding to an empty size.
QSize BookThumbnailSize(QSize page)
{
    if (page.isEmpty())
        return {};
    const double q = double(page.width()) / page.height();
    if (page.height() > page.width())
        return {std::max(1, NearestInt(q * kBookThumbnailSide)), kBookThumbnailSide};
    return {kBookThumbnailSide, std::max(1, NearestInt(kBookThumbnailSide / q))};
}

bool RenderBookPageThumbnail(PageDocument& doc, Prompter& prompter, int n, QSize page)
{
    const PageProjectSettings& m = doc.page.multiPage;
    // A page number out of range or an empty size gives false without the message, which is kept
    // for failed compositions and writes.
    if (n < 1 || n > std::min(m.bookPageCount, kMaxBookPages) || page.isEmpty())
        return false;
    const std::optional<Bitmap> composed = composedPage(doc, n, page);
    bool written = false;
    if (composed) {
        const QSize size = BookThumbnailSize(page);
        Bitmap thumbnail(size.width(), size.height());
        BMP_SmoothResize(thumbnail, *composed);
        const std::optional<QString> path = BookFilePath(doc, BookThumbnailName(m.bookPages[size_t(n)].BKIDStr));
        written = path && StoreBookPicture(thumbnail, *path);
    }
    if (!written)
        prompter.message(QLatin1String(kBookResizeFailedMessage));
    return written;
}

int RenderBookThumbnails(PageDocument& doc, Prompter& prompter, QSize page)
{
    int written = 0;
    // A page that fails is not counted and does not stop the loop, so several failing pages show
    // the message several times.
    for (int n = 1; n <= std::min(doc.page.multiPage.bookPageCount, kMaxBookPages); ++n)
        written += RenderBookPageThumbnail(doc, prompter, n, page) ? 1 : 0;
    return written;
}

BookSpread BookPreviewPairs::reset(int count)
{
    mCount = count;
    mPairIndex = 0;
    // The limit is made odd so that next can stop both kinds of book alike: 4 and 5 pages both
    // give 5, and the last pair then starts at 4.
    mLastIndex = count % 2 == 0 ? count + 1 : count;
    return {kSpreadEmpty, count >= 1 ? 1 : kSpreadEmpty};
}

bool BookPreviewPairs::next(BookSpread& spread)
{
    if (mPairIndex >= mLastIndex - 2)
        return false;
    mPairIndex += 2;
    // With 4 pages the pair at 4 has no page 5, so the back cover moves to the right beside a
    // white side.
    if (mPairIndex < mCount)
        spread = {mPairIndex, mPairIndex + 1};
    else
        spread = {kSpreadWhite, mPairIndex};
    return true;
}

bool BookPreviewPairs::previous(BookSpread& spread)
{
    if (mPairIndex <= 0)
        return false;
    mPairIndex -= 2;
    // Stepping back from 2 reaches 0, where the cover has no left neighbour. The white side cannot
    // occur here, since the pair before the last lies wholly inside the book.
    spread = {mPairIndex == 0 ? kSpreadEmpty : mPairIndex, mPairIndex + 1};
    return true;
}

}  // namespace kv::projects
