/*
 * Turns a picture file or the clipboard's picture into the holder's stored PNG and runs the
 * editor's crop, turn, adjustment, caption and option steps on it. A load decodes, resizes and
 * writes the picture under a newly drawn name, and records that name only after the write
 * succeeded. The later tools read through HolderPicture and write back over the same file through
 * storeHolderPicture. Between calls the HolderEditor carries the picture name, the decoded picture
 * with its file stamp, and the pending steps with their preview. The mode decides where records
 * go: the target object's link, or slot 0 of the page's menu arrays. ApplyHolderAdjustments acts
 * only after StepHolderAdjustment has made a preview.
 */
#include "projects/holders/HolderPictures.h"

#include "page/PageDocument.h"
#include "pixels/JpegFiles.h"
#include "base/Alerts.h"
#include "base/AppContext.h"
#include "editing/CropTool.h"
#include "effects/ImageAdjust.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/WorkingFolder.h"
#include "pixels/PictureFiles.h"
#include "pixels/Primitives.h"
#include "platform/Desktop.h"
#include "platform/Prompter.h"
#include "projects/ProjectSettings.h"
#include "projects/slideshow/SlidePictures.h"
#include "render/Captions.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <exception>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::platform;
using namespace kv::render;
using namespace kv::editing;

namespace kv::projects {

namespace {

constexpr int kHolderNameBound = 100000;  // "PH-" 0 .. 99999
constexpr int kPastedNameBound = 10000;   // "PhotoImage" 0 .. 9999

// The menu photo is the one mode without a page object behind it: its link and captions live in
// slot 0 of the menu arrays, so setup.target must not be used for it.
bool isObjectMode(const HolderEditor& editor)
{
    return editor.setup.mode != HolderMode::MenuPhoto;
}

// Whether the editor has something to act on: the object it was opened for (still on the
// page), or the menu editor's working item.
bool hasTarget(const PageDocument& doc, const HolderEditor& editor)
{
    return !isObjectMode(editor) || doc.page.isObjectIndex(editor.setup.target);
}

// An editor without a picture name gives no path, so callers must test the result before they
// touch a file.
std::optional<QString> picturePath(const PageDocument& doc, const HolderEditor& editor)
{
    if (editor.pictureName.isEmpty())
        return std::nullopt;
    return doc.folder.filePath(editor.pictureName);
}

// Nearest integer, halves to even, of a single-precision product, as the size rule says.
int nearestOf(float value)
{
    // With the default rounding mode a tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    return int(std::nearbyint(value));
}

// A JPEG too large to decode whole, decoded straight at the size it is stored at.
Bitmap decodeScaled(const QString& file, QSize size)
{
    return ReadPictureFile(file, size);
}

// The picture as loaded: only a ".jpg" (any case) is a photograph read by its header and
// turned upright; every other file is taken as it is.
Bitmap decodeHolderPicture(const QString& file)
{
    if (QFileInfo(file).suffix().toUpper() != QLatin1String("JPG"))
        return LoadPictureFile(file);
    int w = 0, h = 0;
    GetJPEGDimensions(file, w, h);
    // The limit is exclusive: a longest side of 16099 still takes the full decode and is reduced
    // later by LimitedHolderSize, while 16100 takes the scaled one. Deciding from the header
    // avoids allocating the full picture first.
    const Bitmap picture = w > kHolderJpegScaledAbove || h > kHolderJpegScaledAbove
                               ? decodeScaled(file, FittedSize(QSize(w, h), kHolderPictureMaxSide))
                               : LoadPictureFile(file);
    if (picture.isEmpty())
        return picture;
    // The size was chosen from the header's unturned sides; that is sound because both sides are
    // held against the same bounds, so swapping them changes nothing.
    return TurnedForOrientation(picture, GetImageOrientationCode(file));
}

// A new picture of the holder: the adjustment state of the old one no longer applies.
void forgetAdjustment(HolderEditor& editor)
{
    // An empty original is what makes the next StepHolderAdjustment fetch the picture again and
    // rebuild the preview base, and with previewMade down Apply does nothing until then.
    editor.original = Bitmap();
    editor.previewBase = Bitmap();
    editor.adjusted = Bitmap();
    editor.previewMade = false;
}

// Makes `name` the holder's picture both on the page and in the editor. In the object modes the
// target must still be on the page; LoadHolderPicture has checked that through hasTarget before it
// gets here.
void recordHolderPicture(PageDocument& doc, HolderEditor& editor, const QString& name)
{
    if (isObjectMode(editor))
        doc.page.graphic(editor.setup.target).link.target = name;
    else
        doc.page.webPage.menuItemLinks[0] = name;
    editor.pictureName = name;
    forgetAdjustment(editor);
}

// The file at `path` as it is now: its path and stamp; empty when it is missing.
QString heldKey(const QString& path)
{
    const QString stamp = WorkingPictureStamp(path);
    // The path is part of the key, so another file that happens to have the same stamp does not
    // match.
    return stamp.isEmpty() ? QString() : path + u'|' + stamp;
}

// Keeps `picture` as the contents of the file at `path` (see HolderEditor::held).
void holdPicture(const HolderEditor& editor, const QString& path, const Bitmap& picture)
{
    // An empty path or picture clears what was held, which is how callers drop it. The editor can
    // be const here because both fields are mutable.
    const bool keep = !path.isEmpty() && !picture.isEmpty() && !HasTransparency(picture.image());
    editor.held = keep ? picture : Bitmap();
    editor.heldStamp = keep ? heldKey(path) : QString();
}

// Writes `picture` over the holder picture; the adjustment preview starts again from it.
bool storeHolderPicture(const PageDocument& doc, HolderEditor& editor, const Bitmap& picture)
{
    const std::optional<QString> path = picturePath(doc, editor);
    // The held picture goes before the write, so that after a failed write the next read takes
    // what is really in the file.
    holdPicture(editor, QString(), Bitmap());
    if (!path || !ReplaceWorkingPicture(*path, picture, editor.threads))
        return false;
    // Held again only after the write, because the key must carry the stamp of the new file.
    holdPicture(editor, *path, picture);
    editor.original = Bitmap();
    editor.previewBase = Bitmap();
    editor.previewMade = false;
    return true;
}

CaptionSettings captionSettings(const CaptionBands& c)
{
    // The fields are matched by position, so their order must follow CaptionSettings; the outline
    // flag becomes a 1 or 0.
    return CaptionSettings{c.upper, c.lower, c.textSize, c.colorScheme, c.semi, c.banner, c.outline ? 1 : 0};
}

}  // namespace

double HolderEditor::holderRatio() const
{
    // A box 600 wide and 300 high gives 2. A box without height counts as square, which avoids a
    // division by zero.
    return setup.box.height() > 0 ? setup.box.width() / setup.box.height() : 1.0;
}

HolderEditor OpenHolderEditor(const HolderPictureSetup& setup)
{
    HolderEditor editor;
    editor.setup = setup;
    // From here on the editor's own name is the current one: a load changes it and leaves
    // setup.pictureName as it was at opening.
    editor.pictureName = setup.pictureName;
    return editor;
}

void PickHolderAudioLink(Prompter& prompter, HolderEditor& editor)
{
    ShowAlert(prompter, QString::fromLatin1(kPickAudioLinkMessage), AlertKind::Information);
    editor.pickAudioLink = true;
}

void PickHolderPopupTextLink(Prompter& prompter, HolderEditor& editor)
{
    ShowAlert(prompter, QString::fromLatin1(kPickPopupTextLinkMessage), AlertKind::Information);
    // Toggled, not set: a second call withdraws the request, although the message is shown both
    // times.
    editor.pickPopupTextLink = !editor.pickPopupTextLink;
}

void DropHolderLinkPicks(HolderEditor& editor)
{
    editor.pickAudioLink = false;
    editor.pickPopupTextLink = false;
}

QString HolderNamePrefix(HolderMode mode)
{
    switch (mode) {
    case HolderMode::GraphicMessage: return QStringLiteral("GM-");
    case HolderMode::MenuPhoto: return QStringLiteral("MP-");
    case HolderMode::PopupPhoto: break;
    }
    // Serves the popup photo, which breaks out of the switch, and any value outside the
    // enumeration.
    return QStringLiteral("PH-");
}

QString DrawFreeHolderName(PageDocument& doc, ProjectSettings& projects, const QString& prefix, int bound)
{
    const WorkingFolder folder = doc.folder;
    QString name;
    // A folder holding every name of the range would make this endless; that many holder
    // pictures cannot be on one page, so after as many draws as there are names the last
    // one drawn is taken.
    for (int tries = 0; tries < bound; ++tries) {
        // The bound itself is not drawn: a bound of 10000 with "PhotoImage" gives
        // "PhotoImage0.png" to "PhotoImage9999.png". Nothing reserves the name, so it counts as
        // taken only once the caller has written the file.
        name = prefix + QString::number(projects.holderNames.bounded(bound)) + QStringLiteral(".png");
        const std::optional<QString> path = folder.filePath(name);
        if (path && !QFile::exists(*path))
            break;
    }
    return name;
}

QSize LimitedHolderSize(QSize loaded)
{
    if (loaded.isEmpty())
        return loaded;
    const float r = float(loaded.width()) / float(loaded.height());
    const float side = float(kHolderPictureMaxSide);
    // For 10000 x 5000, r is 2 and the result is 8100 x 4050. The lower bound of 1 matters for
    // extreme strips: 20000 x 1 gives 8100 / 20000 = 0.405, which would round to a height of 0.
    if (loaded.width() > kHolderPictureMaxSide)
        return {kHolderPictureMaxSide, std::max(1, nearestOf(side / r))};
    // Reached only when the width is within the limit, so the picture is upright and the width
    // shrinks with the height: 3000 x 9000 becomes 2700 x 8100.
    if (loaded.height() > kHolderPictureMaxSide)
        return {std::max(1, nearestOf(r * side)), kHolderPictureMaxSide};
    return loaded;
}

bool OffersHolderUpscale(QSize loaded, QSize holder)
{
    // Both sides must be strictly smaller: a 300 x 900 picture is not offered the enlargement for
    // a 400 x 800 holder, since it is already taller.
    return loaded.width() < holder.width() && loaded.height() < holder.height();
}

QSize UpscaledHolderSize(QSize loaded, QSize holder, double holderRatio)
{
    if (loaded.isEmpty() || holder.isEmpty())
        return loaded;
    const float r = float(loaded.width()) / float(loaded.height());
    // In an 800 x 600 holder with a ratio of 4/3, a 200 x 100 picture (r = 2) takes the full width
    // and becomes 800 x 400, while a 100 x 200 one (r = 0.5) takes the full height and becomes 300
    // x 600. Both ratios are compared in single precision.
    if (r >= float(holderRatio))
        return {holder.width(), std::max(1, nearestOf(float(holder.width()) / r))};
    return {std::max(1, nearestOf(r * float(holder.height()))), holder.height()};
}

HolderLoadResult LoadHolderPicture(PageDocument& doc, ProjectSettings& projects, Prompter& prompter,
                                   HolderEditor& editor, const QString& file)
{
    // These cases return the default result, Ignored, without a message; every later exit before
    // the record goes through `failed`, which tells the user.
    if (file.isEmpty() || !QFileInfo(file).isFile() || !hasTarget(doc, editor))
        return {};
    const WorkingFolder folder = doc.folder;
    const auto failed = [&] {
        prompter.message(QLatin1String(kHolderLoadErrorMessage) + file);
        return HolderLoadResult{HolderLoad::Failed, QString(), QSize()};
    };
    if (!folder.ensureExists())
        return failed();
    const QString name = DrawFreeHolderName(doc, projects, HolderNamePrefix(editor.setup.mode), kHolderNameBound);
    Bitmap picture;
    // A decoder that throws and one that returns an empty picture end in the same message.
    try {
        picture = decodeHolderPicture(file);
    } catch (const std::exception&) {
        return failed();
    }
    if (picture.isEmpty())
        return failed();

    QSize size = LimitedHolderSize(picture.size());
    const PageProjectSettings& m = doc.page.multiPage;
    const QSize holder(m.photoHolderPixelWidth, m.photoHolderPixelHeight);
    // The question stands last in the condition, so the user is asked only when the limit left the
    // size alone and the picture is smaller than the holder both ways.
    if (size == picture.size() && OffersHolderUpscale(size, holder) &&
        prompter.askYesNo(QLatin1String(kUpscaleQuestion)))
        size = UpscaledHolderSize(size, holder, editor.holderRatio());
    // Limit and enlargement only choose a size; the pixels are resampled at most once here,
    // straight from the decoded picture.
    if (size != picture.size()) {
        Bitmap resized(size.width(), size.height());
        BMP_SmoothResize(resized, picture, editor.threads);
        picture = std::move(resized);
    }
    const std::optional<QString> path = folder.filePath(name);
    if (!path || !WriteWorkingPng(picture.toImage(), *path, editor.threads)) {
        // A partly written file is removed, so that no broken picture stays behind and its name is
        // free again.
        if (path)
            QFile::remove(*path);
        return failed();
    }
    // Recording comes after the last step that can fail; moved earlier, a failed write would leave
    // the page pointing at a file that is not there.
    recordHolderPicture(doc, editor, name);
    holdPicture(editor, *path, picture);
    return {HolderLoad::Stored, name, picture.size()};
}

HolderLoadResult ChooseHolderPicture(AppContext& app, HolderEditor& editor)
{
    // Checked before the chooser opens, so the user is not asked for a file that could not be
    // used; LoadHolderPicture checks again.
    if (!hasTarget(app.doc, editor))
        return {};
    const QString file = app.prompter.chooseOpenFile(QStringLiteral("Add/Change Photo"),
                                                     app.settings.lastOpenedImageDir,
                                                     QLatin1String(kHolderPictureFilter));
    if (file.isEmpty())
        return {};
    // Remembered as soon as a file is chosen, whether or not it then loads.
    app.settings.lastOpenedImageDir = QFileInfo(file).absolutePath();
    return LoadHolderPicture(app.doc, app.projects, app.prompter, editor, file);
}

HolderLoadResult PasteHolderPicture(AppContext& app, HolderEditor& editor)
{
    const QImage image = app.desktop.clipboardImage();
    if (image.isNull()) {
        // Text is refused only when the clipboard offers no picture; with both present, the
        // picture is taken.
        if (!app.desktop.clipboardText().isEmpty())
            ShowAlert(app, QLatin1String(kInvalidClipboardMessage), AlertKind::Error);
        return {};
    }
    if (!hasTarget(app.doc, editor))
        return {};
    const WorkingFolder folder = app.doc.folder;
    folder.ensureExists();
    // The clipboard's picture becomes a file first, so that it passes through the same limit,
    // enlargement question and recording as a chosen one. The load then writes its own PNG under
    // the mode's prefix.
    const QString name = DrawFreeHolderName(app.doc, app.projects, QStringLiteral("PhotoImage"), kPastedNameBound);
    const std::optional<QString> path = folder.filePath(name);
    if (!path || !WriteWorkingPng(image, *path, editor.threads))
        return {};
    return LoadHolderPicture(app.doc, app.projects, app.prompter, editor, *path);
}

Bitmap HolderPicture(const PageDocument& doc, const HolderEditor& editor)
{
    const std::optional<QString> path = picturePath(doc, editor);
    if (!path || !QFile::exists(*path))
        return Bitmap();
    // The test for an empty stamp is needed because heldKey also returns an empty string for a
    // missing file, and two empty strings would count as a match.
    if (!editor.heldStamp.isEmpty() && editor.heldStamp == heldKey(*path))
        return editor.held;
    const Bitmap picture = LoadPictureFile(*path);
    holdPicture(editor, *path, picture);
    return picture;
}

Bitmap CaptionedHolderPicture(AppContext& app, const HolderEditor& editor)
{
    Bitmap picture = HolderPicture(app.doc, editor);
    const CaptionBands captions = HolderCaptions(app.doc, editor);
    // Without any text nothing is drawn, whatever the banner or outline choices say.
    if (!picture.isEmpty() && (!captions.upper.isEmpty() || !captions.lower.isEmpty()))
        AddCaptionsToImage(app.page, app.render, picture, captionSettings(captions));
    return picture;
}

bool CropHolderPicture(PageDocument& doc, HolderEditor& editor, QSizeF shown, const QRectF& frame)
{
    // Written as negated comparisons so that a NaN side is refused along with zero and negative
    // ones.
    if (!(frame.width() > 0) || !(frame.height() > 0))
        return false;
    const Bitmap picture = HolderPicture(doc, editor);
    if (picture.isEmpty())
        return false;
    const Bitmap part = CutFramedPart(picture, shown, frame);
    return !part.isEmpty() && storeHolderPicture(doc, editor, part);
}

bool AutoCropHolderPicture(PageDocument& doc, HolderEditor& editor)
{
    const Bitmap picture = HolderPicture(doc, editor);
    if (picture.isEmpty())
        return false;
    const QRect cut = AutoCropRect(picture.size(), editor.holderRatio());
    // A cut as large as the picture is the whole picture, so this counts as success without
    // rewriting the file.
    if (cut.size() == picture.size())
        return true;
    return storeHolderPicture(doc, editor, Bitmap(picture.image().copy(cut)));
}

bool TurnHolderPicture(PageDocument& doc, HolderEditor& editor, PictureTurn turn)
{
    const Bitmap picture = HolderPicture(doc, editor);
    return !picture.isEmpty() && storeHolderPicture(doc, editor, TurnedPicture(picture, turn));
}

bool StepHolderAdjustment(PageDocument& doc, HolderEditor& editor, HolderAdjustment which, int delta)
{
    // An empty original marks the first step since the last load or store; later steps reuse the
    // preview base and do not read or resample the picture again.
    if (editor.original.isEmpty()) {
        editor.original = HolderPicture(doc, editor);
        if (editor.original.isEmpty())
            return false;
        // The steps are previewed on the picture as big as the box shows it; Apply does
        // the same to the whole picture.
        const QSize shown = ShownSlideRect(editor.original.size(), editor.setup.box).size().toSize();
        // Rounding can bring the short side of a very thin picture to 0, so each side is kept at 1
        // or more.
        editor.previewBase = Bitmap(std::max(1, shown.width()), std::max(1, shown.height()));
        BMP_SmoothResize(editor.previewBase, editor.original, editor.threads);
    }
    // A reference, so that the step is changed in the editor itself; the other adjustment's step
    // stays as it is.
    int& step = which == HolderAdjustment::Brightness ? editor.brightnessStep : editor.contrastStep;
    if (!kv::effects::StepAdjustLevel(step, delta, -kSlideAdjustLimit, kSlideAdjustLimit))
        return false;
    // Made from the untouched base with both totals, not from the previous preview, so repeated
    // steps do not pile up rounding losses and stepping back to 0 undoes a change completely.
    editor.adjusted = PictureWithSteps(editor.previewBase, Bitmap(), editor.brightnessStep, editor.contrastStep);
    editor.previewMade = true;
    return true;
}

bool ApplyHolderAdjustments(PageDocument& doc, HolderEditor& editor)
{
    if (!editor.previewMade || editor.original.isEmpty())
        return false;
    // Computed anew from the full-size original with the same totals; the preview's pixels are
    // only as large as the box and are not stored.
    const Bitmap adjusted = PictureWithSteps(editor.original, Bitmap(), editor.brightnessStep, editor.contrastStep);
    // On a failed write the steps, the original and the preview stay in place, so Apply can be
    // tried again.
    if (!storeHolderPicture(doc, editor, adjusted))
        return false;
    // The stored file now contains the steps. Left at 3, say, brightness would be added a second
    // time by the next preview.
    editor.brightnessStep = 0;
    editor.contrastStep = 0;
    editor.adjusted = Bitmap();
    return true;
}

void ChooseHolderFill(PageDocument& doc, HolderEditor& editor, QRgb colour, bool noFill)
{
    // The colour goes only into the editor's options here; the page's fill colour is written by
    // StoreHolderOptions. The picture type below changes on the page at once.
    editor.setup.options.fillColor = noFill ? 0 : colour;
    PageProjectSettings& m = doc.page.multiPage;
    // No fill needs transparency, which JPEG cannot hold, hence the PNG.
    const QString ext = noFill ? QStringLiteral(".png") : QStringLiteral(".jpg");
    switch (editor.setup.mode) {
    case HolderMode::PopupPhoto: m.photoHolder.ext = ext; break;
    case HolderMode::GraphicMessage: m.messageHolder.ext = ext; break;
    case HolderMode::MenuPhoto: m.menuPhotoHolder.ext = ext; break;
    }
}

CaptionBands HolderCaptions(const PageDocument& doc, const HolderEditor& editor)
{
    if (!hasTarget(doc, editor))
        return {};
    if (isObjectMode(editor))
        return doc.page.graphic(editor.setup.target).link.popupCaptions;
    const PageWebSettings& w = doc.page.webPage;
    // Positional again, in the order of the CaptionBands fields. The outline is kept as a number,
    // and only 1 counts as on.
    return CaptionBands{w.menuCaptionUpper[0], w.menuCaptionLower[0], w.menuCaptionTextSize[0],
                        w.menuCaptionColor[0],  w.menuCaptionSemi[0],  w.menuCaptionBanner[0],
                        w.menuCaptionOutline[0] == 1};
}

void StoreHolderCaptions(PageDocument& doc, HolderEditor& editor, const CaptionBands& captions)
{
    if (!hasTarget(doc, editor))
        return;
    // The setup's copy follows the page record, but HolderCaptions reads the page, so the branches
    // below are what later previews see.
    editor.setup.captions = captions;
    if (isObjectMode(editor)) {
        doc.page.graphic(editor.setup.target).link.popupCaptions = captions;
        return;
    }
    PageWebSettings& w = doc.page.webPage;
    w.menuCaptionUpper[0] = captions.upper;
    w.menuCaptionLower[0] = captions.lower;
    w.menuCaptionTextSize[0] = captions.textSize;
    w.menuCaptionColor[0] = captions.colorScheme;
    w.menuCaptionSemi[0] = captions.semi;
    w.menuCaptionBanner[0] = captions.banner;
    w.menuCaptionOutline[0] = captions.outline ? 1 : 0;
}

bool StoreHolderOptions(PageDocument& doc, HolderEditor& editor, const HolderOptions& o)
{
    if (!hasTarget(doc, editor))
        return false;
    Page& page = doc.page;
    PageProjectSettings& m = page.multiPage;
    const QString colour = o.whiteRect ? QStringLiteral("white") : QStringLiteral("black");
    // Each mode stores just the options its holder has: mouseover belongs to the popup photo
    // alone, and the menu photo has no startup, closing X or position setting.
    switch (editor.setup.mode) {
    case HolderMode::PopupPhoto:
        m.photoHolder.visible = o.visibleAtStartup;
        m.photoHolder.closingX = o.closingX;
        m.photoHolder.boundingRect = o.boundingRect;
        m.popupPhotoMouseover = o.mouseover;
        m.photoHolder.fixedPosition = o.fixedPosition;
        m.photoHolder.boundingRectColor = colour;
        m.photoHolder.fillColor = o.fillColor;
        break;
    case HolderMode::GraphicMessage:
        m.messageHolder.visible = o.visibleAtStartup;
        m.messageHolder.closingX = o.closingX;
        m.messageHolder.boundingRect = o.boundingRect;
        m.messageHolder.fixedPosition = o.fixedPosition;
        m.messageHolder.boundingRectColor = colour;
        m.messageHolder.fillColor = o.fillColor;
        break;
    case HolderMode::MenuPhoto: {
        PageWebSettings& w = page.webPage;
        w.menuItemIsPano[0] = o.isPano;
        m.menuPhotoHolder.boundingRect = o.boundingRect;
        m.menuPhotoHolder.boundingRectColor = colour;
        m.menuPhotoHolder.fillColor = o.fillColor;
        // Slot 0 is the editor's working item, so only a real item number from 1 to kMaxMenuItems
        // is marked; any other value leaves the types alone.
        if (editor.setup.menuItem >= 1 && editor.setup.menuItem <= kMaxMenuItems)
            w.menuItemTypes[size_t(editor.setup.menuItem)] = 2;
        break;
    }
    }
    if (isObjectMode(editor)) {
        const bool photo = editor.setup.mode == HolderMode::PopupPhoto;
        // Picks the show-on-open flag by mode, so popup photos and messages are exclusive among
        // themselves: choosing an initial photo leaves the initial message alone.
        const auto flag = [photo](TCollageGraphic& g) -> bool& {
            return photo ? g.link.photoShowOnOpen : g.link.messageShowOnOpen;
        };
        TCollageGraphic& g = page.graphic(editor.setup.target);
        g.link.popupIsPano = o.isPano;
        // One popup photo (one message) of the page is the one shown when it opens.
        if (o.initialPicture)
            for (int i = 1; i <= page.graphicCount; ++i)
                flag(page.graphic(i)) = false;
        // Must follow the loop, which clears the target's flag with the rest. With the option off,
        // only the target's flag falls and the other objects keep theirs.
        flag(g) = o.initialPicture;
        g.link.type = photo ? LinkType::PopupPhoto : LinkType::GraphicMessage;
    }
    editor.setup.options = o;
    // The counters return to 0 without touching the stored file: a previewed adjustment enters the
    // picture only through ApplyHolderAdjustments.
    editor.brightnessStep = 0;
    editor.contrastStep = 0;
    return true;
}

bool CopyHolderPicture(PageDocument& doc, Desktop& desktop, const HolderEditor& editor)
{
    // Takes the stored picture, so the copy carries neither captions nor steps that were not
    // applied.
    const Bitmap picture = HolderPicture(doc, editor);
    if (picture.isEmpty())
        return false;
    desktop.setClipboardImage(picture.toImage());
    return true;
}

}  // namespace kv::projects
