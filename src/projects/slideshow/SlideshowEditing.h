#pragma once

#include "pixels/Bitmap.h"
#include "pixels/PixelThreads.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace kv::platform {
class Prompter;
}  // namespace kv::platform
namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::page {
struct PageDocument;
}  // namespace kv::page

namespace kv::projects {

struct ProjectSettings;

// The slideshow editor's operations on the page's slides: each takes effect at once in the
// slide table and the working folder, and leaves the editor's list and both counts in step
// (SlideTable.h). The editor window only reads its controls and calls these.

inline constexpr int kSlidePictureSide = 1600;

inline constexpr const char* kSlideLimitMessage =
    "Kolvane Pro limits the number of images in a slideshow to 100.  You are attempting to "
    "load more than that limit.  Kolvane Pro will only use the first 100 items.";
inline constexpr const char* kSlideLoadFailedMessage = "Error in loading image file: ";
inline constexpr const char* kSlideMissingMessage = "This slideshow image cannot be found";
inline constexpr const char* kClearSlidesQuestion =
    "This will delete all images from the slideshow and is not reversible.  Proceed?";
inline constexpr const char* kSourceMissingMessage = "Unable to locate the file ";
inline constexpr const char* kSlideClipboardMessage = "Invalid clipboard object type";
// The editor's open chooser: JPG and PNG pictures, several at once.
inline constexpr const char* kSlideFileFilter = "JPG/PNG Files (*.jpg *.jpeg *.png)";

// The size a slide picture of `source` is given: a portrait picture taller than 1600
// becomes 1600 high, any other wider than 1600 becomes 1600 wide, the other side in
// proportion (nearest integer, halves to even, at least 1); a smaller one keeps its size.
QSize SlidePictureSize(QSize source);
// The same rule for a long side of `side`.
QSize PictureSizeWithin(QSize source, int side);

// Whether a file's EXIF orientation is applied: its name ends in a ".jpg" extension (any
// case). A ".jpeg" file is taken as stored, as slides always have been.
bool TurnsForOrientation(const QString& path);

// A picture file as a slide picture: upright (TurnsForOrientation) and within
// PictureSizeWithin `side`. Empty when the file cannot be read.
pixels::Bitmap LoadSlidePictureFile(const QString& path, pixels::PixelThreads threads = {},
                                    int side = kSlidePictureSide);

// Loads the file as a new slide appended to the table, with `path` as its source: its
// picture is stored as a new working picture (DrawSlideName). Returns the slide's number;
// 0 after the plain message "Error in loading image file: " + path when the file cannot
// be read or stored, or when the table is full, the table then as it was.
int AddSlideFromFile(page::PageDocument& doc, ProjectSettings& projects, platform::Prompter& prompter,
                     const QString& path, pixels::PixelThreads threads = {});

// The editor's "Add Slideshow Image(s)" after its chooser: when the files do not all fit
// in 100 slides, the limit alert and only those that fit; each file then added in order
// (one that fails is reported and skipped). The last slide added becomes the current
// slide. Returns the number added.
int AddSlideFiles(base::AppContext& app, const QStringList& files, pixels::PixelThreads threads = {});

// "Add Slideshow Image(s)": the chooser (several files, from the folder last used for
// pictures), then AddSlideFiles. Returns the number added.
int ChooseAndAddSlides(base::AppContext& app);

// "Paste from CLipboard": a picture on the clipboard is saved in the working folder as the
// slide's source and added as a new slide (the current slide stays); text on the clipboard
// gives the clipboard alert; a full show the limit alert. Returns the new slide, or 0.
int PasteSlideFromClipboard(base::AppContext& app);

// Moves slide k one place (delta -1 up, 1 down) with all its fields and makes it the
// current slide. Returns its new number, 0 when it cannot move.
int MoveSlideAndSelect(page::PageDocument& doc, ProjectSettings& projects, int k, int delta);

// The trash button: deletes slide k and its working picture; no slide is current.
void DeleteSlideAndPicture(page::PageDocument& doc, ProjectSettings& projects, int k);

// "Clr All": asks first (when the page has objects); on Yes every slide and its working
// picture goes and no slide is current. Returns whether it cleared.
bool ClearAllSlides(page::PageDocument& doc, ProjectSettings& projects, platform::Prompter& prompter);

// "Revert to Original": slide k is loaded again from its source file into a new working
// picture at the same place, with empty caption settings; the old working picture is
// deleted and slide k is current. A missing source gives "Unable to locate the file " +
// path and changes nothing. Returns whether it reverted.
bool RevertSlide(page::PageDocument& doc, ProjectSettings& projects, platform::Prompter& prompter, int k);

// Selecting slide k in the editor's list: slide k becomes current and the pending
// adjustment steps return to 0. The fields of the slide current before are stored first
// by the window (StoreSlideEdits).
void SelectSlide(page::PageDocument& doc, ProjectSettings& projects, int k);

// What the editor's caption side holds for the current slide, stored into it when another
// slide is selected.
struct SlideEdits
{
    QString captionUpper;
    QString captionLower;
    bool outline = false;
    bool isPano = false;
};
void StoreSlideEdits(page::PageDocument& doc, int k, const SlideEdits& edits);

// The editor opening: the preview of "Preview Slides" starts again, the counts and the
// list are brought together; the current slide stays.
void BeginSlideshowEditing(page::PageDocument& doc, ProjectSettings& projects);

// The editor's picture background (SSBGRect) shaped like the holder: for a ratio above 1,
// 400 wide and 400 / ratio high at x 24, centred on y 208; otherwise 400 high and
// 400 x ratio wide at y 8, centred on x 224. A ratio of 0 (no holder measured) is square.
QRect SlideViewBackground(float ssRatio);

// Where a picture of `picture` size is shown inside `background`: as large as fits with
// its proportions, centred.
QRect SlideViewPicture(QRect background, QSize picture);

// Slide k's working picture as read from the working folder; empty when it is missing.
pixels::Bitmap SlideWorkingPicture(const page::PageDocument& doc, int k);

// Slide k's working picture with its captions drawn (every caption setting of the slide,
// outline included) when either caption text is set; empty when the picture is missing.
// Nothing is written: previews are made in memory.
pixels::Bitmap SlidePictureWithCaptions(base::AppContext& app, int k);

}  // namespace kv::projects
