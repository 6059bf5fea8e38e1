/*
 * Carries out the rows of the Edit menu on the selected object: cropping, rotation, flips, bevels,
 * artistic effects, textures, restoring and deletion. DoEditMenuItem matches the row's text,
 * refuses unsuitable kinds and then acts or opens a further list, whose rows reach the functions
 * lower down. Picture changes mostly follow one path: find the object through currentGraphic, load
 * its picture, compute a new one, store it, and refresh the page or the thumbnails. Because the
 * selection is edited in a live frame, code that changes that frame does so before
 * RegisterSelectedGraphic commits it.
 */
#include "editing/EditMenu.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "base/Preferences.h"
#include "base/Windows.h"
#include "platform/Prompter.h"
#include "page/ColorOpeners.h"
#include "page/Confirmations.h"
#include "page/DrawnLines.h"
#include "page/LayerStrip.h"
#include "page/ObjectCommands.h"
#include "page/ObjectPictures.h"
#include "page/PageDocument.h"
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

namespace {

const char* const kNoSelection = "No object has been selected for this operation";
const char* const kNoObjectSelected = "No Object is selected for this operation";
const char* const kNotThisType = "This command does not apply to this type of object";
const char* const kImagesOnly = "This operation is only available for images";
const char* const kRotationZero = "This object rotation is set to zero and cannot be transformed.";
const char* const kNotTextBoxes = "This command does not apply to Text Box objects";
const char* const kImageObjectsOnly = "This command only appies to image objects";
const char* const kTextAndPanelsOnly =
    "This operation is only available for text box and solid panel objects";

void info(AppContext& app, const char* message)
{
    ShowAlert(app, QString::fromLatin1(message), AlertKind::Information);
}

// The selected object's record; the empty record of index 0 without a selection, so that
// every kind test reads "no kind".
const TCollageGraphic& selectedGraphic(const PageDocument& page)
{
    // Static, so that the reference stays valid after the return.
    static const TCollageGraphic kNone;
    return page.isObjectIndex(page.currentGraphic) ? page.graphic(page.currentGraphic) : kNone;
}

// Text boxes, the older holder kinds and drawn lines have no picture to work on.
bool isHolderOrTextOrLine(const TCollageGraphic& g)
{
    return g.typeID == kTextBoxObject || g.typeID == 5 || g.typeID == kOldPictureHolderA ||
           g.typeID == kOldPictureHolderB || g.typeID == kOldTextHolder || g.isLine == 1;
}

// Returns nothing, so that a menu branch can refuse and leave in one statement. With `commit` the
// selection is registered as well, after the message and before the panels close.
void refuse(AppContext& app, MenuHost& host, const char* message, bool commit = false)
{
    info(app, message);
    if (commit)
        RegisterSelectedGraphic(app);
    host.hideMenuPanels();
}

// "Delete Object": the selection, or every object of the multi-selection after one
// question.
void deleteObjects(AppContext& app, MenuHost& host)
{
    PageDocument& page = app.page;
    host.hideMenuPanels();
    // Either kind of selection will do; a multi-selection counts even when no single object is
    // current.
    if (page.currentGraphic < 1 && !page.canvas.hasMultiSelect) {
        app.prompter.message(QString::fromLatin1(kNoObjectSelected));
        return;
    }
    if (!DoNonReversibleOperation(app, QString::fromLatin1(kNotReversibleQuestion)))
        return;
    if (page.canvas.hasMultiSelect) {
        // Registered while the indexes still match the stack, before the first deletion shifts
        // them.
        RegisterSelectedGraphic(app);
        // Top-down, so that the lower indexes stay valid while the stack shrinks.
        for (int i = page.graphicCount; i >= 1; --i) {
            if (page.object(i).multiSelect) {
                // Cleared before the deletion, while index i still names this object.
                page.object(i).multiSelect = false;
                DoObjectDelete(app, i);
            }
        }
        page.canvas.hasMultiSelect = false;
        page.canvas.live.multiSelectImageVisible = false;
    } else {
        // The index is copied first, so the deletion does not depend on what the commit leaves in
        // currentGraphic.
        const int c = page.currentGraphic;
        RegisterSelectedGraphic(app);
        DoObjectDelete(app, c);
    }
    LoadThumbnailImages(app);
    page.canvas.live.selectionRect.visible = false;
}

}  // namespace

namespace {

// Hides the busy panel when the effect returns or throws.
struct BusyPanelGuard
{
    // Needs a named variable, as in `BusyPanelGuard guard{app};`, since a temporary would be
    // destroyed at once and hide the panel before the work starts. It is made right after the
    // panel is shown, so each early return after that hides it again.
    AppContext& app;
    ~BusyPanelGuard() { ShowComputingPanel(app, QString(), false); }
};

// The bevels work on pictures: a colour panel first becomes one, its stored picture shaped
// like its frame. False (with the alert shown) when that picture cannot be read or written.
bool panelAsPicture(AppContext& app, int i)
{
    if (app.page.graphic(i).typeID != kPanelObject)
        return true;
    if (FitWorkingImageToWorkspace(app))
        return true;
    ShowAlert(app, QString::fromLatin1(kImageLoadFailedMessage), AlertKind::Error);
    return false;
}

}  // namespace

// Rows are matched by their exact text, and a row not listed here does nothing. The refusals
// differ on purpose of the code path: some commit the selection, some close the menu, and some
// only show an alert and leave the menu open.
void DoEditMenuItem(AppContext& app, MenuHost& host, const QString& row)
{
    PageDocument& page = app.page;
    // Without a selection this is the empty record, so the kind tests below can run before
    // `selected` is looked at.
    const TCollageGraphic& g = selectedGraphic(page);
    const bool selected = page.currentGraphic > 0;
    const bool pictureOrPanel = g.typeID == kPictureObject || g.typeID == kPanelObject;

    if (row == QLatin1String("Crop")) {
        // The empty record passes this test, so the list opens without a selection too. The width
        // 142 equals kCropListWidth in CropTool.h, and the two should change together.
        if (isHolderOrTextOrLine(g))
            return refuse(app, host, kNotThisType);
        OpenSecondDropdown(app, host, QStringLiteral("Crop"), 142);
    } else if (row == QLatin1String("Cutout/Mask")) {
        if (!selected)
            return info(app, kNoObjectSelected);
        // Tested before the kind, because a line is refused without committing the selection,
        // while the other unsuitable kinds are committed.
        if (g.isLine == 1)
            return refuse(app, host, kNotThisType);
        if (!pictureOrPanel)
            return refuse(app, host, kNotThisType, true);
        host.hideMenuPanels();
        ShowCutoutPanel(app);
    } else if (row == QLatin1String("Set Rotation")) {
        // Told, but the list still opens: its rows say nothing without a selection.
        if (!selected)
            ShowAlert(app, QString::fromLatin1(kNoSelection), AlertKind::Error);
        OpenSecondDropdown(app, host, QStringLiteral("Set Rotation"), 120);
    } else if (row == QLatin1String("Apply Rotation")) {
        // Covers the missing selection as well, since the empty record is not a picture.
        if (g.typeID != kPictureObject) {
            host.hideMenuPanels();
            return info(app, kImagesOnly);
        }
        ApplyRotation(app, host);
    } else if (row == QLatin1String("Adjust Image")) {
        if (isHolderOrTextOrLine(g))
            return refuse(app, host, kNotThisType);
        // What is left for this test is a selected object that passed the first one, such as a
        // colour panel; it is committed, unlike the kinds refused above.
        if (selected && g.typeID != kPictureObject)
            return refuse(app, host, kNotThisType, true);
        if (!selected)
            return ShowAlert(app, QString::fromLatin1(kNoSelection), AlertKind::Error);
        host.hideMenuPanels();
        app.windows.showImageAdjust(app);
    } else if (row == QLatin1String("Artistic")) {
        if (isHolderOrTextOrLine(g))
            return refuse(app, host, kNotThisType);
        // There is no return here: after the alert the list opens all the same, as with "Set
        // Rotation".
        if (!selected)
            ShowAlert(app, QString::fromLatin1(kNoSelection), AlertKind::Error);
        OpenSecondDropdown(app, host, QStringLiteral("Artistic"), 112);
    } else if (row == QLatin1String("Flip Image")) {
        // Text boxes alone are stopped here. Other kinds get the list, and FlipImage later ignores
        // those it cannot flip.
        if (g.typeID == kTextBoxObject)
            return refuse(app, host, kNotTextBoxes, true);
        OpenSecondDropdown(app, host, QStringLiteral("Flip Image"), 102);
    } else if (row == QLatin1String("Bevel Image")) {
        if (!pictureOrPanel)
            return refuse(app, host, kImageObjectsOnly, true);
        OpenSecondDropdown(app, host, QStringLiteral("Bevel Image"), 102);
    } else if (row == QLatin1String("Convert-to-Image")) {
        // These are the kinds of isHolderOrTextOrLine without the text box, which this row can
        // convert.
        if (g.typeID == 5 || g.typeID == kOldPictureHolderA || g.typeID == kOldPictureHolderB ||
            g.typeID == kOldTextHolder || g.isLine == 1)
            return refuse(app, host, kNotThisType);
        // A panel that serves as a grid is turned away along with pictures, which have nothing to
        // convert.
        if (selected && ((g.typeID != kTextBoxObject && g.typeID != kPanelObject) || g.isGrid == 1))
            return refuse(app, host, kTextAndPanelsOnly);
        if (!selected)
            return ShowAlert(app, QString::fromLatin1(kNoSelection), AlertKind::Error);
        if (g.typeID == kTextBoxObject)
            return ConvertSelectedTextToImage(app, host);
        // From here on the object is a colour panel. Its picture has to be made before the commit
        // and the page update; a failure returns with the menu still open.
        if (!FitWorkingImageToWorkspace(app))
            return ShowAlert(app, QString::fromLatin1(kImageLoadFailedMessage), AlertKind::Error);
        host.hideAllPanels();
        RegisterSelectedGraphic(app);
        page.pageChanged = true;
        ApplyGraphics(app);
    } else if (row == QLatin1String("Allow Skewing")) {
        // Changes the live selection frame and nothing in the object's record.
        page.canvas.live.selectionRect.proportional = false;
        host.hideMenuPanels();
    } else if (row == QLatin1String("Change Line Thickness")) {
        host.hideMenuPanels();
        ChangeLineThicknessCommand(app);
    } else if (row == QLatin1String("Restore Previous Image")) {
        RestorePreviousImage(app, &host);
    } else if (row == QLatin1String("Restore Original Image")) {
        RestoreOriginalImage(app, &host);
    } else if (row == QLatin1String("Keep as Original Image")) {
        KeepAsOriginalImage(app);
        host.hideMenuPanels();
    } else if (row == QLatin1String("Duplicate Image")) {
        host.hideMenuPanels();
        btnDuplicateImageClick(app, &host);
    } else if (row == QLatin1String("Save Object Ratio")) {
        // The ratio is width over height, so a live frame of 200 x 100 saves 2.0. A frame without
        // height saves nothing, which avoids the division by zero.
        const QRectF frame = page.canvas.live.selectionRect.rect;
        if (frame.height() > 0)
            SaveObjectRatio(app, float(frame.width() / frame.height()));
        host.hideMenuPanels();
    } else if (row == QLatin1String("Delete Object")) {
        deleteObjects(app, host);
    }
}

// Turns the pixels themselves and sets the object's rotation back to zero. The picture is looked
// for in the stored file, then the source file, then memory, and the first that loads is used. The
// record is changed after the turned picture has been saved, so a failed save leaves rotation and
// corners as they were.
void ApplyRotation(AppContext& app, MenuHost& host)
{
    PageDocument& page = app.page;
    const int i = page.currentGraphic;
    if (!page.isObjectIndex(i))
        return;
    // The live frame holds the rotation of the selection until it is committed.
    const float rotation = page.canvas.live.selectionRect.visible
                               ? page.canvas.live.subImageRotation
                               : page.graphic(i).rotation;
    if (rotation == 0.0f)
        return info(app, kRotationZero);

    // With neither the stored picture nor the source file, the picture in memory is turned;
    // with none at all the object is left as it is rather than replaced by nothing.
    Bitmap picture;
    const WorkingFolder folder = WorkingFolder::of(app);
    if (const auto path = folder.filePath(ImgJpgFileName(page.graphic(i).jpgID));
        path && QFileInfo::exists(*path))
        picture = LoadPictureFile(*path);
    if (picture.isEmpty() && QFileInfo::exists(page.graphic(i).fileSpec))
        picture = LoadPictureFile(page.graphic(i).fileSpec);
    if (picture.isEmpty())
        picture = page.object(i).picture;
    if (picture.isEmpty()) {
        host.hideMenuPanels();
        // The message names the source file when the object has one, otherwise the stored
        // picture's path, or its bare name when the folder gives no path.
        const QString stored = folder.filePath(ImgJpgFileName(page.graphic(i).jpgID))
                                   .value_or(ImgJpgFileName(page.graphic(i).jpgID));
        return ShowImageLoadFailed(app, page.graphic(i).fileSpec.isEmpty() ? stored
                                                                            : page.graphic(i).fileSpec);
    }

    // The rotation was read from the live frame above, before this commit; the rectangle below is
    // read after it, so that it includes a move or resize still in progress.
    RegisterSelectedGraphic(app);
    const Bitmap turned = rotatedBitmap(picture, double(rotation));
    const QRectF before = ObjectImageRect(page, i);
    if (!SaveObjectImage(page, folder, turned, page.graphic(i).jpgID)) {
        host.hideMenuPanels();
        return info(app, kImageLoadFailedMessage);
    }
    // The turned picture fills the rotated frame's bounds about the same centre, so the
    // object stays where it was seen, at its place in the stack and with its source file.
    const double a = qDegreesToRadians(double(rotation));
    // The bounds of a turned rectangle: 200 x 100 at 90 degrees gives 100 x 200, and at 30 degrees
    // about 223 x 187. The absolute values make the sizes come out positive for any angle.
    const double w = std::abs(before.width() * std::cos(a)) + std::abs(before.height() * std::sin(a));
    const double h = std::abs(before.width() * std::sin(a)) + std::abs(before.height() * std::cos(a));
    const QPointF centre = before.center();
    TCollageGraphic& g = page.graphic(i);
    // The picture now carries the turn, and leaving the angle in place would turn it a second time
    // on the page.
    g.rotation = 0.0f;
    g.imageRatio = float(double(turned.width()) / double(turned.height()));
    SetObjectCorners(page, i, QRectF(centre.x() - w / 2, centre.y() - h / 2, w, h));
    page.object(i).graphicChanged = true;
    LoadThumbnailImages(app);
    // Selected again after the commit, so that the live frame is rebuilt from the new corners and
    // the zero rotation.
    page.currentGraphic = i;
    ActivateSubImage(app, i);
    ComposePage(app);
    host.hideMenuPanels();
}

// Saves a copy of the stored picture under the name for kept originals and points fileSpec at it.
// RestoreOriginalImage reads fileSpec, so from then on it brings back this copy. Nothing is
// reported when a step fails.
void KeepAsOriginalImage(AppContext& app)
{
    PageDocument& page = app.page;
    const int i = page.currentGraphic;
    if (!page.isObjectIndex(i))
        return;
    const WorkingFolder folder = WorkingFolder::of(app);
    const int id = page.graphic(i).jpgID;
    const auto stored = folder.filePath(ImgJpgFileName(id));
    const auto original = folder.filePath(SavedOriginalFileName(id));
    if (!stored || !original || !QFileInfo::exists(*stored))
        return;
    const Bitmap picture = LoadPictureFile(*stored);
    const QRectF frame = page.canvas.live.subImage;
    if (picture.isEmpty() || frame.width() <= 0 || frame.height() <= 0)
        return;
    // The kept picture takes the shape of the object's frame, stretched or not.
    const double ratio = frame.width() / frame.height();
    // The width stays and the height follows the frame: a picture 1000 wide in a frame of 200 x
    // 100 becomes 1000 x 500. A very flat frame still gets one row of pixels.
    const int height = std::max(1, int(std::nearbyint(picture.width() / ratio)));
    Bitmap shaped(picture.width(), height);
    BMP_SmoothResize(shaped, picture);
    // The source is switched after a successful save, so a failed one leaves the object with its
    // former original.
    if (shaped.save(*original))
        page.graphic(i).fileSpec = *original;
}

namespace {

// Makes `picture` the selected object's picture and shows it: the frame keeps its width.
void restorePicture(AppContext& app, int i, const Bitmap& picture)
{
    // `picture` must not be empty, since its width is a divisor below; both callers test this
    // first.
    PageDocument& page = app.page;
    if (!SaveObjectImage(page, WorkingFolder::of(app), picture, page.graphic(i).jpgID))
        return info(app, kImageLoadFailedMessage);
    page.object(i).graphicChanged = true;
    QRectF& shown = page.canvas.live.subImage;
    // A frame 200 wide gets the height 100 for a picture of 1000 x 500. The selection rectangle
    // takes the same height, and both are set before the commit so that it records the restored
    // shape.
    shown.setHeight(shown.width() * picture.height() / picture.width());
    page.canvas.live.selectionRect.rect.setHeight(shown.height());
    RegisterSelectedGraphic(app);
    // The commit comes first and the object is then selected anew, so the user goes on with the
    // same object after the restore.
    page.currentGraphic = i;
    ActivateSubImage(app, i);
    ComposePage(app);
    LoadThumbnailImages(app);
}

}  // namespace

// Brings back the picture kept under LastJpgFileName for this object. `host` may be null, for a
// caller without a menu to close; the same holds for RestoreOriginalImage.
void RestorePreviousImage(AppContext& app, MenuHost* host)
{
    PageDocument& page = app.page;
    const int i = page.currentGraphic;
    if (!page.isObjectIndex(i) || page.graphic(i).typeID != kPictureObject) {
        info(app, kImagesOnly);
    } else {
        const auto previous = WorkingFolder::of(app).filePath(LastJpgFileName(page.graphic(i).jpgID));
        const Bitmap picture =
            previous && QFileInfo::exists(*previous) ? LoadPictureFile(*previous) : Bitmap();
        if (picture.isEmpty())
            info(app, "There is no previous version of this image to be restored");
        else
            restorePicture(app, i, picture);
    }
    if (host)
        host->hideMenuPanels();
}

void RestoreOriginalImage(AppContext& app, MenuHost* host)
{
    PageDocument& page = app.page;
    const int i = page.currentGraphic;
    if (!page.isObjectIndex(i) || page.graphic(i).typeID != kPictureObject) {
        // A source file that no longer exists passes silently: neither branch runs, and the menu
        // closes.
        info(app, kImagesOnly);
    } else if (const QString source = page.graphic(i).fileSpec; QFileInfo::exists(source)) {
        Bitmap picture = LoadPictureFile(source);
        // Only files named .jpg carry the turn of the camera in this sense; a .jpeg is
        // taken as it is stored.
        if (QFileInfo(source).suffix().toUpper().contains(QLatin1String("JPG")))
            picture = TurnedForOrientation(picture, GetImageOrientationCode(source));
        if (!picture.isEmpty())
            restorePicture(app, i, picture);
    }
    if (host)
        host->hideMenuPanels();
}

// The row's word picks the direction, and any other word leaves the object alone. The picture is
// taken at full size, mirrored in place and stored as a changed picture. The panels close in every
// case.
void FlipImage(AppContext& app, MenuHost& host, const QString& row)
{
    PageDocument& page = app.page;
    const int i = page.currentGraphic;
    const bool vertical = row == QLatin1String("Vertical");
    const bool horizontal = row == QLatin1String("Horizontal");
    if (page.isObjectIndex(i) && (vertical || horizontal)) {
        const int type = page.graphic(i).typeID;
        // A colour panel looks the same upside down; only its sides swap meaningfully.
        if (type == kPictureObject || (horizontal && type == kPanelObject)) {
            Bitmap picture = ObjectFullPicture(app, i);
            if (vertical)
                FlipBitmapVertical(picture);
            else
                FlipBitmapHorizontal(picture);
            StoreChangedPicture(app, i, picture);
        }
    }
    host.hideAllPanels();
}

namespace {

const char* const kNotForTextBoxes = "This operation does not apply to Text Boxes";

// The artistic lists serve pictures only; anything else is told so and the panels close.
bool refusedUnlessPicture(AppContext& app, MenuHost& host, bool panelsToo = false)
{
    // True means that the refusal was already shown and the panels closed, so the caller has
    // nothing left to do but return. Without a selection the kind is neither of the two, and the
    // same message appears.
    const int type = selectedGraphic(app.page).typeID;
    if (type == kPictureObject || (panelsToo && type == kPanelObject))
        return false;
    info(app, kNotForTextBoxes);
    host.hideAllPanels();
    return true;
}

}  // namespace

void ShowRectangularBevelMenu(AppContext& app, MenuHost& host)
{
    if (refusedUnlessPicture(app, host, true))
        return;
    OpenThirdDropdown(app, host, QStringLiteral("Rectangular"), QStringLiteral("Rectangular"), 110);
}

void ShowOvalBevelMenu(AppContext& app, MenuHost& host)
{
    // Accepts the same kinds as the rectangular list, but a refusal here leaves the panels open.
    if (selectedGraphic(app.page).typeID != kPictureObject &&
        selectedGraphic(app.page).typeID != kPanelObject)
        return info(app, kNotForTextBoxes);
    OpenThirdDropdown(app, host, QStringLiteral("Oval"), QStringLiteral("Oval"), 110);
}

void ShowWatercolorMenu(AppContext& app, MenuHost& host)
{
    if (refusedUnlessPicture(app, host))
        return;
    OpenThirdDropdown(app, host, QStringLiteral("Watercolor"), QStringLiteral("Watercolor"), 110);
}

void ShowChalkSketchMenu(AppContext& app, MenuHost& host)
{
    if (refusedUnlessPicture(app, host))
        return;
    OpenThirdDropdown(app, host, QStringLiteral("Chalk Sketch"), QStringLiteral("Chalk Sketch"),
                      130);
}

void ShowPencilSketchMenu(AppContext& app, MenuHost& host)
{
    if (refusedUnlessPicture(app, host))
        return;
    OpenThirdDropdown(app, host, QStringLiteral("Pencil Sketch"), QStringLiteral("Pencil Sketch"),
                      120);
}

void ShowTexturizeMenu(AppContext& app, MenuHost& host)
{
    // Textures go on colour panels too, hence the flag; the watercolor, chalk and pencil lists
    // take pictures alone.
    if (refusedUnlessPicture(app, host, true))
        return;
    OpenThirdDropdown(app, host, QStringLiteral("Texturize Image"),
                      QStringLiteral("Texturize Image"), 144);
}

void StartColorImage(AppContext& app, MenuHost& host) { OpenColorImagePanel(app, host); }

// Bevels the object's full picture by the percentage that the row stands for, stores it and gives
// the object its shadow. Each failed step returns before the shadow is touched.
void BevelRectangular(AppContext& app, MenuHost& host, const QString& row)
{
    PageDocument& page = app.page;
    const int i = page.currentGraphic;
    const double percent = BevelPercent(row);
    host.hideAllPanels();
    // panelAsPicture comes last because it may change the object: it must not run for a bad index
    // or for a row without a size.
    if (!page.isObjectIndex(i) || percent == 0 || !panelAsPicture(app, i))
        return;
    const Bitmap picture = ObjectFullPicture(app, i);
    if (picture.isEmpty())
        return;
    ShowComputingPanel(app, QStringLiteral("Computing"), true);
    BusyPanelGuard guard{app};
    if (!StoreChangedPicture(app, i, RectangularBevel(picture, percent)))
        return;
    // A bevelled picture always stands on this shadow.
    page.shadowWidthSetting = 2;
    page.shadowDensitySetting = 200;
    // The object's record gets the same values as the page settings just above, and both are in
    // place before the commit.
    page.graphic(i).shadow = 2;
    page.graphic(i).shadowOpacity = 200;
    RegisterSelectedGraphic(app);
    page.pageChanged = true;
    LoadThumbnailImages(app);
}

// Like BevelRectangular, but built from four pictures in the masks folder, one of which depends on
// the chosen size.
void BevelOval(AppContext& app, MenuHost& host, const QString& row)
{
    PageDocument& page = app.page;
    const int i = page.currentGraphic;
    const QString size = row.trimmed().toUpper();
    host.hideAllPanels();
    if (!page.isObjectIndex(i) || BevelPercent(row) == 0 || !panelAsPicture(app, i))
        return;
    const Bitmap picture = ObjectFullPicture(app, i);
    if (picture.isEmpty())
        return;
    ShowComputingPanel(app, QStringLiteral("Computing"), true);
    BusyPanelGuard guard{app};
    // File names are appended directly, so masksDir has to end with a separator. The textures
    // folder is used the same way further down.
    const QString masks = app.paths.masksDir;
    // Brings the word to the spelling used in the file name: a row "medium" becomes "MEDIUM" above
    // and "Medium" here, giving InnerBlackMask-Medium.jpg.
    const QString sizeWord = size.left(1) + size.mid(1).toLower();
    const OvalBevelPictures factory{
        LoadPictureFile(masks + QLatin1String("OvalBevelGradient.jpg")),
        LoadPictureFile(masks + QLatin1String("Circle.jpg")),
        LoadPictureFile(masks + QLatin1String("InnerBlackMask-") + sizeWord + QLatin1String(".jpg")),
        LoadPictureFile(masks + QLatin1String("Gradient-Diagonal.jpg")),
    };
    // A missing factory picture leaves the object as it was.
    if (factory.gradient.isEmpty() || factory.circle.isEmpty() || factory.inner.isEmpty() ||
        factory.diagonal.isEmpty())
        return ShowAlert(app, QStringLiteral("Image not found"), AlertKind::Error);
    // The shadow settings below follow a successful store, so an object whose picture was not
    // replaced keeps its old shadow.
    if (!StoreChangedPicture(app, i, OvalBevel(picture, factory)))
        return;
    page.shadowWidthSetting = 2;
    page.shadowDensitySetting = 200;
    page.graphic(i).shadow = 2;
    page.graphic(i).shadowOpacity = 200;
    RegisterSelectedGraphic(app);
    page.pageChanged = true;
    LoadThumbnailImages(app);
    host.hideAllPanels();
}

namespace {

// Runs an effect on the selected picture at full resolution and stores the result.
void applyToSelectedPicture(AppContext& app, const std::function<Bitmap(const Bitmap&)>& effect)
{
    // Does nothing for a missing selection or for an object that is not a picture. The effect is
    // called before this function returns and is not kept, which is why callers may pass lambdas
    // that capture their locals by reference.
    const int i = app.page.currentGraphic;
    if (!app.page.isObjectIndex(i) || app.page.graphic(i).typeID != kPictureObject)
        return;
    const Bitmap picture = ObjectFullPicture(app, i);
    if (picture.isEmpty())
        return;
    StoreChangedPicture(app, i, effect(picture));
}

}  // namespace

void ApplyWatercolor(AppContext& app, int variant)
{
    applyToSelectedPicture(app, [variant](const Bitmap& p) { return WatercolorEffect(p, variant); });
}

void ApplyChalkSketch(AppContext& app, int variant)
{
    const QString file = app.paths.texturesDir + QLatin1String(kChalkTextureFile);
    // Loaded ahead of the effect, so a missing texture stops the command before the picture is
    // read.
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
        // Loaded inside the effect, so a missing texture is reported just when a picture is really
        // being worked on. Unlike the chalk sketch, the drawing then goes on with an empty
        // texture.
        if (QFileInfo::exists(file))
            texture = LoadPictureFile(file);
        else
            ShowAlert(app, QStringLiteral("Image not found"), AlertKind::Error);
        return PencilSketchEffect(p, variant, texture);
    });
}

void PickAndApplyTexture(AppContext& app, MenuHost& host)
{
    host.hideMenuPanels();
    // The file is chosen before the busy panel appears, and cancelling leaves without showing it.
    const QString file = app.prompter.chooseOpenFile(QStringLiteral("Get Texture"),
                                                     app.paths.texturesDir,
                                                     QString::fromLatin1(kTextureFileFilter));
    if (file.isEmpty())
        return;
    ShowComputingPanel(app, QStringLiteral("Computing"), true);
    BusyPanelGuard guard{app};
    ApplyTextureFile(app, file);
}

void SetTextureBlendMode(AppContext& app, MenuHost& host, int blendMode)
{
    host.hideMenuPanels();
    ShowComputingPanel(app, QStringLiteral("Computing"), true);
    BusyPanelGuard guard{app};
    // The live picture is reloaded when the switch reports success; otherwise what is shown still
    // holds.
    if (SwitchTextureBlendMode(app, blendMode))
        ActivateSubImage(app, app.page.currentGraphic);
}

void OpenBevelMenu(AppContext& app, MenuHost& host, const QString& row)
{
    if (row == QLatin1String("Rectangular"))
        ShowRectangularBevelMenu(app, host);
    else if (row == QLatin1String("Oval"))
        ShowOvalBevelMenu(app, host);
}

void OpenArtisticMenu(AppContext& app, MenuHost& host, const QString& row)
{
    if (row == QLatin1String("Watercolor"))
        ShowWatercolorMenu(app, host);
    else if (row == QLatin1String("Chalk Sketch"))
        ShowChalkSketchMenu(app, host);
    else if (row == QLatin1String("Pencil Sketch"))
        ShowPencilSketchMenu(app, host);
    else if (row == QLatin1String("Color Image"))
        StartColorImage(app, host);
    else if (row == QLatin1String("Texturize Image"))
        ShowTexturizeMenu(app, host);
}

// The position of a row in its list is the variant number: "Heavy Color" under "Pencil Sketch"
// gives 2. Reordering the table would therefore change which effect a row runs. An unknown list or
// row gives 0, which RunArtisticEffect takes as nothing to do.
int ArtisticVariant(const QString& dispatchName, const QString& row)
{
    struct Variants { const char* name; std::array<const char*, 4> rows; };
    static constexpr Variants kVariants[] = {
        {"Watercolor", {"Watercolor 1", "Watercolor 2", "Watercolor 3", "Watercolor 4"}},
        {"Chalk Sketch",
         {"Charcoal - Light", "Charcoal - Dark", "Color Pastel - Light", "Color Pastel - Dark"}},
        {"Pencil Sketch", {"Light Color", "Heavy Color", "Light Gray", "Heavy Gray"}},
    };
    for (const Variants& v : kVariants) {
        if (dispatchName != QLatin1String(v.name))
            continue;
        for (int i = 0; i < 4; ++i)
            if (row == QLatin1String(v.rows[size_t(i)]))
                return i + 1;
    }
    return 0;
}


// The common frame of the three artistic lists: it closes the panels, shows the busy panel and
// runs the effect, and the guard hides the busy panel afterwards. A variant of 0 or an empty
// function returns at once, with the panels still open.
void RunArtisticEffect(AppContext& app, MenuHost& host,
                       const std::function<void(AppContext&, int)>& effect, int variant)
{
    if (variant == 0 || !effect)
        return;
    host.hideAllPanels();
    ShowComputingPanel(app, QStringLiteral("Computing"), true);
    BusyPanelGuard guard{app};
    effect(app, variant);
}

void WatercolorRow(AppContext& app, MenuHost& host, const QString& row)
{
    RunArtisticEffect(app, host, &ApplyWatercolor, ArtisticVariant(QStringLiteral("Watercolor"), row));
}

void ChalkSketchRow(AppContext& app, MenuHost& host, const QString& row)
{
    RunArtisticEffect(app, host, &ApplyChalkSketch,
                      ArtisticVariant(QStringLiteral("Chalk Sketch"), row));
}

void PencilSketchRow(AppContext& app, MenuHost& host, const QString& row)
{
    RunArtisticEffect(app, host, &ApplyPencilSketch,
                      ArtisticVariant(QStringLiteral("Pencil Sketch"), row));
}

int BlendModeOfRow(const QString& row)
{
    // The word may stand anywhere in the row, and the first match wins, so a word that contains
    // another would have to come earlier. The modes count from 1 and the table from 0; 0 is left
    // to mean that the row names no mode.
    for (int mode = 1; mode <= 4; ++mode)
        if (row.contains(QLatin1String(kBlendModeWords[mode - 1])))
            return mode;
    return 0;
}

void TexturizeImageRow(AppContext& app, MenuHost& host, const QString& row)
{
    // The chooser row is tested first by its exact text; other rows are searched for a blend mode
    // word, and one without any is ignored.
    if (row == QLatin1String("Get Texture"))
        PickAndApplyTexture(app, host);
    else if (const int mode = BlendModeOfRow(row); mode > 0)
        SetTextureBlendMode(app, host, mode);
}
