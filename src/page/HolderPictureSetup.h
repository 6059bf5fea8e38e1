#pragma once

#include "page/CollageGraphic.h"

#include <QRgb>
#include <QSizeF>
#include <QString>

namespace kv::page {

struct PageDocument;

// What the holder picture editor ("Popup Photo Manager") is opened with. The editor serves
// the popup photo or graphic message of one page object, or the photo of the menu item the
// menu editor is working on (its slot 0 of the menu arrays); whoever opens it fills this
// value from the page, and the editor acts on that target until it closes, whatever is
// selected meanwhile.

enum class HolderMode : int { PopupPhoto = 0, GraphicMessage = 1, MenuPhoto = 2 };

// The preview box's long side, and the box colours of the modes.
inline constexpr int kHolderBoxSide = 460;
inline constexpr QRgb kPhotoHolderBoxColor = 0xFF0000FF;    // popup photo, menu photo
inline constexpr QRgb kMessageHolderBoxColor = 0xFFFFA500;  // graphic message

// The options the editor's OK stores (the page's holder settings of the mode, and the
// target's own flags).
struct HolderOptions
{
    bool visibleAtStartup = true;
    bool initialPicture = false;  // "Initial Photo" / "Initial Message"
    bool closingX = false;
    bool boundingRect = false;
    bool whiteRect = false;  // "White"; else "Black"
    bool fixedPosition = false;
    bool mouseover = false;  // popup photos only
    bool isPano = false;     // "Is Filmstrip/Panorama Image"
    QRgb fillColor = 0;      // 0: no fill

    bool operator==(const HolderOptions&) const = default;
};

struct HolderPictureSetup
{
    HolderMode mode = HolderMode::PopupPhoto;
    // The object whose popup photo or message is edited (1..graphicCount); 0 in the
    // menu-photo mode and when there is nothing to edit.
    int target = 0;
    // The menu item whose photo is edited (1..30), 0 for a new item; menu-photo mode only.
    int menuItem = 0;
    QSizeF box{kHolderBoxSide, kHolderBoxSide};  // shaped to the holder's width / height
    QRgb boxColor = kPhotoHolderBoxColor;
    // The holder's current picture in the working folder; "" when it has none.
    QString pictureName;
    HolderOptions options;
    CaptionBands captions;
    bool modal = false;  // the menu editor waits for it; the Link menu does not
    // "Visible at Startup" is offered (a family tree's camera photos never show at opening).
    bool startupChoiceShown = true;
};

// The preview box for a holder of `ratio` (width / height): 460 wide and 460 / ratio high
// above 1, else 460 high and 460 x ratio wide. A holder without a ratio gets a square box.
QSizeF HolderBoxSize(double ratio);

// The editor's setup for the popup photo (or graphic message) of object `index`, as the
// Link menu opens it: the box from the photo (message) holder's ratio, the page's settings of the mode,
// the object's show-on-open flag, panorama flag and popup captions, and its picture when
// the object already links to one of this kind that is in the working folder.
HolderPictureSetup HolderSetupForObject(const PageDocument& doc, HolderMode mode, int index);

// The setup of the menu photo held in slot 0 of the menu arrays (the menu editor's working
// item), for menu item `item`: the box from the menu photo holder's ratio, the menu photo settings and
// the slot's captions, panorama flag and photo.
HolderPictureSetup HolderSetupForMenuItem(const PageDocument& doc, int item);

}  // namespace kv::page
