/*
 * Carries the selected object between its record and the live controls that the page view edits.
 * Activation turns the record's corners, which are fractions of the page image, into a rectangle
 * in view pixels and notes in liveObject which object the controls hold. The commit goes the other
 * way through one register routine per kind, and then clears the selection and asks for a new
 * composition. Registering must come before ComposePage, which clears the didMove flag that
 * registering reads. Indexes start at 1, and 0 means nothing is selected.
 */
#include "page/Selection.h"

#include "base/Conversions.h"
#include "base/Numbers.h"
#include "base/PageOperations.h"
#include "page/HitTesting.h"
#include "page/MoveUndo.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/ShownPicture.h"
#include "page/PageView.h"
#include "page/PageCommandState.h"
#include "page/PageLifecycle.h"
#include "page/WorkingFolder.h"

#include <QFile>

#include <algorithm>

using namespace kv::pixels;
using namespace kv::base;

namespace kv::page {

namespace {

// A size in page-image pixels as page pixels, to the nearest integer.
int toPagePixels(double size, double imageSide, int pageSide)
{
    // The size becomes a fraction of the image side first: 150 of 600 on a 2400 pixel page gives
    // 600. An image side of 0 gives 0 rather than a division by zero.
    return imageSide > 0 ? NearestInt(size / imageSide * pageSide) : 0;
}

double ratioOf(double w, double h)
{
    return h != 0.0 ? w / h : 0.0;
}

// Common steps of the commit routines: corners, rotation and opacity from SubImage.
void registerCommon(PageDocument& doc, int c, bool withShadow)
{
    Page& page = doc.page;
    CanvasState& canvas = doc.view.canvas;
    TCollageGraphic& g = page.graphic(c);
    SetObjectCorners(doc.view, page, c, canvas.live.subImage);
    g.geometry.rotation = canvas.live.subImageRotation;
    g.opacity = canvas.live.subImageOpacity;
    // Pictures pass false, so a commit leaves their recorded shadow as it is; the other kinds take
    // width and density from the panel's controls.
    if (withShadow) {
        const int s1 = doc.view.shadowControls.width;
        const int s2 = doc.view.shadowControls.density;
        // The comparison has to come before the assignments below, or a changed shadow would never
        // mark the object.
        if (s1 != g.dropShadow.width || s2 != g.dropShadow.opacity)
            page.object(c).graphicChanged = true;
        g.dropShadow.width = s1;
        g.dropShadow.opacity = s2;
        g.dropShadow.angle = 45;
    }
    const QSizeF size = canvas.live.subImage.size();
    // A plain move does not mark the object, only a change of size does. The live size is rounded
    // as activation rounded the start size, so 200.4 against a start of 200 counts as unchanged.
    if (doc.view.didMove && (NearestInt(size.width()) != canvas.startWidth ||
                         NearestInt(size.height()) != canvas.startHeight))
        page.object(c).graphicChanged = true;
}

void registerImageGeometry(PageDocument& doc, int c)
{
    Page& page = doc.page;
    TCollageGraphic& g = page.graphic(c);
    g.typeID = ObjectKind::Picture;
    registerCommon(doc, c, false);
    PageProjectSettings& h = page.multiPage;
    const QSizeF size = doc.view.canvas.live.subImage.size();
    const QSizeF image = PageImageSize(doc.view, page);
    const float ratio = float(ratioOf(size.width(), size.height()));
    switch (g.holderType) {
    case HolderType::SlideshowHolder: h.slideshowHolder.ratio = ratio; break;
    case HolderType::PhotoHolder:
        h.photoHolder.ratio = ratio;
        h.photoHolderPixelWidth = toPagePixels(size.width(), image.width(), page.pageWidth);
        h.photoHolderPixelHeight = toPagePixels(size.height(), image.height(), page.pageHeight);
        break;
    case HolderType::GraphicMessageHolder: h.messageHolder.ratio = ratio; break;
    case HolderType::BookHolder:
        h.bookHolderRatio = ratio;
        // A holder ratio of 1.5 gives a page ratio of 0.75 when bookLayout is 0, and 3.0 for any
        // other layout.
        h.bookPageRatio = h.bookLayout != 0 ? 2.0f * ratio : ratio / 2.0f;
        break;
    case HolderType::MenuPhotoHolder: h.menuPhotoHolder.ratio = ratio; break;
    default: break;
    }
    // This list is longer than the one above because text, video, PDF and embedded page holders
    // have no ratio to keep. A kind added here needs a flag, since the result is dereferenced
    // directly.
    switch (g.holderType) {
    case HolderType::SlideshowHolder:
    case HolderType::PhotoHolder:
    case HolderType::TextHolder:
    case HolderType::VideoHolder:
    case HolderType::PdfHolder:
    case HolderType::GraphicMessageHolder:
    case HolderType::BookHolder:
    case HolderType::EmbeddedPageHolder:
    case HolderType::MenuPhotoHolder:
        *HolderPresentFlag(page.holderPresentFlags, g.holderType) = true;
        break;
    default: break;
    }
}

// Stores the text even when it is empty; commitSelection tests the live text afterwards and
// removes the box then.
void registerTextBoxGeometry(PageDocument& doc, int c)
{
    Page& page = doc.page;
    LiveControls& live = doc.view.canvas.live;
    live.textPanelVisible = false;
    doc.view.canvas.lastTextGraphic = c;
    TCollageGraphic& g = page.graphic(c);
    g.typeID = ObjectKind::TextBox;
    registerCommon(doc, c, true);
    g.text = live.textMemo;
    const QString sizeText = live.textSizeText.trimmed();
    if (sizeText.isEmpty()) {
        g.textStyle.fontSize = 16.0f;
    } else {
        // The field shows the record's size, which may hold a fraction: a number the field
        // itself showed is taken to the nearest integer rather than refused, so that the
        // text box can always be committed. Text that is no number raises.
        bool ok = false;
        // Whole numbers are taken as they are; anything else goes through the float parser, so
        // 12.6 becomes 13.
        const int size = sizeText.toInt(&ok);
        g.textStyle.fontSize = float(ok ? size : NearestInt(StrToFloatEitherSeparator(sizeText)));
    }
    g.textStyle.bold = live.textBold;
    g.textStyle.italic = live.textItalic;
    g.textStyle.underline = live.textUnderline;
    g.color = live.fontColor;
}

void registerHolderGeometry(PageDocument& doc, int c, ObjectKind typeID)
{
    Page& page = doc.page;
    TCollageGraphic& g = page.graphic(c);
    g.typeID = typeID;
    registerCommon(doc, c, true);
    const QSizeF size = doc.view.canvas.live.subImage.size();
    if (typeID == ObjectKind::OldPictureHolderA || typeID == ObjectKind::OldPictureHolderB) {
        PageProjectSettings& h = page.multiPage;
        const QSizeF image = PageImageSize(doc.view, page);
        h.photoHolderPixelWidth = toPagePixels(size.width(), image.width(), page.pageWidth);
        h.photoHolderPixelHeight = toPagePixels(size.height(), image.height(), page.pageHeight);
        // The ratio comes from the rounded page pixels here, while registerImageGeometry takes it
        // from the view size.
        h.photoHolder.ratio = float(ratioOf(h.photoHolderPixelWidth, h.photoHolderPixelHeight));
    }
    g.geometry.imageRatio = float(ratioOf(size.width(), size.height()));
}

// Must run after the register routines, because everything but the rectangle, the rotation and the
// font colour is read from the record. The rectangle is kept in view pixels.
void takePreviousSnapshot(PageDocument& doc, int c)
{
    Page& page = doc.page;
    const TCollageGraphic& g = page.graphic(c);
    const LiveControls& live = doc.view.canvas.live;
    PreviousObject& p = doc.view.canvas.previous;
    p.prevObject = c;
    p.typeID = g.typeID;
    const QRectF r = live.subImage;
    p.left = float(r.left());
    p.top = float(r.top());
    p.right = float(r.left() + r.width());
    p.bottom = float(r.top() + r.height());
    p.width = float(r.width());
    p.height = float(r.height());
    p.rotation = live.subImageRotation;
    // The colour has one source per kind; where none applies, as with an unframed picture, the
    // colour of an earlier object stays.
    if (g.typeID == ObjectKind::Picture && g.frame.width > 0)
        p.color = g.frame.color;
    else if (g.typeID == ObjectKind::Panel)
        p.color = g.color;
    else if (g.typeID == ObjectKind::TextBox)
        p.color = live.fontColor;
    if (g.typeID == ObjectKind::Panel) {
        p.isTextured = g.isTextured;
        p.textureStr = g.textureStr;
    }
    p.frameColor = g.frame.color;
    p.frameSize = g.frame.width;
    p.frameIndex = g.frame.sizeStep;
    p.isFrameTexture = g.frame.isTextured;
    p.frameTextureStr = g.frame.textureStr;
    p.shadow = g.dropShadow.width;
    p.shadowOpacity = g.dropShadow.opacity;
    p.shadowAngle = g.dropShadow.angle;
    p.textColor = live.fontColor;
    p.fontFamily = g.textStyle.fontFamily;
    p.fontSize = g.textStyle.fontSize;
    p.fontJustify = g.textStyle.justify;
    p.fontBold = g.textStyle.bold;
    p.fontItalic = g.textStyle.italic;
    p.fontUnderline = g.textStyle.underline;
    p.font3DDepth = g.threeD.depth;
    p.initialScreenW = g.geometry.initialScreenW;
    p.initialScreenH = g.geometry.initialScreenH;
    p.outline = g.textStyle.outline;
    p.outlineColor = g.textStyle.outlineColor;
}

// The controls of a selection that has ended.
void hideLiveControls(PageDocument& doc)
{
    CanvasState& canvas = doc.view.canvas;
    LiveControls& live = canvas.live;
    live.subImagePicture = Bitmap();
    live.selectionRect.visible = false;
    live.selectionRect.parentBounds = false;
    // ActivateTextBox does not set minSize itself, so this reset keeps the 3 of a selected line
    // from reaching the next text box.
    live.selectionRect.minSize = 16;
    live.selectionRect.proportional = true;
    live.subImageVisible = false;
    live.frameImageVisible = false;
    live.cropRectVisible = false;
    live.linkTypeText.clear();
    // With 0 here, a later commit finds no live object and leaves the record's geometry alone.
    canvas.liveObject = 0;
}

}  // namespace

void RemoveEmptyTextBox(PageDocument& doc, int c)
{
    if (!doc.page.isObjectIndex(c))
        return;
    Page& page = doc.page;
    const WorkingFolder folder = doc.folder;
    // The id has to be read now, as the record is gone after the removal below. With an id of 0 or
    // less there is no stored picture to delete.
    const int savedID = page.graphic(c).savedImageID;
    if (savedID > 0) {
        if (const std::optional<QString> path = folder.filePath(StoredImgFileName(savedID)))
            QFile::remove(*path);
    }
    // The ordinary delete: its picture files, render cache, link files and record go.
    RemoveObjectAndFiles(doc, c);
    // The objects above the box have moved down one index. If it was object 3 of 5, those now at 3
    // and 4 are marked; a topmost box leaves none to mark.
    for (int j = c; j <= page.graphicCount; ++j)
        page.object(j).graphicChanged = true;
    page.currentGraphic = 0;
    hideLiveControls(doc);
    ComposePage(doc);
    EnableEditButtons(doc, false);
    EnableObjectTools(doc, false);
    doc.view.canvas.live.hideEnabled = false;
    doc.objectsChanged.notify(doc);
}

// Gives the size that corner fractions are scaled by. Until the window has set a view size this is
// the page's own size, and view pixels then equal page pixels.
QSizeF PageImageSize(const PageView& view, const Page& page)
{
    if (!view.viewImageSize.isEmpty())
        return view.viewImageSize;
    return QSizeF(page.pageWidth, page.pageHeight);
}

// Scales a frame from view to page pixels: in a 600 wide view of a 2400 wide page, 100 becomes
// 400. Each side is at least 1, so a flat frame still gives a usable size.
QSize TextBoxPictureSize(const PageView& view, const Page& page, QSizeF frame)
{
    const QSizeF image = PageImageSize(view, page);
    const double sx = image.width() > 0 ? page.pageWidth / image.width() : 1.0;
    const double sy = image.height() > 0 ? page.pageHeight / image.height() : 1.0;
    return {std::max(1, NearestInt(frame.width() * sx)), std::max(1, NearestInt(frame.height() * sy))};
}

// The inverse of SetObjectCorners apart from its rounding. Corners at 0.25 and 0.75 on an 800 wide
// image give left 200 and width 400.
QRectF ObjectImageRect(const PageView& view, const Page& page, int i)
{
    const TCollageGraphic& g = page.graphic(i);
    const QSizeF image = PageImageSize(view, page);
    const double left = g.geometry.corners.x1 * image.width();
    const double top = g.geometry.corners.y1 * image.height();
    const double right = g.geometry.corners.x2 * image.width();
    const double bottom = g.geometry.corners.y2 * image.height();
    return QRectF(left, top, right - left, bottom - top);
}

void SetObjectCorners(const PageView& view, Page& page, int i, const QRectF& rect)
{
    const QSizeF image = PageImageSize(view, page);
    // PageImageSize falls back to the page's size, so this happens only when the page has none
    // either; the old corners are kept.
    if (image.width() <= 0 || image.height() <= 0)
        return;
    TCollageGraphic& g = page.graphic(i);
    g.geometry.corners = RoundedCorners(rect.left() / image.width(), rect.top() / image.height(),
                               (rect.left() + rect.width()) / image.width(),
                               (rect.top() + rect.height()) / image.height());
}

// Clearing didMove ends the current drag, so it must have been read by then. The composing itself
// is left to whoever listens to recomposeRequested.
void ComposePage(PageDocument& doc)
{
    doc.view.didMove = false;
    doc.recomposeRequested.notify(doc);
}

void PageDocument::commitSelection()
{
    PageDocument& doc = *this;
    Page& page = doc.page;
    CanvasState& canvas = doc.view.canvas;
    const int c = page.currentGraphic;
    // An index that names no object is reset to 0 without marking the page changed, composing or
    // notifying.
    if (!page.isObjectIndex(c)) {
        page.currentGraphic = 0;
        return;
    }
    doc.lifecycle.pageChanged = true;
    canvas.previous.reSelectGraphic = c;
    const TCollageGraphic& g = page.graphic(c);
    const ObjectKind typeID = g.typeID;
    // Only an object lifted into the live controls has a geometry there to write back.
    const bool live = canvas.liveObject == c;
    if (live) {
        canvas.multiSelectRect[size_t(c)] = canvas.live.selectionRect.rect;
        switch (typeID) {
        case ObjectKind::Picture: registerImageGeometry(doc, c); break;
        case ObjectKind::TextBox: registerTextBoxGeometry(doc, c); break;
        case ObjectKind::Panel: registerHolderGeometry(doc, c, ObjectKind::Panel); break;
        case ObjectKind::OldPictureHolderA:
        case ObjectKind::OldPictureHolderB:
        case ObjectKind::OldTextHolder: registerHolderGeometry(doc, c, typeID); break;
        default: break;
        }
    }
    // Pushed after the write-back because PushMoveUndo is given the page and not the live
    // controls.
    PushMoveUndo(page, c);

    // RemoveEmptyTextBox has already hidden the controls and composed the page, so this path ends
    // here, and no snapshot is taken of a box that is gone.
    if (live && typeID == ObjectKind::TextBox && canvas.live.textMemo.isEmpty()) {
        RemoveEmptyTextBox(doc, c);
        return;
    }
    // Without live controls only the index is noted; the other snapshot fields keep describing an
    // earlier object.
    if (live)
        takePreviousSnapshot(doc, c);
    else
        canvas.previous.prevObject = c;

    // Cleared before composing and notifying, so that listeners find no selection.
    page.currentGraphic = 0;
    hideLiveControls(doc);
    ComposePage(doc);
    EnableEditButtons(doc, false);
    LiveControls& controls = canvas.live;
    controls.styleControlsEnabled = false;
    controls.frameControlsEnabled = false;
    controls.frameWidthValue = 0;
    controls.slideCycleEnabled = false;
    controls.textPanelVisible = false;
    doc.selectionChanged.notify(doc);
    EnableObjectTools(doc, false);
    controls.hideEnabled = false;
}

void RefreshSelection(PageDocument& doc, base::PageOperations& operations)
{
    // The commit sets currentGraphic to 0, so the index is kept here. The test after it stops when
    // nothing was selected, or when a removed text box was topmost and c is now past the end.
    const int c = doc.page.currentGraphic;
    doc.commitSelection();
    if (!doc.page.isObjectIndex(c))
        return;
    ActivateObject(doc, operations, c, true);
}

// The object's rectangle is worked out early because the border, the selection frame, the start
// size and the handles all derive from it.
void ActivateSubImage(PageDocument& doc, base::PageOperations& operations, int i)
{
    Page& page = doc.page;
    if (!page.isObjectIndex(i))
        return;
    CanvasState& canvas = doc.view.canvas;
    LiveControls& live = canvas.live;
    SelectionFrame& frame = live.selectionRect;
    TCollageGraphic& g = page.graphic(i);

    if (g.isLine) {
        frame.minSize = 3;
        frame.gripSize = 4;
    } else {
        frame.minSize = 16;
        frame.gripSize = 12;
    }
    // Here -1 means not decided yet, and the first selection settles it in the record: panels are
    // free unless the book editor is open, and pictures keep their proportions unless they are
    // free-aspect holders. A kind not listed stays at -1 and leaves the frame's setting as it was.
    if (g.geometry.proportional == -1) {
        if (g.typeID == ObjectKind::Panel)
            g.geometry.proportional = canvas.bookEditorOpen ? 1 : 0;
        else if (g.typeID == ObjectKind::TextBox)
            g.geometry.proportional = 1;
        else if (g.typeID == ObjectKind::Picture)
            g.geometry.proportional = IsFreeAspectHolder(g.holderType) ? 0 : 1;
    }
    if (g.geometry.proportional != -1)
        frame.proportional = g.geometry.proportional != 0;
    if (g.holderType == HolderType::SlideshowHolder)
        live.slideCycleEnabled = true;

    live.subImage = ObjectImageRect(doc.view, page, i);
    // One short side is enough: a 200 by 50 object gets grips of 4 instead of 12.
    if (live.subImage.width() < 72 || live.subImage.height() < 72) {
        frame.minSize = 16;
        frame.gripSize = 4;
    }

    live.subImagePicture = ShownPicture(page, operations, i, page.object(i).picture);
    live.subImageRotation = g.geometry.rotation;
    live.subImageOpacity = g.opacity;

    if (g.frame.width > 0) {
        // The border lies outside the picture and scales with the zoom: width 10 at zoom 0.5 adds
        // 5 on each side.
        const double grow = doc.view.zoomFactor * g.frame.width;
        live.frameImageColor = g.frame.color;
        live.frameImage = live.subImage.adjusted(-grow, -grow, grow, grow);
    }
    frame.rect = live.subImage;
    frame.rotation = g.geometry.rotation;
    live.frameImageRotation = g.geometry.rotation;
    frame.visible = true;
    page.currentGraphic = i;
    canvas.liveObject = i;
    // Reads frame.rect for the places and currentGraphic for the controls to enable, so both are
    // set first.
    PositionRotationHandles(doc);
    live.linkTypeText = LinkTypeName(g.link.type);

    live.frameSizeText = QString::number(g.frame.sizeStep);
    live.opacityValue = NearestInt(g.opacity * 100.0);
    // The commit compares these with the record, so they must start from its values, or an
    // untouched panel would count as changed.
    doc.view.shadowControls.width = g.dropShadow.width;
    doc.view.shadowControls.density = g.dropShadow.opacity;

    live.subImageVisible = true;
    live.frameImageVisible = g.frame.width > 0;
    canvas.startWidth = NearestInt(live.subImage.width());
    canvas.startHeight = NearestInt(live.subImage.height());
    EnableEditButtons(doc, true);
    if (g.holderType == HolderType::SlideshowHolder && page.multiPage.ssCount > 0) {
        live.slideCycleEnabled = true;
        live.slideCycleVisible = true;
        live.previewSlide = 1;
    }

    canvas.selectedPhotoImageStr.clear();
    // Marks the first holder of the kind, counting from the bottom of the stack, and stops there;
    // without such a holder nothing is marked.
    auto markHolder = [&page](HolderType holderType) {
        for (int k = 1; k <= page.graphicCount; ++k) {
            if (page.graphic(k).holderType == holderType) {
                page.object(k).graphicChanged = true;
                return;
            }
        }
    };
    if (g.link.type == LinkType::PopupPhoto && !g.link.target.isEmpty()) {
        canvas.selectedPhotoImageStr = g.link.target;
        markHolder(HolderType::PhotoHolder);
    }
    if (g.link.type == LinkType::GraphicMessage && !g.link.target.isEmpty()) {
        canvas.selectedMsgImageStr = g.link.target;
        markHolder(HolderType::GraphicMessageHolder);
    }

    EnableObjectTools(doc, true);
    live.hideEnabled = true;
    ShowObjectSize(doc);
}

void ActivateTextBox(PageDocument& doc, base::PageOperations& operations, int i)
{
    Page& page = doc.page;
    if (!page.isObjectIndex(i))
        return;
    CanvasState& canvas = doc.view.canvas;
    LiveControls& live = canvas.live;
    SelectionFrame& frame = live.selectionRect;
    const TCollageGraphic& g = page.graphic(i);

    // Copied before anything is edited, so the backup holds the text box as it was when selected.
    CopyGraphic(g, doc.command.textBoxBackup.graphic);
    live.subImage = ObjectImageRect(doc.view, page, i);
    page.currentGraphic = i;
    canvas.liveObject = i;
    live.subImageRotation = g.geometry.rotation;
    live.subImageOpacity = g.opacity;
    frame.rect = live.subImage;
    frame.rotation = g.geometry.rotation;
    frame.gripSize = 12;
    frame.proportional = false;
    frame.visible = true;
    canvas.startWidth = NearestInt(live.subImage.width());
    canvas.startHeight = NearestInt(live.subImage.height());

    PositionRotationHandles(doc);
    live.linkTypeText = LinkTypeName(g.link.type);
    live.opacityValue = NearestInt(g.opacity * 100.0);
    doc.view.shadowControls.width = g.dropShadow.width;
    doc.view.shadowControls.density = g.dropShadow.opacity;
    live.subImageVisible = true;
    live.frameImageVisible = false;

    live.fontColor = g.textStyle.color;
    live.textSizeText = FormatGeneral15(g.textStyle.fontSize);
    live.textMemo = g.text;
    live.textPanelVisible = true;
    live.textPanelManuallyClosed = false;
    live.textOutline = g.textStyle.outline == 1;
    live.textBold = g.textStyle.bold;
    live.textItalic = g.textStyle.italic;
    live.textUnderline = g.textStyle.underline;

    EnableEditButtons(doc, true);
    EnableObjectTools(doc, true);
    live.hideEnabled = true;

    live.subImagePicture =
        operations.renderTextBox(i, TextBoxPictureSize(doc.view, page, live.subImage.size()));
}

// The index becomes the current one even when its kind is not lifted. If liveObject does not name
// it either, the next commit leaves its geometry untouched.
void ActivateObject(PageDocument& doc, base::PageOperations& operations, int i, bool olderKinds)
{
    Page& page = doc.page;
    if (!page.isObjectIndex(i))
        return;
    page.currentGraphic = i;
    switch (page.graphic(i).typeID) {
    case ObjectKind::TextBox: ActivateTextBox(doc, operations, i); break;
    case ObjectKind::Picture:
    case ObjectKind::Panel: ActivateSubImage(doc, operations, i); break;
    case ObjectKind::OldKind5:
    case ObjectKind::OldPictureHolderA:
    case ObjectKind::OldPictureHolderB:
    case ObjectKind::OldTextHolder:
    case ObjectKind::OldEmbeddedPage:
        if (olderKinds)
            ActivateSubImage(doc, operations, i);
        break;
    default: break;
    }
}

// An object already in the live controls is left alone, since activating it again would overwrite
// uncommitted edits with the record's values.
void LiftCurrentSelection(PageDocument& doc, base::PageOperations& operations)
{
    Page& page = doc.page;
    const int c = page.currentGraphic;
    if (!page.isObjectIndex(c) || doc.view.canvas.liveObject == c)
        return;
    const ObjectKind typeID = page.graphic(c).typeID;
    if (typeID == ObjectKind::Picture || typeID == ObjectKind::TextBox || typeID == ObjectKind::Panel)
        ActivateObject(doc, operations, c);
}

// Places are relative to the frame's upper left corner; handles above or left of the frame are
// also moved out by their own side. For a 200 by 100 frame the lower right one is at 206, 103.
void PositionRotationHandles(PageDocument& doc)
{
    Page& page = doc.page;
    LiveControls& live = doc.view.canvas.live;
    const double w = live.selectionRect.rect.width();
    const double h = live.selectionRect.rect.height();
    const double side = kRotationHandleSide;
    live.rotationHandles.upperRight = QPointF(w + 4, -7 - side);
    live.rotationHandles.lowerLeft = QPointF(-5 - side, h + 6);
    live.rotationHandles.upperLeft = QPointF(-9 - side, -3 - side);
    live.rotationHandles.lowerRight = QPointF(w + 6, h + 3);
    if (!page.isObjectIndex(page.currentGraphic))
        return;
    const TCollageGraphic& g = page.graphic(page.currentGraphic);
    if (g.typeID == ObjectKind::Picture || g.typeID == ObjectKind::TextBox || g.typeID == ObjectKind::Panel)
        live.styleControlsEnabled = true;
    if (g.typeID == ObjectKind::Picture || g.typeID == ObjectKind::Panel) {
        live.frameControlsEnabled = true;
        // The control runs in tens: a frame step of 3 shows as 30.
        live.frameWidthValue = 10 * g.frame.sizeStep;
    }
}

// When ObjectSizeText gives no text, the size shown last stays.
void ShowObjectSize(PageDocument& doc)
{
    Page& page = doc.page;
    LiveControls& live = doc.view.canvas.live;
    const std::optional<QString> text = ObjectSizeText(
        live.finalWidthText, live.selectionRect.rect.size(), PageImageSize(doc.view, page).width());
    if (text)
        live.objectSizeText = *text;
}

void EnableEditButtons(PageDocument& doc, bool on)
{
    doc.view.canvas.live.editButtonsEnabled = on;
}

// Reads currentGraphic, so call it after the selection has been set or cleared. The text tools
// come on only for a selected text box.
void EnableObjectTools(PageDocument& doc, bool on)
{
    Page& page = doc.page;
    LiveControls& live = doc.view.canvas.live;
    live.objectToolsEnabled = on;
    live.textObjectTools = on && page.isObjectIndex(page.currentGraphic) &&
                           page.graphic(page.currentGraphic).typeID == ObjectKind::TextBox;
}

}  // namespace kv::page
