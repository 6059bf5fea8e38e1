#include "page/Selection.h"

#include "base/AppContext.h"
#include "base/Conversions.h"
#include "base/Numbers.h"
#include "base/PageOperations.h"
#include "page/HitTesting.h"
#include "page/MoveUndo.h"
#include "page/ObjectPictures.h"
#include "page/PageDocument.h"
#include "page/WorkingFolder.h"

#include <QFile>

#include <algorithm>

namespace {

bool isNonProportionalHolder(int holderType)
{
    switch (holderType) {
    case 1: case 2: case 3: case 5: case 6: case 7: case 12: return true;
    default: return false;
    }
}

// A size in page-image pixels as page pixels, to the nearest integer.
int toPagePixels(double size, double imageSide, int pageSide)
{
    return imageSide > 0 ? NearestInt(size / imageSide * pageSide) : 0;
}

double ratioOf(double w, double h)
{
    return h != 0.0 ? w / h : 0.0;
}

// Common steps of the commit routines: corners, rotation and opacity from SubImage.
void registerCommon(PageDocument& page, int c, bool withShadow)
{
    CanvasState& canvas = page.canvas;
    TCollageGraphic& g = page.graphic(c);
    SetObjectCorners(page, c, canvas.live.subImage);
    g.rotation = canvas.live.subImageRotation;
    g.opacity = canvas.live.subImageOpacity;
    if (withShadow) {
        const int s1 = page.shadowWidthSetting;
        const int s2 = page.shadowDensitySetting;
        if (s1 != g.shadow || s2 != g.shadowOpacity)
            page.object(c).graphicChanged = true;
        g.shadow = s1;
        g.shadowOpacity = s2;
        g.shadowAngle = 45;
    }
    const QSizeF size = canvas.live.subImage.size();
    if (page.didMove && (NearestInt(size.width()) != canvas.startWidth ||
                         NearestInt(size.height()) != canvas.startHeight))
        page.object(c).graphicChanged = true;
}

void registerImageGeometry(PageDocument& page, int c)
{
    TCollageGraphic& g = page.graphic(c);
    g.typeID = ObjectKind::Picture;
    registerCommon(page, c, false);
    PageProjectSettings& h = page.multiPage;
    const QSizeF size = page.canvas.live.subImage.size();
    const QSizeF image = PageImageSize(page);
    const float ratio = float(ratioOf(size.width(), size.height()));
    switch (g.holderType) {
    case 1: h.ssRatio = ratio; break;
    case 2:
        h.phRatio = ratio;
        h.photoHolderPixelWidth = toPagePixels(size.width(), image.width(), page.pageWidth);
        h.photoHolderPixelHeight = toPagePixels(size.height(), image.height(), page.pageHeight);
        break;
    case 6: h.msgRatio = ratio; break;
    case 7:
        h.bookHolderRatio = ratio;
        h.bookPageRatio = h.bookLayout != 0 ? 2.0f * ratio : ratio / 2.0f;
        break;
    case 16: h.menuPhotoRatio = ratio; break;
    default: break;
    }
    switch (g.holderType) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 12: case 16:
        *HolderPresentFlag(page.holderPresentFlags, g.holderType) = true;
        break;
    default: break;
    }
}

void registerTextBoxGeometry(PageDocument& page, int c)
{
    LiveControls& live = page.canvas.live;
    live.textPanelVisible = false;
    page.canvas.lastTextGraphic = c;
    TCollageGraphic& g = page.graphic(c);
    g.typeID = ObjectKind::TextBox;
    registerCommon(page, c, true);
    g.text = live.textMemo;
    const QString sizeText = live.textSizeText.trimmed();
    if (sizeText.isEmpty()) {
        g.fontSize = 16.0f;
    } else {
        // The field shows the record's size, which may hold a fraction: a number the field
        // itself showed is taken to the nearest integer rather than refused, so that the
        // text box can always be committed. Text that is no number raises.
        bool ok = false;
        const int size = sizeText.toInt(&ok);
        g.fontSize = float(ok ? size : NearestInt(StrToFloatEitherSeparator(sizeText)));
    }
    g.fontBold = live.textBold ? 1 : 0;
    g.fontItalic = live.textItalic ? 1 : 0;
    g.fontUnderline = live.textUnderline ? 1 : 0;
    g.color = live.fontColor;
}

void registerHolderGeometry(PageDocument& page, int c, ObjectKind typeID)
{
    TCollageGraphic& g = page.graphic(c);
    g.typeID = typeID;
    registerCommon(page, c, true);
    const QSizeF size = page.canvas.live.subImage.size();
    if (typeID == ObjectKind::OldPictureHolderA || typeID == ObjectKind::OldPictureHolderB) {
        PageProjectSettings& h = page.multiPage;
        const QSizeF image = PageImageSize(page);
        h.photoHolderPixelWidth = toPagePixels(size.width(), image.width(), page.pageWidth);
        h.photoHolderPixelHeight = toPagePixels(size.height(), image.height(), page.pageHeight);
        h.phRatio = float(ratioOf(h.photoHolderPixelWidth, h.photoHolderPixelHeight));
    }
    g.imageRatio = float(ratioOf(size.width(), size.height()));
}

void takePreviousSnapshot(PageDocument& page, int c)
{
    const TCollageGraphic& g = page.graphic(c);
    const LiveControls& live = page.canvas.live;
    PreviousObject& p = page.canvas.previous;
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
    if (g.typeID == ObjectKind::Picture && g.frameW > 0)
        p.color = g.framecolor;
    else if (g.typeID == ObjectKind::Panel)
        p.color = g.color;
    else if (g.typeID == ObjectKind::TextBox)
        p.color = live.fontColor;
    if (g.typeID == ObjectKind::Panel) {
        p.isTextured = g.isTextured;
        p.textureStr = g.textureStr;
    }
    p.frameColor = g.framecolor;
    p.frameSize = g.frameW;
    p.frameIndex = g.frameindex;
    p.isFrameTexture = g.isFrameTexture;
    p.frameTextureStr = g.frameTextureStr;
    p.shadow = g.shadow;
    p.shadowOpacity = g.shadowOpacity;
    p.shadowAngle = g.shadowAngle;
    p.textColor = live.fontColor;
    p.fontFamily = g.fontFamily;
    p.fontSize = g.fontSize;
    p.fontJustify = g.fontJustify;
    p.fontBold = g.fontBold;
    p.fontItalic = g.fontItalic;
    p.fontUnderline = g.fontUnderline;
    p.font3DDepth = g.obj3DDepth;
    p.initialScreenW = g.initialScreenW;
    p.initialScreenH = g.initialScreenH;
    p.outline = g.outline;
    p.outlineColor = g.olColor;
}

// The controls of a selection that has ended.
void hideLiveControls(PageDocument& page)
{
    CanvasState& canvas = page.canvas;
    LiveControls& live = canvas.live;
    live.subImagePicture = Bitmap();
    live.selectionRect.visible = false;
    live.selectionRect.parentBounds = false;
    live.selectionRect.minSize = 16;
    live.selectionRect.proportional = true;
    live.subImageVisible = false;
    live.frameImageVisible = false;
    live.cropRectVisible = false;
    live.linkTypeText.clear();
    canvas.liveObject = 0;
}

}  // namespace

void RemoveEmptyTextBox(AppContext& app, int c)
{
    if (!app.page.isObjectIndex(c))
        return;
    PageDocument& page = app.page;
    const WorkingFolder folder = WorkingFolder::of(app);
    const int savedID = page.graphic(c).savedImageID;
    if (savedID > 0) {
        if (const std::optional<QString> path = folder.filePath(StoredImgFileName(savedID)))
            QFile::remove(*path);
    }
    // The ordinary delete: its picture files, render cache, link files and record go.
    RemoveObjectAndFiles(app, c);
    for (int j = c; j <= page.graphicCount; ++j)
        page.object(j).graphicChanged = true;
    page.currentGraphic = 0;
    hideLiveControls(page);
    ComposePage(app);
    EnableEditButtons(app, false);
    EnableObjectTools(app, false);
    page.canvas.live.hideEnabled = false;
    app.page.objectsChanged.notify(app);
}

QSizeF PageImageSize(const PageDocument& page)
{
    if (!page.viewImageSize.isEmpty())
        return page.viewImageSize;
    return QSizeF(page.pageWidth, page.pageHeight);
}

QSize TextBoxPictureSize(const PageDocument& page, QSizeF frame)
{
    const QSizeF view = PageImageSize(page);
    const double sx = view.width() > 0 ? page.pageWidth / view.width() : 1.0;
    const double sy = view.height() > 0 ? page.pageHeight / view.height() : 1.0;
    return {std::max(1, NearestInt(frame.width() * sx)), std::max(1, NearestInt(frame.height() * sy))};
}

QRectF ObjectImageRect(const PageDocument& page, int i)
{
    const TCollageGraphic& g = page.graphic(i);
    const QSizeF image = PageImageSize(page);
    const double left = g.corners.x1 * image.width();
    const double top = g.corners.y1 * image.height();
    const double right = g.corners.x2 * image.width();
    const double bottom = g.corners.y2 * image.height();
    return QRectF(left, top, right - left, bottom - top);
}

void SetObjectCorners(PageDocument& page, int i, const QRectF& rect)
{
    const QSizeF image = PageImageSize(page);
    if (image.width() <= 0 || image.height() <= 0)
        return;
    TCollageGraphic& g = page.graphic(i);
    g.corners = RoundedCorners(rect.left() / image.width(), rect.top() / image.height(),
                               (rect.left() + rect.width()) / image.width(),
                               (rect.top() + rect.height()) / image.height());
}

void ComposePage(AppContext& app)
{
    app.page.didMove = false;
    app.page.recomposeRequested.notify(app);
}

void RegisterSelectedGraphic(AppContext& app)
{
    PageDocument& page = app.page;
    CanvasState& canvas = page.canvas;
    const int c = page.currentGraphic;
    if (!page.isObjectIndex(c)) {
        page.currentGraphic = 0;
        return;
    }
    page.pageChanged = true;
    canvas.previous.reSelectGraphic = c;
    const TCollageGraphic& g = page.graphic(c);
    const ObjectKind typeID = g.typeID;
    // Only an object lifted into the live controls has a geometry there to write back.
    const bool live = canvas.liveObject == c;
    if (live) {
        canvas.multiSelectRect[size_t(c)] = canvas.live.selectionRect.rect;
        switch (typeID) {
        case ObjectKind::Picture: registerImageGeometry(page, c); break;
        case ObjectKind::TextBox: registerTextBoxGeometry(page, c); break;
        case ObjectKind::Panel: registerHolderGeometry(page, c, ObjectKind::Panel); break;
        case ObjectKind::OldPictureHolderA:
        case ObjectKind::OldPictureHolderB:
        case ObjectKind::OldTextHolder: registerHolderGeometry(page, c, typeID); break;
        default: break;
        }
    }
    PushMoveUndo(page, c);

    if (live && typeID == ObjectKind::TextBox && canvas.live.textMemo.isEmpty()) {
        RemoveEmptyTextBox(app, c);
        return;
    }
    if (live)
        takePreviousSnapshot(page, c);
    else
        canvas.previous.prevObject = c;

    page.currentGraphic = 0;
    hideLiveControls(page);
    ComposePage(app);
    EnableEditButtons(app, false);
    LiveControls& controls = canvas.live;
    controls.styleControlsEnabled = false;
    controls.frameControlsEnabled = false;
    controls.frameWidthValue = 0;
    controls.slideCycleEnabled = false;
    controls.textPanelVisible = false;
    app.page.selectionChanged.notify(app);
    EnableObjectTools(app, false);
    controls.hideEnabled = false;
}

void ActivateSubImage(AppContext& app, int i)
{
    PageDocument& page = app.page;
    if (!page.isObjectIndex(i))
        return;
    CanvasState& canvas = page.canvas;
    LiveControls& live = canvas.live;
    SelectionFrame& frame = live.selectionRect;
    TCollageGraphic& g = page.graphic(i);

    if (g.isLine > 0) {
        frame.minSize = 3;
        frame.gripSize = 4;
    } else {
        frame.minSize = 16;
        frame.gripSize = 12;
    }
    if (g.proportional == -1) {
        if (g.typeID == ObjectKind::Panel)
            g.proportional = canvas.bookEditorOpen ? 1 : 0;
        else if (g.typeID == ObjectKind::TextBox)
            g.proportional = 1;
        else if (g.typeID == ObjectKind::Picture)
            g.proportional = isNonProportionalHolder(g.holderType) ? 0 : 1;
    }
    if (g.proportional != -1)
        frame.proportional = g.proportional != 0;
    if (g.holderType == 1)
        live.slideCycleEnabled = true;

    live.subImage = ObjectImageRect(page, i);
    if (live.subImage.width() < 72 || live.subImage.height() < 72) {
        frame.minSize = 16;
        frame.gripSize = 4;
    }

    Bitmap picture = page.object(i).picture;
    if (g.isMask == 1)
        app.operations.drawMaskMarker(app, picture);
    if (!g.captionUpper.isEmpty() || !g.captionLower.isEmpty())
        app.operations.addCaptionsToImage(app, picture, g);
    live.subImagePicture = picture;
    live.subImageRotation = g.rotation;
    live.subImageOpacity = g.opacity;

    if (g.frameW > 0) {
        const double grow = page.zoomFactor * g.frameW;
        live.frameImageColor = g.framecolor;
        live.frameImage = live.subImage.adjusted(-grow, -grow, grow, grow);
    }
    frame.rect = live.subImage;
    frame.rotation = g.rotation;
    live.frameImageRotation = g.rotation;
    frame.visible = true;
    page.currentGraphic = i;
    canvas.liveObject = i;
    PositionRotationHandles(app);
    live.linkTypeText = LinkTypeName(g.linkType);

    live.frameSizeText = QString::number(g.frameindex);
    live.opacityValue = NearestInt(g.opacity * 100.0);
    page.shadowWidthSetting = g.shadow;
    page.shadowDensitySetting = g.shadowOpacity;

    live.subImageVisible = true;
    live.frameImageVisible = g.frameW > 0;
    canvas.startWidth = NearestInt(live.subImage.width());
    canvas.startHeight = NearestInt(live.subImage.height());
    EnableEditButtons(app, true);
    if (g.holderType == 1 && page.multiPage.ssCount > 0)
        live.slideCycleEnabled = true;

    canvas.selectedPhotoImageStr.clear();
    auto markHolder = [&page](int holderType) {
        for (int k = 1; k <= page.graphicCount; ++k) {
            if (page.graphic(k).holderType == holderType) {
                page.object(k).graphicChanged = true;
                return;
            }
        }
    };
    if (g.linkType == 4 && !g.linkPointer.isEmpty()) {
        canvas.selectedPhotoImageStr = g.linkPointer;
        markHolder(2);
    }
    if (g.linkType == 14 && !g.linkPointer.isEmpty()) {
        canvas.selectedMsgImageStr = g.linkPointer;
        markHolder(6);
    }

    EnableObjectTools(app, true);
    live.hideEnabled = true;
    ShowObjectSize(app);
}

void ActivateTextBox(AppContext& app, int i)
{
    PageDocument& page = app.page;
    if (!page.isObjectIndex(i))
        return;
    CanvasState& canvas = page.canvas;
    LiveControls& live = canvas.live;
    SelectionFrame& frame = live.selectionRect;
    const TCollageGraphic& g = page.graphic(i);

    CopyGraphic(g, page.textBoxBackup.graphic);
    live.subImage = ObjectImageRect(page, i);
    page.currentGraphic = i;
    canvas.liveObject = i;
    live.subImageRotation = g.rotation;
    live.subImageOpacity = g.opacity;
    frame.rect = live.subImage;
    frame.rotation = g.rotation;
    frame.gripSize = 12;
    frame.proportional = false;
    frame.visible = true;
    canvas.startWidth = NearestInt(live.subImage.width());
    canvas.startHeight = NearestInt(live.subImage.height());

    PositionRotationHandles(app);
    live.linkTypeText = LinkTypeName(g.linkType);
    live.opacityValue = NearestInt(g.opacity * 100.0);
    page.shadowWidthSetting = g.shadow;
    page.shadowDensitySetting = g.shadowOpacity;
    live.subImageVisible = true;
    live.frameImageVisible = false;

    live.fontColor = g.textcolor;
    live.textSizeText = FormatGeneral15(g.fontSize);
    live.textMemo = g.text;
    live.textPanelVisible = true;
    live.textPanelManuallyClosed = false;
    live.textOutline = g.outline == 1;
    live.textBold = g.fontBold == 1;
    live.textItalic = g.fontItalic == 1;
    live.textUnderline = g.fontUnderline == 1;

    EnableEditButtons(app, true);
    EnableObjectTools(app, true);
    live.hideEnabled = true;

    live.subImagePicture =
        app.operations.renderTextBox(app, i, TextBoxPictureSize(page, live.subImage.size()));
}

void ActivateObject(AppContext& app, int i, bool olderKinds)
{
    PageDocument& page = app.page;
    if (!page.isObjectIndex(i))
        return;
    page.currentGraphic = i;
    switch (page.graphic(i).typeID) {
    case ObjectKind::TextBox: ActivateTextBox(app, i); break;
    case ObjectKind::Picture:
    case ObjectKind::Panel: ActivateSubImage(app, i); break;
    case ObjectKind::OldKind5:
    case ObjectKind::OldPictureHolderA:
    case ObjectKind::OldPictureHolderB:
    case ObjectKind::OldTextHolder:
    case ObjectKind::OldEmbeddedPage:
        if (olderKinds)
            ActivateSubImage(app, i);
        break;
    default: break;
    }
}

void LiftCurrentSelection(AppContext& app)
{
    PageDocument& page = app.page;
    const int c = page.currentGraphic;
    if (!page.isObjectIndex(c) || page.canvas.liveObject == c)
        return;
    const ObjectKind typeID = page.graphic(c).typeID;
    if (typeID == ObjectKind::Picture || typeID == ObjectKind::TextBox || typeID == ObjectKind::Panel)
        ActivateObject(app, c);
}

void PositionRotationHandles(AppContext& app)
{
    PageDocument& page = app.page;
    LiveControls& live = page.canvas.live;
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
        live.frameWidthValue = 10 * g.frameindex;
    }
}

void ShowObjectSize(AppContext& app)
{
    PageDocument& page = app.page;
    LiveControls& live = page.canvas.live;
    const std::optional<QString> text = ObjectSizeText(
        live.finalWidthText, live.selectionRect.rect.size(), PageImageSize(page).width());
    if (text)
        live.objectSizeText = *text;
}

void EnableEditButtons(AppContext& app, bool on)
{
    app.page.canvas.live.editButtonsEnabled = on;
}

void EnableObjectTools(AppContext& app, bool on)
{
    PageDocument& page = app.page;
    LiveControls& live = page.canvas.live;
    live.objectToolsEnabled = on;
    live.textObjectTools = on && page.isObjectIndex(page.currentGraphic) &&
                           page.graphic(page.currentGraphic).typeID == ObjectKind::TextBox;
}
