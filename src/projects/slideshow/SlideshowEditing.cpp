/*
 * Carries out the slideshow editor's commands on the slide table in the page and on the pictures
 * behind it in the working folder. A picture from a file or the clipboard is brought within the
 * size limit, turned upright where that applies and written under a fresh working name; only then
 * does the table get a record naming it, so a failed load leaves the table alone. Slides are
 * numbered from 1 and a currentSlide of 0 means none is selected, which is why moving, deleting
 * and clearing update it together with the table. The last functions fit a slide into the editor's
 * view and draw its captions in memory.
 */
#include "projects/slideshow/SlideshowEditing.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/KVGlobals.h"
#include "base/Numbers.h"
#include "page/Confirmations.h"
#include "page/ObjectPictures.h"
#include "page/CanvasState.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageLifecycle.h"
#include "page/PageView.h"
#include "page/WorkingFolder.h"
#include "pixels/JpegReduced.h"
#include "pixels/PictureFiles.h"
#include "pixels/Primitives.h"
#include "platform/Desktop.h"
#include "platform/Prompter.h"
#include "projects/ProjectSettings.h"
#include "projects/slideshow/SlideTable.h"
#include "render/Captions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::render;
using namespace kv::platform;

namespace kv::projects {

namespace {

PageProjectSettings& slides(PageDocument& doc)
{
    return doc.page.multiPage;
}

// Stores `picture` under a new working picture name; "" when it could not be written.
QString storeNewWorkingPicture(PageDocument& doc, ProjectSettings& projects, const Bitmap& picture,
                               PixelThreads threads = {})
{
    const WorkingFolder folder = doc.folder;
    // Checked before a name is drawn, so an unreadable picture leaves no file behind.
    if (picture.isEmpty() || !folder.ensureExists())
        return QString();
    // The name is not entered in the table here: the caller has to put it in a slide record, or,
    // as the paste does, use the file as a source.
    const QString name = DrawSlideName(slides(doc), folder, projects.slideNames);
    const std::optional<QString> path = folder.filePath(name);
    if (name.isEmpty() || !path || !WriteWorkingPng(picture.image(), *path, threads))
        return QString();
    return name;
}

QString pictureStartFolder(const AppContext& app)
{
    const QString& dir = app.settings.lastOpenedImageDir;
    // The empty test is needed as well as exists(), because QDir treats an empty path as the
    // current directory, which would pass.
    return dir.isEmpty() || !QDir(dir).exists() ? app.paths.programDocsDir : dir;
}

}  // namespace

QSize SlidePictureSize(QSize source)
{
    return PictureSizeWithin(source, kSlidePictureSide);
}

QSize PictureSizeWithin(QSize source, int side)
{
    const int w = source.width();
    const int h = source.height();
    if (w < 1 || h < 1)
        return QSize();
    // The longer side decides which limit applies, and a square takes the second branch. With side
    // 1600, 3000 x 4000 gives 1200 x 1600 and 4000 x 3000 gives 1600 x 1200.
    if (w < h) {
        if (h <= side)
            return source;
        return QSize(std::max(1, NearestInt(double(side) * w / h)), side);
    }
    if (w <= side)
        return source;
    // A very flat picture would round to nothing: 5000 x 1 gives 0.32, which is raised to a height
    // of 1.
    return QSize(side, std::max(1, NearestInt(double(side) * h / w)));
}

bool TurnsForOrientation(const QString& path)
{
    const QString upper = path.toUpper();
    // The suffix test is what shuts out "a.jpeg": "JPEG" does not contain "JPG". "a.JPG" and
    // "a.jpg" both pass.
    return (upper.contains(QLatin1String(".JPG")) || upper.contains(QLatin1String(".JPEG")))
           && QFileInfo(path).suffix().toUpper().contains(QLatin1String("JPG"));
}

Bitmap LoadSlidePictureFile(const QString& path, PixelThreads threads, int side)
{
    // A photograph far larger than the slide is decoded at a fraction of its size first.
    const ReducedJpeg reduced =
        DecodeJpegReduced(path, [side](QSize full) { return PictureSizeWithin(full, side); });
    // A null reduced image means that decoder gave no result, so the file is read whole; this is
    // also the path for files that are not JPEG.
    Bitmap picture = reduced.image.isNull() ? LoadPictureFile(path) : Bitmap(reduced.image);
    if (picture.isEmpty())
        return picture;
    // Reduced before it is turned: a quarter turn swaps the sides, so the long side and
    // the size it gets are the same either way, and the turn moves fewer pixels.
    const QSize size = reduced.image.isNull() ? PictureSizeWithin(picture.size(), side) : reduced.target;
    if (size != picture.size()) {
        Bitmap fitted(size.width(), size.height());
        BMP_SmoothResize(fitted, picture, threads);
        picture = fitted;
    }
    if (TurnsForOrientation(path)) {
        // In EXIF, code 1 means the picture is stored upright, so this value stands when reading
        // the code throws.
        QString code = QStringLiteral("1");
        try {
            code = GetImageOrientationCode(path);
        } catch (const std::exception&) {
            // The picture itself was read: it is taken as stored.
        }
        picture = TurnedForOrientation(picture, code);
    }
    return picture;
}

int AddSlideFromFile(PageDocument& doc, ProjectSettings& projects, Prompter& prompter, const QString& path,
                     PixelThreads threads)
{
    PageProjectSettings& m = slides(doc);
    QString name;
    // The full table is ruled out before anything is written, so no stray working picture is made;
    // name stays empty and the same message covers a full table, a missing file and a failed load
    // or write.
    if (SlideCount(m) < kSlideLimit && QFileInfo(path).isFile())
        name = storeNewWorkingPicture(doc, projects, LoadSlidePictureFile(path, threads), threads);
    if (name.isEmpty()) {
        prompter.message(QString::fromLatin1(kSlideLoadFailedMessage) + path);
        return 0;
    }
    SlideRecord fields;
    fields.image = name;
    fields.fileSpec = path;
    AppendSlide(m, fields);
    doc.lifecycle.pageChanged = true;
    return SlideCount(m);
}

int AddSlideFiles(AppContext& app, const QStringList& files, PixelThreads threads)
{
    if (files.isEmpty())
        return 0;
    PageProjectSettings& m = slides(app.doc);
    qsizetype n = files.size();
    if (SlideCount(m) + n > kSlideLimit) {
        ShowAlert(app, QString::fromLatin1(kSlideLimitMessage), AlertKind::Error);
        // With 98 slides and 5 files, n becomes 2. Only the first two files are tried, and one
        // that fails is not replaced by a later one.
        n = kSlideLimit - SlideCount(m);
    }
    int added = 0;
    int last = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QString& file = files[i];
        // Remembered before the load, so the next chooser opens in this folder even if the file
        // fails.
        app.settings.lastOpenedImageDir = QFileInfo(file).absolutePath();
        if (const int k = AddSlideFromFile(app.doc, app.projects, app.prompter, file, threads)) {
            // Keeps the number of the last file that succeeded; failures after it do not disturb
            // the selection made below.
            last = k;
            ++added;
        }
        app.prompter.pumpEvents();
    }
    if (last > 0)
        SelectSlide(app.doc, app.projects, last);
    return added;
}

int ChooseAndAddSlides(AppContext& app)
{
    const QStringList files = app.prompter.chooseOpenFiles(
        QStringLiteral("Open"), pictureStartFolder(app), QString::fromLatin1(kSlideFileFilter));
    if (files.isEmpty())
        return 0;
    ComputingPanelScope busy(app, QStringLiteral("Loading"));
    return AddSlideFiles(app, files);
}

int PasteSlideFromClipboard(AppContext& app)
{
    const QImage image = app.desktop.clipboardImage();
    if (image.isNull()) {
        if (!app.desktop.clipboardText().isEmpty())
            ShowAlert(app, QString::fromLatin1(kSlideClipboardMessage), AlertKind::Error);
        return 0;
    }
    // Tested before the source is stored, since the paste writes a file before AddSlideFromFile
    // makes its own check.
    if (SlideCount(slides(app.doc)) >= kSlideLimit) {
        ShowAlert(app, QString::fromLatin1(kSlideLimitMessage), AlertKind::Error);
        return 0;
    }
    // The pasted picture is kept as the slide's source, so "Revert to Original" finds it.
    const QString source = storeNewWorkingPicture(
        app.doc, app.projects, Bitmap(image.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
    const std::optional<QString> path = app.doc.folder.filePath(source);
    if (source.isEmpty() || !path) {
        app.prompter.message(QString::fromLatin1(kSlideLoadFailedMessage) + source);
        return 0;
    }
    // Loading the stored source makes a second file, the working picture, which is limited to
    // 1600; the source keeps the pasted size.
    return AddSlideFromFile(app.doc, app.projects, app.prompter, *path);
}

int MoveSlideAndSelect(PageDocument& doc, ProjectSettings& projects, int k, int delta)
{
    const int to = MoveSlide(slides(doc), k, delta);
    if (to > 0) {
        // Set directly and not through SelectSlide, so the pending brightness and contrast steps
        // stay with the slide that moved.
        projects.currentSlide = to;
        doc.lifecycle.pageChanged = true;
    }
    return to;
}

void DeleteSlideAndPicture(PageDocument& doc, ProjectSettings& projects, int k)
{
    if (DeleteSlide(slides(doc), doc.folder, k)) {
        // The slides above k have moved down one place, so the old number could now mean a
        // different slide.
        projects.currentSlide = 0;
        doc.lifecycle.pageChanged = true;
    }
}

bool ClearAllSlides(PageDocument& doc, ProjectSettings& projects, Prompter& prompter)
{
    if (!DoNonReversibleOperation(doc, prompter, QString::fromLatin1(kClearSlidesQuestion)))
        return false;
    ClearSlides(slides(doc), doc.folder);
    projects.currentSlide = 0;
    doc.lifecycle.pageChanged = true;
    return true;
}

bool RevertSlide(PageDocument& doc, ProjectSettings& projects, Prompter& prompter, int k)
{
    PageProjectSettings& m = slides(doc);
    if (k < 1 || k > SlideCount(m))
        return false;
    const QString source = m.slides[size_t(k)].fileSpec;
    if (source.isEmpty() || !QFileInfo(source).isFile()) {
        prompter.message(QString::fromLatin1(kSourceMissingMessage) + source);
        return false;
    }
    // The new picture is stored while the old one still exists, so a failure here returns with the
    // slide unchanged.
    const QString name = storeNewWorkingPicture(doc, projects, LoadSlidePictureFile(source));
    if (name.isEmpty()) {
        prompter.message(QString::fromLatin1(kSlideLoadFailedMessage) + source);
        return false;
    }
    // The slide keeps its place and source; its picture and caption settings start anew.
    const QString old = m.slides[size_t(k)].image;
    SlideRecord fields;
    fields.image = name;
    fields.fileSpec = source;
    SetSlide(m, k, fields);
    SyncSlideList(m);
    // Removed only after the table names the new picture. For a pasted slide this is the working
    // picture, not its source, so it can be reverted again.
    if (const std::optional<QString> path = doc.folder.filePath(old))
        QFile::remove(*path);
    SelectSlide(doc, projects, k);
    doc.lifecycle.pageChanged = true;
    return true;
}

void SelectSlide(PageDocument& doc, ProjectSettings& projects, int k)
{
    // A number past the end selects the last slide, and in an empty show the result is 0.
    projects.currentSlide = std::clamp(k, 0, SlideCount(slides(doc)));
    projects.slideBrightnessStep = 0;
    projects.slideContrastStep = 0;
}

void StoreSlideEdits(PageDocument& doc, int k, const SlideEdits& edits)
{
    PageProjectSettings& m = slides(doc);
    if (k < 1 || k > SlideCount(m))
        return;
    const size_t i = size_t(k);
    // Only these four fields are written; the slide's text size, colour scheme, semi and banner
    // settings keep their values.
    m.slides[i].captionUpper = edits.captionUpper;
    m.slides[i].captionLower = edits.captionLower;
    m.slides[i].captionOutline = edits.outline ? 1 : 0;
    m.slides[i].isPano = edits.isPano ? 1 : 0;
}

void BeginSlideshowEditing(PageDocument& doc, ProjectSettings& projects)
{
    doc.view.canvas.live.previewSlide = 0;
    SyncSlideList(slides(doc));
    // A selection left over from a longer show is dropped, not moved to the last slide as
    // SelectSlide would do.
    if (projects.currentSlide > SlideCount(slides(doc)))
        projects.currentSlide = 0;
}

QRect SlideViewBackground(float ssRatio)
{
    // Zero, negative, infinite and NaN ratios all become 1, which keeps the divisions and rounding
    // below well defined.
    const double ratio = ssRatio > 0 && std::isfinite(ssRatio) ? double(ssRatio) : 1.0;
    if (ratio > 1) {
        // A ratio of 1.6 gives a height of 250 and a top of 208 - 125 = 83. In the other branch,
        // 0.5 gives a width of 200 and a left edge of 224 - 100 = 124.
        const int h = std::max(1, NearestInt(400 / ratio));
        return QRect(24, NearestInt(208 - h / 2.0), 400, h);
    }
    const int w = std::max(1, NearestInt(400 * ratio));
    return QRect(NearestInt(224 - w / 2.0), 8, w, 400);
}

QRect SlideViewPicture(QRect background, QSize picture)
{
    if (picture.isEmpty() || background.isEmpty())
        return QRect();
    const double bw = background.width();
    const double bh = background.height();
    // A picture wider in shape than the background fills its width, otherwise its height. A square
    // picture in a 400 x 250 background at (24, 83) becomes 250 x 250 at x 24 + 75 = 99.
    if (double(picture.width()) / picture.height() > bw / bh) {
        const int h = std::max(1, NearestInt(bw * picture.height() / picture.width()));
        return QRect(background.x(), background.y() + NearestInt((bh - h) / 2), background.width(), h);
    }
    const int w = std::max(1, NearestInt(bh * picture.width() / picture.height()));
    return QRect(background.x() + NearestInt((bw - w) / 2), background.y(), w, background.height());
}

Bitmap SlideWorkingPicture(const PageDocument& doc, int k)
{
    const PageProjectSettings& m = doc.page.multiPage;
    // Entry 0 exists in the table but is not a slide, so it is refused along with numbers past the
    // count.
    if (k < 1 || k > SlideCount(m))
        return Bitmap();
    const std::optional<QString> path = doc.folder.filePath(m.slides[size_t(k)].image);
    return path ? LoadPictureFile(*path) : Bitmap();
}

Bitmap SlidePictureWithCaptions(AppContext& app, int k)
{
    Bitmap picture = SlideWorkingPicture(app.doc, k);
    // This return also covers a k that is no slide. SlideAt would take the nearest entry for a k
    // outside its range, so the check has to come first.
    if (picture.isEmpty())
        return picture;
    const SlideRecord f = SlideAt(slides(app.doc), k);
    if (f.captionUpper.isEmpty() && f.captionLower.isEmpty())
        return picture;
    CaptionSettings captions;
    captions.upper = f.captionUpper;
    captions.lower = f.captionLower;
    captions.textSize = f.captionTextSize;
    captions.colorScheme = f.captionColor;
    captions.semi = f.captionSemi;
    captions.banner = f.captionBanner;
    captions.outline = f.captionOutline;
    AddCaptionsToImage(app.page, app.render, picture, captions);
    return picture;
}

}  // namespace kv::projects
