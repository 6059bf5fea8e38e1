#pragma once

#include "page/CollageGraphic.h"
#include "pixels/Bitmap.h"

#include <QRgb>
#include <QString>

#include <optional>

namespace kv::base {
struct AppContext;
class PageOperations;
}  // namespace kv::base

namespace kv::platform {
class Prompter;
}  // namespace kv::platform
namespace kv::page {

struct PageDocument;
struct Page;

// Media holders and guides as the menus reach them.

// Adds one holder or guide of the kind, or says why not: a page holds at
// most one of each kind and at most 150 objects. The holder is a picture object with a
// coloured placeholder picture that carries its name; holders stay selected, guides
// (but the menu photo guide) are committed and locked. The family-tree builders of the
// tall tree layouts ask for the large text holder (0.6 of the page view wide), which a
// page at least as tall as wide gets anyway. Returns whether it was added.
bool AddMediaHolder(base::AppContext& app, HolderType holderType, bool largeTextHolder = false);

// The same in its two steps, between which the menus close (and again after the second
// when it added the holder): the check, which commits the selection, says why not or gives
// the holder's size on the page image (w x h) and its placeholder's width over height (q);
// the second adds it.
struct HolderShape
{
    double w = 0.0;
    double h = 0.0;
    double q = 1.0;
};
std::optional<HolderShape> CheckMediaHolder(base::AppContext& app, HolderType holderType,
                                            bool largeTextHolder = false);
bool AddMediaHolder(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations,
                    HolderType holderType, const HolderShape& shape);

// Paints a holder's placeholder picture into `bitmap`: filled with `colour` and the
// caption in white, wrapped and centred at the top. A book holder is a translucent
// left half beside the opaque right half that carries the caption.
void DrawHolderPlaceholder(pixels::Bitmap& bitmap, QRgb colour, const QString& caption,
                           HolderType holderType);

// The refusals of AddMediaHolder and AddHolderGuide.
inline constexpr const char* kHolderObjectLimitMessage =
    "This action will increase the current number of objects beyond the limit allowed.  "
    "Please merge some objects to the background or flatten your project.";
inline constexpr const char* kOnePerPagePrefix = "A page can only have one ";

// The top-most guide of a kind (either book page guide, either user guide, slideshow,
// popup photo, menu photo, graphic message); 0 when the page has none.
int FindBookPageGuideLayer(const Page& page);
int FindDataRectangleGuideLayer(const Page& page);
int FindSlideshowGuideLayer(const Page& page);
int FindPopupPhotoGuideLayer(const Page& page);
int FindMenuPhotoGuideLayer(const Page& page);
int FindGraphicMsgGuideLayer(const Page& page);
// The lowest photo holder and graphic message holder; 0 when there is none.
int FindPhotoHolderID(const Page& page);
int FindGraphicMsgHolderID(const Page& page);

}  // namespace kv::page
