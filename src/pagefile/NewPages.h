#pragma once

#include "pixels/Bitmap.h"

#include <QRgb>
#include <QSize>
#include <QString>

struct AppContext;
class MenuHost;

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

// The page-size field: "8.0 X 10.0in.; 2400 X 3000px" (one decimal, the locale's
// separator).
QString ProjectSizeText(double inchesWidth, double inchesHeight, int pageWidth, int pageHeight);
// Shows the page size in the main window's size fields (SetProjectSizeTB).
void SetProjectSizeTB(AppContext& app, double inchesWidth, double inchesHeight);

// [Color Background]: sets the size code and asks for the orientation or opens the
// colour panel (SelectNewProjectSize).
void SelectNewProjectSize(AppContext& app, MenuHost& host, const QString& row);
// [Orientation]: "Portrait" or "Landscape" for the size chosen one level up.
void SetNewPageOrientation(AppContext& app, MenuHost& host, const QString& row);
// [Matched Object Page]: a page shaped like a holder (NewHolderPage).
void NewHolderPage(AppContext& app, MenuHost& host, const QString& row);
// [Book Holder] opened as "Book Holder Page": a standard or an up/down book page.
void SetBookHolderPageKind(AppContext& app, MenuHost& host, const QString& row);

// The colour panel opens preset to white for the new page (the start of every route).
void StartNewPageColorChoice(AppContext& app, bool commitSelection);

// The new-page step of the colour panel's confirmation while a new page is being
// started: the recovery copy of the page it replaces, the reset, the size of the page's
// kind, the page pictures "_img_00.png" and "refBMP.jpg" filled with `color`, and the
// composition. Returns false (changing nothing more) when the pictures cannot be
// written.
bool CreateNewPage(AppContext& app, QRgb color);

// Makes `picture` the page background: the page is reset, the picture is written as
// "_img_00.png" with its preview "refBMP.jpg". pageWidth and pageHeight are the caller's.
bool SetPageBackgroundBitmap(AppContext& app, const Bitmap& picture);

// "   Picture Page": a picture file becomes the page at the picture's own size (a small
// picture is enlarged to 3000 pixels on its long side).
void StartPicturePage(AppContext& app);
// The picture page of a chosen file; false when the file cannot be loaded.
bool MakePicturePage(AppContext& app, const QString& fileName);
