#include "page/ObjectPictures.h"

#include "page/PageDocument.h"
#include "pixels/JpegFiles.h"
#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/Conversions.h"
#include "base/Numbers.h"
#include "page/MoveUndo.h"
#include "page/NewObjectFields.h"
#include "page/ObjectLinks.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "page/PageCommandState.h"
#include "page/PageLifecycle.h"
#include "page/WorkingFolder.h"
#include "platform/Prompter.h"
#include "pixels/PictureFiles.h"
#include "pixels/PngEncoder.h"
#include "pixels/Primitives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QTransform>

#include <algorithm>
#include <exception>
#include <filesystem>

using namespace kv::platform;
using namespace kv::pixels;
using namespace kv::base;

namespace kv::page {

namespace {

// Photographs of 50 megapixels and more need far more than the reader's default limit.
constexpr int kPictureAllocationLimitMB = 1024;

// Working files are written often and read back soon: speed before size.
constexpr int kFastPngLevel = 1;

// The page view when the window has not told its size and no page exists yet.
constexpr QSizeF kFallbackViewSize{800, 600};

QSizeF viewImageSize(const PageDocument& doc)
{
    const Page& page = doc.page;
    if (!doc.view.viewImageSize.isEmpty())
        return doc.view.viewImageSize;
    if (page.pageWidth > 0 && page.pageHeight > 0)
        return QSizeF(page.pageWidth, page.pageHeight);
    return kFallbackViewSize;
}

QSizeF viewVisibleSize(const PageDocument& doc)
{
    return doc.view.viewVisibleSize.isEmpty() ? viewImageSize(doc) : doc.view.viewVisibleSize;
}

bool isOpaque(const QImage& image)
{
    return !image.hasAlphaChannel() || !HasTransparency(image);
}

// Writes the PNG through a scratch file renamed into place, compressed on every core; an
// opaque picture is written without its alpha channel, a quarter less to compress.
bool writePng(const QImage& image, bool opaque, const QString& fileName, PixelThreads threads = {})
{
    if (image.isNull())
        return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!WritePng(file, image, PngEncoding{.level = kFastPngLevel, .alpha = !opaque, .threads = threads, .bandRows = 0})) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Renames `from` over `to` in one step (the destination is replaced atomically).
bool replaceFile(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(),
                            QFile::encodeName(to).toStdString(), error);
    return !error;
}

// `to` becomes a copy of `from` without a moment where `to` is half written: a copy
// under a scratch name, renamed into place. (A copy, not a hard link: a file written in
// place later must not change its copies.)
bool duplicateFile(const QString& from, const QString& to)
{
    const QString scratch = to + QStringLiteral(".part");
    QFile::remove(scratch);
    if (!QFile::copy(from, scratch) || !replaceFile(scratch, to)) {
        QFile::remove(scratch);
        return false;
    }
    return true;
}

Bitmap resized(const Bitmap& source, QSize size, PixelThreads threads = {})
{
    Bitmap dest(size.width(), size.height());
    BMP_SmoothResize(dest, source, threads);
    return dest;
}

QString folderOf(const QString& fileName)
{
    return QFileInfo(fileName).absolutePath();
}

QString cleanFolder(const QString& folder)
{
    QString clean = QDir::cleanPath(folder);
    while (clean.size() > 1 && clean.endsWith(QLatin1Char('/')))
        clean.chop(1);
    return clean;
}

// The folder the picture chooser opens in: the last picture folder when it still exists,
// else Documents; never one of the content folders of textures, masks and buttons.
QString pictureStartFolder(const AppContext& app)
{
    const QString documents = GetDocumentsFolder();
    QString start = app.settings.lastOpenedImageDir;
    if (start.isEmpty() || !QDir(start).exists())
        start = documents;
    const QString clean = cleanFolder(start);
    for (const QString& content :
         {app.paths.texturesDir, app.paths.masksDir, app.paths.buttonsDir}) {
        if (!content.isEmpty() && clean == cleanFolder(content))
            return documents;
    }
    return start;
}

// The files a picture object leaves in the working folder.
QStringList objectFileNames(const TCollageGraphic& g)
{
    QStringList names;
    if (g.pictureSlot > 0) {
        names << ImgJpgFileName(g.pictureSlot) << LastJpgFileName(g.pictureSlot)
              << SavedOriginalFileName(g.pictureSlot) << SmlJpgFileName(g.pictureSlot);
    }
    if (g.savedImageID > 0)
        names << SavedImgFileName(g.savedImageID);
    return names;
}

}  // namespace

Bitmap LoadPictureFile(const QString& fileName)
{
    if (QImageReader::allocationLimit() < kPictureAllocationLimitMB)
        QImageReader::setAllocationLimit(kPictureAllocationLimitMB);
    // The orientation is applied by the caller from the file's own tag.
    return ReadPictureFile(fileName);
}

Bitmap TurnedForOrientation(const Bitmap& picture, const QString& orientationCode)
{
    int degrees = 0;
    if (orientationCode == QLatin1String("3"))
        degrees = 180;
    else if (orientationCode == QLatin1String("6"))
        degrees = 90;
    else if (orientationCode == QLatin1String("8"))
        degrees = -90;
    if (degrees == 0 || picture.isEmpty())
        return picture;
    return Bitmap(picture.image().transformed(QTransform().rotate(degrees)));
}

QSize FittedSize(QSize source, int side)
{
    if (source.width() < 1 || source.height() < 1 || side < 1)
        return QSize();
    const double ratio = double(source.width()) / double(source.height());
    if (ratio > 1.0)
        return QSize(side, std::max(1, NearestInt(side / ratio)));
    return QSize(std::max(1, NearestInt(ratio * side)), side);
}

ObjectPictureCopies MakePictureCopies(const Bitmap& picture, PixelThreads threads, QSize alsoReducedTo,
                                      Bitmap* step)
{
    ObjectPictureCopies copies;
    if (picture.isEmpty())
        return copies;
    // The family trees add dozens of text boxes from one small placeholder picture, and
    // enlarging it made a fresh 2.5 MB working copy for every one of them (most of the
    // time going to page faults). The copies of the last picture no larger than a working
    // copy are kept and handed out again while the same pixels come back; the objects
    // share them until one is written, as every Bitmap is copied on write.
    struct Reduced
    {
        Bitmap source;
        ObjectPictureCopies copies;
    };
    thread_local Reduced last;
    const bool small = picture.width() <= kWorkingCopySide && picture.height() <= kWorkingCopySide
                       && alsoReducedTo.isEmpty();
    if (small && !last.source.isEmpty() && last.source == picture)
        return last.copies;
    std::vector<QSize> sizes{FittedSize(picture.size(), kWorkingCopySide), FittedSize(picture.size(), kThumbnailSide)};
    if (!alsoReducedTo.isEmpty())
        sizes.push_back(alsoReducedTo);
    std::vector<Bitmap> reduced = SmoothResizedTo(picture, sizes, threads, step);
    copies.picture = std::move(reduced[0]);
    copies.thumbnail = std::move(reduced[1]);
    if (reduced.size() > 2)
        copies.reduced = std::move(reduced[2]);
    if (small)
        last = Reduced{picture, copies};
    return copies;
}

bool WriteWorkingPng(const QImage& image, const QString& fileName, PixelThreads threads)
{
    return writePng(image, isOpaque(image), fileName, threads);
}

std::optional<ObjectPictureCopies> StoreObjectPicture(const WorkingFolder& folder,
                                                      const Bitmap& picture, int id)
{
    if (picture.isEmpty() || id < 1 || !folder.ensureExists())
        return std::nullopt;
    const QString current = *folder.filePath(ImgJpgFileName(id));
    const QString previous = *folder.filePath(LastJpgFileName(id));
    const QString fresh = current + QStringLiteral(".new");

    ObjectPictureCopies copies = MakePictureCopies(picture);
    if (copies.picture.isEmpty() || copies.thumbnail.isEmpty())
        return std::nullopt;
    // The new picture is complete on disk before anything of the old one changes. An
    // opaque picture needs no clamping of its colours to alpha: it is written as stored.
    const bool opaque = isOpaque(picture.image());
    if (!writePng(opaque ? picture.image() : picture.toImage(), opaque, fresh)) {
        QFile::remove(fresh);
        return std::nullopt;
    }
    if (QFile::exists(current) && !duplicateFile(current, previous)) {
        QFile::remove(fresh);
        return std::nullopt;
    }
    if (!replaceFile(fresh, current)) {
        QFile::remove(fresh);
        return std::nullopt;
    }
    return copies;
}

bool SaveObjectImage(Page& page, const WorkingFolder& folder, const Bitmap& picture,
                     int id)
{
    std::optional<ObjectPictureCopies> copies = StoreObjectPicture(folder, picture, id);
    if (!copies)
        return false;
    if (const int index = page.objectWithPictureSlot(id)) {
        page.object(index).picture = std::move(copies->picture);
        page.object(index).thumbnail = std::move(copies->thumbnail);
    }
    return true;
}

QRectF PlaceNewPicture(const PageDocument& doc, QSize pictureSize)
{
    const Page& page = doc.page;
    const QSizeF image = viewImageSize(doc);
    const QSizeF visible = viewVisibleSize(doc);
    const double bitmapW = std::max(1, pictureSize.width());
    const double bitmapH = std::max(1, pictureSize.height());
    const double ratio = bitmapW / bitmapH;

    const bool intoGuide = doc.command.pasteInProgress && page.isObjectIndex(doc.command.copiedGuideLayer);
    QSizeF size;
    double s = 0.5;
    if (intoGuide) {
        const TCollageGraphic& guide = page.graphic(doc.command.copiedGuideLayer);
        size = QSizeF(image.width() * (guide.geometry.corners.x2 - guide.geometry.corners.x1),
                      image.height() * (guide.geometry.corners.y2 - guide.geometry.corners.y1));
        s = size.width() / image.width();
    } else if (doc.command.numImagesToLoad > 0) {
        s = std::min(1.0 / (doc.command.numImagesToLoad + 0.5), 0.5);
    } else {
        s = bitmapW > visible.width() ? 0.5 : bitmapW / visible.width();
    }

    if (pictureSize.width() <= 249 && pictureSize.height() <= 249) {
        size = QSizeF(bitmapW, bitmapH);
    } else if (!intoGuide) {
        double w = visible.width() * s;
        double h = w / ratio;
        if (h > visible.height() / 2) {
            h = visible.height() / 2;
            w = h * ratio;
        }
        size = QSizeF(w, h);
    }

    QPointF at;
    if (doc.command.pasteInProgress) {
        at = QPointF(doc.view.viewScroll.x() + image.width() / 2 - size.width() / 2,
                     doc.view.viewScroll.y() + image.height() / 2 - size.height() / 2);
    } else {
        const int before = std::max(0, doc.command.numImagesLoaded - 1);
        at = QPointF(doc.view.viewScroll.x() + 10 + visible.width() * s * before,
                     doc.view.viewScroll.y() + 10);
    }
    return QRectF(at, size);
}

void ShowImageLoadFailed(Prompter& prompter, const QString& file)
{
    ShowAlert(prompter, MessageNaming(QString::fromLatin1(kImageLoadFailedMessage), QDir::toNativeSeparators(file)),
              AlertKind::Error);
}

int LoadSubImage(PageDocument& doc, Prompter& prompter, const Bitmap& bitmap)
{
    Page& page = doc.page;
    if (page.graphicCount >= page.maxGraphics || page.graphicCount >= kMaxObjectSlots) {
        ShowAlert(prompter, QString::fromLatin1(kObjectLimitMessage), AlertKind::Information);
        return 0;
    }
    const int pictureSlot = page.lowestFreePictureSlot();
    const int savedImageID = page.lowestFreeRenderSlot();
    if (pictureSlot == 0 || savedImageID == 0) {
        ShowAlert(prompter, QString::fromLatin1(kPictureSlotLimitMessage), AlertKind::Error);
        return 0;
    }
    const WorkingFolder folder = doc.folder;
    const auto failed = [&] {
        ShowAlert(prompter, QString::fromLatin1(kImageLoadFailedMessage), AlertKind::Error);
        return 0;
    };
    if (bitmap.isEmpty() || !folder.ensureExists())
        return failed();

    ++doc.command.numImagesLoaded;
    const QRectF place = PlaceNewPicture(doc, bitmap.size());

    // The slot is free, so files under its numbers are leftovers: a new object must never
    // find an earlier object's picture as its own previous one.
    const QString current = *folder.filePath(ImgJpgFileName(pictureSlot));
    const QString previous = *folder.filePath(LastJpgFileName(pictureSlot));
    QFile::remove(current);
    QFile::remove(previous);
    std::optional<ObjectPictureCopies> copies = StoreObjectPicture(folder, bitmap, pictureSlot);
    if (!copies) {
        QFile::remove(current);
        return failed();
    }

    const int index = page.graphicCount + 1;
    PageObject object;
    object.graphic = page.graphic(index);  // keeps what InitGraphic keeps at this index
    TCollageGraphic& g = object.graphic;
    g.typeID = ObjectKind::Picture;
    g.isLoadedPhoto = true;
    g.pictureSlot = pictureSlot;
    g.savedImageID = savedImageID;
    g.geometry.rotation = 0.0f;
    g.opacity = 1.0f;
    g.visible = true;
    g.disabled = false;
    g.geometry.imageRatio = float(double(bitmap.width()) / double(bitmap.height()));
    const QSizeF image = viewImageSize(doc);
    g.geometry.corners = RoundedCorners(place.left() / image.width(), place.top() / image.height(),
                               place.right() / image.width(),
                               place.bottom() / image.height());
    object.picture = std::move(copies->picture);
    object.thumbnail = std::move(copies->thumbnail);
    // A placeholder until the compositor renders the object.
    object.renderCache = Bitmap(10, 10);
    // The history starts empty whatever an earlier object left at this index.
    object.undoCoordinates = MoveUndoHistory{};
    const int added = page.appendObject(std::move(object));
    if (added == 0) {
        QFile::remove(current);
        return failed();
    }
    // The scratch copy of the last picture made an object: the file just written, copied
    // rather than encoded a second time.
    duplicateFile(current, *folder.filePath(QString::fromLatin1(kPasteImgFileName)));
    return added;
}

int NewSubImageFromLibraryOrCamera(PageDocument& doc, Prompter& prompter, const Bitmap& bitmap)
{
    ShowComputingPanel(prompter, QStringLiteral("Loading"), true);
    prompter.pumpEvents();

    int index = 0;
    try {
        index = LoadSubImage(doc, prompter, bitmap);
        if (index > 0) {
            Page& page = doc.page;
            SetNewObjectFields(page.graphic(index), NewObjectKind::Picture);
            doc.view.shadowControls = {};

            // The new object becomes the selection, committed with its first undo level.
            page.currentGraphic = index;
            page.object(index).graphicChanged = true;
            PushMoveUndo(page, index);
            doc.recomposeRequested.notify(doc);
            doc.lifecycle.pageChanged = true;
        }
    } catch (const std::exception&) {
        ShowAlert(prompter, QString::fromLatin1(kNewPictureFailedMessage), AlertKind::Error);
    }
    ShowComputingPanel(prompter, QStringLiteral("Loading"), false);
    return index;
}

std::optional<Bitmap> ReadPictureToAdd(PageDocument& doc, platform::Prompter& prompter, const QString& file)
{
    Page& page = doc.page;
    if (page.graphicCount >= page.maxGraphics) {
        ShowAlert(prompter, QString::fromLatin1(kObjectLimitReachedMessage), AlertKind::Information);
        return std::nullopt;
    }
    Bitmap picture = LoadPictureFile(file);
    if (picture.isEmpty()) {
        ShowImageLoadFailed(prompter, file);
        return std::nullopt;
    }
    if (picture.width() > 1.5 * page.pageWidth || picture.height() > 1.5 * page.pageHeight) {
        const QSize reduced(std::max(1, NearestInt(picture.width() / 1.5)),
                            std::max(1, NearestInt(picture.height() / 1.5)));
        picture = resized(picture, reduced);
    }
    const QString suffix = QFileInfo(file).suffix().toUpper();
    if (suffix.contains(QLatin1String("JPG")) || suffix.contains(QLatin1String("JPEG"))) {
        QString code = QStringLiteral("1");
        try {
            code = GetImageOrientationCode(file);
        } catch (const std::exception&) {
            // The picture itself was read: it is added as it is stored.
        }
        picture = TurnedForOrientation(picture, code);
    }
    return picture;
}

int AddPictureFromFile(PageDocument& doc, platform::Prompter& prompter, base::KVGlobals& settings, const QString& file,
                       const Bitmap& picture)
{
    Page& page = doc.page;
    doc.command.loadedFileSpec = file;
    const int index = NewSubImageFromLibraryOrCamera(doc, prompter, picture);
    if (index == 0)
        return 0;
    TCollageGraphic& g = page.graphic(index);
    g.fileSpec = file;
    g.threeD.type = file.toUpper().contains(QLatin1String(".PNG")) ? 1 : 0;
    g.frame.sizeStep = 0;
    settings.lastOpenedImageDir = folderOf(file);
    return index;
}

int AddPictureFiles(PageDocument& doc, platform::Prompter& prompter, base::KVGlobals& settings,
                    const QStringList& files)
{
    int added = 0;
    for (const QString& file : files) {
        const std::optional<Bitmap> picture = ReadPictureToAdd(doc, prompter, file);
        if (!picture || AddPictureFromFile(doc, prompter, settings, file, *picture) == 0)
            break;
        ++added;
    }
    return added;
}

QStringList ChoosePictureFiles(AppContext& app, const QString& filter)
{
    Page& page = app.page;
    if (page.graphicCount >= page.maxGraphics) {
        ShowAlert(app, QString::fromLatin1(kObjectLimitMessage), AlertKind::Information);
        return {};
    }
    if (!HasFreeImageSlot(page)) {
        ShowAlert(app, QString::fromLatin1(kPictureSlotLimitMessage), AlertKind::Error);
        return {};
    }
    app.command.imageType = 2;
    const QStringList files =
        app.prompter.chooseOpenFiles(QStringLiteral("Open"), pictureStartFolder(app), filter);
    if (files.isEmpty())
        return {};
    app.settings.lastOpenedImageDir = folderOf(files.first());
    app.command.numImagesToLoad = int(files.size());
    app.command.numImagesLoaded = 0;
    if (files.size() > kMaxPicturesAtOnce) {
        ShowAlert(app, QString::fromLatin1(kTooManyPicturesMessage), AlertKind::Information);
        return {};
    }
    return files;
}

void AddPicturesFromFiles(AppContext& app, const QString& filter)
{
    AddPictureFiles(app.doc, app.prompter, app.settings, ChoosePictureFiles(app, filter));
    // The layer strip is rebuilt by the window from the records (LoadThumbnailImages).
}

void RemoveObjectAndFiles(PageDocument& doc, int index)
{
    Page& page = doc.page;
    if (!page.isObjectIndex(index))
        return;
    ClearObjectLinkFiles(doc, index);
    const WorkingFolder folder = doc.folder;
    for (const QString& name : objectFileNames(page.graphic(index))) {
        if (const std::optional<QString> path = folder.filePath(name))
            QFile::remove(*path);
    }
    page.removeObject(index);
    doc.view.shadowControls = {};
}

}  // namespace kv::page
