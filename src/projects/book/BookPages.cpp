/*
 * Changes a book's page list and the files behind it together. Pages sit in
 * doc.page.multiPage.bookPages from index 1 to bookPageCount, and projects.currentBookPage holds
 * the page being edited, 0 for none. Adding appends a record and walks it into place with
 * MoveBookPageUp; deleting swaps a record to the end and then shortens the list. SaveBookPage and
 * the audio functions work on the current page, so one must be current before they are called. New
 * files are written before a record names them, and a file is removed only when no remaining page
 * names it.
 */
#include "projects/book/BookPages.h"

#include "base/Numbers.h"
#include "page/Confirmations.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "pixels/Bitmap.h"
#include "pixels/Primitives.h"
#include "platform/Prompter.h"
#include "projects/ProjectSettings.h"
#include "projects/book/BookModel.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <utility>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::platform;

namespace kv::projects {

namespace {

PageProjectSettings& book(PageDocument& doc)
{
    return doc.page.multiPage;
}

// Whole records change places, so page ids and file names travel with the page and no file on disk
// needs renaming. Both indexes must be valid; the callers check them.
void swapPages(PageProjectSettings& m, int a, int b)
{
    TBookPageRec spare;
    CopyBookPageRec(m.bookPages[size_t(a)], spare);
    CopyBookPageRec(m.bookPages[size_t(b)], m.bookPages[size_t(a)]);
    CopyBookPageRec(spare, m.bookPages[size_t(b)]);
}

// Compares all three file names of a record, since a file may be shared across roles. Pages start
// at 1, so an `except` of 0 leaves out no page.
bool nameUsedByOtherPage(const PageProjectSettings& m, const QString& name, int except)
{
    for (int i = 1; i <= std::min(m.bookPageCount, kMaxBookPages); ++i) {
        if (i == except)
            continue;
        const TBookPageRec& r = m.bookPages[size_t(i)];
        if (r.BKBGFileSpec == name || r.BKimageFileSpec == name || r.BKPageAudioLink == name)
            return true;
    }
    return false;
}

void removeFile(const PageDocument& doc, const QString& name)
{
    if (name.isEmpty())
        return;
    // A name that is not a bare file name yields no path, and then nothing is deleted.
    if (const std::optional<QString> path = BookFilePath(doc, name))
        QFile::remove(*path);
}

// A file that cannot be opened gives an empty digest. Callers must test for that before comparing,
// or two unreadable files would count as equal.
QByteArray fileDigest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

}  // namespace

void CopyBookPageRec(const TBookPageRec& source, TBookPageRec& target)
{
    target = source;
}

int AddNewBookPage(PageDocument& doc, ProjectSettings& projects, Prompter& prompter, QSizeF area,
                   int selectedPosition, bool keepAtEnd)
{
    PageProjectSettings& m = book(doc);
    if (m.bookPageCount >= kMaxBookPages)
        return 0;
    // List positions count from 0 and pages from 1, so position 2 stands for page 3; 0 here means
    // that no line was selected.
    const int insertPosition = selectedPosition >= 0 ? selectedPosition + 1 : 0;

    // The blank background is written first, so a page whose background cannot be
    // written never enters the book.
    const QString id = DrawBookPageId(doc, projects);
    QSize size(NearestInt(area.width()), NearestInt(area.height()));
    if (m.bookPageCount >= 1) {
        const QString first = m.bookPages[1].BKBGFileSpec;
        if (!first.isEmpty() && BookFileExists(doc, first)) {
            // Reads only the picture's size, not its pixels. An unreadable file gives an invalid
            // size, and the page area's size then stays in use.
            const QSize firstSize = QImageReader(*BookFilePath(doc, first)).size();
            if (firstSize.isValid() && !firstSize.isEmpty())
                size = firstSize;
        }
    }
    size = size.expandedTo(QSize(1, 1));
    const QString background = BookBackgroundName(id, QStringLiteral(".jpg"));
    const std::optional<QString> path = BookFilePath(doc, background);
    if (!path || !StoreBookPicture(Bitmap(size.width(), size.height(), projects.blankBookPageColor), *path)) {
        ReportBookFileError(prompter, path.value_or(background));
        return 0;
    }

    // Everything that can fail lies above, so from here the record and the count change together.
    const int n = ++m.bookPageCount;
    TBookPageRec& page = m.bookPages[size_t(n)];
    InitBook(page);
    page.BKIDStr = id;
    page.ImageX1Str = page.ImageY1Str = QStringLiteral("0.05");
    page.ImageX2Str = page.ImageY2Str = QStringLiteral("0.5");
    page.BKBGFileSpec = background;
    projects.currentBookPage = n;

    if (keepAtEnd)
        return n;
    int at = n;
    // With 5 pages and position 2 selected, n is 6 and insertPosition 3: three moves bring the new
    // page to 3 and the old page 3 becomes 4. Without a selection, one move puts it before the
    // last page. In an empty book that move returns 0 and the page stays at 1.
    const int moves = insertPosition > 0 ? n - insertPosition : 1;
    for (int i = 0; i < moves; ++i) {
        const int moved = MoveBookPageUp(doc, projects, at);
        if (moved == 0)
            break;
        at = moved;
    }
    projects.currentBookPage = at;
    return at;
}

bool SaveBookPage(PageDocument& doc, ProjectSettings& projects, Prompter& prompter, QSizeF area,
                  const QRectF& frame, bool isPano)
{
    TBookPageRec* page = CurrentBookPage(doc, projects);
    if (!page)
        return false;
    // Stored before the frame is tested, so the flag is kept even when the frame has no size.
    page->BKisPano = isPano ? 1 : 0;
    if (frame.width() <= 0 || frame.height() <= 0 || area.width() <= 0 || area.height() <= 0)
        return true;
    // Edges are stored as parts of the page area: a left edge of 22 in an area 440 wide becomes
    // 0.05. The second pair holds the right and bottom edges, not a width and height.
    page->ImageX1Str = FormatGeneral15(frame.left() / area.width());
    page->ImageY1Str = FormatGeneral15(frame.top() / area.height());
    page->ImageX2Str = FormatGeneral15((frame.left() + frame.width()) / area.width());
    page->ImageY2Str = FormatGeneral15((frame.top() + frame.height()) / area.height());

    if (isPano || page->BKimageFileSpec.isEmpty() || !BookFileExists(doc, page->BKimageFileSpec))
        return true;
    const QString path = *BookFilePath(doc, page->BKimageFileSpec);
    Bitmap picture = LoadBookPicture(path);
    if (picture.isEmpty()) {
        ReportBookFileError(prompter, path);
        return true;
    }
    // The stored turn comes first because the frame belongs to the picture as it is shown. A
    // turned picture 800 wide in a 200 by 100 frame gets a height of 400.
    picture = TurnedBookPicture(picture, page->BKImageRotation);
    const int height = NearestInt(picture.width() / (frame.width() / frame.height()));
    if (height < 1)
        return true;
    Bitmap reshaped(picture.width(), height);
    BMP_SmoothResize(reshaped, picture);
    if (!StoreBookPicture(reshaped, path)) {
        ReportBookFileError(prompter, path);
        return true;
    }
    // Cleared only after the write succeeded: the file now holds the turned pixels, and keeping
    // the turn would apply it twice.
    page->BKImageRotation = 0;
    return true;
}

int MoveBookPageUp(PageDocument& doc, ProjectSettings& projects, int p)
{
    PageProjectSettings& m = book(doc);
    if (p <= 1 || p > m.bookPageCount)
        return 0;
    swapPages(m, p - 1, p);
    projects.currentBookPage = p - 1;
    return p - 1;
}

int MoveBookPageDown(PageDocument& doc, ProjectSettings& projects, int p)
{
    PageProjectSettings& m = book(doc);
    if (p < 1 || p >= m.bookPageCount)
        return 0;
    swapPages(m, p, p + 1);
    projects.currentBookPage = p + 1;
    return p + 1;
}

bool DeleteBookPage(PageDocument& doc, ProjectSettings& projects, int p)
{
    PageProjectSettings& m = book(doc);
    if (p < 1 || p > m.bookPageCount)
        return false;
    // Neighbour swaps bring page p to the end while the others keep their order: deleting page 2
    // of A B C D gives A C D B.
    for (int i = p; i < m.bookPageCount; ++i)
        swapPages(m, i, i + 1);
    const int last = m.bookPageCount;
    // The names are copied out because the record is reset before the files are removed. The count
    // drops first, so the scan below does not meet the deleted page.
    const TBookPageRec gone = m.bookPages[size_t(last)];
    m.bookPageCount = last - 1;
    InitBook(m.bookPages[size_t(last)]);
    // A file another page still names (a page file written by hand may share one) stays.
    for (const QString& name : {gone.BKBGFileSpec, gone.BKimageFileSpec})
        if (!nameUsedByOtherPage(m, name, 0))
            removeFile(doc, name);
    projects.currentBookPage = 0;
    return true;
}

bool ClearAllBookPages(PageDocument& doc, ProjectSettings& projects, Prompter& prompter)
{
    if (!DoNonReversibleOperation(doc, prompter, QLatin1String(kNotReversibleQuestion)))
        return false;
    // While the count is above 0, page 1 is valid and each call lowers the count by one, so the
    // loop ends.
    while (book(doc).bookPageCount > 0)
        DeleteBookPage(doc, projects, 1);
    projects.currentBookPage = 0;
    return true;
}

bool AddBookPageAudio(PageDocument& doc, ProjectSettings& projects, Prompter& prompter, const QString& source)
{
    TBookPageRec* page = CurrentBookPage(doc, projects);
    if (!page || source.isEmpty())
        return false;
    const QFileInfo info(source);
    QString name = info.fileName();
    std::optional<QString> target = BookFilePath(doc, name);
    if (!target || !info.isFile()) {
        ReportBookFileError(prompter, source);
        return false;
    }
    if (QFile::exists(*target)) {
        const QByteArray digest = fileDigest(source);
        // An empty digest must not count as a match. A source that already lies in the working
        // folder also ends here, linked without a copy.
        if (!digest.isEmpty() && digest == fileDigest(*target)) {
            page->BKPageAudioLink = name;
            return true;
        }
        // Another recording under the same name: the new one takes a free name, so the
        // page that links the old one keeps hearing it.
        const QString base = info.completeBaseName();
        // song.mp3 becomes song-2.mp3, then song-3.mp3, until a name is free.
        const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
        for (int k = 2;; ++k) {
            name = base + u'-' + QString::number(k) + suffix;
            target = BookFilePath(doc, name);
            if (!target || !QFile::exists(*target))
                break;
        }
        if (!target) {
            ReportBookFileError(prompter, source);
            return false;
        }
    }
    // QFile::copy does not overwrite, so a file that has appeared under this name meanwhile makes
    // the copy fail.
    if (!QFile::copy(source, *target)) {
        ReportBookFileError(prompter, source);
        return false;
    }
    page->BKPageAudioLink = name;
    return true;
}

bool ChooseBookPageAudio(PageDocument& doc, ProjectSettings& projects, Prompter& prompter)
{
    if (!CurrentBookPage(doc, projects))
        return false;
    const QString path = prompter.chooseOpenFile(QStringLiteral("Add Audio"),
                                                 projects.lastBookPhotoDir,
                                                 QLatin1String(kBookAudioFilter));
    if (path.isEmpty())
        return false;
    projects.lastBookPhotoDir = QFileInfo(path).absolutePath();
    return AddBookPageAudio(doc, projects, prompter, path);
}

bool RemoveBookPageAudio(PageDocument& doc, ProjectSettings& projects)
{
    TBookPageRec* page = CurrentBookPage(doc, projects);
    if (!page)
        return false;
    // The link is emptied before the scan; otherwise this page would itself count as a user and
    // the file would stay.
    const QString name = std::exchange(page->BKPageAudioLink, QString());
    if (!name.isEmpty() && !nameUsedByOtherPage(book(doc), name, 0))
        removeFile(doc, name);
    return true;
}

}  // namespace kv::projects
