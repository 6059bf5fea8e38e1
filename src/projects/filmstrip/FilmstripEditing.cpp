/*
 * Carries out the filmstrip window's edits on a FilmstripSet and turns the set into a finished
 * strip. Pictures are numbered from 1 and `current` 0 means none is selected. Crops, turns,
 * restores and applied adjustments all end in replaceCurrent, which keeps the bare picture in
 * memory and writes a captioned working copy. Brightness and contrast stay pending in `adjusted`
 * until they are applied. Composing reads the pictures and captions in memory and writes the made
 * file; saving and copying to the clipboard then read that file, so a strip must be created first.
 */
#include "projects/filmstrip/FilmstripEditing.h"

#include "page/PageDocument.h"
#include "pixels/JpegFiles.h"
#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/Numbers.h"
#include "editing/CropTool.h"
#include "effects/ImageAdjust.h"
#include "page/ObjectPictures.h"
#include "page/PageCommandState.h"
#include "page/WorkingFolder.h"
#include "pixels/Canvas.h"
#include "pixels/PictureFiles.h"
#include "pixels/Primitives.h"
#include "platform/Desktop.h"
#include "platform/Prompter.h"
#include "projects/ProjectSettings.h"
#include "projects/filmstrip/FilmstripSet.h"
#include "projects/slideshow/SlideshowEditing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <functional>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::render;
using namespace kv::effects;
using namespace kv::editing;
using namespace kv::platform;

namespace kv::projects {

namespace {

FilmstripSet& filmstrip(AppContext& app)
{
    return app.projects.filmstrip;
}

// The text is passed apart from `p`, so a caption still being typed can be drawn in the picture's
// own size and scheme before it is stored.
CaptionSettings lowerCaption(const FilmstripPicture& p, const QString& text)
{
    CaptionSettings caption;
    caption.lower = text;
    caption.textSize = p.textSize;
    caption.colorScheme = p.colorScheme;
    return caption;
}

// The current picture replaced by `picture`: the working copy gets it with the typed
// caption drawn (what the preview shows), the pending adjustment is dropped.
bool replaceCurrent(FilmstripSet& set, const WorkingFolder& folder, const Bitmap& picture,
                    const QString& typedCaption)
{
    // An empty result, such as a crop that yields nothing, is refused here before the stored
    // picture is touched.
    if (!set.hasCurrent() || picture.width() < 1 || picture.height() < 1)
        return false;
    // The picture is stored without its caption, because composing draws the caption again;
    // storing the captioned one would print it twice.
    set.at(set.current).picture = picture;
    set.adjusted = Bitmap();
    WriteFilmstripWorkingCopy(set, folder, set.current, FilmstripCaptioned(set, set.current, picture, typedCaption));
    return true;
}

QString madePath(const WorkingFolder& folder)
{
    return folder.filePath(QLatin1String(kFilmstripMadeFile)).value_or(QString());
}

}  // namespace

// Captions are read from the folder only when the window was not yet open, so a repeated call
// keeps those edited in memory. The selection and pending adjustment are reset either way.
void BeginFilmstripEditing(FilmstripSet& set, const WorkingFolder& folder)
{
    if (!set.windowOpen)
        LoadFilmstripCaptions(set, folder);
    set.windowOpen = true;
    set.current = 0;
    set.brightnessStep = 0;
    set.contrastStep = 0;
    set.adjusted = Bitmap();
}

// Text still being typed is not passed in, so it must already have been stored by
// SelectFilmstripPicture or UpdateFilmstripCaption. An adjustment not yet applied is dropped.
void EndFilmstripEditing(FilmstripSet& set, const WorkingFolder& folder)
{
    SaveFilmstripCaptions(set, folder);
    set.windowOpen = false;
    set.adjusted = Bitmap();
}

void DiscardMadeFilmstrip(const WorkingFolder& folder)
{
    const QString path = madePath(folder);
    if (!path.isEmpty())
        QFile::remove(path);
}

// The typed text belongs to the picture being left, so it is stored before `current` moves. `k` is
// clamped: with 5 pictures, 9 selects the fifth, and 0 or less selects none.
void SelectFilmstripPicture(FilmstripSet& set, int k, const QString& typedCaption)
{
    if (set.hasCurrent())
        set.at(set.current).caption = typedCaption;
    set.current = std::clamp(k, 0, set.count());
    set.brightnessStep = 0;
    set.contrastStep = 0;
    set.adjusted = Bitmap();
}

// Draws on a copy, leaving `picture` as it was. An empty caption, an empty picture or a `k`
// outside 1 .. count gives the picture back unchanged.
Bitmap FilmstripCaptioned(const FilmstripSet& set, int k, const Bitmap& picture, const QString& caption)
{
    if (caption.isEmpty() || k < 1 || k > set.count() || picture.isEmpty())
        return picture;
    Bitmap copy = picture;
    AddCaptionsToImage(copy, lowerCaption(set.at(k), caption), CaptionScale{});
    return copy;
}

// Cuts from the stored picture, so neither the caption nor a pending adjustment ends up in the
// result.
bool CropFilmstripPicture(FilmstripSet& set, const WorkingFolder& folder, QSizeF shown, const QRectF& frame,
                          const QString& typedCaption)
{
    if (!set.hasCurrent())
        return false;
    return replaceCurrent(set, folder, CutFramedPart(set.at(set.current).picture, shown, frame), typedCaption);
}

// Turns a copy and hands it over with an empty caption: the working copy is written bare, while
// the caption stored in the set stays.
bool TurnFilmstripPicture(FilmstripSet& set, const WorkingFolder& folder, SlideTurn turn)
{
    if (!set.hasCurrent())
        return false;
    Bitmap picture = set.at(set.current).picture;
    switch (turn) {
    case SlideTurn::Clockwise:
        picture = rotatedQuarterTurns(picture, 1);
        break;
    case SlideTurn::Anticlockwise:
        picture = rotatedQuarterTurns(picture, -1);
        break;
    case SlideTurn::FlipHorizontal:
        FlipBitmapHorizontal(picture);
        break;
    case SlideTurn::FlipVertical:
        FlipBitmapVertical(picture);
        break;
    }
    return replaceCurrent(set, folder, picture, QString());
}

bool RestoreFilmstripPicture(FilmstripSet& set, const WorkingFolder& folder, Prompter& prompter)
{
    if (!set.hasCurrent())
        return false;
    const QString source = set.at(set.current).fileSpec;
    if (source.isEmpty() || !QFileInfo(source).isFile()) {
        ShowAlert(prompter, QString::fromLatin1(kFilmstripNoOriginalMessage), AlertKind::Error);
        return false;
    }
    // The original comes back at its full size, upright as loading turns it.
    Bitmap picture = LoadPictureFile(source);
    if (!picture.isEmpty() && TurnsForOrientation(source)) {
        // Code 1 is the EXIF value for an upright picture, so it stands when the code cannot be
        // read.
        QString code = QStringLiteral("1");
        try {
            code = GetImageOrientationCode(source);
        } catch (const std::exception&) {
            // Read as stored.
        }
        picture = TurnedForOrientation(picture, code);
    }
    if (picture.isEmpty()) {
        prompter.message(QString::fromLatin1(kFilmstripLoadFailedMessage) + source);
        return false;
    }
    return replaceCurrent(set, folder, picture, QString());
}

// Width over height in single precision: a 1500 x 1000 picture saves 1.5.
bool SaveFilmstripRatio(FilmstripSet& set)
{
    if (!set.hasCurrent())
        return false;
    const Bitmap& p = set.at(set.current).picture;
    set.savedRatio = float(p.width()) / float(p.height());
    return true;
}

// The ratio is returned even after the alert, so a caller must treat zero or less as no ratio.
float SavedFilmstripRatio(const FilmstripSet& set, Prompter& prompter)
{
    const float ratio = set.savedRatio;
    if (ratio <= 0)
        ShowAlert(prompter, QString::fromLatin1(kFilmstripNoRatioMessage), AlertKind::Information);
    return ratio;
}

bool StepFilmstripAdjustment(FilmstripSet& set, FilmstripAdjustment which, int delta)
{
    if (!set.hasCurrent())
        return false;
    // A reference, so that the step changes in the set itself; a refused step returns before any
    // picture is computed.
    int& step = which == FilmstripAdjustment::Brightness ? set.brightnessStep : set.contrastStep;
    if (!StepAdjustLevel(step, delta, -kSlideAdjustLimit, kSlideAdjustLimit))
        return false;
    // Each step starts again from the stored picture and applies both levels, so passes do not
    // pile up. Going from brightness step 3 to 4 gives one pass at 8, not 6 followed by 8.
    Bitmap adjusted = set.at(set.current).picture;
    if (set.brightnessStep != 0)
        Img_Brightness(adjusted, float(2 * set.brightnessStep));
    if (set.contrastStep != 0)
        Img_Contrast(adjusted, set.contrastStep, ContrastOffsets());
    set.adjusted = adjusted;
    return true;
}

Bitmap FilmstripAdjustedPreview(const FilmstripSet& set, const QString& typedCaption)
{
    if (!set.hasCurrent())
        return Bitmap();
    const Bitmap& shown = set.adjusted.isEmpty() ? set.at(set.current).picture : set.adjusted;
    return FilmstripCaptioned(set, set.current, shown, typedCaption);
}

bool ApplyFilmstripAdjustments(FilmstripSet& set, const WorkingFolder& folder)
{
    if (!set.hasCurrent() || set.adjusted.isEmpty())
        return false;
    // A copy is needed: replaceCurrent clears `set.adjusted` before it has finished with the
    // picture passed by reference.
    const Bitmap adjusted = set.adjusted;
    // The levels are now part of the picture, so the next step must count from zero or they would
    // be applied twice.
    set.brightnessStep = 0;
    set.contrastStep = 0;
    return replaceCurrent(set, folder, adjusted, QString());
}

Bitmap UpdateFilmstripCaption(FilmstripSet& set, const WorkingFolder& folder, const QString& typedCaption)
{
    if (!set.hasCurrent())
        return Bitmap();
    FilmstripPicture& p = set.at(set.current);
    // Stored even when empty, so clearing the text also removes the caption from the next strip.
    p.caption = typedCaption;
    if (typedCaption.isEmpty())
        return p.picture;
    const Bitmap captioned = FilmstripCaptioned(set, set.current, p.picture, typedCaption);
    WriteFilmstripWorkingCopy(set, folder, set.current, captioned);
    return captioned;
}

Bitmap CycleFilmstripCaption(FilmstripSet& set, const WorkingFolder& folder, FilmstripCaptionCycle which,
                             const QString& typedCaption)
{
    if (!set.hasCurrent())
        return Bitmap();
    FilmstripPicture& p = set.at(set.current);
    // Sizes run 0 .. 3 and schemes 0 .. 10, then wrap: size 3 goes to 0. Testing with >= also
    // brings a larger value back to 0.
    if (which == FilmstripCaptionCycle::TextSize)
        p.textSize = p.textSize >= 3 ? 0 : p.textSize + 1;
    else
        p.colorScheme = p.colorScheme >= 10 ? 0 : p.colorScheme + 1;
    return UpdateFilmstripCaption(set, folder, typedCaption);
}

// Takes the stored pictures and captions, so a pending adjustment or unstored typed text is not in
// the strip.
std::vector<FilmstripItem> FilmstripItems(const FilmstripSet& set)
{
    std::vector<FilmstripItem> items;
    for (const FilmstripPicture& p : set.pictures)
        items.push_back({p.picture, lowerCaption(p, p.caption)});
    return items;
}

namespace {

// Both compositions: refused for an empty set, then the strip into "PanoMade.jpg".
Bitmap makeStrip(const FilmstripSet& set, const WorkingFolder& folder, Prompter& prompter,
                 const std::function<Bitmap(const std::vector<FilmstripItem>&)>& compose)
{
    if (set.count() == 0) {
        ShowAlert(prompter, QString::fromLatin1(kFilmstripEmptyMessage), AlertKind::Error);
        return Bitmap();
    }
    const QString path = madePath(folder);
    if (path.isEmpty() || !folder.ensureExists())
        return Bitmap();
    ComputingPanelScope busy(prompter, QStringLiteral("Creating Filmstrip"));
    const Bitmap strip = compose(FilmstripItems(set));
    // QSaveFile replaces the made file only on commit, so an empty strip or a failed write leaves
    // the previous one in place.
    QSaveFile file(path);
    if (strip.isEmpty() || !file.open(QIODevice::WriteOnly) || !WritePicture(strip.toImage(), file, "JPG") ||
        !file.commit())
        return Bitmap();
    return strip;
}

}  // namespace

Bitmap CreateFilmstrip(const FilmstripSet& set, const WorkingFolder& folder, Prompter& prompter,
                       const FilmstripOptions& options)
{
    // The lambda can hold `options` by reference because makeStrip calls it before returning.
    return makeStrip(set, folder, prompter,
                     [&](const std::vector<FilmstripItem>& items) { return ComposeFilmstrip(items, options); });
}

Bitmap CreatePanoImage(const FilmstripSet& set, const WorkingFolder& folder, Prompter& prompter,
                       const PanoOptions& options)
{
    return makeStrip(set, folder, prompter,
                     [&](const std::vector<FilmstripItem>& items) { return ComposePanoImage(items, options); });
}

QString FilmstripSaveName(const QString& chosen)
{
    // "strip" becomes "strip.jpg" and "strip.png" becomes "strip.png.jpg", since the made file is
    // a JPEG; "strip.JPG" is kept.
    return chosen.toUpper().contains(QLatin1String(".JPG")) ? chosen : chosen + QStringLiteral(".jpg");
}

QString SaveFilmstripAs(const WorkingFolder& folder, Prompter& prompter, const KVGlobals& settings)
{
    const QString made = madePath(folder);
    if (made.isEmpty() || !QFile::exists(made))
        return QString();
    const QString chosen =
        prompter.chooseSaveFile(QStringLiteral("Save Filmstrip"), settings.lastOpenedImageDir, QString());
    if (chosen.isEmpty())
        return QString();
    const QString target = FilmstripSaveName(chosen);
    // Asks about the completed name, since adding the extension can lead to a file that already
    // exists.
    if (QFileInfo::exists(target) && !AskYesNo(prompter, QString::fromLatin1(kFilmstripOverwriteQuestion)))
        return QString();
    QFile source(made);
    QSaveFile file(target);
    if (!source.open(QIODevice::ReadOnly) || !file.open(QIODevice::WriteOnly)) {
        ShowAlert(prompter, QStringLiteral("Unable to save the filmstrip to ") + target, AlertKind::Error);
        return QString();
    }
    // The bytes are copied as they are, so the JPEG is not compressed again. A failed write shows
    // up in commit, which then returns false.
    file.write(source.readAll());
    if (!file.commit()) {
        ShowAlert(prompter, QStringLiteral("Unable to save the filmstrip to ") + target, AlertKind::Error);
        return QString();
    }
    return target;
}

bool CopyFilmstripToClipboard(AppContext& app)
{
    const QString made = madePath(app.doc.folder);
    if (made.isEmpty() || !QFile::exists(made))
        return false;
    const QImage image(made);
    if (image.isNull())
        return false;
    app.desktop.setClipboardImage(image);
    const QString dataDir = app.paths.programDataDir;
    QString& last = app.command.clipboardImageName;
    // The name is appended directly to `dataDir`, which must therefore end in a separator.
    // Removing the previous file first lets its number count as free in the draw below.
    if (!last.isEmpty() && WorkingFolder::isBareName(last))
        QFile::remove(dataDir + last);
    const int n = DrawFreeNumber(filmstrip(app).names, [&](int k) {
        return QFile::exists(dataDir + QStringLiteral("CB%1.jpg").arg(k));
    });
    const QString name = QStringLiteral("CB%1.jpg").arg(n);
    // The clipboard already holds the image, so failing to write the file still returns true. The
    // name is cleared because it no longer stands for a current file.
    if (n < 0 || !QDir().mkpath(dataDir) || !WritePictureFile(image, dataDir + name, "JPG")) {
        last.clear();
        return true;
    }
    last = name;
    return true;
}

FilmstripPreviewGeometry FilmstripPreviewSize(QSize strip)
{
    FilmstripPreviewGeometry g;
    const int w = strip.width();
    const int h = strip.height();
    if (w < 1 || h < 1)
        return g;
    // The shorter side is held to 500 and the longer one follows in proportion. A 3000 x 1000
    // strip shows at 1500 x 500 in a 500 x 530 scroll box on a 520 x 570 panel. A strip whose
    // shorter side is 500 or less keeps its size.
    if (w > h) {
        g.picture = h <= 500 ? strip : QSize(NearestInt(double(w) / h * 500), 500);
        g.panel = QSize(520, g.picture.height() + 70);
        g.scrollBox = QSize(500, g.picture.height() + 30);
    } else {
        // Square strips come here too. A 1000 x 4000 strip shows at 500 x 2000, with a 530 x 530
        // scroll box on a 560 x 570 panel.
        g.picture = w <= 500 ? strip : QSize(500, NearestInt(double(h) / w * 500));
        g.panel = QSize(g.picture.width() + 60, 570);
        g.scrollBox = QSize(g.picture.width() + 30, 530);
    }
    return g;
}

}  // namespace kv::projects
