#include "editing/PictureEdits.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/Preferences.h"
#include "base/Windows.h"
#include "page/PageDocument.h"
#include "pixels/JpegFiles.h"
#include "platform/Prompter.h"
#include "page/ColorOpeners.h"
#include "page/Confirmations.h"
#include "page/DrawnLines.h"
#include "page/LayerStrip.h"
#include "page/ObjectCommands.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"
#include "page/Selection.h"
#include "page/StoredPicture.h"
#include "page/WorkingFolder.h"
#include "effects/ArtisticEffects.h"
#include "effects/Bevels.h"
#include "render/Compositor.h"
#include "editing/Cutout.h"
#include "editing/PanelPicture.h"
#include "render/TextToPicture.h"
#include "effects/Texturize.h"
#include "pixels/Canvas.h"
#include "pixels/PictureFiles.h"
#include "pixels/Primitives.h"

#include <QFileInfo>
#include <QtMath>

#include <algorithm>
#include <cmath>

#include <array>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::effects;

namespace kv::editing {

namespace {

const char* const kImagesOnly = "This operation is only available for images";
const char* const kRotationZero = "This object rotation is set to zero and cannot be transformed.";

void info(platform::Prompter& prompter, const char* message)
{
    ShowAlert(prompter, QString::fromLatin1(message), AlertKind::Information);
}

}  // namespace

namespace {

// Hides the busy panel when the effect returns or throws.
struct BusyPanelGuard
{
    platform::Prompter& prompter;
    ~BusyPanelGuard() { ShowComputingPanel(prompter, QString(), false); }
};

// The bevels work on pictures: a colour panel first becomes one, its stored picture shaped
// like its frame. False (with the alert shown) when that picture cannot be read or written.
bool panelAsPicture(PageDocument& doc, platform::Prompter& prompter, int i)
{
    if (doc.page.graphic(i).typeID != ObjectKind::Panel)
        return true;
    if (FitWorkingImageToWorkspace(doc))
        return true;
    ShowAlert(prompter, QString::fromLatin1(kImageLoadFailedMessage), AlertKind::Error);
    return false;
}

// A bevelled picture always stands on this shadow; the object is committed and the page
// marked changed.
void standOnBevelShadow(PageDocument& doc, int i)
{
    Page& page = doc.page;
    doc.view.shadowControls.width = 2;
    doc.view.shadowControls.density = 200;
    page.graphic(i).dropShadow.width = 2;
    page.graphic(i).dropShadow.opacity = 200;
    doc.commitSelection();
    doc.lifecycle.pageChanged = true;
    LoadThumbnailImages(doc);
}

}  // namespace

bool ApplyRotation(AppContext& app)
{
    Page& page = app.page;
    const int i = page.currentGraphic;
    if (!page.isObjectIndex(i))
        return false;
    // The live frame holds the rotation of the selection until it is committed.
    const float rotation = app.view.canvas.live.selectionRect.visible
                               ? app.view.canvas.live.subImageRotation
                               : page.graphic(i).geometry.rotation;
    if (rotation == 0.0f) {
        info(app.prompter, kRotationZero);
        return false;
    }

    // With neither the stored picture nor the source file, the picture in memory is turned;
    // with none at all the object is left as it is rather than replaced by nothing.
    Bitmap picture;
    const WorkingFolder folder = app.doc.folder;
    if (const auto path = folder.filePath(ImgJpgFileName(page.graphic(i).pictureSlot));
        path && QFileInfo::exists(*path))
        picture = LoadPictureFile(*path);
    if (picture.isEmpty() && QFileInfo::exists(page.graphic(i).fileSpec))
        picture = LoadPictureFile(page.graphic(i).fileSpec);
    if (picture.isEmpty())
        picture = page.object(i).picture;
    if (picture.isEmpty()) {
        const QString stored = folder.filePath(ImgJpgFileName(page.graphic(i).pictureSlot))
                                   .value_or(ImgJpgFileName(page.graphic(i).pictureSlot));
        ShowImageLoadFailed(app.prompter, page.graphic(i).fileSpec.isEmpty() ? stored
                                                                     : page.graphic(i).fileSpec);
        return true;
    }

    app.doc.commitSelection();
    const Bitmap turned = rotatedBitmap(picture, double(rotation));
    const QRectF before = ObjectImageRect(app.view, page, i);
    if (!SaveObjectImage(page, folder, turned, page.graphic(i).pictureSlot)) {
        info(app.prompter, kImageLoadFailedMessage);
        return true;
    }
    // The turned picture fills the rotated frame's bounds about the same centre, so the
    // object stays where it was seen, at its place in the stack and with its source file.
    const double a = qDegreesToRadians(double(rotation));
    const double w = std::abs(before.width() * std::cos(a)) + std::abs(before.height() * std::sin(a));
    const double h = std::abs(before.width() * std::sin(a)) + std::abs(before.height() * std::cos(a));
    const QPointF centre = before.center();
    TCollageGraphic& g = page.graphic(i);
    g.geometry.rotation = 0.0f;
    g.geometry.imageRatio = float(double(turned.width()) / double(turned.height()));
    SetObjectCorners(app.view, page, i, QRectF(centre.x() - w / 2, centre.y() - h / 2, w, h));
    page.object(i).graphicChanged = true;
    LoadThumbnailImages(app.doc);
    page.currentGraphic = i;
    ActivateSubImage(app.doc, app.operations, i);
    ComposePage(app.doc);
    return true;
}

void KeepAsOriginalImage(PageDocument& doc)
{
    Page& page = doc.page;
    const int i = page.currentGraphic;
    if (!page.isObjectIndex(i))
        return;
    const WorkingFolder folder = doc.folder;
    const int id = page.graphic(i).pictureSlot;
    const auto stored = folder.filePath(ImgJpgFileName(id));
    const auto original = folder.filePath(SavedOriginalFileName(id));
    if (!stored || !original || !QFileInfo::exists(*stored))
        return;
    const Bitmap picture = LoadPictureFile(*stored);
    const QRectF frame = doc.view.canvas.live.subImage;
    if (picture.isEmpty() || frame.width() <= 0 || frame.height() <= 0)
        return;
    // The kept picture takes the shape of the object's frame, stretched or not.
    const double ratio = frame.width() / frame.height();
    const int height = std::max(1, int(std::nearbyint(picture.width() / ratio)));
    Bitmap shaped(picture.width(), height);
    BMP_SmoothResize(shaped, picture);
    if (pixels::SaveBitmapFile(shaped, *original))
        page.graphic(i).fileSpec = *original;
}

namespace {

// Makes `picture` the selected object's picture and shows it: the frame keeps its width.
void restorePicture(AppContext& app, int i, const Bitmap& picture)
{
    Page& page = app.page;
    if (!SaveObjectImage(page, app.doc.folder, picture, page.graphic(i).pictureSlot))
        return info(app.prompter, kImageLoadFailedMessage);
    page.object(i).graphicChanged = true;
    QRectF& shown = app.view.canvas.live.subImage;
    shown.setHeight(shown.width() * picture.height() / picture.width());
    app.view.canvas.live.selectionRect.rect.setHeight(shown.height());
    RefreshSelection(app.doc, app.operations);
    ComposePage(app.doc);
    LoadThumbnailImages(app.doc);
}

}  // namespace

void RestorePreviousImage(AppContext& app)
{
    Page& page = app.page;
    const int i = page.currentGraphic;
    if (!page.isObjectIndex(i) || page.graphic(i).typeID != ObjectKind::Picture) {
        info(app.prompter, kImagesOnly);
    } else {
        const auto previous = app.doc.folder.filePath(LastJpgFileName(page.graphic(i).pictureSlot));
        const Bitmap picture =
            previous && QFileInfo::exists(*previous) ? LoadPictureFile(*previous) : Bitmap();
        if (picture.isEmpty())
            info(app.prompter, "There is no previous version of this image to be restored");
        else
            restorePicture(app, i, picture);
    }
}

void RestoreOriginalImage(AppContext& app)
{
    Page& page = app.page;
    const int i = page.currentGraphic;
    if (!page.isObjectIndex(i) || page.graphic(i).typeID != ObjectKind::Picture) {
        info(app.prompter, kImagesOnly);
    } else if (const QString source = page.graphic(i).fileSpec; QFileInfo::exists(source)) {
        Bitmap picture = LoadPictureFile(source);
        // Only files named .jpg carry the turn of the camera in this sense; a .jpeg is
        // taken as it is stored.
        if (QFileInfo(source).suffix().toUpper().contains(QLatin1String("JPG")))
            picture = TurnedForOrientation(picture, GetImageOrientationCode(source));
        if (!picture.isEmpty())
            restorePicture(app, i, picture);
    }
}

void FlipImage(PageDocument& doc, base::PageOperations& operations, Flip flip)
{
    Page& page = doc.page;
    const int i = page.currentGraphic;
    const bool vertical = flip == Flip::Vertical;
    const bool horizontal = !vertical;
    if (page.isObjectIndex(i)) {
        const ObjectKind type = page.graphic(i).typeID;
        // A colour panel looks the same upside down; only its sides swap meaningfully.
        if (type == ObjectKind::Picture || (horizontal && type == ObjectKind::Panel)) {
            Bitmap picture = ObjectFullPicture(doc, i);
            if (vertical)
                FlipBitmapVertical(picture);
            else
                FlipBitmapHorizontal(picture);
            StoreChangedPicture(doc, operations, i, picture);
        }
    }
}

namespace {

// The steps both bevels share: the selected picture (a colour panel becomes one first),
// the bevel made under the busy panel, the result stored and stood on its shadow. A bevel
// that gives the empty bitmap changes nothing. True when the picture was bevelled.
bool bevelSelected(AppContext& app, const std::function<Bitmap(const Bitmap&)>& bevel)
{
    Page& page = app.page;
    const int i = page.currentGraphic;
    if (!page.isObjectIndex(i) || !panelAsPicture(app.doc, app.prompter, i))
        return false;
    const Bitmap picture = ObjectFullPicture(app.doc, i);
    if (picture.isEmpty())
        return false;
    ShowComputingPanel(app, QStringLiteral("Computing"), true);
    BusyPanelGuard guard{app.prompter};
    const Bitmap bevelled = bevel(picture);
    if (bevelled.isEmpty() || !StoreChangedPicture(app.doc, app.operations, i, bevelled))
        return false;
    standOnBevelShadow(app.doc, i);
    return true;
}

}  // namespace

void BevelRectangular(AppContext& app, BevelSize size)
{
    bevelSelected(app, [size](const Bitmap& picture) {
        return RectangularBevel(picture, BevelPercent(size));
    });
}

bool BevelOval(AppContext& app, BevelSize size)
{
    return bevelSelected(app, [&app, size](const Bitmap& picture) {
        const QString masks = app.paths.masksDir;
        const OvalBevelPictures factory{
            LoadPictureFile(masks + QLatin1String("OvalBevelGradient.jpg")),
            LoadPictureFile(masks + QLatin1String("Circle.jpg")),
            LoadPictureFile(masks + QLatin1String("InnerBlackMask-") + BevelSizeWord(size)
                            + QLatin1String(".jpg")),
            LoadPictureFile(masks + QLatin1String("Gradient-Diagonal.jpg")),
        };
        // A missing factory picture leaves the object as it was.
        if (factory.gradient.isEmpty() || factory.circle.isEmpty() || factory.inner.isEmpty()
            || factory.diagonal.isEmpty()) {
            ShowAlert(app, QStringLiteral("Image not found"), AlertKind::Error);
            return Bitmap();
        }
        return OvalBevel(picture, factory);
    });
}

namespace {

// Runs an effect on the selected picture at full resolution and stores the result.
void applyToSelectedPicture(AppContext& app, const std::function<Bitmap(const Bitmap&)>& effect)
{
    const int i = app.page.currentGraphic;
    if (!app.page.isObjectIndex(i) || app.page.graphic(i).typeID != ObjectKind::Picture)
        return;
    const Bitmap picture = ObjectFullPicture(app.doc, i);
    if (picture.isEmpty())
        return;
    StoreChangedPicture(app.doc, app.operations, i, effect(picture));
}

}  // namespace

void ApplyWatercolor(AppContext& app, int variant)
{
    applyToSelectedPicture(app, [variant](const Bitmap& p) { return WatercolorEffect(p, variant); });
}

void ApplyChalkSketch(AppContext& app, int variant)
{
    const QString file = app.paths.texturesDir + QLatin1String(kChalkTextureFile);
    const Bitmap texture = LoadPictureFile(file);
    // Without its grain the drawing is not the one asked for: nothing is stored.
    if (texture.isEmpty())
        return ShowAlert(app, QStringLiteral("Image not found"), AlertKind::Error);
    applyToSelectedPicture(app, [&](const Bitmap& p) { return ChalkSketchEffect(p, variant, texture); });
}

void ApplyPencilSketch(AppContext& app, int variant)
{
    const QString file = app.paths.texturesDir + QLatin1String(kPencilTextureFile);
    applyToSelectedPicture(app, [&](const Bitmap& p) {
        Bitmap texture;
        if (QFileInfo::exists(file))
            texture = LoadPictureFile(file);
        else
            ShowAlert(app, QStringLiteral("Image not found"), AlertKind::Error);
        return PencilSketchEffect(p, variant, texture);
    });
}

void PickAndApplyTexture(AppContext& app)
{
    const QString file = app.prompter.chooseOpenFile(QStringLiteral("Get Texture"),
                                                     app.paths.texturesDir,
                                                     QString::fromLatin1(kTextureFileFilter));
    if (file.isEmpty())
        return;
    ShowComputingPanel(app, QStringLiteral("Computing"), true);
    BusyPanelGuard guard{app.prompter};
    ApplyTextureFile(app, file);
}

void SetTextureBlendMode(AppContext& app, int blendMode)
{
    ShowComputingPanel(app, QStringLiteral("Computing"), true);
    BusyPanelGuard guard{app.prompter};
    if (SwitchTextureBlendMode(app, blendMode))
        RefreshSelection(app.doc, app.operations);
}

void RunArtisticEffect(platform::Prompter& prompter, const std::function<void(int)>& effect, int variant)
{
    if (variant == 0 || !effect)
        return;
    ShowComputingPanel(prompter, QStringLiteral("Computing"), true);
    BusyPanelGuard guard{prompter};
    effect(variant);
}

}  // namespace kv::editing
