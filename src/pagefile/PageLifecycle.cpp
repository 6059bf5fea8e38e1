/*
 * Moves pages between page files and the open page held in the AppContext. Saving settles a name,
 * asks before replacing, writes the file and then updates the page's names and folders. Opening
 * unpacks into a scratch folder, checks the result, resets the page, moves the files in, reads the
 * settings and rebuilds the object pictures before the page is composed. pageFileLoaded carries
 * the outcome of an open to DoOpenProject, which records the new name only when it is set. A
 * separate revert copy of the opened file is kept in the program data folder.
 */
#include "pagefile/PageLifecycle.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/Conversions.h"
#include "base/Numbers.h"
#include "base/Preferences.h"
#include "page/Confirmations.h"
#include "page/LayerStrip.h"
#include "page/MoveUndo.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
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
#include "platform/Prompter.h"
#include "render/Compositor.h"
#include "render/RenderState.h"
#include "pixels/Canvas.h"
#include "pixels/Pixels.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::render;

namespace kv::pagefile {

namespace {

const char* const kRevertCopyName = "RevertKVP.kvp";

QString revertCopyPath(const AppContext& app)
{
    // The name is joined on without a separator, so programDataDir has to end with one.
    return app.paths.programDataDir + QLatin1String(kRevertCopyName);
}

// The object's stored picture, or the stand-in the page shows when it cannot be had.
Bitmap objectPicture(AppContext& app, const WorkingFolder& folder, int d)
{
    const TCollageGraphic& g = app.page.graphic(d);
    const std::optional<QString> file = folder.filePath(ImgJpgFileName(g.jpgID));
    if (!file || !QFile::exists(*file)) {
        // A missing file gives a square opaque red picture, so the object's ratio becomes 1. A
        // file that is there but cannot be read gets the crossed placeholder below instead.
        Bitmap red(1000, 1000);
        red.fill(0xFFFF0000);
        return red;
    }
    Bitmap picture = LoadPictureFile(*file);
    if (picture.isEmpty())
        MakePlaceholderBitmap(app, picture, d);
    return picture;
}

// A colour panel's square: its colour, or grey under a texture that is not one of ours.
Bitmap panelPicture(AppContext& app, const TCollageGraphic& g)
{
    // The side is the shorter side of the page: a 2400 by 3000 page gives a 2400 square. The lower
    // bound of 1 keeps the bitmap from being empty on a page without a size.
    const int side = std::max(1, std::min(app.page.pageWidth, app.page.pageHeight));
    Bitmap square(side, side);
    const bool grey = g.isTextured && g.isGrid && !g.textureStr.isEmpty()
                      && !g.textureStr.contains(QLatin1String("KVTX-"));
    square.fill(grey ? 0xFF808080 : g.color);
    return square;
}

}  // namespace

QString PageNameOf(const QString& path)
{
    // Four characters go whatever they are, so "Trip.kvp" gives "Trip". The minimum keeps
    // chopped() within the length of the name, and a name of four characters or fewer gives an
    // empty string.
    return QFileInfo(path).fileName().chopped(std::min<qsizetype>(4, QFileInfo(path).fileName().size()));
}

QString SettledPageFilePath(const QString& chosenPath)
{
    const QFileInfo info(chosenPath);
    QString name = info.fileName();
    const QString upper = name.toUpper();
    // A picture extension is taken off before the page extension is added: "Trip.jpg" becomes
    // "Trip" and then "Trip.kvp", while "Trip.KVP" stays as typed.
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
    const WorkingFolder folder = WorkingFolder::of(app);
    QFile::remove(folder.path() + QLatin1String("Print.jpg"));
    PageLifecycle& l = app.lifecycle;

    // Later sources override earlier ones: the tree template's name wins over the page file's
    // name, which wins over the current project's. With none of them the chooser starts in the
    // bare folder.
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
    // The template name is dropped only once a file has been chosen, so a cancelled chooser
    // proposes it again next time.
    app.page.treeTemplate.treeName.clear();
    app.settings.lastProjectDir = QFileInfo(chosen).absolutePath();

    const QString path = SettledPageFilePath(chosen);
    // The question is asked about the settled path, since adding or changing the extension can
    // lead to a different file from the one picked in the chooser.
    if (QFile::exists(path)
        && !app.prompter.askWarningYesNo(
            QStringLiteral("This page file already exists.  Do you wish to replace it?")))
        return;
    app.page.pageFileSpec = chosen;
    app.page.pageName = PageNameOf(path);
    app.page.pageNameLower = app.page.pageName.toLower();
    // A failed save keeps the page marked changed, so the close still keeps a recovery
    // copy of it.
    if (!SavePageFile(app, path))
        return;
    if (app.command.quickRecallRequested)
        app.command.quickRecallSpec = path;
    app.page.currentProjectSpec = path;
    l.currentPageDir = QFileInfo(path).absolutePath();
    app.lifecycle.pageChanged = false;
    // The caption names the file as an open names it, extension included.
    app.lifecycle.captionName = path;
    app.settings.lastProjectDir = l.currentPageDir;
    AddRecentPage(app, path);
}

void SaveRevertCopy(AppContext& app, const QString& path)
{
    const QString revert = revertCopyPath(app);
    // The revert copy cannot be its own source, and a missing source leaves the existing copy in
    // place.
    if (path == revert || !QFile::exists(path))
        return;
    // The new copy is completed under a temporary name before the old one is removed, so a copy
    // that fails halfway does not cost the earlier revert file. Both removals are needed because
    // QFile's copy and rename refuse to overwrite an existing file.
    const QString part = revert + QLatin1String(".part");
    QFile::remove(part);
    if (!QFile::copy(path, part))
        return;
    QFile::remove(revert);
    QFile::rename(part, revert);
}

void DeleteRevertCopy(AppContext& app)
{
    QFile::remove(revertCopyPath(app));
}

void MakePlaceholderBitmap(AppContext& app, Bitmap& bitmap, int index)
{
    const TCollageGraphic& g = app.page.graphic(index);
    // The corners are fractions of the view, so the page's own size stands in when there is no
    // view size yet.
    const QSizeF view = app.view.viewImageSize.isEmpty()
                            ? QSizeF(app.page.pageWidth, app.page.pageHeight)
                            : app.view.viewImageSize;
    auto at = [](double fraction, double length) { return NearestInt(fraction * length); };
    const PageCorners& c = g.geometry.corners;
    // Each edge is rounded to a pixel before the subtraction, and the result is doubled: corners
    // at 0.25 and 0.5 in a view 800 wide give (400 - 200) * 2 = 400. Corners that coincide or are
    // reversed give 1.
    const int w = std::max(1, (at(c.x2, view.width()) - at(c.x1, view.width())) * 2);
    const int h = std::max(1, (at(c.y2, view.height()) - at(c.y1, view.height())) * 2);
    bitmap = Bitmap(w, h);
    bitmap.fill(0xFF800000);
    QImage image = bitmap.toImage();
    {
        // The inner block ends the painter before the image is turned back into a bitmap, so the
        // drawing is finished by then.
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
    // The settings are read into a throwaway page, which leaves the open page untouched if the
    // text stops early. It lives on the heap because a Page is too large for the stack.
    auto trial = std::make_unique<Page>();
    if (ReadCompositeText(*trial, SplitCompositeText(settings.readAll())).stopped)
        return Status::failure(QLatin1String(kCompositeReadErrorMessage));
    const QString background = scratch.path() + QLatin1String(kPageBackgroundFileName);
    if (!QFile::exists(background))
        return Status::failure(QStringLiteral("There is no saved last page file to open."));
    // A valid size is what OpenPageFile later relies on to set the page's width and height.
    if (!QImageReader(background).size().isValid())
        return Status::failure(QLatin1String(kDamagedPageFileMessage));
    return Status::success();
}

// Moves every file of `from` into `to`, replacing files of the same names.
bool moveFiles(const QString& from, const WorkingFolder& to)
{
    // Hidden and system files are asked for explicitly, as QDir would otherwise leave them out.
    // Subfolders are not moved.
    const QFileInfoList files = QDir(from).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& file : files) {
        const std::optional<QString> target = to.filePath(file.fileName());
        if (!target)
            return false;
        // The old file has to go first, since neither rename nor copy replaces an existing one. If
        // the copy is what succeeds, the source stays behind and goes with the scratch folder.
        QFile::remove(*target);
        if (!QFile::rename(file.absoluteFilePath(), *target)
            && !QFile::copy(file.absoluteFilePath(), *target))
            return false;
    }
    return true;
}

}  // namespace

void OpenPageFile(AppContext& app, const QString& path)
{
    PageLifecycle& l = app.lifecycle;
    app.prompter.pumpEvents();
    ShowComputingPanel(app, QStringLiteral("Loading Page"), true);
    // The destructor takes the panel down on each way out of the function, including the early
    // returns.
    struct HidePanel {
        AppContext& app;
        ~HidePanel() { ShowComputingPanel(app, QString(), false); }
    } hidePanel{app};
    // Cleared before anything can fail and set again only after the objects are rebuilt, so an
    // early return leaves it false for the caller.
    l.pageFileLoaded = false;

    // The file is unpacked and checked in a scratch folder beside the working folder
    // first: only a file that reads completely replaces the open page, so a bad file
    // costs the user nothing but a message.
    const WorkingFolder folder = WorkingFolder::of(app);
    // cleanPath removes a trailing slash; with it, absolutePath would name the working folder
    // itself instead of its parent. The scratch folder must not lie inside the working folder,
    // which ResetPage empties.
    const QString parent = QFileInfo(QDir::cleanPath(folder.path())).absolutePath();
    QDir().mkpath(parent);
    // QTemporaryDir fills in the X's with a unique name and deletes the folder when this function
    // returns.
    QTemporaryDir scratch(parent + QStringLiteral("/OpeningPage-XXXXXX"));
    Status checked = scratch.isValid()
                         ? UnpackPageFileInto(path, WorkingFolder(scratch.path()))
                         : Status::failure(QStringLiteral("Unable to open the page file: no "
                                                          "room for its files"));
    if (checked)
        checked = checkUnpackedPage(WorkingFolder(scratch.path()));
    if (!checked) {
        // The panel is hidden here as well because the guard would act only after the alert had
        // been answered.
        ShowComputingPanel(app, QString(), false);
        ShowAlert(app, PageFileProblemMessage(checked.message(), path), AlertKind::Error);
        return;
    }

    // The reset comes after the checks, because it discards the open page, and before the move,
    // because it empties the folder the files are moved into.
    ResetPage(app);
    if (!folder.ensureExists() || !moveFiles(scratch.path(), folder)) {
        ShowAlert(app, PageFileProblemMessage(QStringLiteral("Unable to open the page file: "
                                                             "its files could not be written."),
                                              path),
                  AlertKind::Error);
        return;
    }
    // This has to follow ResetPage, which clears openedProject.
    app.lifecycle.openedProject = true;
    l.projectOpened = true;
    ReadCompositeFile(app);
    app.page.pageName = PageNameOf(path);
    app.page.pageNameLower = app.page.pageName.toLower();
    // The page takes its size in pixels from the background picture. The reset kept the previous
    // page's size, so it must be replaced before panel squares and placeholders are measured from
    // it.
    const QString background = folder.path() + QLatin1String(kPageBackgroundFileName);
    const QSize size = QImageReader(background).size();
    app.page.pageWidth = std::max(1, size.width());
    app.page.pageHeight = std::max(1, size.height());
    app.render.textBaseWidth = app.page.pageWidth;

    // Objects are numbered from 1. Each kind handled below ends with a picture saved under its
    // jpgID, ready for the composing after the loop.
    for (int d = 1; d <= app.page.graphicCount; ++d) {
        PushMoveUndo(app.page, d);
        PageObject& object = app.page.object(d);
        object.graphicChanged = true;
        TCollageGraphic& g = object.graphic;
        if (g.typeID == ObjectKind::Picture) {
            const Bitmap picture = objectPicture(app, folder, d);
            g.geometry.imageRatio = float(picture.width()) / float(std::max(1, picture.height()));
            SaveObjectImage(app.page, folder, picture, g.jpgID);
        } else if (g.typeID == ObjectKind::TextBox) {
            // Text boxes share one thumbnail, or a light grey 56 pixel square when it cannot be
            // read.
            Bitmap thumb = LoadPictureFile(QStringLiteral("TextThumbnail.jpg"));
            if (thumb.isEmpty()) {
                thumb = Bitmap(56, 56);
                thumb.fill(0xFFD3D3D3);
            }
            SaveObjectImage(app.page, folder, thumb, g.jpgID);
        } else if (g.typeID == ObjectKind::Panel) {
            // A panel packed with its own picture (a grid, a frame, a texture) comes back
            // as it was saved; a plain one is its colour.
            const std::optional<QString> packed = folder.filePath(ImgJpgFileName(g.jpgID));
            Bitmap picture;
            if (packed && QFile::exists(*packed))
                picture = LoadPictureFile(*packed);
            // The picture is still empty here both when no file was packed and when the packed one
            // could not be read, so both cases fall back to the plain square.
            if (picture.isEmpty())
                picture = panelPicture(app, g);
            g.geometry.imageRatio = float(picture.width()) / float(std::max(1, picture.height()));
            SaveObjectImage(app.page, folder, picture, g.jpgID);
        }
    }
    l.pageFileLoaded = true;
    ApplyGraphics(app);
    LoadThumbnailImages(app);
    // The revert copy is the page now open; a file that failed to open never replaces it.
    if (path != revertCopyPath(app)) {
        DeleteRevertCopy(app);
        SaveRevertCopy(app, path);
    }
}

void DoOpenProject(AppContext& app, const QString& path)
{
    // An unchanged page is replaced without a question. Declining ends the call before the path is
    // even looked at.
    if (app.lifecycle.pageChanged
        && !DoNonReversibleOperation(
            app, QStringLiteral("There are changes to the current page that have not been "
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
    // Dividing by a floating-point 300 keeps fractions: a page 2550 by 3300 pixels gives 8.5 and
    // 11.
    SetProjectSizeTB(app, app.page.pageWidth / 300.0, app.page.pageHeight / 300.0);
}

}  // namespace kv::pagefile
