#pragma once

#include "page/CanvasToolState.h"
#include "page/CollageGraphic.h"
#include "page/CropFrames.h"
#include "pixels/Bitmap.h"

#include <QPointF>
#include <QRectF>
#include <QRgb>
#include <QString>

#include <array>

namespace kv::page {

// The state of editing on the page view: the live controls that carry the selected object
// while it is edited, the previous-object snapshot the match commands read, the
// multi-selection, the press cycle of the mouse and the layer strip. The core handlers
// (Selection, CanvasEditing, ObjectCommands, LayerStrip) change it; the page area and the
// layer strip windows only show it. Rectangles are in page-image (Image1) pixels.

// The selection frame (SelectionRect): moved by a drag inside it, resized by its grips.
struct SelectionFrame
{
    QRectF rect;
    float rotation = 0.0f;  // degrees, clockwise on screen
    bool visible = false;
    bool proportional = true;  // a grip resize keeps the width-to-height ratio
    int gripSize = 12;
    int minSize = 16;
    bool parentBounds = false;  // kept inside the page image
    bool enabled = true;
    bool hitTest = true;  // takes mouse input
};

// Where the four rotation handle pictures (32 x 32) sit, relative to the frame's top-left
// corner, as seen unturned: upper right, lower left, lower right, upper left.
inline constexpr int kRotationHandleSide = 32;
struct RotationHandlePlaces
{
    QPointF upperRight;
    QPointF lowerLeft;
    QPointF lowerRight;
    QPointF upperLeft;
};

// The controls of the live selection and the style and tool controls that follow it.
struct LiveControls
{
    // SubImage: the object's picture at its place, size, turn and opacity.
    QRectF subImage;
    float subImageRotation = 0.0f;
    float subImageOpacity = 1.0f;
    pixels::Bitmap subImagePicture;
    bool subImageVisible = false;
    // FrameImage: the solid rectangle behind SubImage that stands for the object's frame.
    QRectF frameImage;
    QRgb frameImageColor = 0xFFFFFFFF;
    float frameImageRotation = 0.0f;
    bool frameImageVisible = false;

    SelectionFrame selectionRect;
    RotationHandlePlaces rotationHandles;

    // The link-kind label shown over a linked object (LinkTypePanel); "" for none.
    QString linkTypeText;

    // The crop frame inside the selection frame, with its thirds guide.
    bool cropRectVisible = false;
    QRectF cropRect;  // relative to the selection frame
    pixels::Bitmap cropGuide;

    // MultiSelectImage: the red outlines of the multi-selection, page-image sized.
    pixels::Bitmap multiSelectImage;
    bool multiSelectImageVisible = false;

    // The style controls (values as the scroll bars show them).
    int opacityValue = 100;  // OpacityScrollBar, 0..100
    int frameWidthValue = 0;  // FrameWidthSB
    QString frameSizeText;    // FrameSizeTB
    bool styleControlsEnabled = false;  // shadow and opacity bars, clear and match shadow
    bool frameControlsEnabled = false;  // save/default style, match both, frame controls
    bool editButtonsEnabled = false;    // btnEdit, btnLinks, btnRot
    bool objectToolsEnabled = false;    // the object tool buttons and the layer buttons
    bool textObjectTools = false;       // the picture-only tools are off for a text box
    bool hideEnabled = false;           // btnHide
    bool slideCycleEnabled = false;     // SSCycleBtn
    // SSCycleBtn shows once a slideshow holder with slides was activated, and stays.
    bool slideCycleVisible = false;
    // The slide "Preview Slides" showed last: 1 after such an activation, 0 after the
    // slideshow editor opened.
    int previewSlide = 0;
    bool copyDataRectEnabled = false;   // btnCopyDataRect, after a guide was dragged out

    // The size readout: FinalWidthTB holds the final page width, ObjectSizeTB the result.
    QString finalWidthText;
    QString objectSizeText;

    // The text entry panel of a selected text box.
    bool textPanelVisible = false;
    bool textPanelManuallyClosed = false;
    QString textMemo;
    QString textSizeText;  // efTextSize
    bool textBold = false;
    bool textItalic = false;
    bool textUnderline = false;
    bool textOutline = false;
    QRgb fontColor = 0xFF000000;  // CurrentFontColorRect
    // The next drawing of the text box applies its texture (the conversion into a
    // picture); the drawing clears it, however it ends.
    bool renderTextTexture = false;
};

// What the last commit remembers of the committed object, for the match, align, style
// and layer commands.
struct PreviousObject
{
    int prevObject = 0;
    int reSelectGraphic = 0;
    ObjectKind typeID = ObjectKind::None;
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float rotation = 0.0f;
    QRgb color = 0;
    int isTextured = 0;
    QString textureStr;
    QRgb frameColor = 0;
    int frameSize = 0;
    int frameIndex = 0;
    int isFrameTexture = 0;
    QString frameTextureStr;
    int shadow = 0;
    int shadowOpacity = 0;
    int shadowAngle = 0;
    QRgb textColor = 0;
    QString fontFamily;
    float fontSize = 0.0f;
    int fontJustify = 0;
    int fontBold = 0;
    int fontItalic = 0;
    int fontUnderline = 0;
    int font3DDepth = 0;
    float initialScreenW = 0.0f;
    float initialScreenH = 0.0f;
    int outline = 0;
    QRgb outlineColor = 0;
};

// The layer strip of thumbnails: ten rows, row r showing object thumbnailOffset + r.
inline constexpr int kLayerStripRows = 10;
struct LayerStripRow
{
    int object = 0;  // 0: an empty row
    pixels::Bitmap thumbnail;
    bool lockEnabled = false;
    bool unlockEnabled = false;
    bool visibleEnabled = false;
    bool visibleChecked = false;
};
struct LayerStripState
{
    int thumbnailOffset = 0;
    int scrollValue = 40;  // TNailUpDownSB, 0..90
    std::array<LayerStripRow, kLayerStripRows + 1> rows;  // 1..10, 1 at the bottom
    bool selectedMarkerVisible = false;
    int selectedMarkerY = 0;
    bool mainImageMarkerVisible = false;
    int mainImageMarkerX = 0;
    int mainImageMarkerY = 0;
};

// The one-shot modes a command arms for the next press on the page.
enum class PressMode
{
    Select,         // the press selects, moves and turns objects
    PickGuideRect,  // the drag draws a user guide's rectangle; the release adds the guide
    PickColor,      // the press takes the colour under it for the colour panel
    DrawLine,       // the drag draws a line; the release makes it (FinishDrawnLine)
};

struct CanvasState
{
    LiveControls live;
    PreviousObject previous;
    // The book-page editor is open (new panels then keep their ratio).
    bool bookEditorOpen = false;
    LayerStripState strip;
    // The guide lines and the zoom buttons (page/CanvasTools.h).
    CanvasToolState tools;

    // The object whose record the live controls hold (0: none). An object made current
    // without being lifted into the controls has nothing to write back at its commit.
    int liveObject = 0;
    // The size of SubImage when the object was activated (to learn whether it was resized).
    int startWidth = 0;
    int startHeight = 0;

    // The multi-selection: membership is PageObject::multiSelect.
    bool hasMultiSelect = false;
    std::array<QRectF, 151> multiSelectRect{};  // left, top, right, bottom by index
    int firstMultiSelect = 0;
    std::array<bool, 151> multiReSelect{};
    std::array<QRectF, 151> multiReSelectRect{};

    // The press cycle.
    bool isMouseDown = false;
    bool doRotation = false;
    float rotInitAngle = 0.0f;
    double lastPointerAngle = 0.0;  // followed continuously during a rotation drag
    float lastSelectionRectX = 0.0f;
    float lastSelectionRectY = 0.0f;
    // A frame drag: where it started and what the grip under the press was.
    QPointF dragStartPoint;
    QRectF dragStartRect;
    int dragGrip = 0;  // 0 move, 1..8 the grips (see FrameGripAt)
    bool shiftFreedAspect = false;

    // What the next press on the page does: a command arms one mode at a time, and the
    // press or its release that ends the mode returns it to Select.
    PressMode pressMode = PressMode::Select;
    HolderType guideRectKind = HolderType::None;  // PickGuideRect: the guide the drag adds
    float guidePickStartX = 0.0f;
    float guidePickStartY = 0.0f;
    double userGuideRatio = 0.0;
    QRgb pickedColor = 0;
    // The eraser is on (its panel open) and its brush is down; the eraser lasts across
    // presses and an armed mode waits under it.
    bool brushOn = false;
    bool brushDown = false;
    // DrawLine: the drag's ends, and the thickness of the line its release makes.
    QPointF lineStart;
    QPointF lineEnd;
    int newLineThickness = 4;

    // Read by the compositor.
    QString selectedPhotoImageStr;
    QString selectedMsgImageStr;

    int lastTextGraphic = 0;
    // A picture was made the page background: the next paste locks object 1.
    bool lockLayerOne = false;

    // The picture and page crop frames and their presets (page/CropFrames.h).
    CropFrames crop;
};

}  // namespace kv::page
