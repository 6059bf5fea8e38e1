/*
 * Cuts the selected picture or colour panel to an oval, a rectangle or the shape of a mask
 * picture, with the state of one run held in a CutoutSession. The window starts a session, sets
 * its preview size and picks a shape; the selection is kept in preview units and scaled to picture
 * pixels when the cut is made. Oval and rectangle masks travel through a file in the working
 * folder, while a mask picture stays in memory in srcMaskBMP. ApplyCutoutToObject joins both
 * paths: it makes the cut, stores it, reshapes the live frame and commits the selection.
 */
#include "editing/Cutout.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/Numbers.h"
#include "base/Windows.h"
#include "page/LayerStrip.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"
#include "page/Selection.h"
#include "page/StoredPicture.h"
#include "page/WorkingFolder.h"
#include "pixels/JpegFiles.h"
#include "platform/Desktop.h"
#include "platform/Prompter.h"
#include "editing/CropTool.h"
#include "editing/PanelPicture.h"
#include "pixels/BlurMasks.h"
#include "pixels/Canvas.h"
#include "pixels/Primitives.h"

#include <QFileInfo>
#include <QImageReader>

#include <cmath>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;

namespace kv::editing {

namespace {

// One fixed name: each oval or rectangle mask overwrites the one before, and ApplyCutoutToObject
// reads it back under this name.
const char* const kMaskFileName = "MaskBMP.jpg";

std::optional<QString> workingPath(PageDocument& doc, const QString& name)
{
    return doc.folder.filePath(name);
}

// The size of the object's stored picture; empty when the file is missing.
QSize storedPictureSize(PageDocument& doc, const CutoutSession& session)
{
    const Page& page = doc.page;
    if (!page.isObjectIndex(session.object))
        return {};
    const auto path = workingPath(doc, ImgJpgFileName(page.graphic(session.object).pictureSlot));
    if (!path || !QFileInfo::exists(*path))
        return {};
    // The reader takes the size from the file without decoding the pixels. An unreadable file
    // gives an invalid size, which isEmpty() reports just like the default QSize of the early
    // returns, so callers need one test.
    QImageReader reader(*path);
    return reader.size();
}

// The shape masks are built at the stored picture's aspect, kShapeMaskSide on the long side.
QSize shapeMaskSize(QSize stored)
{
    // The long side becomes 3600 and the other follows the ratio: 4000 x 3000 gives 3600 x 2700,
    // and 3000 x 4000 gives 2700 x 3600. The height must not be zero, so both callers test the
    // stored size first. The lower bound of 1 keeps a very thin picture from yielding an empty
    // mask.
    const double ratio = double(stored.width()) / stored.height();
    if (stored.width() > stored.height())
        return {kShapeMaskSide, std::max(1, NearestInt(kShapeMaskSide / ratio))};
    return {std::max(1, NearestInt(ratio * kShapeMaskSide)), kShapeMaskSide};
}

// Returns the mask it was given, or an empty one when the file could not be written. Callers can
// therefore take a mask in hand as proof that the file is there for Apply to read.
Bitmap writeMask(PageDocument& doc, const Bitmap& mask)
{
    const auto path = workingPath(doc, QString::fromLatin1(kMaskFileName));
    if (!path || !SavePictureReplacing(mask, *path, "JPG", 95))
        return {};
    return mask;
}

// The selection's rectangle in a picture of `size`, by its share of the preview.
QRectF selectionIn(const CutoutSession& s, QSize size)
{
    const double pw = s.preview.width();
    const double ph = s.preview.height();
    if (pw <= 0 || ph <= 0)
        return {};
    // With a preview of 400 x 300 and a picture of 4000 x 3000, a selection of 200 x 150 at (100,
    // 75) becomes 2000 x 1500 at (1000, 750). The two axes are scaled apart, so the preview need
    // not match the picture's aspect exactly.
    return QRectF(s.selection.left() / pw * size.width(), s.selection.top() / ph * size.height(),
                  s.selection.width() / pw * size.width(),
                  s.selection.height() / ph * size.height());
}

void showMaskPreview(CutoutSession& session)
{
    session.maskPicture = MaskPreviewPicture(session.srcMaskBMP);
    // The preview is shown at half its pixel size, so a 640 x 480 picture takes 320 x 240 panel
    // units. The rectangle also goes back to the origin; a caller that wants the mask elsewhere
    // has to place it afterwards.
    session.maskRect = QRectF(0, 0, session.maskPicture.width() / 2, session.maskPicture.height() / 2);
}

// The picture a cut starts from: a panel's stored picture at its frame's aspect (a flat
// picture of its colour when it has none), an image's stored picture (its working copy
// when the file is missing).
Bitmap cutSource(PageDocument& doc, int i)
{
    Page& page = doc.page;
    const TCollageGraphic& g = page.graphic(i);
    if (g.typeID != ObjectKind::Panel)
        return ObjectFullPicture(doc, i);
    const auto path = workingPath(doc, ImgJpgFileName(g.pictureSlot));
    const Bitmap stored = path && QFileInfo::exists(*path) ? LoadPictureFile(*path) : Bitmap();
    // The aspect comes from the live frame, the one being edited on the page, and not from the
    // object's record. StartCutoutSession shapes the preview from the same frame, so the selection
    // drawn there falls on the same part of the picture here.
    const QSizeF frame = doc.view.canvas.live.subImage.size();
    if (!stored.isEmpty() && frame.height() > 0)
        return PictureAtAspect(stored, frame.width() / frame.height(), QSizeF(stored.size()));
    // The colour is premultiplied before it fills the bitmap, which matters for a panel colour
    // with some transparency.
    return Bitmap(kPanelCutoutSide, kPanelCutoutSide, qPremultiply(g.color));
}

}  // namespace

SelectionCheck CheckCutoutTool(PageDocument& doc, platform::Prompter& prompter)
{
    Page& page = doc.page;
    if (!page.isObjectIndex(page.currentGraphic)) {
        ShowAlert(prompter, QString::fromLatin1(kCutoutNoObjectMessage), AlertKind::Information);
        return SelectionCheck::NoSelection;
    }
    const ObjectKind typeID = page.graphic(page.currentGraphic).typeID;
    if (typeID == ObjectKind::Picture || typeID == ObjectKind::Panel)
        return SelectionCheck::Opens;
    ShowAlert(prompter, QString::fromLatin1(kCutoutWrongKindMessage), AlertKind::Information);
    // The refused object is committed, whereas the branch above has no selection to commit.
    doc.commitSelection();
    return SelectionCheck::Refused;
}

void ShowCutoutPanel(AppContext& app)
{
    app.windows.showCutoutPanel();
}

CutoutSession StartCutoutSession(PageDocument& doc, int i)
{
    CutoutSession session;
    Page& page = doc.page;
    if (!page.isObjectIndex(i))
        return session;
    // The default session returned above keeps object 0, so the index is set once it has been
    // checked. ApplyCutoutToObject checks it again, as the page may have changed while the panel
    // was open.
    session.object = i;
    Bitmap working = page.object(i).picture;
    // Taken before the reshaping below, so the radius label counts its percentage from the
    // object's own picture, while radiusMax further down uses the reshaped width.
    session.labelWidth = working.width();
    if (page.graphic(i).typeID != ObjectKind::Picture && !working.isEmpty()) {
        const QSizeF frame = doc.view.canvas.live.subImage.size();
        if (frame.height() > 0) {
            const double ratio = frame.width() / frame.height();
            // The longer side of the frame keeps the picture's pixels and the other is cut down to
            // fit. A working picture of 640 x 640 becomes 640 x 320 in a frame of 200 x 100, and
            // 320 x 640 in a frame of 100 x 200.
            const QSize size = ratio > 1
                                   ? QSize(working.width(), NearestInt(working.width() / ratio))
                                   : QSize(NearestInt(ratio * working.height()), working.height());
            Bitmap shaped(std::max(1, size.width()), std::max(1, size.height()));
            BMP_SmoothResize(shaped, working);
            working = shaped;
        }
    }
    session.working = working;
    session.radiusMax = working.width() / 5;
    CutoutRadiusChanged(session, 0);
    SetCutoutMode(session, 0);
    return session;
}

QSizeF CutoutPreviewSize(const Bitmap& working, double height)
{
    if (working.isEmpty() || height <= 0)
        return {};
    // The longer side gets `height`, so the result fits a square of that side: for 400, a picture
    // of 800 x 400 gives 400 x 200 and one of 400 x 800 gives 200 x 400.
    const double aspect = double(working.width()) / working.height();
    if (working.width() > working.height())
        return {height, height / aspect};
    return {height * aspect, height};
}

void SetCutoutMode(CutoutSession& session, int mode)
{
    // Any slider value needed for a mask has to be read before this call. The two calls below also
    // rewrite the labels, so that they agree with the zeroed sliders.
    session.radiusValue = 0;
    session.softnessValue = 0;
    CutoutRadiusChanged(session, 0);
    CutoutSoftnessChanged(session, 0);
    session.mode = mode;
}

void CutoutRadiusChanged(CutoutSession& session, int value)
{
    session.radiusValue = value;
    // A value of 50 on a width of 500 reads 10 percent. Without a picture the width is 0, and the
    // label shows 0 instead of dividing by it.
    const int percent = session.labelWidth > 0 ? NearestInt(value * 100.0 / session.labelWidth) : 0;
    session.radiusLabel = QStringLiteral("Corner Radius % = ") + QString::number(percent);
}

void CutoutSoftnessChanged(CutoutSession& session, int value)
{
    session.softnessValue = value;
    session.softnessLabel = QStringLiteral("Softness = ") + QString::number(value);
}

Bitmap MakeOvalMask(PageDocument& doc, const CutoutSession& session, int softness)
{
    const QSize stored = storedPictureSize(doc, session);
    if (stored.isEmpty())
        return {};
    const QSize size = shapeMaskSize(stored);
    // The mask is made at its own size; no page-sized scratch picture is needed.
    Bitmap mask(size.width(), size.height());
    {
        Canvas canvas(mask);
        canvas.clear(0xFF000000);
        // The margin grows with the softness so that the blurred edge has dark pixels to fade into
        // before the border: a softness of 20 insets the ellipse by 25 on each side. The inner
        // scope ends the canvas before the blur works on the same bitmap.
        const double inset = 5 + softness;
        canvas.fillEllipse(QRectF(inset, inset, size.width() - 2 * inset, size.height() - 2 * inset),
                           0xFFFFFFFF);
    }
    if (softness > 0)
        Img_Blur(mask, float(softness));
    return writeMask(doc, mask);
}

Bitmap MakeRectangleMask(PageDocument& doc, const CutoutSession& session, double radius,
                         int softness, bool atStoredSize)
{
    const QSize stored = storedPictureSize(doc, session);
    if (stored.isEmpty())
        return {};
    const QSize size = atStoredSize ? stored : shapeMaskSize(stored);
    Bitmap mask(size.width(), size.height());
    {
        Canvas canvas(mask);
        canvas.clear(0xFF000000);
        // The quick mask at kShapeMaskSide ignores the softness altogether, with no inset and no
        // blur. At the stored size a softness of 4 gives an inset of 20 pixels on each side, ahead
        // of the blur.
        const double inset = atStoredSize ? 5.0 * softness : 0.0;
        canvas.fillRect(QRectF(inset, inset, size.width() - 2 * inset, size.height() - 2 * inset),
                        0xFFFFFFFF, 1.0, radius);
    }
    if (atStoredSize && softness > 0)
        Img_Blur(mask, float(softness));
    return writeMask(doc, mask);
}

void StartOvalCutout(PageDocument& doc, CutoutSession& session)
{
    session.shape = CutoutShape::Oval;
    const QRectF preview(QPointF(0, 0), session.preview);
    // The starting square is clipped to the preview: one that is 300 wide and 150 high leaves a
    // selection of 201 x 149.
    session.selection = QRectF(1, 1, 201, 201).intersected(preview);
    session.selectionVisible = true;
    session.maskRect = session.selection;
    session.orientationPanelVisible = false;
    // Comes before the mask is built, so the softness handed to MakeOvalMask is the 0 set here.
    SetCutoutMode(session, 2);
    const Bitmap mask = MakeOvalMask(doc, session, session.softnessValue);
    session.shapeMaskBuilt = !mask.isEmpty();
    session.maskPicture = mask;
    session.maskVisible = true;
}

void StartRectangleCutout(PageDocument& doc, CutoutSession& session)
{
    session.shape = CutoutShape::Rectangle;
    const double pw = session.preview.width();
    const double ph = session.preview.height();
    session.maskRect = QRectF(1, 1, pw - 2, ph - 2);
    // The selection is smaller than the mask preview by 2 each way: a preview of 400 x 300 gives a
    // mask rectangle of 398 x 298 and a selection of 396 x 296.
    session.selection = QRectF(1, 1, session.maskRect.width() - 2, session.maskRect.height() - 2);
    session.selectionVisible = true;
    const double side = session.maskRect.width() > session.maskRect.height()
                            ? session.selection.height()
                            : session.selection.width();
    const double radius = session.radiusValue / 100.0 * side;
    session.orientationPanelVisible = false;
    SetCutoutMode(session, 1);
    const Bitmap mask = MakeRectangleMask(doc, session, radius, 0, false);
    // Without a stored picture there is no mask; the flag then makes Apply refuse, and the mask
    // preview stays as it was.
    session.shapeMaskBuilt = !mask.isEmpty();
    if (!mask.isEmpty()) {
        session.maskPicture = mask;
        session.maskVisible = true;
    }
}

void RebuildCutoutMask(PageDocument& doc, CutoutSession& session)
{
    const int softness = session.softnessValue;
    Bitmap mask;
    if (session.shape == CutoutShape::Oval) {
        mask = MakeOvalMask(doc, session, softness);
    } else if (session.shape == CutoutShape::Rectangle) {
        // The radius is a share of the selection's side across the mask rectangle's longer
        // direction. For a 300 x 200 selection with the slider at 20, that is 20 percent of 200,
        // or 40, and the quarter passed on is 10.
        const double side = session.maskRect.width() > session.maskRect.height()
                                ? session.selection.height()
                                : session.selection.width();
        mask = MakeRectangleMask(doc, session, session.radiusValue / 100.0 * side / 4, softness,
                                 true);
    } else {
        return;
    }
    // A failed rebuild keeps the earlier mask preview and flag.
    if (mask.isEmpty())
        return;
    session.shapeMaskBuilt = true;
    session.maskPicture = mask;
    session.maskVisible = true;
}

void CutoutSelectionMoved(CutoutSession& session)
{
    session.maskRect = session.selection;
}

Bitmap MaskPreviewPicture(const Bitmap& mask)
{
    if (mask.isEmpty())
        return {};
    // A mask of 600 x 1200 becomes 240 x 480 and one of 1200 x 600 becomes 640 x 320; a square one
    // counts as wide and gives 640 x 640. The casts round down, so a 2000 x 1 strip would reach
    // height 0 without the bound below.
    const QSize size = mask.width() < mask.height()
                           ? QSize(int(mask.width() * 480.0 / mask.height()), 480)
                           : QSize(640, int(mask.height() * 640.0 / mask.width()));
    return stretchedBitmap(mask, QSize(std::max(1, size.width()), std::max(1, size.height())));
}

void TakeMaskPicture(CutoutSession& session, const Bitmap& picture)
{
    if (picture.isEmpty())
        return;
    // Transparent parts of the picture count as white, and are cut away once inverted.
    Bitmap mask(picture.width(), picture.height(), 0xFFFFFFFF);
    {
        Canvas canvas(mask);
        canvas.drawBitmap(picture, QPointF(0, 0));
    }
    // Black in the picture turns white and is kept; white, and whatever showed the white ground
    // through, turns black and is cut away.
    Img_Invert(mask);
    session.srcMaskBMP = mask;
    // Must run before the fitting, which starts from the maskRect set here.
    showMaskPreview(session);
    // Fitted inside the picture preview.
    QSizeF size = session.maskRect.size();
    const QSizeF preview = session.preview;
    // Width first, then height, each keeping the aspect. A mask shown at 320 x 240 in a preview of
    // 200 x 100 goes to 200 x 150 and then to about 133 x 100. A mask that already fits is not
    // enlarged.
    if (size.width() > preview.width() && size.width() > 0) {
        size = QSizeF(preview.width(), preview.width() * size.height() / size.width());
    }
    if (size.height() > preview.height() && size.height() > 0) {
        size = QSizeF(preview.height() * size.width() / size.height(), preview.height());
    }
    session.maskRect = QRectF(QPointF(0, 0), size);
    session.selection = session.maskRect;
    session.maskVisible = true;
    session.selectionVisible = true;
    session.shape = CutoutShape::MaskPicture;
    session.orientationPanelVisible = true;
    SetCutoutMode(session, 0);
}

bool TakeMaskFile(platform::Prompter& prompter, const platform::ProductPaths& paths, CutoutSession& session)
{
    const QString file = prompter.chooseOpenFile(QStringLiteral("Choose a mask"), paths.masksDir,
                                                 QString::fromLatin1(kMaskFileFilter));
    // Cancelling is silent; a file that cannot be read is reported. Either way the session keeps
    // the mask it had.
    if (file.isEmpty())
        return false;
    const Bitmap picture = LoadPictureFile(file);
    if (picture.isEmpty()) {
        ShowImageLoadFailed(prompter, file);
        return false;
    }
    TakeMaskPicture(session, picture);
    return true;
}

bool TakeClipboardMask(platform::Desktop& desktop, platform::Prompter& prompter, CutoutSession& session)
{
    const QImage image = desktop.clipboardImage();
    // A picture wins when the clipboard holds text as well; the text is looked at just to choose
    // between the two alerts.
    if (!image.isNull()) {
        TakeMaskPicture(session, Bitmap(image));
        return true;
    }
    if (!desktop.clipboardText().isEmpty())
        ShowAlert(prompter, QString::fromLatin1(kClipboardTypeMessage), AlertKind::Error);
    else
        ShowAlert(prompter, QString::fromLatin1(kClipboardEmptyMessage), AlertKind::Error);
    return false;
}

void OrientMask(CutoutSession& session, bool flipX, bool flipY, int quarterTurns)
{
    // A reference into the session, so the flips and the turn change the stored mask itself. The
    // flips come before the turn, and swapping them would give another result when both are asked
    // for.
    Bitmap& mask = session.srcMaskBMP;
    if (mask.isEmpty())
        return;
    if (flipX)
        FlipBitmapHorizontal(mask);
    if (flipY)
        FlipBitmapVertical(mask);
    if (quarterTurns != 0)
        mask = rotatedQuarterTurns(mask, quarterTurns);
    // The corner stays dark: a JPEG mask is noisy, so "dark" is a red byte under 128, and a
    // mask too small to have that corner is left as it is.
    if (mask.width() >= 6 && mask.height() >= 6 && qRed(GetBitmapPixelColor(mask, 5, 5)) >= 128)
        Img_Invert(mask);
    showMaskPreview(session);
    session.selection = session.maskRect;
    session.shape = CutoutShape::MaskPicture;
    session.maskVisible = true;
    session.selectionVisible = true;
    session.orientationPanelVisible = true;
}

void InvertCutoutMask(CutoutSession& session)
{
    if (session.srcMaskBMP.isEmpty())
        return;
    Img_Invert(session.srcMaskBMP);
    session.invertMask = !session.invertMask;
    // Only the preview picture is renewed. Calling showMaskPreview here would also reset maskRect
    // and lose the place the user gave the mask.
    session.maskPicture = MaskPreviewPicture(session.srcMaskBMP);
}

Bitmap ApplyMaskPicture(const CutoutSession& session, const Bitmap& picture)
{
    if (picture.isEmpty() || session.srcMaskBMP.isEmpty() || session.preview.isEmpty())
        return {};
    Bitmap cut;
    Bitmap mask;
    if (!session.invertMask) {
        const double sx = picture.width() / session.preview.width();
        const double sy = picture.height() / session.preview.height();
        const QRectF& s = session.selection;
        // Both edges are cut to whole pixels and the size is their difference. At a scale of 2.5,
        // a selection from 33 to 84 runs from pixel 82 to pixel 210, so the cut is 128 wide.
        const int x1 = int(s.left() * sx);
        const int y1 = int(s.top() * sy);
        const int x2 = int((s.left() + s.width()) * sx);
        const int y2 = int((s.top() + s.height()) * sy);
        cut = Bitmap(x2 - x1, y2 - y1);
        if (cut.isEmpty())
            return {};
        {
            Canvas canvas(cut);
            canvas.drawBitmap(picture, QRectF(x1, y1, x2 - x1, y2 - y1),
                              QRectF(0, 0, cut.width(), cut.height()));
        }
        mask = Bitmap(cut.width(), cut.height());
        Canvas canvas(mask);
        canvas.drawBitmap(session.srcMaskBMP, QRectF(0, 0, mask.width(), mask.height()));
    } else {
        cut = picture;
        // White outside the selection keeps the rest of the picture, so this branch returns the
        // full picture size, where the other returns just the selection.
        mask = Bitmap(cut.width(), cut.height(), 0xFFFFFFFF);
        Canvas canvas(mask);
        canvas.drawBitmap(session.srcMaskBMP, selectionIn(session, cut.size()));
    }
    MakePngFromMask(cut, mask);
    return cut;
}

bool ApplyCutoutToObject(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations,
                         CutoutSession& session)
{
    Page& page = doc.page;
    const int i = session.object;
    if (!page.isObjectIndex(i))
        return false;
    const ComputingPanelScope busy(prompter, QStringLiteral("Computing"));
    Bitmap result;
    if (session.shape == CutoutShape::MaskPicture) {
        result = ApplyMaskPicture(session, cutSource(doc, i));
        if (!result.isEmpty())
            page.graphic(i).geometry.imageRatio = float(double(result.width()) / result.height());
    } else {
        const auto maskPath = workingPath(doc, QString::fromLatin1(kMaskFileName));
        // The file name is fixed, so a mask from an earlier session may still lie in the folder;
        // shapeMaskBuilt demands one made in this session.
        if (session.shape == CutoutShape::None || !session.shapeMaskBuilt || !maskPath ||
            !QFileInfo::exists(*maskPath)) {
            ShowAlert(prompter, QString::fromLatin1(kNoCutoutMaskMessage), AlertKind::Information);
            return false;
        }
        const Bitmap source = cutSource(doc, i);
        const QRectF cut = selectionIn(session, source.size());
        result = Bitmap(NearestInt(cut.width()), NearestInt(cut.height()));
        if (!result.isEmpty()) {
            {
                Canvas canvas(result);
                canvas.drawBitmap(source, cut, QRectF(0, 0, result.width(), result.height()));
            }
            Bitmap stretched(result.width(), result.height());
            // The whole mask is stretched over the cut, whatever size it was built at, so quick
            // and full-size masks go through the same step.
            BMP_StretchDraw(stretched, ReadPictureFile(*maskPath));
            MakePngFromMask(result, stretched);
        }
    }
    if (result.isEmpty() || !StoreChangedPicture(doc, operations, i, result)) {
        ShowAlert(prompter, QString::fromLatin1(kImageLoadFailedMessage), AlertKind::Error);
        return false;
    }

    LiveControls& live = doc.view.canvas.live;
    // The frame keeps its top left corner and the side that is longer in the selection. A frame of
    // 150 x 150 becomes 150 x 100 for a selection of 300 x 200, and 100 x 150 for one of 200 x
    // 300. An inverted cut keeps the whole picture and so its frame. This precedes the commit,
    // which then finds the new shape.
    if (!session.invertMask && session.selection.width() > 0 && session.selection.height() > 0) {
        QRectF frame = live.subImage;
        const QSizeF sel = session.selection.size();
        if (sel.width() > sel.height())
            frame.setHeight(frame.width() * sel.height() / sel.width());
        else
            frame.setWidth(frame.height() * sel.width() / sel.height());
        live.subImage = frame;
        live.selectionRect.rect = frame;
        const double grow = doc.view.zoomFactor * page.graphic(i).frame.width;
        live.frameImage = frame.adjusted(-grow, -grow, grow, grow);
    }
    TCollageGraphic& g = page.graphic(i);
    g.typeID = ObjectKind::Picture;
    g.threeD.type = 1;
    g.threeD.color = 0xFF808080;
    page.object(i).graphicChanged = true;
    if (page.currentGraphic == i)
        doc.commitSelection();
    // Set once more so that the mark stands whatever the commit did with it.
    page.object(i).graphicChanged = true;
    // The mask picture is spent: applying shape 3 again without taking a new one yields no result
    // and ends in the alert above.
    session.srcMaskBMP = Bitmap();
    doc.lifecycle.pageChanged = true;
    LoadThumbnailImages(doc);
    return true;
}

}  // namespace kv::editing
