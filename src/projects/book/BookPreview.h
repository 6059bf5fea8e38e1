#pragma once

#include <QSize>
#include <QSizeF>

namespace kv::platform {
class Prompter;
}  // namespace kv::platform
namespace kv::page {
struct PageDocument;
}  // namespace kv::page

namespace kv::projects {

// The book preview: a thumbnail of every page ("BKTNail-" + id + ".jpg", 240 pixels on
// its long side, in the working folder) and the spreads of the open book, two pages at a
// time, the front cover alone on the right at the start.

inline constexpr int kBookThumbnailSide = 240;
inline constexpr const char* kBookResizeFailedMessage = "Failed in BK Resize";

// The thumbnail size of a page of `page` pixels.
QSize BookThumbnailSize(QSize page);

// Composes page n at `page` size (its background stretched over it, turned as it is
// drawn everywhere, or white; its picture, turned, in its frame) and writes its
// thumbnail. A panorama page's picture is written apart as "BKImage" + n + ".jpg" at the
// frame's width or height, and its thumbnail shows the background alone. false after the
// message "Failed in BK Resize" when the page could not be composed or written.
bool RenderBookPageThumbnail(page::PageDocument& doc, platform::Prompter& prompter, int n, QSize page);
// "Preview Book": the thumbnails of pages 1..bookPageCount; returns how many were written.
int RenderBookThumbnails(page::PageDocument& doc, platform::Prompter& prompter, QSize page);

// One spread: the page numbers shown left and right; kSpreadEmpty for an empty side,
// kSpreadWhite for the white left side of the back cover.
inline constexpr int kSpreadEmpty = 0;
inline constexpr int kSpreadWhite = -1;
struct BookSpread
{
    int left = kSpreadEmpty;
    int right = kSpreadEmpty;
    bool operator==(const BookSpread&) const = default;
};

// "Prev Page", "Next Page" and "Reset Book" of the preview window over a book of `count`
// pages: (none, 1), (2, 3), (4, 5) ...; an even count ends with (white, count).
class BookPreviewPairs
{
public:
    // The start: the front cover alone.
    BookSpread reset(int count);
    // The next or previous spread; false (nothing changes) at either end.
    bool next(BookSpread& spread);
    bool previous(BookSpread& spread);

private:
    int mPairIndex = 0;
    int mLastIndex = 0;
    int mCount = 0;
};

}  // namespace kv::projects
