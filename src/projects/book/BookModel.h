#pragma once

#include "pixels/Bitmap.h"

#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

namespace kv::platform {
class Prompter;
}  // namespace kv::platform
namespace kv::page {
struct PageDocument;
struct TBookPageRec;
struct PageProjectSettings;
}  // namespace kv::page

namespace kv::projects {

struct ProjectSettings;

// What every book operation shares: the names of the book's files, the page ids, the
// page list's lines, the editor's page area, and reading and writing the book's pictures
// in the working folder. The book itself is page content (Page::multiPage, bookPages
// 1..bookPageCount); the page the editor works on is ProjectSettings::currentBookPage.

inline constexpr const char* kBookMatchFile = "BKMatchBG.jpg";
inline constexpr const char* kBookPaperFile = "CurrentPaper.jpg";
// The error alert of a book picture or file that could not be read or written.
inline constexpr const char* kBookFileErrorMessage = "A program error has occured";

// Page ids are drawn from kFirstBookPageId..kLastBookPageId. The build names its own
// pictures by page number ("BKImage" + n + ".jpg"), so ids start above any page number.
inline constexpr int kFirstBookPageId = 100;
inline constexpr int kLastBookPageId = 49999;

QString BookBackgroundName(const QString& id, const QString& extension);  // BKBGImage-<id><ext>
QString BookPictureName(const QString& id, const QString& extension);     // BKImage-<id><ext>
QString BookThumbnailName(const QString& id);                             // BKTNail-<id>.jpg
QString BookPanoramaName(int pageNumber);                                 // BKImage<n>.jpg

// A new page id: unique in the book and naming no file of the working folder, drawn
// from ProjectSettings::bookPageIds.
QString DrawBookPageId(page::PageDocument& doc, ProjectSettings& projects);

// The page list's line of page n in a book of `count` pages: "(Front) ", "(L)", "(R)" or
// "(Back)  " (the back cover wins over the front one), then "| PageID-" and the id.
QString BookPageListLine(const page::PageProjectSettings& book, int n);

// The editor's page area for a page of `pageRatio` (width / height): 440 on the long
// side, at the place the window keeps for it.
QRectF BookPageArea(float pageRatio);

// The current page's record; nothing when no page is current.
page::TBookPageRec* CurrentBookPage(page::PageDocument& doc, ProjectSettings& projects);

// The path of a bare file name in the working folder; nothing for any other name.
std::optional<QString> BookFilePath(const page::PageDocument& doc, const QString& name);
bool BookFileExists(const page::PageDocument& doc, const QString& name);

// `picture` turned by `degrees` (clockwise), exactly for multiples of 90.
pixels::Bitmap TurnedBookPicture(const pixels::Bitmap& picture, int degrees);

// Reads a picture file; the empty bitmap when it cannot be read. With `atLeast` set the
// picture may be decoded smaller, but never below that size on either side (for pictures
// that are only shown or drawn small).
pixels::Bitmap LoadBookPicture(const QString& path, QSize atLeast = {});

// Writes a picture in the format its extension names (".png", else JPEG), complete
// before it replaces an older file of that name. false when it could not be written.
bool StoreBookPicture(const pixels::Bitmap& picture, const QString& path);

// The error alert naming a file that could not be read or written.
void ReportBookFileError(platform::Prompter& prompter, const QString& path);

}  // namespace kv::projects
