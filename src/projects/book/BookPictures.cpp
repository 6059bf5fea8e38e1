/*
 * Puts pictures and backgrounds on book pages, reshapes them and loads them for display. The
 * editing functions work on the current page: they load or receive a picture, write the result to
 * the working folder, and change the page record only once that write has succeeded. Turns are
 * kept in two ways, either in the file's pixels or as a stored angle that ShowBookPage applies on
 * loading, and the two must not both hold the same turn. Functions that return a frame or its size
 * leave the page's fractions alone; SaveBookPage turns a frame into fractions.
 */
#include "projects/book/BookPictures.h"

#include "base/AppContext.h"
#include "base/Numbers.h"
#include "page/BookPageRect.h"
#include "page/ObjectPictures.h"
#include "page/PageDocument.h"
#include "page/Page.h"
#include "pixels/PictureFiles.h"
#include "pixels/Primitives.h"
#include "platform/Desktop.h"
#include "platform/Prompter.h"
#include "projects/ProjectSettings.h"
#include "projects/book/BookModel.h"
#include "projects/slideshow/SlidePictures.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <cmath>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::platform;

namespace kv::projects {

namespace {

// Gives an empty string when the name has no path in the working folder, so callers that read a
// file check BookFileExists first.
QString pathOf(const PageDocument& doc, const QString& name)
{
    return BookFilePath(doc, name).value_or(QString());
}

// Stores `picture` under `name` in the working folder; false after the alert.
bool store(PageDocument& doc, Prompter& prompter, const Bitmap& picture, const QString& name)
{
    const std::optional<QString> path = BookFilePath(doc, name);
    if (!path || !StoreBookPicture(picture, *path)) {
        ReportBookFileError(prompter, path.value_or(name));
        return false;
    }
    return true;
}

// Makes `picture` the current page's picture, stored upright under the page's name with
// `extension`; an older picture file of another name goes, so no stale file is left for
// the page's id. Returns the new frame.
std::optional<QRectF> storeNewPicture(PageDocument& doc, Prompter& prompter, TBookPageRec& page, const Bitmap& picture,
                                      const QString& extension, QSizeF area)
{
    if (picture.isEmpty())
        return std::nullopt;
    const QString name = BookPictureName(page.BKIDStr, extension);
    // The new file is written before the old one goes, so a failed write leaves the page with its
    // former picture and record.
    if (!store(doc, prompter, picture, name))
        return std::nullopt;
    // Under an unchanged name the write has already replaced the old file, and removing it here
    // would delete the new picture.
    if (!page.BKimageFileSpec.isEmpty() && page.BKimageFileSpec != name)
        QFile::remove(pathOf(doc, page.BKimageFileSpec));
    page.BKimageFileSpec = name;
    // The new pixels are already upright; a turn left from the former picture would be applied to
    // them.
    page.BKImageRotation = 0;
    return NewBookPictureFrame(picture.size(), area);
}

// The current page's picture as it is shown (turned by its stored turn), with its path.
struct LoadedPicture
{
    // Callers write the changed picture back to this path, so the page's file name stays valid
    // without an update.
    QString path;
    Bitmap picture;
};
std::optional<LoadedPicture> currentPicture(PageDocument& doc, Prompter& prompter, const TBookPageRec& page)
{
    // A page without a picture file gives no alert; only a file that exists but cannot be read
    // does.
    if (page.BKimageFileSpec.isEmpty() || !BookFileExists(doc, page.BKimageFileSpec))
        return std::nullopt;
    const QString path = pathOf(doc, page.BKimageFileSpec);
    Bitmap picture = LoadBookPicture(path);
    if (picture.isEmpty()) {
        ReportBookFileError(prompter, path);
        return std::nullopt;
    }
    return LoadedPicture{path, TurnedBookPicture(picture, page.BKImageRotation)};
}

// The background file of the page: its own name, or the two names the editor gives it.
std::optional<QString> backgroundPath(const PageDocument& doc, const TBookPageRec& page)
{
    // The order matters: the recorded name wins, and the names built from the page id are tried
    // only when it is empty or its file is absent.
    for (const QString& name : {page.BKBGFileSpec, BookBackgroundName(page.BKIDStr, ".png"),
                                BookBackgroundName(page.BKIDStr, ".jpg")})
        if (!name.isEmpty() && BookFileExists(doc, name))
            return pathOf(doc, name);
    return std::nullopt;
}

// Stores `background` as the current page's background and, when asked, as the picture
// Match BG gives later.
bool storeBackground(PageDocument& doc, Prompter& prompter, TBookPageRec& page, const Bitmap& background, bool forMatch)
{
    const QString name = BookBackgroundName(page.BKIDStr, ".jpg");
    if (!store(doc, prompter, background, name))
        return false;
    // With the name recorded, backgroundPath finds this .jpg first, even if a .png with the same
    // page id is still in the folder.
    page.BKBGFileSpec = name;
    // The page's background is already in place here, so a failed match copy raises its alert but
    // does not change the result.
    if (forMatch)
        store(doc, prompter, background, QLatin1String(kBookMatchFile));
    return true;
}

enum class ClipboardContent { Nothing, Text, Picture };
// A picture wins when the clipboard holds both picture and text. Text alone brings up a message,
// while an empty clipboard is passed over silently. `image` is usable only when Picture is
// returned.
ClipboardContent clipboard(AppContext& app, QImage& image)
{
    image = app.desktop.clipboardImage();
    if (!image.isNull())
        return ClipboardContent::Picture;
    if (!app.desktop.clipboardText().isEmpty()) {
        app.prompter.message(QLatin1String(kBookClipboardMessage));
        return ClipboardContent::Text;
    }
    return ClipboardContent::Nothing;
}

}  // namespace

// Takes the page number directly and changes neither the book nor the current page. Each part that
// cannot be found stays at its default in the result, so a page may come back with a background
// but no picture, or with a frame whose picture file is absent.
BookPageShown ShowBookPage(PageDocument& doc, int n, QSizeF area, QSize shownSize)
{
    BookPageShown shown;
    const PageProjectSettings& m = doc.page.multiPage;
    if (n < 1 || n > std::min(m.bookPageCount, kMaxBookPages))
        return shown;
    const TBookPageRec& page = m.bookPages[size_t(n)];
    if (const std::optional<QString> path = backgroundPath(doc, page)) {
        // A turned background is read at the turned size.
        QSize at = shownSize;
        // Shown at 300 by 400 with a turn of 90, the file must be read for 400 by 300 so that it
        // still covers the place after turning. The test looks for an odd number of quarter turns
        // and also holds for -90 (-1) and 450 (5).
        if (at.isValid() && (page.BKBGRotation / 90) % 2 != 0)
            at.transpose();
        shown.background = TurnedBookPicture(LoadBookPicture(*path, at), page.BKBGRotation);
    }
    if (page.BKimageFileSpec.isEmpty())
        return shown;
    const std::optional<QRectF> frame = BookFrameInArea(page, area);
    if (!frame) {
        // Without a usable frame there is nowhere to draw the picture, so it is not loaded; the
        // background already read is still returned.
        shown.fractionsUnreadable = true;
        return shown;
    }
    shown.frame = frame;
    if (BookFileExists(doc, page.BKimageFileSpec)) {
        QSize at = shownSize;
        if (at.isValid() && (page.BKImageRotation / 90) % 2 != 0)
            at.transpose();
        shown.picture = TurnedBookPicture(LoadBookPicture(pathOf(doc, page.BKimageFileSpec), at),
                                          page.BKImageRotation);
    }
    return shown;
}

QRectF NewBookPictureFrame(QSizeF picture, QSizeF area)
{
    // Without a picture size there are no proportions to keep, and dividing by the height would
    // fail, so a square of half the area's width is used.
    if (picture.isEmpty())
        return {8, 8, area.width() / 2, area.width() / 2};
    const double r = picture.width() / picture.height();
    double w = area.width() / 2;
    double h = w / r;
    // In an area 440 wide, an 800 by 600 picture gets 220 by 165. A 300 by 600 picture would get
    // 220 by 440, so its height is held to 300 and its width becomes 150.
    if (h > 300) {
        h = 300;
        w = r * 300;
    }
    return {8, 8, w, h};
}

// photo.jpeg gives .jpg, so AddBookPicture needs to look for JPG alone. Other suffixes keep their
// spelling and case, as .PNG does.
QString BookPictureExtension(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.toUpper().contains(QLatin1String("JPEG")))
        return QStringLiteral(".jpg");
    return u'.' + suffix;
}

std::optional<QRectF> AddBookPicture(PageDocument& doc, ProjectSettings& projects, Prompter& prompter,
                                     const QString& path, QSizeF area)
{
    TBookPageRec* page = CurrentBookPage(doc, projects);
    if (!page)
        return std::nullopt;
    Bitmap picture = LoadPictureFile(path);
    if (picture.isEmpty()) {
        ReportBookFileError(prompter, path);
        return std::nullopt;
    }
    const QString extension = BookPictureExtension(path);
    // The orientation code is read from the source file and worked into the pixels now, because
    // the page stores the picture upright with a turn of 0.
    if (extension.toUpper().contains(QLatin1String("JPG"))) {
        try {
            picture = TurnedForOrientation(picture, GetImageOrientationCode(path));
        } catch (const kv::platform::FileReadError&) {
            // A file whose header cannot be read is taken as it is stored.
        }
    }
    return storeNewPicture(doc, prompter, *page, picture, extension, area);
}

std::optional<QRectF> ChooseBookPicture(PageDocument& doc, ProjectSettings& projects, Prompter& prompter, QSizeF area)
{
    // Checked before the chooser opens, so the user is not asked for a file that no page could
    // take.
    if (!CurrentBookPage(doc, projects))
        return std::nullopt;
    const QString path = prompter.chooseOpenFile(QStringLiteral("Add Image"), projects.lastBookPhotoDir,
                                                     QLatin1String(kBookPictureFilter));
    if (path.isEmpty())
        return std::nullopt;
    projects.lastBookPhotoDir = QFileInfo(path).absolutePath();
    return AddBookPicture(doc, projects, prompter, path, area);
}

std::optional<QRectF> PasteBookPicture(AppContext& app, QSizeF area)
{
    TBookPageRec* page = CurrentBookPage(app.doc, app.projects);
    QImage image;
    // The page is tested first: without a current page the clipboard is not read and its text
    // message does not appear.
    if (!page || clipboard(app, image) != ClipboardContent::Picture)
        return std::nullopt;
    const Bitmap picture(image);
    // JPEG has no transparency, so a picture that uses it must be stored as PNG.
    const QString extension = HasTransparency(picture.toImage()) ? QStringLiteral(".png") : QStringLiteral(".jpg");
    return storeNewPicture(app.doc, app.prompter, *page, picture, extension, area);
}

std::optional<QRectF> AddBookActionPage(PageDocument& doc, ProjectSettings& projects, Prompter& prompter,
                                        const QString& htmlPath, QSizeF area)
{
    TBookPageRec* page = CurrentBookPage(doc, projects);
    if (!page || htmlPath.isEmpty())
        return std::nullopt;
    projects.lastBookPhotoDir = QFileInfo(htmlPath).absolutePath();
    const int cut = htmlPath.toUpper().indexOf(QLatin1String(".HTML"));
    // Trip.html leads to TripFiles/main.jpg in the same folder. The search runs on an upper-case
    // copy, so .html and .HTML both match, while the path itself keeps its case.
    const QString folder = (cut >= 0 ? htmlPath.left(cut) : htmlPath) + QStringLiteral("Files/");
    const QString main = folder + QStringLiteral("main.jpg");
    if (!QFile::exists(main))
        return std::nullopt;
    const Bitmap picture = LoadPictureFile(main);
    if (picture.isEmpty()) {
        ReportBookFileError(prompter, main);
        return std::nullopt;
    }
    std::optional<QRectF> frame = storeNewPicture(doc, prompter, *page, picture, QStringLiteral(".jpg"), area);
    // Set only when the picture was stored, so a failed write does not leave the page naming an
    // action page. Only the name is recorded here.
    if (frame)
        page->BKHTMLSpec = QStringLiteral("BKHTML-") + page->BKIDStr + QStringLiteral(".html");
    return frame;
}

// Succeeds whenever a page is current, even if it had no picture. The name is cleared whether or
// not the file could be deleted.
bool RemoveBookPicture(PageDocument& doc, ProjectSettings& projects)
{
    TBookPageRec* page = CurrentBookPage(doc, projects);
    if (!page)
        return false;
    if (!page->BKimageFileSpec.isEmpty())
        QFile::remove(pathOf(doc, page->BKimageFileSpec));
    page->BKimageFileSpec.clear();
    return true;
}

std::optional<QRectF> TurnBookPicture(PageDocument& doc, ProjectSettings& projects, Prompter& prompter, int degrees,
                                      QSizeF area)
{
    TBookPageRec* page = CurrentBookPage(doc, projects);
    if (!page)
        return std::nullopt;
    const std::optional<LoadedPicture> loaded = currentPicture(doc, prompter, *page);
    if (!loaded)
        return std::nullopt;
    // The loaded picture already carries the stored turn, so a stored 90 and a further 90 put 180
    // into the file. That is why the stored turn goes back to 0 after the write.
    const Bitmap turned = TurnedBookPicture(loaded->picture, degrees);
    if (!StoreBookPicture(turned, loaded->path)) {
        ReportBookFileError(prompter, loaded->path);
        return std::nullopt;
    }
    page->BKImageRotation = 0;
    return NewBookPictureFrame(turned.size(), area);
}

std::optional<QRectF> FillBookPage(PageDocument& doc, ProjectSettings& projects, Prompter& prompter, QSizeF area)
{
    TBookPageRec* page = CurrentBookPage(doc, projects);
    if (!page || area.isEmpty())
        return std::nullopt;
    const std::optional<LoadedPicture> loaded = currentPicture(doc, prompter, *page);
    if (!loaded)
        return std::nullopt;
    // The picture keeps its width and is stretched, not cropped, to the page's proportions: 800
    // wide on a 300 by 400 area becomes 1067 high.
    const int height = NearestInt(loaded->picture.width() / (area.width() / area.height()));
    if (height < 1)
        return std::nullopt;
    Bitmap filled(loaded->picture.width(), height);
    BMP_SmoothResize(filled, loaded->picture);
    if (!StoreBookPicture(filled, loaded->path)) {
        ReportBookFileError(prompter, loaded->path);
        return std::nullopt;
    }
    page->BKImageRotation = 0;
    return QRectF(QPointF(0, 0), area);
}

std::optional<QSizeF> CropBookPicture(PageDocument& doc, ProjectSettings& projects, Prompter& prompter,
                                      QSizeF control, const QRectF& crop,
                                      double frameHeight, QSizeF area)
{
    TBookPageRec* page = CurrentBookPage(doc, projects);
    if (!page || control.isEmpty() || crop.width() <= 0 || crop.height() <= 0)
        return std::nullopt;
    const std::optional<LoadedPicture> loaded = currentPicture(doc, prompter, *page);
    if (!loaded)
        return std::nullopt;
    const Bitmap& picture = loaded->picture;
    // The crop is given in the control's coordinates and scaled to picture pixels. For a picture
    // 1600 wide shown in a control 400 wide, a crop at 100 with width 200 covers 400 to 1200, so w
    // is 800.
    const double x1 = picture.width() * (crop.left() / control.width());
    const double x2 = picture.width() * ((crop.left() + crop.width()) / control.width());
    const double y1 = picture.height() * (crop.top() / control.height());
    const double y2 = picture.height() * ((crop.top() + crop.height()) / control.height());
    const int w = NearestInt(x2 - x1);
    const int h = NearestInt(y2 - y1);
    if (w < 1 || h < 1)
        return std::nullopt;
    QImage cut(w, h, QImage::Format_ARGB32_Premultiplied);
    cut.fill(Qt::transparent);
    {
        QPainter painter(&cut);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Source mode copies the pixels with their alpha instead of blending them over the empty
        // image, so transparent parts stay transparent.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRectF(0, 0, w, h), picture.toImage(), QRectF(x1, y1, x2 - x1, y2 - y1));
    }
    const Bitmap cropped(cut);
    // The crop was made on the picture as shown. It is turned back before storing because
    // BKImageRotation is kept here, unlike in TurnBookPicture and FillBookPage, and will be
    // applied again on the next load.
    if (!StoreBookPicture(TurnedBookPicture(cropped, -page->BKImageRotation), loaded->path)) {
        ReportBookFileError(prompter, loaded->path);
        return std::nullopt;
    }
    const double r = double(w) / h;
    double fw = frameHeight * r;
    double fh = frameHeight;
    // The frame keeps the given height unless it gets too wide. With frameHeight 200 and a crop of
    // 800 by 400 the width would be 400; in an area 440 wide it is held to 352, and the height
    // follows as 176.
    if (fw > 0.8 * area.width()) {
        fw = 0.8 * area.width();
        fh = fw / r;
    }
    return QSizeF(fw, fh);
}

// The result depends only on the control's size: 400 by 300 gives a frame of 200 by 150.
QRectF RandomBookCropFrame(QSizeF control)
{
    return {8, 8, control.width() / 2, control.height() / 2};
}

QRectF BackgroundRatioCropFrame(QSizeF control, float bookHolderRatio)
{
    // The page's proportions are half the open book's; the frame's height is held to half
    // the picture's height, so it always fits on the picture.
    return RatioCropFrame(control, double(bookHolderRatio) / 2);
}

bool LoadBookBackground(PageDocument& doc, ProjectSettings& projects, Prompter& prompter, const QString& path)
{
    TBookPageRec* page = CurrentBookPage(doc, projects);
    if (!page)
        return false;
    const Bitmap background = LoadPictureFile(path);
    if (background.isEmpty()) {
        ReportBookFileError(prompter, path);
        return false;
    }
    if (!storeBackground(doc, prompter, *page, background, true))
        return false;
    // Reset only after the new background is stored, so a failed load leaves the old background
    // with its own turn.
    page->BKBGRotation = 0;
    return true;
}

bool ChooseBookBackground(PageDocument& doc, ProjectSettings& projects, Prompter& prompter)
{
    if (!CurrentBookPage(doc, projects))
        return false;
    const QString path = prompter.chooseOpenFile(QStringLiteral("Load BG Image"), projects.lastBookPhotoDir,
                                                     QLatin1String(kBookPictureFilter));
    if (path.isEmpty())
        return false;
    projects.lastBookPhotoDir = QFileInfo(path).absolutePath();
    return LoadBookBackground(doc, projects, prompter, path);
}

bool PasteBookBackground(AppContext& app)
{
    TBookPageRec* page = CurrentBookPage(app.doc, app.projects);
    QImage image;
    if (!page || clipboard(app, image) != ClipboardContent::Picture)
        return false;
    // The background is stored as .jpg, which has no transparency, so the pasted picture is first
    // laid over white to settle how its clear parts look.
    QImage onWhite(image.size(), QImage::Format_ARGB32_Premultiplied);
    onWhite.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so drawing is finished before
    // onWhite is read.
    QPainter(&onWhite).drawImage(0, 0, image);
    if (!storeBackground(app.doc, app.prompter, *page, Bitmap(onWhite), true))
        return false;
    page->BKBGRotation = 0;
    return true;
}

bool MatchBookBackground(PageDocument& doc, ProjectSettings& projects, Prompter& prompter)
{
    TBookPageRec* page = CurrentBookPage(doc, projects);
    if (!page || !BookFileExists(doc, QLatin1String(kBookMatchFile)))
        return false;
    const QString match = pathOf(doc, QLatin1String(kBookMatchFile));
    const Bitmap background = LoadPictureFile(match);
    if (background.isEmpty()) {
        ReportBookFileError(prompter, match);
        return false;
    }
    // The match picture is itself the source here, so it is not written again.
    return storeBackground(doc, prompter, *page, background, false);
}

bool TurnBookBackground(PageDocument& doc, ProjectSettings& projects, int degrees)
{
    TBookPageRec* page = CurrentBookPage(doc, projects);
    if (!page || !backgroundPath(doc, *page))
        return false;
    // Only the stored angle changes; the file stays as it is. The sum is not brought back below
    // 360, so code that reads it must accept values such as 450 or -90.
    page->BKBGRotation += degrees;
    return true;
}

bool FlipBookBackground(PageDocument& doc, ProjectSettings& projects, Prompter& prompter)
{
    TBookPageRec* page = CurrentBookPage(doc, projects);
    if (!page)
        return false;
    const std::optional<QString> path = backgroundPath(doc, *page);
    if (!path)
        return false;
    Bitmap background = LoadPictureFile(*path);
    if (background.isEmpty()) {
        ReportBookFileError(prompter, *path);
        return false;
    }
    // The mirroring is done on the file's own pixels and written back under the same path, so the
    // page record needs no change.
    FlipBitmapHorizontal(background);
    if (!StoreBookPicture(background, *path)) {
        ReportBookFileError(prompter, *path);
        return false;
    }
    return true;
}

}  // namespace kv::projects
