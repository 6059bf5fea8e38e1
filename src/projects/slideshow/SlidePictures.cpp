/*
 * Loads, adjusts, crops and turns the working picture of the current slide, and computes the
 * frames used to show and crop it. The editing tools start from CurrentSlidePicture, which decodes
 * the file only when its name, size or time differs from the cached key, and end in
 * storeSlidePicture, which replaces the file and refreshes the cache. Brightness and contrast stay
 * pending as steps in ProjectSettings, so previews are computed from the stored picture each time
 * and rounding does not build up from step to step. Captions are drawn on the preview and are not
 * part of what is stored.
 */
#include "projects/slideshow/SlidePictures.h"

#include "base/AppContext.h"
#include "base/Numbers.h"
#include "editing/CropTool.h"
#include "effects/ImageAdjust.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/WorkingFolder.h"
#include "pixels/BlurMasks.h"
#include "pixels/Canvas.h"
#include "pixels/PictureFiles.h"
#include "pixels/Primitives.h"
#include "pixels/TextFaces.h"
#include "projects/ProjectSettings.h"
#include "projects/slideshow/SlideCaptions.h"
#include "render/Captions.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::platform;
using namespace kv::render;
using namespace kv::effects;
using namespace kv::editing;

namespace kv::projects {

namespace {

const PageProjectSettings& show(const PageDocument& doc)
{
    return doc.page.multiPage;
}

QString slideName(const PageDocument& doc, int slide)
{
    // The index is not checked here; callers must have seen HasCurrentSlide return true.
    return show(doc).slides[size_t(slide)].image;
}

// Keeps a file's identity, so a picture replaced on disk (another page opened with a
// slide of the same name) is read again.
QString fileStamp(const QString& path)
{
    const QFileInfo info(path);
    return QString::number(info.size()) + u'/' +
           QString::number(info.lastModified().toMSecsSinceEpoch());
}

// Replaces the whole cache entry, so key, picture and mask always belong together. The picture
// comes by value, which keeps it intact even if the caller passed the cache's own picture.
void rememberPicture(SlidePictureCache& cache, const QString& name, const QString& stamp,
                     Bitmap picture)
{
    cache.key = name + u'|' + stamp;
    cache.picture = std::move(picture);
    // An empty mask stands for a picture without transparency; a mask left from the previous
    // picture would be applied to the wrong one.
    cache.mask = Bitmap();
    if (!cache.picture.isEmpty() && HasTransparency(cache.picture.image())) {
        cache.mask = Bitmap(cache.picture.width(), cache.picture.height(), 0xFFFFFFFF);
        MaskFromAlpha(cache.mask, cache.picture);
    }
}

// Stores `picture` as the current slide's working picture: the new file is complete beside
// the old one before it replaces it, so a failed write leaves the slide as it was.
bool storeSlidePicture(PageDocument& doc, ProjectSettings& projects, SlidePictureCache& cache, const Bitmap& picture)
{
    if (picture.isEmpty() || !HasCurrentSlide(doc, projects))
        return false;
    const WorkingFolder folder = doc.folder;
    const std::optional<QString> path = folder.filePath(slideName(doc, projects.currentSlide));
    if (!path || !ReplaceWorkingPicture(*path, picture))
        return false;
    // The stamp is taken after the file was replaced, so the next CurrentSlidePicture finds a
    // matching key and does not decode the file again.
    rememberPicture(cache, slideName(doc, projects.currentSlide), fileStamp(*path), picture);
    return true;
}

Bitmap withSteps(const ProjectSettings& projects, const SlidePictureCache& cache, const Bitmap& picture)
{
    return PictureWithSteps(picture, cache.mask, projects.slideBrightnessStep,
                            projects.slideContrastStep);
}

}  // namespace

QRectF ShownSlideRect(QSizeF picture, QSizeF background)
{
    // QSizeF::isEmpty is true when either side is zero or less, which also rules out a division by
    // zero below.
    if (picture.isEmpty() || background.isEmpty())
        return {};
    const double pictureRatio = picture.width() / picture.height();
    const double backgroundRatio = background.width() / background.height();
    // A 400 x 200 picture in a 300 x 300 background has ratio 2 against 1, so it is 300 wide and
    // 150 high, with 75 above and below.
    if (pictureRatio > backgroundRatio) {
        const double h = background.width() / pictureRatio;
        return {0, (background.height() - h) / 2, background.width(), h};
    }
    const double w = background.height() * pictureRatio;
    return {(background.width() - w) / 2, 0, w, background.height()};
}

QRectF RatioCropFrame(QSizeF shown, double ratio)
{
    // Without a usable ratio the frame falls back to the free one.
    if (shown.isEmpty() || ratio <= 0)
        return FreeCropFrame(shown);
    double w = shown.width() / 2;
    double h = w / ratio;
    // For a shown size of 400 x 200 and ratio 1, the width 200 asks for a height of 200, above the
    // limit of 100, so the frame becomes 100 x 100.
    if (h > shown.height() / 2) {
        h = shown.height() / 2;
        w = h * ratio;
    }
    return {10, 10, w, h};
}

QRectF FreeCropFrame(QSizeF shown)
{
    return {10, 10, shown.width() / 2, shown.height() / 2};
}

QRect AutoCropRect(QSize picture, double ratio)
{
    if (picture.isEmpty() || ratio <= 0)
        return QRect(QPoint(0, 0), picture);
    int w = picture.width();
    int h = picture.height();
    const int ratioWidth = NearestInt(double(h) * ratio);
    // A picture already cut to the ratio is as near to it as whole pixels come, one way or
    // the other; it is kept whole, so a second Auto Crop changes nothing.
    if (ratioWidth == w || NearestInt(double(w) / ratio) == h)
        return QRect(QPoint(0, 0), picture);
    // Only one side is cut. A 1000 x 500 picture becomes 500 x 500 at x = 250 for ratio 1, and
    // 1000 x 250 at y = 125 for ratio 4. The lower bound of 1 keeps an extreme ratio from giving
    // an empty rectangle.
    if (ratioWidth < w)
        w = std::max(1, ratioWidth);
    else
        h = std::clamp(NearestInt(double(w) / ratio), 1, h);
    return {(picture.width() - w) / 2, (picture.height() - h) / 2, w, h};
}

bool HasCurrentSlide(const PageDocument& doc, const ProjectSettings& projects)
{
    const PageProjectSettings& m = show(doc);
    const int slide = projects.currentSlide;
    // The range test must come first, since it protects the table access after it.
    return slide >= 1 && slide <= std::min(m.ssEditCount, kMaxSlides) &&
           WorkingFolder::isBareName(m.slides[size_t(slide)].image);
}

// The result refers to the cache or to a shared empty picture, so it changes as soon as the cache
// is filled again.
const Bitmap& CurrentSlidePicture(PageDocument& doc, ProjectSettings& projects, SlidePictureCache& cache)
{
    static const Bitmap kNone;
    if (!HasCurrentSlide(doc, projects))
        return kNone;
    const QString name = slideName(doc, projects.currentSlide);
    const std::optional<QString> path = doc.folder.filePath(name);
    if (!path || !QFile::exists(*path)) {
        // This leaves the key as "|", which matches no real file because a stamp contains a "/";
        // the picture is read as soon as the file exists again.
        rememberPicture(cache, QString(), QString(), Bitmap());
        return kNone;
    }
    const QString stamp = fileStamp(*path);
    if (cache.key != name + u'|' + stamp)
        rememberPicture(cache, name, stamp, LoadPictureFile(*path));
    return cache.picture;
}

Bitmap AdjustedSlidePicture(PageDocument& doc, ProjectSettings& projects, SlidePictureCache& cache)
{
    // The current picture is fetched before withSteps runs, so the mask it reads is already the
    // one for this slide.
    return withSteps(projects, cache, CurrentSlidePicture(doc, projects, cache));
}

Bitmap SlidePreview(AppContext& app, SlidePictureCache& cache, const QString& upper,
                    const QString& lower)
{
    Bitmap preview = AdjustedSlidePicture(app.doc, app.projects, cache);
    // One text is enough for the captions to be drawn; with both empty the adjusted picture is
    // returned as it is.
    if (!preview.isEmpty() && (!upper.isEmpty() || !lower.isEmpty())) {
        AddCaptionsToImage(app.page, app.render, preview,
                           SlideCaptions(show(app.doc), app.projects.currentSlide, upper, lower));
    }
    return preview;
}

bool StepSlideAdjustment(PageDocument& doc, ProjectSettings& projects, SlideAdjustment which, int delta)
{
    if (!HasCurrentSlide(doc, projects))
        return false;
    // A reference, so StepAdjustLevel changes the chosen setting in place. No picture is touched
    // until the next preview or store.
    int& step = which == SlideAdjustment::Brightness ? projects.slideBrightnessStep
                                                     : projects.slideContrastStep;
    return StepAdjustLevel(step, delta, -kSlideAdjustLimit, kSlideAdjustLimit);
}

bool ApplySlideAdjustments(PageDocument& doc, ProjectSettings& projects, SlidePictureCache& cache)
{
    const Bitmap adjusted = AdjustedSlidePicture(doc, projects, cache);
    if (!storeSlidePicture(doc, projects, cache, adjusted))
        return false;
    // The steps are now part of the stored picture; left standing, they would be applied a second
    // time in the next preview. After a failed store they stay pending.
    projects.slideBrightnessStep = 0;
    projects.slideContrastStep = 0;
    return true;
}

bool CropSlideToFrame(PageDocument& doc, ProjectSettings& projects, SlidePictureCache& cache, QSizeF shown,
                      const QRectF& frame)
{
    // This refers into the cache, which storeSlidePicture overwrites, so the part has to be cut
    // before storing and the reference not used afterwards.
    const Bitmap& picture = CurrentSlidePicture(doc, projects, cache);
    if (picture.isEmpty())
        return false;
    const Bitmap part = CutFramedPart(picture, shown, frame);
    return storeSlidePicture(doc, projects, cache, withSteps(projects, cache, part));
}

bool AutoCropSlide(PageDocument& doc, ProjectSettings& projects, SlidePictureCache& cache, double ratio)
{
    const Bitmap& picture = CurrentSlidePicture(doc, projects, cache);
    if (picture.isEmpty())
        return false;
    const QRect cut = AutoCropRect(picture.size(), ratio);
    // An equal size means that nothing is cut off, so the copy of the pixels is skipped.
    const Bitmap part = cut.size() == picture.size() ? picture : Bitmap(picture.image().copy(cut));
    return storeSlidePicture(doc, projects, cache, withSteps(projects, cache, part));
}

bool TurnSlidePicture(PageDocument& doc, ProjectSettings& projects, SlidePictureCache& cache, SlideTurn turn)
{
    const Bitmap& picture = CurrentSlidePicture(doc, projects, cache);
    if (picture.isEmpty())
        return false;
    // Pending steps are not applied here; they stay pending and act on the turned picture, whose
    // mask is built anew on storing.
    return storeSlidePicture(doc, projects, cache, TurnedPicture(picture, turn));
}

void AddDescriptiveTextToImage(Bitmap& picture, const QString& text, bool small)
{
    if (picture.isEmpty())
        return;
    const double h = picture.height();
    const QRectF band(QPointF(0, 0.92 * h), QPointF(picture.width(), h));  // to the last row
    QFont font = pixels::TextFace(QStringLiteral("Arial"));
    font.setBold(true);
    // A picture 1000 pixels high gets a band from row 920 down and letters of 40 or 50 pixels. The
    // minimum of 1 is needed for tiny pictures, because QFont does not accept a pixel size of 0.
    font.setPixelSize(std::max(1, NearestInt((small ? 0.04 : 0.05) * h)));
    pixels::Canvas canvas(picture);
    canvas.fillRect(band, 0xFF000000);
    canvas.fillText(text, band, font, 0xFFFFFFFF, Qt::AlignCenter, false);
}

}  // namespace kv::projects
