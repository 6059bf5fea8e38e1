#pragma once

#include "pixels/Bitmap.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>

namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::page {
struct PageDocument;
}  // namespace kv::page
namespace kv::platform {
class Prompter;
}  // namespace kv::platform
namespace kv::render {
struct RenderState;
}  // namespace kv::render

namespace kv::pagefile {

// The page as a picture: a JPEG of the whole page at full size, a fraction of it or a
// chosen size, and a PNG of the objects on a transparent ground. Every export composes
// the page at full resolution first.

// The sizes [Save As JPEG] offers: the page's own, a fraction of it, or one the user types.
enum class JpegExportChoice { FullSize, HalfSize, ThirdSize, QuarterSize, SixthSize, FacebookPanorama, UserDefined };
// The picture size of a choice for a page of `page` pixels (UserDefined gives an empty
// size: the size dialog decides), and whether it gets the 300 dpi stamp.
struct JpegExportSize
{
    QSize size;
    bool stamp300 = false;
    bool userDefined = false;
};
JpegExportSize JpegExportSizeOf(JpegExportChoice choice, QSize page);

// Sets the density of a JFIF JPEG to 300 x 300 dots per inch. A JPEG that does not start
// with the JFIF segment gets one inserted after its start marker, so the density is set
// without damaging the file; bytes that are no JPEG are left as they are.
void SetJPEGDensity300(QByteArray& jpeg);
// Writes `bitmap` as a JPEG stamped with 300 dpi; false when it could not be written.
bool SaveBitmapAsJPEG300DPI(const pixels::Bitmap& bitmap, const QString& path);

// The export's file path for a name chosen in the save dialog: a page-file or other
// picture extension is dropped, and `extension` (".jpg", ".png") is added unless the
// name holds it in any case.
QString SettledPicturePath(const QString& chosenPath, const QString& extension);

// [Save As JPEG] in two steps, between which the panels close: the page composed at full
// resolution, the size (asked for UserDefined) and the file name chosen, nothing when
// there is no page or either was cancelled; then the JPEG of that size written, after the
// question whether to replace a file of its name.
struct JpegExport
{
    JpegExportSize size;
    QString chosenPath;
};
std::optional<JpegExport> ChooseJpegExport(base::AppContext& app, JpegExportChoice choice);
void SaveAsJPEG(page::PageDocument& doc, const render::RenderState& render, platform::Prompter& prompter,
                const JpegExport& chosen);
// "Save Layout As a PNG": the objects on a transparent ground, at full resolution.
void SaveLayoutAsPNG(base::AppContext& app);

// The JPEG size dialog's rule: the other side for a typed side keeping the page's ratio,
// or nothing when either would pass 4800 pixels (the dialog then shows the page size and
// "This will cause the JPG image to exceed its size limit").
std::optional<int> JpegDialogOtherSide(int typed, int pageTyped, int pageOther);
inline constexpr int kJpegSideLimit = 4800;

// The image size dialog of [Action] "Save Selected Image" keeps the picture's ratio: a side
// typed gives the other; a side over 8000 sends both fields back to the last accepted pair.
struct SaveImageSizeFields
{
    QString width;
    QString height;
};
struct SaveImageSizeRule
{
    double ratio = 1;  // width over height of the selected picture
    QSize lastAccepted;

    // Starts the rule from the fields the dialog was opened with.
    static SaveImageSizeRule fromFields(const SaveImageSizeFields& fields);
    // The fields after `typedWidth` (else the height) was edited; accepted pairs are
    // remembered.
    SaveImageSizeFields sideTyped(const SaveImageSizeFields& fields, bool typedWidth);
};
inline constexpr int kSaveImageSideLimit = 8000;

// The stored picture of object `i` as "Save Selected Image" writes it at `size`: with its
// captions, scaled, and inside its frame when it has one. Empty when it has no picture file.
pixels::Bitmap SelectedImageForSaving(const page::PageDocument& doc, const render::RenderState& render, int i,
                                      QSize size);
// The dialog's OK: asks for the file, writes the selected picture there as a JPEG or PNG.
// True when the dialog is done (written, or the file chooser cancelled); false keeps it open
// (the replace question answered No, or the picture could not be written).
bool SaveSelectedImageOK(base::AppContext& app, QSize size, bool asPng);

}  // namespace kv::pagefile
