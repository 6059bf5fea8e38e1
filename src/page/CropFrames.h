#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

namespace kv::page {

// The two crop frames of the canvas and what their presets set. The picture crop frame
// itself (its rectangle, relative to the selection frame, its guide picture and whether
// it shows) lives with the live controls (LiveControls::cropRect); the page crop frame
// (BGCropRect) lies on the page image, in page-image pixels.

// A page preset's print size and pixel scale, held until "Do Crop" so that a cancelled
// page crop leaves the page as it was.
struct PendingPageSize
{
    bool pending = false;
    bool setsPixels = false;  // the print-size rows also give the pixel scale
    int pageWidth = 0;
    int pageHeight = 0;
    bool setsInches = false;
    float inchesWidth = -1.0f;
    float inchesHeight = -1.0f;
    // The size box shows the preset's size while the frame is up; a cancel puts the old
    // text back.
    bool setsText = false;
    QString sizeText;
    QString previousSizeText;
};

struct CropFrames
{
    // The picture crop frame keeps cropRatio (width / height) while sized by its grips.
    bool cropRectProportional = false;
    float cropRatio = 1.0f;
    // The next picture crop cuts an oval.
    bool cropOvalMode = false;
    // The left edge of the frame's three buttons ("Crop", "Copy", "X"), relative to the
    // crop frame; their tops are 16, 66 and 116.
    float cropButtonsLeft = 0.0f;

    // The page crop frame (BGCropRect) with its "Do Crop" and "Cancel" buttons.
    bool bgCropRectVisible = false;
    QRectF bgCropRect;
    bool bgCropProportional = false;
    PendingPageSize pendingPage;

    // The page image takes presses (off while a crop frame waits for the user).
    bool canvasHitTest = true;

    // A frame drag in progress: the grip (0 move, 1..8 as FrameGripAt), where it began.
    int dragGrip = -1;
    QPointF dragStartPoint;
    QRectF dragStartRect;
};

// The size of the picture crop frame's buttons and of the page crop frame's.
inline constexpr double kCropButtonWidth = 47;
inline constexpr double kCropButtonHeight = 41;
inline constexpr double kCropButtonTops[3] = {16, 66, 116};
inline constexpr double kPageCropButtonWidth = 64;
inline constexpr double kPageCropButtonHeight = 22;

}  // namespace kv::page
