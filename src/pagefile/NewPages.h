#pragma once

#include "pixels/Bitmap.h"

#include <QRgb>
#include <QSize>
#include <QString>

namespace kv::base {
struct AppContext;
class Windows;
}  // namespace kv::base
namespace kv::page {
struct PageDocument;
}  // namespace kv::page
namespace kv::platform {
class Prompter;
struct ProductPaths;
}  // namespace kv::platform

namespace kv::pagefile {

// New pages: a background picture of a chosen size and colour (or made from a picture
// file), with no objects. The [Color Background] and [Matched Object Page] lists choose
// the size; the colour panel's confirmation makes the page.

// The pixel size of a page of a size code (the [Color Background] rows) in an
// orientation (1 portrait, 0 landscape). Code 14 takes `custom`; code 0 and any unknown
// code take `workspace`.
QSize NewPageSize(int code, int orientation, QSize workspace, QSize custom);

// The holder kinds a page can be matched to.
enum class MatchedHolder { Book, Slideshow, Photo, GraphicMessage };
// The pixel size of a page matched to a holder whose width over height is `ratio`:
// always 2400 wide; `bookOrientation` 0 is "Standard Book", 1 "Open Up/Dn Book".
QSize HolderMatchedSize(MatchedHolder kind, double ratio, int bookOrientation);


// A size of a new page: its size code, the orientation it fixes (-1: the user is asked),
// and whether it is one of the page kinds, which start without committing the selection
// and close the menus first.
struct NewPageSizeChoice
{
    int code;
    int orientation;
    bool pageRow;
};
// Sets the size code of the new page, then opens the colour panel; true when the
// orientation is still to be asked (the [Orientation] list) instead. A page row closes the
// menus first.
bool ChooseNewPageSize(page::PageDocument& doc, base::Windows& windows, const NewPageSizeChoice& size);
// A new page the size of the page on show; an alert without one.
void NewPageSameAsPrevious(page::PageDocument& doc, base::Windows& windows, platform::Prompter& prompter);
// A new page of a size the user types (the custom size dialog); the panels close first.
void NewPageOfCustomSize(page::PageDocument& doc, base::Windows& windows);
// The orientation of the size chosen one step before; the colour panel follows.
void SetNewPageOrientation(page::PageDocument& doc, base::Windows& windows, bool portrait);
// A page shaped like the page's book holder: true when the kind of book page is to be
// asked (the [Book Holder] list), false after telling that no book ratio is kept.
bool NewBookHolderPage(page::PageDocument& doc, const platform::ProductPaths& paths, platform::Prompter& prompter);
// A page shaped like a slideshow, photo or graphic message holder.
void NewHolderMatchedPage(base::AppContext& app, MatchedHolder kind);
// A standard or an up/down book page.
void SetBookHolderPageKind(page::PageDocument& doc, base::Windows& windows, const platform::ProductPaths& paths,
                           bool standardBook);

// The colour panel opens preset to white for the new page (the start of every route).
void StartNewPageColorChoice(page::PageDocument& doc, base::Windows& windows, bool commitSelection);

// The new-page step of the colour panel's confirmation while a new page is being
// started: the recovery copy of the page it replaces, the reset, the size of the page's
// kind, the page pictures "_img_00.png" and "refBMP.jpg" filled with `color`, and the
// composition. Returns false (changing nothing more) when the pictures cannot be
// written.
bool CreateNewPage(base::AppContext& app, QRgb color);

// Makes `picture` the page background: the page is reset, the picture is written as
// "_img_00.png" with its preview "refBMP.jpg". pageWidth and pageHeight are the caller's.
bool SetPageBackgroundBitmap(base::AppContext& app, const pixels::Bitmap& picture);

// "   Picture Page": a picture file becomes the page at the picture's own size (a small
// picture is enlarged to 3000 pixels on its long side).
void StartPicturePage(base::AppContext& app);
// The picture page of a chosen file; false when the file cannot be loaded.
bool MakePicturePage(base::AppContext& app, const QString& fileName);

}  // namespace kv::pagefile
