#pragma once

#include "page/HolderPictureSetup.h"
#include "pixels/Bitmap.h"
#include "pixels/PixelThreads.h"
#include "projects/WorkingPictures.h"

#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::platform {
class Desktop;
class Prompter;
}  // namespace kv::platform
namespace kv::page {
struct PageDocument;
}  // namespace kv::page

namespace kv::projects {

struct ProjectSettings;

// The pictures of the popup photo, graphic message and menu photo holders and the work of
// their editor: a picture file or the clipboard's picture is stored in the working folder
// (at most 8100 px a side, upright, enlarged to the photo holder on request) under a name
// that tells the holder kind, and recorded where the holder's link or the menu item
// expects it; the editor then crops, turns, adjusts and captions it, and its OK stores the
// holder options. The stored picture never carries captions: they are drawn in previews
// and when the web page is written.

inline constexpr int kHolderPictureMaxSide = 8100;
// A JPEG whose header gives a side above this is decoded scaled, never at full size.
inline constexpr int kHolderJpegScaledAbove = 16099;

inline constexpr const char* kHolderLoadErrorMessage = "Error in loading image file: ";
inline constexpr const char* kInvalidClipboardMessage = "Invalid clipboard object type";
inline constexpr const char* kUpscaleQuestion = "Image is smaller than Photoholder.  Upscale to fit?";
inline constexpr const char* kNoPopupTextHolderMessage =
    "You must first add a popup text holder before adding a popup text.";
inline constexpr const char* kHolderPictureFilter = "JPG/PNG Files (*.jpg *.jpeg *.png *.gif)";
inline constexpr const char* kHolderHelpTopic = "Popup Photos";

// The open editor: what it was opened with (its target never changes), the picture it
// edits and its pending brightness and contrast steps with their preview.
struct HolderEditor
{
    page::HolderPictureSetup setup;
    QString pictureName;  // the holder picture in the working folder; "" none
    int brightnessStep = 0;  // -10..10
    int contrastStep = 0;    // -10..10
    pixels::Bitmap original;      // the holder picture at the first step since the last store
    pixels::Bitmap previewBase;   // the same fitted into the preview box
    pixels::Bitmap adjusted;      // the latest adjustment preview
    bool previewMade = false;     // an adjustment preview was made since the last Apply
    // Raised by the picking handlers that no control reaches; nothing reads them, and
    // closing the editor clears them.
    bool pickAudioLink = false;
    bool pickPopupTextLink = false;
    pixels::PixelThreads threads;  // for resampling and writing pictures
    // The holder picture as last read or written, and the stamp of its file then: while
    // the file keeps that stamp, the tools and the preview start from it instead of
    // decoding the file again. Only pictures without transparency are kept, as they alone
    // read back from the file exactly as they were written.
    mutable pixels::Bitmap held;
    mutable QString heldStamp;

    // Width over height of the preview box: the holder's shape.
    double holderRatio() const;
};

HolderEditor OpenHolderEditor(const page::HolderPictureSetup& setup);

inline constexpr const char* kPickAudioLinkMessage =
    "Locate and click on the Audio Link you wish to attach to this photo";
inline constexpr const char* kPickPopupTextLinkMessage =
    "Locate and click on the Text Link you wish to attach to this photo";
// The editor's handlers that no control is bound to: asking the user to click the audio
// link (raises its flag) or the text link (toggles its flag) to attach to the photo, and
// dropping both requests; the flags also fall when the editor closes.
void PickHolderAudioLink(platform::Prompter& prompter, HolderEditor& editor);
void PickHolderPopupTextLink(platform::Prompter& prompter, HolderEditor& editor);
void DropHolderLinkPicks(HolderEditor& editor);

// The prefix of the mode's picture names: "PH-", "GM-", "MP-".
QString HolderNamePrefix(page::HolderMode mode);
// prefix + n + ".png" with n drawn from 0 .. bound - 1 by the one holder-name generator,
// drawn again while the working folder has a file of that name.
QString DrawFreeHolderName(page::PageDocument& doc, ProjectSettings& projects, const QString& prefix, int bound);

// The size a loaded picture of `loaded` pixels is stored at before any enlargement: a side
// of 8101 px or more becomes 8100 and the other follows (r = width / height in single
// precision, nearest integer, halves to even).
QSize LimitedHolderSize(QSize loaded);
// Whether the enlargement is offered: a picture lower and narrower than the photo holder
// (`holder`, page pixels; a page without a photo holder has 0 x 0 and never asks).
bool OffersHolderUpscale(QSize loaded, QSize holder);
// The enlargement: the largest size inside `holder` with the picture's aspect, fitted to
// the holder's width when the picture is relatively at least as wide as `holderRatio`.
QSize UpscaledHolderSize(QSize loaded, QSize holder, double holderRatio);

// The outcome of loading a picture into the holder.
enum class HolderLoad { Stored, Ignored, Failed };
struct HolderLoadResult
{
    HolderLoad outcome = HolderLoad::Ignored;
    QString name;  // the stored and recorded name
    QSize size;    // the stored picture's size
};

// Loads picture file `file` into the editor's holder: a missing file, or an editor without
// a target, is ignored; otherwise the picture is decoded (a ".jpg" turned upright by its
// orientation code, one beyond 16099 px decoded scaled), limited, offered the enlargement,
// written as a PNG under a new name and that name recorded (the target's link target, or
// the menu item's link in slot 0). A failure says "Error in loading image file: " + file
// and records nothing; the holder keeps its picture.
HolderLoadResult LoadHolderPicture(page::PageDocument& doc, ProjectSettings& projects, platform::Prompter& prompter,
                                   HolderEditor& editor, const QString& file);
// "Add/Change Photo": the open chooser from lastOpenedImageDir, then the load.
HolderLoadResult ChooseHolderPicture(base::AppContext& app, HolderEditor& editor);
// "Paste From Clipboard": the clipboard's picture written as "PhotoImage" + k + ".png"
// (kept in the working folder) and loaded; text on the clipboard is refused with "Invalid
// clipboard object type"; an empty clipboard does nothing.
HolderLoadResult PasteHolderPicture(base::AppContext& app, HolderEditor& editor);

// The editor's picture as stored; empty when it has none or it cannot be read.
pixels::Bitmap HolderPicture(const page::PageDocument& doc, const HolderEditor& editor);
// The holder picture with the editor's captions drawn, as the preview shows it.
pixels::Bitmap CaptionedHolderPicture(base::AppContext& app, const HolderEditor& editor);

// "Do Crop": cuts the part under `frame` (in the coordinates of the picture shown at
// `shown` size) and stores it over the holder picture. A frame without width or height,
// or no picture, changes nothing.
bool CropHolderPicture(page::PageDocument& doc, HolderEditor& editor, QSizeF shown, const QRectF& frame);
// "Auto Crop": the largest centred part of the holder's shape; a picture of that shape is
// kept whole.
bool AutoCropHolderPicture(page::PageDocument& doc, HolderEditor& editor);
// "Flip H", "Flip V", "Rotate 90 deg. CW" / "CCW".
bool TurnHolderPicture(page::PageDocument& doc, HolderEditor& editor, PictureTurn turn);

enum class HolderAdjustment { Brightness, Contrast };
// "+" / "-": one step within -10..10 and the preview made from it (in `adjusted`); false,
// and nothing to show, at a limit or without a picture.
bool StepHolderAdjustment(page::PageDocument& doc, HolderEditor& editor, HolderAdjustment which, int delta);
// "Apply": with a preview made since the last Apply, the steps are applied to the stored
// picture and written over it; both steps return to 0. Without a preview, nothing.
bool ApplyHolderAdjustments(page::PageDocument& doc, HolderEditor& editor);

// A fill swatch: the fill colour, and at once the mode's picture type of the web page
// (".png" for "No Fill:", else ".jpg").
void ChooseHolderFill(page::PageDocument& doc, HolderEditor& editor, QRgb colour, bool noFill);

// The mode's caption record (the target's popup captions, or the menu slot 0's).
page::CaptionBands HolderCaptions(const page::PageDocument& doc, const HolderEditor& editor);
// Stores the caption record ("Update Text" and the caption buttons); nothing without a
// target.
void StoreHolderCaptions(page::PageDocument& doc, HolderEditor& editor, const page::CaptionBands& captions);

// OK: the options into the page's settings of the mode and the target's flags (modes 0
// and 1: link kind 4 or 14, the show-on-open flag, exclusive over the page when ticked);
// the steps return to 0. false, and nothing stored, without a target.
bool StoreHolderOptions(page::PageDocument& doc, HolderEditor& editor, const page::HolderOptions& options);

// "Copy Image": the holder picture onto the clipboard.
bool CopyHolderPicture(page::PageDocument& doc, platform::Desktop& desktop, const HolderEditor& editor);

}  // namespace kv::projects
