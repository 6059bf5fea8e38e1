/*
 * Keeps the ordered pictures of a strip and the files that go with them in the working folder.
 * Chosen files, pasted images and recalled copies all pass through AddFilmstripPicture, which
 * loads the picture, draws a free id and writes a JPEG copy named by that id. Picture numbers
 * count from 1, and 0 stands for none or failure. Commands that reorder, delete or select reset
 * the current number, both steps and the adjusted picture together, then may set a new current
 * one. Captions are read back by place in the list, so the pictures must be in the set first.
 */
#include "projects/filmstrip/FilmstripSet.h"

#include "page/PageDocument.h"
#include "pixels/JpegFiles.h"
#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/Conversions.h"
#include "page/WorkingFolder.h"
#include "platform/Desktop.h"
#include "platform/Prompter.h"
#include "projects/ProjectSettings.h"
#include "projects/slideshow/SlideshowEditing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::platform;

namespace kv::projects {

namespace {

FilmstripSet& filmstrip(AppContext& app)
{
    return app.projects.filmstrip;
}

QString overLimitMessage()
{
    return QStringLiteral("Kolvane Pro limits the number of images in a Panorama Image to %1.  You are "
                          "attempting to load more than that limit.  Kolvane Pro will only use the "
                          "first %1 items.")
        .arg(kFilmstripLimit);
}

QString pictureStartFolder(const AppContext& app)
{
    const QString& dir = app.settings.lastOpenedImageDir;
    return dir.isEmpty() || !QDir(dir).exists() ? app.paths.programDocsDir : dir;
}

void removeWorkingCopy(const WorkingFolder& folder, int id)
{
    if (const auto path = folder.filePath(FilmstripWorkingCopyName(id)))
        QFile::remove(*path);
}

// The adjusted picture and both steps belong to the picture that was current, so they go together.
// Callers that select another picture set `current` after this call, since it is zeroed here.
void forgetCurrent(FilmstripSet& set)
{
    set.current = 0;
    set.brightnessStep = 0;
    set.contrastStep = 0;
    set.adjusted = Bitmap();
}

}  // namespace

int DrawFreeNumber(QRandomGenerator& generator, const std::function<bool(int)>& taken)
{
    // Random draws find a free number at once while few are taken; the sweep settles the
    // rare case of a nearly full range.
    for (int tries = 0; tries < 1000; ++tries) {
        const int n = int(generator.bounded(10000));
        if (!taken(n))
            return n;
    }
    for (int n = 0; n < 10000; ++n)
        if (!taken(n))
            return n;
    return -1;
}

QString FilmstripWorkingCopyName(int id)
{
    return QStringLiteral("panoImg-%1.jpg").arg(id);
}

// QSaveFile writes beside the target and replaces it at commit. The chain stops before commit when
// opening or encoding fails, so the earlier copy then stays as it was.
bool WriteFilmstripWorkingCopy(const FilmstripSet& set, const WorkingFolder& folder, int k, const Bitmap& picture)
{
    if (k < 1 || k > set.count() || picture.isEmpty())
        return false;
    const auto path = folder.filePath(FilmstripWorkingCopyName(set.at(k).id));
    if (!path || !folder.ensureExists())
        return false;
    QSaveFile file(*path);
    return file.open(QIODevice::WriteOnly) && WritePicture(picture.toImage(), file, "JPG") && file.commit();
}

QSize FilmstripPictureSize(QSize source)
{
    return PictureSizeWithin(source, kFilmstripSide);
}

// The new entry goes to the end, so its number is the new count. `current` is left alone: the
// callers decide what is selected, and a recall selects nothing.
int AddFilmstripPicture(FilmstripSet& set, const WorkingFolder& folder, Prompter& prompter, const QString& path,
                        const QString& listName)
{
    Bitmap picture;
    // A full set or a path that is no file skips the load and leaves `picture` empty, so the check
    // below handles these together with unreadable files.
    if (set.count() < kFilmstripLimit && QFileInfo(path).isFile())
        picture = LoadSlidePictureFile(path, {}, kFilmstripSide);
    // A picture without pixels (unreadable, or a side of 0) never enters the set: every
    // later step divides by its sides.
    if (picture.width() < 1 || picture.height() < 1) {
        prompter.message(QString::fromLatin1(kFilmstripLoadFailedMessage) + path);
        return 0;
    }
    // The folder is checked as well as the set, because copies from an earlier set may still lie
    // there: overwriting one would lose a picture that a recall has yet to load. When the folder
    // gives no path every id is refused, and the draw ends at -1.
    const auto taken = [&](int id) {
        const bool inSet = std::any_of(set.pictures.begin(), set.pictures.end(),
                                       [id](const FilmstripPicture& p) { return p.id == id; });
        const auto file = folder.filePath(FilmstripWorkingCopyName(id));
        return inSet || !file || QFile::exists(*file);
    };
    FilmstripPicture entry;
    entry.picture = picture;
    entry.fileSpec = path;
    entry.listName = listName.isEmpty() ? QFileInfo(path).fileName() : listName;
    entry.id = DrawFreeNumber(set.names, taken);
    if (entry.id < 0) {
        prompter.message(QString::fromLatin1(kFilmstripLoadFailedMessage) + path);
        return 0;
    }
    // The entry must be in the set before the write, which takes the id from picture k. A failed
    // write takes the entry out again, so no picture is added without its copy.
    set.pictures.push_back(entry);
    if (!WriteFilmstripWorkingCopy(set, folder, set.count(), picture)) {
        set.pictures.pop_back();
        prompter.message(QString::fromLatin1(kFilmstripLoadFailedMessage) + path);
        return 0;
    }
    return set.count();
}

int AddFilmstripFiles(AppContext& app, const QStringList& files)
{
    FilmstripSet& set = filmstrip(app);
    qsizetype n = files.size();
    // With 20 pictures in the set and 8 files chosen, 28 exceeds 25, so the alert appears and n
    // becomes 5.
    if (set.count() + n > kFilmstripLimit) {
        ShowAlert(app, overLimitMessage(), AlertKind::Error);
        n = std::max(0, kFilmstripLimit - set.count());
    }
    int added = 0;
    int last = 0;
    for (qsizetype i = 0; i < n; ++i) {
        app.settings.lastOpenedImageDir = QFileInfo(files[i]).absolutePath();
        if (const int k = AddFilmstripPicture(set, app.doc.folder, app.prompter, files[i])) {
            last = k;
            ++added;
        }
        app.prompter.pumpEvents();
    }
    // When no file loaded, the current picture and its pending adjustment stay untouched.
    if (last > 0) {
        forgetCurrent(set);
        set.current = last;
    }
    return added;
}

int ChooseAndAddFilmstripPictures(AppContext& app)
{
    if (filmstrip(app).count() >= kFilmstripLimit) {
        ShowAlert(app, QString::fromLatin1(kFilmstripFullMessage), AlertKind::Information);
        return 0;
    }
    const QStringList files = app.prompter.chooseOpenFiles(QStringLiteral("Open"), pictureStartFolder(app),
                                                           QString::fromLatin1(kFilmstripFileFilter));
    if (files.isEmpty())
        return 0;
    ComputingPanelScope busy(app, QStringLiteral("Loading"));
    return AddFilmstripFiles(app, files);
}

// The clipboard is looked at before the limit, so text on it gets its own alert even when the set
// is full. An image gets two separate numbers: one for the PNG stored here, one for the id of the
// working copy.
int PasteFilmstripPicture(AppContext& app)
{
    FilmstripSet& set = filmstrip(app);
    const QImage image = app.desktop.clipboardImage();
    if (image.isNull()) {
        if (!app.desktop.clipboardText().isEmpty())
            ShowAlert(app, QString::fromLatin1(kFilmstripClipboardMessage), AlertKind::Error);
        return 0;
    }
    if (set.count() >= kFilmstripLimit) {
        ShowAlert(app, QString::fromLatin1(kFilmstripFullMessage), AlertKind::Information);
        return 0;
    }
    const WorkingFolder folder = app.doc.folder;
    const int n = DrawFreeNumber(set.names, [&](int k) {
        const auto file = folder.filePath(QStringLiteral("PanoImage%1.png").arg(k));
        return !file || QFile::exists(*file);
    });
    const QString name = QStringLiteral("PanoImage%1.png").arg(n);
    const auto path = folder.filePath(name);
    if (n < 0 || !path || !folder.ensureExists() || !image.save(*path, "PNG")) {
        app.prompter.message(QString::fromLatin1(kFilmstripLoadFailedMessage) + name);
        return 0;
    }
    const int k = AddFilmstripPicture(set, folder, app.prompter, *path, name);
    if (k > 0) {
        forgetCurrent(set);
        set.current = k;
    }
    return k;
}

// Picture 3 with delta -1 trades places with picture 2, and 2 is returned. The whole entries are
// swapped, id included, so the working copies need no renaming.
int MoveFilmstripPicture(FilmstripSet& set, int k, int delta)
{
    const int to = k + delta;
    if (k < 1 || k > set.count() || to < 1 || to > set.count() || delta == 0)
        return 0;
    std::swap(set.at(k), set.at(to));
    forgetCurrent(set);
    set.current = to;
    return to;
}

void DeleteFilmstripPicture(FilmstripSet& set, const WorkingFolder& folder, int k)
{
    if (k < 1 || k > set.count())
        return;
    // The file goes first, as its name comes from the id that the erase discards. Later pictures
    // move down one number but keep their ids and files.
    removeWorkingCopy(folder, set.at(k).id);
    set.pictures.erase(set.pictures.begin() + (k - 1));
    forgetCurrent(set);
}

bool ClearAllFilmstripPictures(FilmstripSet& set, const WorkingFolder& folder, Prompter& prompter)
{
    if (!AskYesNo(prompter, QString::fromLatin1(kFilmstripClearQuestion)))
        return false;
    for (const FilmstripPicture& p : set.pictures)
        removeWorkingCopy(folder, p.id);
    ClearFilmstripSet(set);
    return true;
}

// Touches memory and no files, which the recall relies on: it clears the set and then loads the
// copies still in the folder.
void ClearFilmstripSet(FilmstripSet& set)
{
    set.pictures.clear();
    forgetCurrent(set);
}

bool SaveFilmstripCaptions(const FilmstripSet& set, const WorkingFolder& folder)
{
    const auto path = folder.filePath(QLatin1String(kFilmstripCaptionFile));
    if (!path || !folder.ensureExists())
        return false;
    QStringList lines{QString::number(set.count())};
    // A line break within a caption would shift the later lines of the file, so CR is dropped and
    // LF becomes a space: "a\r\nb" is stored as "a b".
    for (const FilmstripPicture& p : set.pictures)
        lines << QString(p.caption).remove(u'\r').replace(u'\n', u' ');
    for (const FilmstripPicture& p : set.pictures)
        lines << QString::number(p.textSize);
    for (const FilmstripPicture& p : set.pictures)
        lines << QString::number(p.colorScheme);
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result of the write is not tested here because commit returns false after a failed
    // write.
    file.write((lines.join(u'\n') + u'\n').toUtf8());
    return file.commit();
}

void LoadFilmstripCaptions(FilmstripSet& set, const WorkingFolder& folder)
{
    const auto path = folder.filePath(QLatin1String(kFilmstripCaptionFile));
    if (!path)
        return;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The conversion to QString is what runs the decoder, so hasError has its answer on the next
    // line; `auto` would put the decoding off.
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    QStringList lines = text.split(u'\n');
    // The final line feed yields one empty piece. Just that one is removed, since empty lines
    // before it can be empty captions.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    if (lines.isEmpty())
        return;
    // The groups stand where the file's own count puts them; only the pictures the set
    // holds take their entries.
    const int n = std::max(0, StrToIntSafe(lines[0]));
    const int used = std::min(n, set.count());
    const auto line = [&](qsizetype index) -> const QString* {
        return index < lines.size() ? &lines[index] : nullptr;
    };
    for (int i = 0; i < used; ++i) {
        FilmstripPicture& p = set.pictures[size_t(i)];
        if (const QString* caption = line(1 + i))
            p.caption = *caption;
        if (const QString* size = line(1 + qsizetype(n) + i))
            p.textSize = std::clamp(StrToIntSafe(*size), 0, 3);
        // qsizetype keeps a large count in the file from overflowing int: 2 * 2000000000 does not
        // fit in 32 bits.
        if (const QString* scheme = line(1 + 2 * qsizetype(n) + i))
            p.colorScheme = std::clamp(StrToIntSafe(*scheme), 0, 10);
    }
}

int RecallLastFilmstripSet(FilmstripSet& set, const WorkingFolder& folder, Prompter& prompter)
{
    // The working copies are named by ids drawn at random, so they are found by their
    // pattern, not by the numbers 1 to 25.
    static const QRegularExpression kCopyName(QStringLiteral("^panoImg-(\\d{1,4})\\.jpg$"));
    std::vector<int> ids;
    // The ids are gathered before any load, so the copies that loading writes are not taken for
    // old ones.
    for (const QString& name : QDir(folder.path()).entryList(QDir::Files)) {
        const QRegularExpressionMatch m = kCopyName.match(name);
        if (m.hasMatch())
            ids.push_back(m.captured(1).toInt());
    }
    std::sort(ids.begin(), ids.end());
    // panoImg-7.jpg and panoImg-07.jpg both give 7; without this the same copy would load twice.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    ClearFilmstripSet(set);
    for (const int id : ids) {
        if (set.count() >= kFilmstripLimit)
            break;
        const auto copy = folder.filePath(FilmstripWorkingCopyName(id));
        if (!copy)
            continue;
        const int k = AddFilmstripPicture(set, folder, prompter, *copy);
        if (k == 0)
            continue;
        // The loaded picture keeps the copy it came from; the one the load wrote goes.
        FilmstripPicture& p = set.at(k);
        if (const auto written = folder.filePath(FilmstripWorkingCopyName(p.id)); written && p.id != id)
            QFile::remove(*written);
        // The old id must be in place before the rewrite, which names its file by it. The rewrite
        // happens when the load changed the size, as with a copy 2000 px wide brought down to
        // 1500.
        p.id = id;
        if (p.picture.size() != QImageReader(*copy).size())
            WriteFilmstripWorkingCopy(set, folder, k, p.picture);
    }
    LoadFilmstripCaptions(set, folder);
    forgetCurrent(set);
    return set.count();
}

}  // namespace kv::projects
