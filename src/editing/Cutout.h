#pragma once

#include "pixels/Bitmap.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

namespace kv::platform {
class Desktop;
class Prompter;
struct ProductPaths;
}  // namespace kv::platform

namespace kv::page {
struct PageDocument;
}  // namespace kv::page

namespace kv::base {
struct AppContext;
class PageOperations;
}  // namespace kv::base

namespace kv::page {
enum class SelectionCheck;
}  // namespace kv::page

namespace kv::editing {

// The cut-out tool: the selected picture (or colour panel) is cut to an oval, a rounded
// rectangle or the shape of a mask picture, inside a selection drawn over a preview of the
// picture; what is cut away becomes transparent. The panel window holds a CutoutSession
// and calls these functions; every rectangle of the session is in panel units, the
// selection and the mask preview relative to the picture preview.

inline constexpr const char* kCutoutNoObjectMessage = "No Object is selected for this operation";
inline constexpr const char* kCutoutWrongKindMessage =
    "This command applies only to Image and Rectangle objects";
inline constexpr const char* kNoCutoutMaskMessage = "You have not chosen a mask for this operation";
inline constexpr const char* kClipboardEmptyMessage = "The clipboard is empty";
inline constexpr const char* kClipboardTypeMessage = "Invalid clipboard object type";
// The mask chooser's filter, in the chooser's own notation.
inline constexpr const char* kMaskFileFilter = "Mask Images (*.jpg *.jpeg *.png *.bmp)";
// The oval and rectangle masks are built at this many pixels on the long side.
inline constexpr int kShapeMaskSide = 3600;
// A colour panel without a stored picture is cut from a flat picture of this side.
inline constexpr int kPanelCutoutSide = 3000;

enum class CutoutShape { None = -1, Oval = 1, Rectangle = 2, MaskPicture = 3 };

struct CutoutSession
{
    int object = 0;
    // The working copy the preview shows (the object's picture, a panel's reshaped to its
    // frame's aspect).
    pixels::Bitmap working;
    // The picture preview (CutoutImage), the selection (CutoutSelection) and the mask
    // preview (MaskImage) with the picture it shows.
    QSizeF preview;
    QRectF selection;
    bool selectionVisible = false;
    QRectF maskRect;
    pixels::Bitmap maskPicture;
    bool maskVisible = false;

    CutoutShape shape = CutoutShape::None;
    // An oval or rectangle mask was written since the panel opened.
    bool shapeMaskBuilt = false;
    // The mask picture of shape 3 at its own resolution, opaque: white keeps.
    pixels::Bitmap srcMaskBMP;
    bool invertMask = false;

    // The sliders and what shows: mode 0 neither strip, 1 both and "Set Properties",
    // 2 softness and "Set Properties".
    int mode = 0;
    int radiusValue = 0;
    int radiusMax = 0;
    int labelWidth = 0;  // the width the radius label's percentage is taken of
    int softnessValue = 0;
    QString radiusLabel;
    QString softnessLabel = QStringLiteral("Softness = 0");
    bool orientationPanelVisible = false;
};

// The toolbar's "Mask" before the panel opens (ShowCutoutPanel): refuses what cannot be
// cut, which is committed.
page::SelectionCheck CheckCutoutTool(page::PageDocument& doc, platform::Prompter& prompter);
// Opens the panel on the selected object (app.windows.showCutoutPanel).
void ShowCutoutPanel(base::AppContext& app);

// A new session for object i: the working copy (a panel's picture reshaped to the aspect
// of its frame on the page) and the radius range. The window then sets `preview`.
CutoutSession StartCutoutSession(page::PageDocument& doc, int i);
// The preview's size inside an area `height` high (as wide as needed), at the working
// copy's aspect.
QSizeF CutoutPreviewSize(const pixels::Bitmap& working, double height);

// SetCutoutMode: both sliders to 0, the strips shown by kind.
void SetCutoutMode(CutoutSession& session, int mode);
// The slider labels.
void CutoutRadiusChanged(CutoutSession& session, int value);
void CutoutSoftnessChanged(CutoutSession& session, int value);

// The oval mask at the stored picture's aspect, kShapeMaskSide on the long side, the
// ellipse inset by 5 + softness and blurred by the softness; written as "MaskBMP.jpg".
// Empty (nothing written) when the object has no stored picture.
pixels::Bitmap MakeOvalMask(page::PageDocument& doc, const CutoutSession& session, int softness);
// The rectangle mask, corner radius `radius`: at kShapeMaskSide on the long side when
// `atStoredSize` is false, else at the stored picture's size inset by 5 x softness and
// blurred. Written as "MaskBMP.jpg"; empty when there is no stored picture.
pixels::Bitmap MakeRectangleMask(page::PageDocument& doc, const CutoutSession& session, double radius,
                         int softness, bool atStoredSize);

// The shape buttons.
void StartOvalCutout(page::PageDocument& doc, CutoutSession& session);
void StartRectangleCutout(page::PageDocument& doc, CutoutSession& session);
// "Set Properties" (also the softness slider's release): rebuilds the oval or rectangle
// mask with the slider values; nothing for another shape.
void RebuildCutoutMask(page::PageDocument& doc, CutoutSession& session);
// The mask preview follows the selection.
void CutoutSelectionMoved(CutoutSession& session);

// A picture becomes the mask: transparent parts count as white, then it is inverted so
// that the dark shape stays. Shape 3, the orientation panel shown.
void TakeMaskPicture(CutoutSession& session, const pixels::Bitmap& picture);
// Mask from a file chosen in the masks folder; false when cancelled or unreadable.
bool TakeMaskFile(platform::Prompter& prompter, const platform::ProductPaths& paths, CutoutSession& session);
// Mask from the clipboard's picture; the clipboard's text or emptiness is refused.
bool TakeClipboardMask(platform::Desktop& desktop, platform::Prompter& prompter, CutoutSession& session);
// The orientation buttons: flipX/flipY mirror, quarterTurns +1 clockwise, -1 anticlockwise.
// The corner at (5, 5) is kept dark (the mask inverted when it turned light).
void OrientMask(CutoutSession& session, bool flipX, bool flipY, int quarterTurns);
// "Invert": the mask is inverted; the check box's state follows.
void InvertCutoutMask(CutoutSession& session);

// The preview picture of a mask: 640 wide, or 480 high for a portrait mask.
pixels::Bitmap MaskPreviewPicture(const pixels::Bitmap& mask);

// Shape 3's cut of `picture` (ApplyCutout): cropped to the selection and masked, or,
// inverted, the whole picture with the shape cut out of the selection.
pixels::Bitmap ApplyMaskPicture(const CutoutSession& session, const pixels::Bitmap& picture);

// "Apply": the cut-out replaces the object's picture, the frame takes the selection's
// aspect (unless inverted), a panel becomes a picture, and the page is composed. false
// (and an alert, the object unchanged) when no mask was chosen.
bool ApplyCutoutToObject(page::PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations,
                         CutoutSession& session);

}  // namespace kv::editing
