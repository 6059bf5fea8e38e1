/*
 * Supplies the book editor with page ids, file names, page lookup, layout, and picture reading and
 * writing. A page's id ties its record to its files: DrawBookPageId picks one that is free, and
 * the background, picture and thumbnail names are built from it. Page numbers are 1-based and
 * index bookPages directly, so slot 0 is passed over.
 */
#include "projects/book/BookModel.h"

#include "page/PageDocument.h"
#include "pixels/JpegFiles.h"
#include "base/Alerts.h"
#include "base/AppContext.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/WorkingFolder.h"
#include "pixels/Canvas.h"
#include "projects/ProjectSettings.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSaveFile>

#include <cmath>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::platform;

namespace kv::projects {

QString BookBackgroundName(const QString& id, const QString& extension)
{
    return QStringLiteral("BKBGImage-") + id + extension;
}

QString BookPictureName(const QString& id, const QString& extension)
{
    return QStringLiteral("BKImage-") + id + extension;
}

QString BookThumbnailName(const QString& id)
{
    return QStringLiteral("BKTNail-") + id + QStringLiteral(".jpg");
}

QString BookPanoramaName(int pageNumber)
{
    return QStringLiteral("BKImage") + QString::number(pageNumber) + QStringLiteral(".jpg");
}

namespace {

// An id counts as taken when a page record holds it or a file in the working folder carries it,
// with whatever extension, so a new page does not land on files left there by another.
bool idInUse(const PageDocument& doc, const QString& id)
{
    const PageProjectSettings& m = doc.page.multiPage;
    for (int i = 1; i <= std::min(m.bookPageCount, kMaxBookPages); ++i)
        if (m.bookPages[size_t(i)].BKIDStr == id)
            return true;
    const QString prefixes[] = {QStringLiteral("BKBGImage-"), QStringLiteral("BKImage-"),
                                QStringLiteral("BKTNail-")};
    const QDir folder(doc.folder.path());
    for (const QString& prefix : prefixes)
        if (!folder.entryList({prefix + id + QStringLiteral(".*")}, QDir::Files).isEmpty())
            return true;
    return false;
}

}  // namespace

QString DrawBookPageId(PageDocument& doc, ProjectSettings& projects)
{
    // 49,900 ids for at most 65 pages: a draw that is taken is simply drawn again.
    for (;;) {
        // The upper bound of bounded is exclusive, hence the + 1 that lets the last id be drawn.
        const QString id = QString::number(
            projects.bookPageIds.bounded(kFirstBookPageId, kLastBookPageId + 1));
        if (!idInUse(doc, id))
            return id;
    }
}

QString BookPageListLine(const PageProjectSettings& book, int n)
{
    const int count = book.bookPageCount;
    QString label;
    // The back is tested first, so the only page of a one-page book is the back. Four pages read
    // (Front), (L), (R), (Back).
    if (n == count)
        label = QStringLiteral("(Back)  ");
    else if (n == 1)
        label = QStringLiteral("(Front) ");
    else
        label = n % 2 == 1 ? QStringLiteral("(R)") : QStringLiteral("(L)");
    return label + QStringLiteral("| PageID-") + book.bookPages[size_t(n)].BKIDStr;
}

QRectF BookPageArea(float pageRatio)
{
    const double ratio = pageRatio > 0 ? pageRatio : 1.0;
    if (ratio > 1) {
        const double h = 440 / ratio;
        return {32, 242 - h / 2, 440, h};
    }
    const double w = ratio * 440;
    return {240 - w / 2, 24, w, 440};
}

TBookPageRec* CurrentBookPage(PageDocument& doc, ProjectSettings& projects)
{
    const int n = projects.currentBookPage;
    PageProjectSettings& m = doc.page.multiPage;
    if (n < 1 || n > std::min(m.bookPageCount, kMaxBookPages))
        return nullptr;
    return &m.bookPages[size_t(n)];
}

std::optional<QString> BookFilePath(const PageDocument& doc, const QString& name)
{
    return doc.folder.filePath(name);
}

bool BookFileExists(const PageDocument& doc, const QString& name)
{
    const std::optional<QString> path = BookFilePath(doc, name);
    return path && QFile::exists(*path);
}

Bitmap TurnedBookPicture(const Bitmap& picture, int degrees)
{
    if (picture.isEmpty() || degrees % 360 == 0)
        return picture;
    // Full circles drop out of whole quarter turns: 450 gives 5 % 4 = 1, and -90 stays -1.
    if (degrees % 90 == 0)
        return rotatedQuarterTurns(picture, (degrees / 90) % 4);
    return rotatedBitmap(picture, degrees);
}

Bitmap LoadBookPicture(const QString& path, QSize atLeast)
{
    if (!atLeast.isValid() || atLeast.isEmpty())
        return LoadPictureFile(path);
    if (QImageReader::allocationLimit() < 1024)
        QImageReader::setAllocationLimit(1024);
    QImageReader reader(path);
    reader.setAutoTransform(false);
    const QSize full = reader.size();
    QSize scaled;
    if (full.isValid() && !full.isEmpty()) {
        // The larger scale keeps both sides at or above `atLeast`: 4000 x 2000 for 500 x 500 gives
        // 0.125 and 0.25, so 1000 x 500 is asked for. From half size up no reduced size is set.
        const double scale = std::max(double(atLeast.width()) / full.width(),
                                      double(atLeast.height()) / full.height());
        if (scale < 0.5) {
            scaled = QSize(std::max(1, int(std::ceil(full.width() * scale))),
                           std::max(1, int(std::ceil(full.height() * scale))));
        }
    }
    return ReadPictureFile(path, scaled);
}

bool StoreBookPicture(const Bitmap& picture, const QString& path)
{
    if (picture.isEmpty())
        return false;
    const bool png = path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImage image = picture.toImage();
    // JPEG holds no transparency, so the alpha channel is dropped before writing.
    if (!png)
        image.convertTo(QImage::Format_RGB32);
    if (!WritePicture(image, file, png ? "png" : "jpeg", png ? -1 : 92)) {
        // Discards the unfinished file, so a picture already at the path stays as it was.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void ReportBookFileError(Prompter& prompter, const QString& path)
{
    ShowAlert(prompter, MessageNaming(QLatin1String(kBookFileErrorMessage), path), AlertKind::Error);
}

}  // namespace kv::projects
