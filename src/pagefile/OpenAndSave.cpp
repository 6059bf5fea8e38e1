#include "pagefile/OpenAndSave.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/Conversions.h"
#include "base/FolderOps.h"
#include "base/Numbers.h"
#include "base/Preferences.h"
#include "page/Confirmations.h"
#include "page/LayerStrip.h"
#include "page/MoveUndo.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/PageCommandState.h"
#include "page/PageLifecycle.h"
#include "page/Selection.h"
#include "page/WorkingFolder.h"
#include "pagefile/CardPages.h"
#include "pagefile/CompositeFile.h"
#include "page/PageSizeFields.h"
#include "pagefile/PageContainer.h"
#include "pagefile/PageFileSave.h"
#include "pagefile/PageReset.h"
#include "pixels/JpegFiles.h"
#include "platform/Prompter.h"
#include "render/Compositor.h"
#include "render/ObjectRenderer.h"
#include "render/RenderState.h"
#include "pixels/Blends.h"
#include "pixels/BlurMasks.h"
#include "pixels/Canvas.h"
#include "pixels/PixelThreads.h"
#include "pixels/Pixels.h"
#include "pixels/PngDecoder.h"
#include "pixels/Primitives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::render;
using kv::platform::ProductPaths;

namespace kv::pagefile {

namespace {

const char* const kRevertCopyName = "RevertKVP.kvp";

QString revertCopyPath(const ProductPaths& paths)
{
    return paths.programDataDir + QLatin1String(kRevertCopyName);
}

// What opening makes of an object's stored picture: its working copy and thumbnail, the
// picture's own proportions, and whether the stored file is what the object shows.
struct OpenedPicture
{
    bool stored = false;  // false: the file is missing or unreadable
    bool missing = false;
    float ratio = 1.0f;
    ObjectPictureCopies copies;
};

// The memory one helper of the open hands on from each picture to the next (the decoded
// picture, the stored file's compressed stream and the reductions' half-size step), so
// that it faults in one picture's worth, not one for every picture.
struct OpenScratch
{
    Bitmap decoded;
    PngStreamBuffer stream;
    Bitmap step;
};

// The stored picture decoded once and reduced to the working copy and the thumbnail, and
// to `renderSize` (the object's picture in a full-resolution render, see
// FullRenderPictureSize) when that is no larger than the working copy; the full picture is
// not kept: whatever needs it later (an edit, an export of the picture itself) reads the
// stored file, which stays as the page file held it. `scratch` lends its memory to the
// decode and to the reductions' half-size step, and takes them back for the next picture.
OpenedPicture openStoredPicture(const std::optional<QString>& file, QSize renderSize, OpenScratch& scratch)
{
    OpenedPicture opened;
    if (!file || !QFile::exists(*file)) {
        opened.missing = true;
        return opened;
    }
    Bitmap picture = DecodePlainPng(*file, std::move(scratch.decoded), &scratch.stream);
    if (picture.isEmpty())
        picture = LoadPictureFile(*file);
    if (picture.isEmpty())
        return opened;
    const QSize working = FittedSize(picture.size(), kWorkingCopySide);
    if (qint64(renderSize.width()) * renderSize.height() > qint64(working.width()) * working.height())
        renderSize = QSize();
    opened.copies = MakePictureCopies(picture, kOneThread, renderSize, &scratch.step);
    opened.stored = !opened.copies.picture.isEmpty() && !opened.copies.thumbnail.isEmpty();
    opened.ratio = float(picture.width()) / float(std::max(1, picture.height()));
    scratch.decoded = std::move(picture);
    return opened;
}

// The stand-in the page shows for a picture that cannot be had: opaque red for a missing
// file, the placeholder for an unreadable one.
Bitmap standInPicture(const PageDocument& doc, const OpenedPicture& opened, int d)
{
    Bitmap picture;
    if (opened.missing) {
        picture = Bitmap(1000, 1000);
        picture.fill(0xFFFF0000);
    } else {
        MakePlaceholderBitmap(doc, picture, d);
    }
    return picture;
}

// The memory the open's decoding threads may hold at once. Each holds, while it works, a
// decoded picture, the half-size step of its reductions and the stored file's bytes: about
// 13 MB on a page of two-megapixel photographs, which gives six threads. The page of 150
// such photographs then peaks within 1.5 times its working copies and page picture, where
// one thread a core took 100 MB more, and opens in 1.6 s instead of 1.4 (the copy out of
// the page file before the decode and the first composition after it do not shrink with
// more threads). On a page of 24-megapixel photographs one thread a core would take two
// gigabytes.
constexpr qint64 kOpenDecodeBudget = qint64(80) << 20;

// What one decoding thread holds for the largest of `files`, as above.
qint64 largestDecodeBytes(const std::vector<std::optional<QString>>& files)
{
    qint64 largest = 0;
    for (const std::optional<QString>& file : files) {
        if (!file)
            continue;
        const QFileInfo info(*file);
        const QSize size = QImageReader(*file).size();
        if (!info.isFile() || !size.isValid())
            continue;
        const qint64 pixels = qint64(size.width()) * size.height();
        largest = std::max(largest, pixels * 4 + pixels + info.size());
    }
    return largest;
}

// Opens the stored pictures of `objects` on as many threads as kOpenDecodeBudget allows (at
// most one a core), the calling thread taking its share and telling the busy panel how far
// the open is after each of its own.
std::vector<OpenedPicture> openStoredPictures(AppContext& app, const WorkingFolder& folder,
                                              const std::vector<int>& objects)
{
    // The helpers touch nothing but their files and results: the busy panel lets the
    // event loop run while they work.
    std::vector<std::optional<QString>> files;
    std::vector<QSize> renderSizes;
    for (const int d : objects) {
        files.push_back(folder.filePath(ImgJpgFileName(app.page.graphic(d).pictureSlot)));
        renderSizes.push_back(FullRenderPictureSize(app.page, d));
    }
    const qint64 perThread = std::max<qint64>(1, largestDecodeBytes(files));
    const qint64 most = std::max<qint64>(1, std::min<qint64>(qint64(objects.size()), resolvedThreadCount(PixelThreads{})));
    const int threadCount = int(std::clamp<qint64>(kOpenDecodeBudget / perThread, 1, most));
    std::vector<OpenedPicture> opened(objects.size());
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};
    auto work = [&] {
        OpenScratch scratch;
        for (size_t k = next++; k < objects.size(); k = next++) {
            opened[k] = openStoredPicture(files[k], renderSizes[k], scratch);
            ++done;
        }
    };
    // The picture reader's size limit is raised here, once, before any helper reads.
    (void)LoadPictureFile(QString());
    const int helpers = threadCount - 1;
    std::vector<std::thread> threads;
    for (int t = 0; t < helpers; ++t)
        threads.emplace_back(work);
    int shown = -1;
    OpenScratch scratch;
    for (size_t k = next++; k < objects.size(); k = next++) {
        opened[k] = openStoredPicture(files[k], renderSizes[k], scratch);
        ++done;
        const int percent = int(done * 100 / objects.size());
        if (percent != shown) {
            shown = percent;
            ShowComputingPanel(app, QStringLiteral("Loading Page %1%").arg(percent), true);
        }
    }
    for (std::thread& t : threads)
        t.join();
    if (shown != 100)
        ShowComputingPanel(app, QStringLiteral("Loading Page 100%"), true);
    return opened;
}

// A colour panel's square: its colour, or grey under a texture that is not one of ours.
Bitmap panelPicture(AppContext& app, const TCollageGraphic& g)
{
    const int side = std::max(1, std::min(app.page.pageWidth, app.page.pageHeight));
    Bitmap square(side, side);
    const bool grey = g.isTextured && g.isGrid && !g.textureStr.isEmpty()
                      && !g.textureStr.contains(QLatin1String("KVTX-"));
    square.fill(grey ? 0xFF808080 : g.color);
    return square;
}

// The texture step of a rebuilt panel: the texture file as named, else the file of that name
// in the textures folder; when neither exists the user may search for it, and a file chosen
// becomes the panel's texture. The square is overlaid with the texture stretched over it;
// without one it keeps its plain fill.
void rebuildTexture(AppContext& app, TCollageGraphic& g, Bitmap& square)
{
    const QString name = QFileInfo(g.textureStr).fileName();
    QString file = g.textureStr;
    if (!QFileInfo(file).isFile())
        file = QDir(app.paths.texturesDir).filePath(name);
    if (!QFileInfo(file).isFile()) {
        file.clear();
        if (app.prompter.askWarningYesNo(QString::fromLatin1(kMissingTextureQuestion).arg(name))) {
            const QString chosen = app.prompter.chooseOpenFile(
                QStringLiteral("Open"), QDir::cleanPath(app.paths.texturesDir), QString::fromLatin1(kTextureFilter));
            if (!chosen.isEmpty() && QFileInfo(chosen).isFile()) {
                file = chosen;
                g.textureStr = chosen;
            }
        }
    }
    if (file.isEmpty())
        return;
    const Bitmap texture = ReadPictureFile(file);
    if (texture.isEmpty())
        return;
    Bitmap layer(square.width(), square.height());
    BMP_StretchDraw(layer, texture, app.render.threads);
    Img_Overlay(square, layer, 1.0, app.render.threads);
}

// The grid step of a rebuilt grid panel: the grid picture as named, else (its "\" made "/")
// the working folder's file of that name; inverted and stretched over the square, it keeps
// the panel's colour only where the grid is bright. A missing grid leaves the whole square.
void rebuildGrid(AppContext& app, const WorkingFolder& folder, TCollageGraphic& g, Bitmap& square)
{
    Bitmap grid;
    if (!g.gridSpec.isEmpty() && QFileInfo(g.gridSpec).isFile()) {
        grid = ReadPictureFile(g.gridSpec);
    } else {
        g.gridSpec.replace(u'\\', u'/');
        const auto local = folder.filePath(QFileInfo(g.gridSpec).fileName());
        if (local && QFileInfo(*local).isFile())
            grid = ReadPictureFile(*local);
    }
    if (grid.isEmpty())
        return;
    Img_Invert(grid, app.render.threads);
    Bitmap mask(square.width(), square.height());
    BMP_StretchDraw(mask, grid, app.render.threads);
    MakePngFromMask(square, mask, app.render.threads);
}

}  // namespace

QString PageNameOf(const QString& path)
{
    return QFileInfo(path).fileName().chopped(std::min<qsizetype>(4, QFileInfo(path).fileName().size()));
}

QString SettledPageFilePath(const QString& chosenPath)
{
    const QFileInfo info(chosenPath);
    QString name = info.fileName();
    const QString upper = name.toUpper();
    if (upper.contains(QLatin1String(".JPG")) || upper.contains(QLatin1String(".PNG")))
        name.chop(4);
    QString path = info.absolutePath() + QLatin1Char('/') + name;
    if (!path.toUpper().contains(QLatin1String(".KVP")))
        path += QLatin1String(".kvp");
    return path;
}

void SavePageFileAs(AppContext& app)
{
    // A card is always kept as the printed sheet, never as one quadrant's view.
    if (app.lifecycle.isCardProject && app.render.activeCardSector > 0)
        ReturnToCardLayout(app);
    const WorkingFolder folder = app.doc.folder;
    QFile::remove(folder.path() + QLatin1String("Print.jpg"));
    PageLifecycle& l = app.lifecycle;

    QString proposed;
    if (!app.page.currentProjectSpec.isEmpty())
        proposed = QFileInfo(app.page.currentProjectSpec).completeBaseName() + ".kvp";
    if (!app.page.pageFileSpec.isEmpty())
        proposed = QFileInfo(app.page.pageFileSpec).fileName();
    if (!app.page.treeTemplate.treeName.isEmpty())
        proposed = app.page.treeTemplate.treeName;
    QString start = app.settings.lastProjectDir.isEmpty() ? l.currentPageDir
                                                          : app.settings.lastProjectDir;
    if (!proposed.isEmpty())
        start = QDir(start).filePath(proposed);

    const QString chosen = app.prompter.chooseSaveFile(
        QStringLiteral("Save Page"), start, QString::fromLatin1(kPageFileFilter));
    if (chosen.isEmpty())
        return;
    app.page.treeTemplate.treeName.clear();
    app.settings.lastProjectDir = QFileInfo(chosen).absolutePath();

    const QString path = SettledPageFilePath(chosen);
    if (QFile::exists(path)
        && !app.prompter.askWarningYesNo(
            QStringLiteral("This page file already exists.  Do you wish to replace it?")))
        return;
    app.page.pageFileSpec = chosen;
    app.page.pageName = PageNameOf(path);
    app.page.pageNameLower = app.page.pageName.toLower();
    // A failed save keeps the page marked changed, so the close still keeps a recovery
    // copy of it.
    if (!SavePageFile(app.doc, app.paths, app.prompter, path))
        return;
    if (app.command.quickRecallRequested)
        app.command.quickRecallSpec = path;
    app.page.currentProjectSpec = path;
    l.currentPageDir = QFileInfo(path).absolutePath();
    app.lifecycle.pageChanged = false;
    // The caption names the file as an open names it, extension included.
    app.lifecycle.captionName = path;
    app.settings.lastProjectDir = l.currentPageDir;
    AddRecentPage(app.paths, app.settings.recentPages, path);
}

void SaveRevertCopy(const ProductPaths& paths, const QString& path)
{
    const QString revert = revertCopyPath(paths);
    if (path == revert || !QFile::exists(path))
        return;
    const QString part = revert + QLatin1String(".part");
    QFile::remove(part);
    // Where the file system allows it the copy is a second name of the file, not a second
    // copy of its hundreds of megabytes: the program never writes a page file in place
    // (every save writes a new file and renames it over the old one), so the name keeps
    // the bytes the page was opened from.
    bool linked = false;
#ifdef Q_OS_UNIX
    linked = ::link(QFile::encodeName(path).constData(), QFile::encodeName(part).constData()) == 0;
#endif
    if (!linked) {
        QFile out(part);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !CopyFileInto(path, out)) {
            out.remove();
            return;
        }
        out.close();
    }
    QFile::remove(revert);
    QFile::rename(part, revert);
}

void DeleteRevertCopy(const ProductPaths& paths)
{
    QFile::remove(revertCopyPath(paths));
}

void MakePlaceholderBitmap(const PageDocument& doc, Bitmap& bitmap, int index)
{
    const TCollageGraphic& g = doc.page.graphic(index);
    const QSizeF view = doc.view.viewImageSize.isEmpty() ? QSizeF(doc.page.pageWidth, doc.page.pageHeight)
                                                         : doc.view.viewImageSize;
    auto at = [](double fraction, double length) { return NearestInt(fraction * length); };
    const PageCorners& c = g.geometry.corners;
    const int w = std::max(1, (at(c.x2, view.width()) - at(c.x1, view.width())) * 2);
    const int h = std::max(1, (at(c.y2, view.height()) - at(c.y1, view.height())) * 2);
    bitmap = Bitmap(w, h);
    bitmap.fill(0xFF800000);
    QImage image = bitmap.toImage();
    {
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 4));
        painter.drawLine(0, 0, w, h);
        painter.drawLine(w, 0, 0, h);
    }
    bitmap = Bitmap(image);
}

namespace {

// Checks that the page file unpacked into `scratch` makes a whole page: its settings text
// is there and reads to the end, and its background picture is there and readable.
Status checkUnpackedPage(const WorkingFolder& scratch)
{
    QFile settings(scratch.path() + QLatin1String(kCompositeFileName));
    if (!settings.exists())
        return Status::failure(QLatin1String(kCompositeMissingMessage));
    if (!settings.open(QIODevice::ReadOnly))
        return Status::failure(QLatin1String(kCompositeReadErrorMessage));
    auto trial = std::make_unique<Page>();
    if (ReadCompositeText(*trial, SplitCompositeText(settings.readAll())).stopped)
        return Status::failure(QLatin1String(kCompositeReadErrorMessage));
    const QString background = scratch.path() + QLatin1String(kPageBackgroundFileName);
    if (!QFile::exists(background))
        return Status::failure(QStringLiteral("There is no saved last page file to open."));
    if (!QImageReader(background).size().isValid())
        return Status::failure(QLatin1String(kDamagedPageFileMessage));
    return Status::success();
}

// Moves every file of `from` into `to`, replacing files of the same names.
bool moveFiles(const QString& from, const WorkingFolder& to)
{
    const QFileInfoList files = QDir(from).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& file : files) {
        const std::optional<QString> target = to.filePath(file.fileName());
        if (!target)
            return false;
        QFile::remove(*target);
        if (!QFile::rename(file.absoluteFilePath(), *target)
            && !QFile::copy(file.absoluteFilePath(), *target))
            return false;
    }
    return true;
}

// Whether the disk holding `folder` (and the folder `onDisk`, which exists) has room for
// `contents` written over the files of the same names already there (each such file's own
// bytes are reused; nothing else that the open removes is counted).
bool roomToWriteOver(const WorkingFolder& folder, const QString& onDisk, const PageFileContents& contents)
{
    qint64 needed = 0;
    for (const PackedFileEntry& entry : contents.entries) {
        qint64 reused = 0;
        if (const std::optional<QString> file = folder.filePath(entry.name)) {
            const QFileInfo info(*file);
            if (info.isFile() && !info.isSymLink())
                reused = info.size();
        }
        needed += std::max<qint64>(0, entry.size - reused);
    }
    const QStorageInfo disk(onDisk);
    return !disk.isValid() || disk.bytesAvailable() < 0 || disk.bytesAvailable() >= needed;
}

}  // namespace

void OpenPageFile(AppContext& app, const QString& path)
{
    PageLifecycle& l = app.lifecycle;
    app.prompter.pumpEvents();
    ShowComputingPanel(app, QStringLiteral("Loading Page"), true);
    struct HidePanel {
        AppContext& app;
        ~HidePanel() { ShowComputingPanel(app, QString(), false); }
    } hidePanel{app};
    l.pageFileLoaded = false;

    // The file's header is checked whole, and the files the page is checked by (its
    // settings and background) are unpacked into a scratch folder beside the working folder
    // first: only a file that checks out replaces the open page, so a bad file costs the
    // user nothing but a message. The rest (the stored pictures, nearly all of the bytes)
    // is then written straight into the working folder, over the files of the same names
    // the last page left there: the kernel copies into their pages instead of freeing the
    // old files' and filling new ones. Past the check and the room for them only a failing
    // disk can stop the open, which then leaves an empty page.
    const WorkingFolder folder = app.doc.folder;
    const QString parent = QFileInfo(QDir::cleanPath(folder.path())).absolutePath();
    QDir().mkpath(parent);
    QTemporaryDir scratch(parent + QStringLiteral("/OpeningPage-XXXXXX"));
    const QStringList checkedFiles{QLatin1String(kCompositeFileName), QLatin1String(kPageBackgroundFileName)};
    PageFileContents contents;
    Status checked = scratch.isValid()
                         ? UnpackPageFilesInto(path, WorkingFolder(scratch.path()), checkedFiles, contents)
                         : Status::failure(QStringLiteral("Unable to open the page file: no "
                                                          "room for its files"));
    if (checked)
        checked = checkUnpackedPage(WorkingFolder(scratch.path()));
    if (!checked) {
        ShowComputingPanel(app, QString(), false);
        ShowAlert(app, PageFileProblemMessage(checked.message(), path), AlertKind::Error);
        return;
    }

    PageFileContents rest = contents;
    rest.entries.removeIf([&checkedFiles](const PackedFileEntry& entry) { return checkedFiles.contains(entry.name); });
    QSet<QString> writtenOver;
    for (const PackedFileEntry& entry : rest.entries)
        writtenOver.insert(entry.name);
    // A full disk is the one failure left past the check that is likely: it is found out
    // before the open page is let go, so that it costs the user nothing but a message.
    if (!roomToWriteOver(folder, parent, rest)) {
        ShowComputingPanel(app, QString(), false);
        ShowAlert(app, PageFileProblemMessage(QStringLiteral("Unable to open the page file: no "
                                                             "room for its files"),
                                              path),
                  AlertKind::Error);
        return;
    }
    ResetPage(app, writtenOver);
    if (!folder.ensureExists() || !ExtractPageFile(path, rest, folder, ExistingFiles::WriteOver)
        || !moveFiles(scratch.path(), folder)) {
        // No file of the last page stays behind under a name of this one.
        ClearFolder(app.paths, app.prompter, folder.path());
        ShowAlert(app, PageFileProblemMessage(QStringLiteral("Unable to open the page file: "
                                                             "its files could not be written."),
                                              path),
                  AlertKind::Error);
        return;
    }
    app.lifecycle.openedProject = true;
    l.projectOpened = true;
    ReadCompositeFile(app.doc, app.paths, app.prompter);
    app.page.pageName = PageNameOf(path);
    app.page.pageNameLower = app.page.pageName.toLower();
    const QString background = folder.path() + QLatin1String(kPageBackgroundFileName);
    const QSize size = QImageReader(background).size();
    app.page.pageWidth = std::max(1, size.width());
    app.page.pageHeight = std::max(1, size.height());
    app.render.textBaseWidth = app.page.pageWidth;

    // The pictures (and the panels packed with a picture of their own) are decoded
    // first, all at once; the objects are then rebuilt in drawing order.
    std::vector<int> stored;
    for (int d = 1; d <= app.page.graphicCount; ++d) {
        const TCollageGraphic& g = app.page.graphic(d);
        const std::optional<QString> packed = folder.filePath(ImgJpgFileName(g.pictureSlot));
        if (g.typeID == ObjectKind::Picture
            || (g.typeID == ObjectKind::Panel && packed && QFile::exists(*packed)))
            stored.push_back(d);
    }
    std::vector<OpenedPicture> opened = openStoredPictures(app, folder, stored);
    size_t nextStored = 0;

    for (int d = 1; d <= app.page.graphicCount; ++d) {
        PushMoveUndo(app.page, d);
        PageObject& object = app.page.object(d);
        object.graphicChanged = true;
        TCollageGraphic& g = object.graphic;
        OpenedPicture* picture = nextStored < stored.size() && stored[nextStored] == d
                                     ? &opened[nextStored++]
                                     : nullptr;
        if (picture && picture->stored) {
            // The stored file already is the object's picture: it stays as it is.
            g.geometry.imageRatio = picture->ratio;
            object.picture = std::move(picture->copies.picture);
            object.thumbnail = std::move(picture->copies.thumbnail);
            KeepFullRenderReduction(app.doc, app.render, d, std::move(picture->copies.reduced));
        } else if (g.typeID == ObjectKind::Picture) {
            const Bitmap standIn = standInPicture(app.doc, *picture, d);
            g.geometry.imageRatio = float(standIn.width()) / float(std::max(1, standIn.height()));
            SaveObjectImage(app.page, folder, standIn, g.pictureSlot);
        } else if (g.typeID == ObjectKind::TextBox) {
            Bitmap thumb = LoadPictureFile(QStringLiteral("TextThumbnail.jpg"));
            if (thumb.isEmpty()) {
                thumb = Bitmap(56, 56);
                thumb.fill(0xFFD3D3D3);
            }
            SaveObjectImage(app.page, folder, thumb, g.pictureSlot);
        } else if (g.typeID == ObjectKind::Panel) {
            // A panel packed with its own picture (a grid, a frame, a texture) comes back
            // as it was saved (above); a plain one, or one whose picture is unreadable, is
            // rebuilt from its settings: the colour, its texture, then its grid.
            Bitmap square = panelPicture(app, g);
            if (!g.textureStr.isEmpty())
                rebuildTexture(app, g, square);
            if (g.isGrid)
                rebuildGrid(app, folder, g, square);
            g.geometry.imageRatio = float(square.width()) / float(std::max(1, square.height()));
            SaveObjectImage(app.page, folder, square, g.pictureSlot);
        }
        // A grid panel, once it has its picture, becomes the live selection.
        if (g.typeID == ObjectKind::Panel && g.isGrid) {
            ActivateSubImage(app.doc, app.operations, d);
            object.graphicChanged = true;
        }
    }
    // Each grid panel then passes through the selection once more and is committed, so
    // none stays selected and the last one is the previous object the match commands
    // use. Opening leaves the page's changed mark as it was: these commits change nothing
    // the user made.
    const bool pageChanged = l.pageChanged;
    for (int d = 1; d <= app.page.graphicCount; ++d) {
        const TCollageGraphic& g = app.page.graphic(d);
        if (g.typeID == ObjectKind::Panel && g.isGrid) {
            ActivateSubImage(app.doc, app.operations, d);
            app.doc.commitSelection();
        }
    }
    app.view.canvas.live.frameImageVisible = false;
    l.pageChanged = pageChanged;
    l.pageFileLoaded = true;
    ApplyGraphics(app, ComposeRequest{.cacheFilesLater = true});
    LoadThumbnailImages(app.doc);
    // The revert copy is the page now open; a file that failed to open never replaces it.
    if (path != revertCopyPath(app.paths)) {
        DeleteRevertCopy(app.paths);
        SaveRevertCopy(app.paths, path);
    }
}

void DoOpenProject(AppContext& app, const QString& path)
{
    if (app.lifecycle.pageChanged
        && !DoNonReversibleOperation(
            app.doc, app.prompter, QStringLiteral("There are changes to the current page that have not been "
                                "saved.  Start a new page anyway?")))
        return;
    if (!QFile::exists(path)) {
        ShowAlert(app, QStringLiteral("Unable to locate the file you have selected."),
                  AlertKind::Error);
        return;
    }
    OpenPageFile(app, path);
    // A file that did not open leaves the page, and so its name, as they were.
    if (!app.lifecycle.pageFileLoaded)
        return;
    app.page.currentProjectSpec = path;
    app.lifecycle.currentPageDir = QFileInfo(path).absolutePath();
    app.lifecycle.captionName = path;
    SetProjectSizeTB(app.doc, app.page.pageWidth / 300.0, app.page.pageHeight / 300.0);
}

}  // namespace kv::pagefile
