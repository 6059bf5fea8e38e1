#pragma once

#include "render/pixels/Bitmap.h"

#include <QByteArray>
#include <QSize>
#include <QString>

struct AppContext;
class MenuHost;

// The page as a picture: a JPEG of the whole page at full size, a fraction of it or a
// chosen size, and a PNG of the objects on a transparent ground. Every export composes
// the page at full resolution first.

// The picture size of a [Save As JPEG] row for a page of `page` pixels ("User Defined"
// gives an empty size: the size dialog decides), and whether it gets the 300 dpi stamp.
struct JpegExportSize
{
    QSize size;
    bool stamp300 = false;
    bool userDefined = false;
};
JpegExportSize JpegExportSizeOf(const QString& row, QSize page);

// Sets the density of a JFIF JPEG to 300 x 300 dots per inch. A JPEG that does not start
// with the JFIF segment gets one inserted after its start marker, so the density is set
// without damaging the file; bytes that are no JPEG are left as they are.
void SetJPEGDensity300(QByteArray& jpeg);
// Writes `bitmap` as a JPEG stamped with 300 dpi; false when it could not be written.
bool SaveBitmapAsJPEG300DPI(const Bitmap& bitmap, const QString& path);

// The export's file path for a name chosen in the save dialog: a page-file or other
// picture extension is dropped, and `extension` (".jpg", ".png") is added unless the
// name holds it in any case.
QString SettledPicturePath(const QString& chosenPath, const QString& extension);

// [Save As JPEG]: composes the page at full resolution and writes the JPEG of the row.
void SaveAsJPEG(AppContext& app, MenuHost& host, const QString& row);
// "Save Layout As a PNG": the objects on a transparent ground, at full resolution.
void SaveLayoutAsPNG(AppContext& app);

// The JPEG size dialog's rule: the other side for a typed side keeping the page's ratio,
// or nothing when either would pass 4800 pixels (the dialog then shows the page size and
// "This will cause the JPG image to exceed its size limit").
std::optional<int> JpegDialogOtherSide(int typed, int pageTyped, int pageOther);
inline constexpr int kJpegSideLimit = 4800;
