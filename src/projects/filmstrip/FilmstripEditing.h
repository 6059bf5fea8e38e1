#pragma once

#include "pixels/Bitmap.h"
#include "projects/filmstrip/FilmstripCompositor.h"
#include "projects/slideshow/SlidePictures.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

namespace kv::base {
struct AppContext;
struct KVGlobals;
}  // namespace kv::base
namespace kv::platform {
class Prompter;
}  // namespace kv::platform
namespace kv::page {
class WorkingFolder;
}  // namespace kv::page

namespace kv::projects {

struct FilmstripSet;

// The filmstrip window's work on the current picture of the set (FilmstripSet::current)
// and on the strip it makes. Each command on the current picture does nothing (and
// returns false) while no picture is current; each change rewrites the working copy.

inline constexpr const char* kFilmstripEmptyMessage = "You must first add some images to create the pano.";
inline constexpr const char* kFilmstripNoRatioMessage = "No saved ratio";
inline constexpr const char* kFilmstripNoOriginalMessage = "Unable to locate original image";
inline constexpr const char* kFilmstripOverwriteQuestion = "This file already exists.  Overwrite it?";

enum class FilmstripAdjustment { Brightness, Contrast };
enum class FilmstripCaptionCycle { TextSize, Color };

// The window becoming active: on the first activation since it was closed the caption
// file is read; every activation leaves no picture current and both steps at 0.
void BeginFilmstripEditing(FilmstripSet& set, const page::WorkingFolder& folder);
// The window closing: the caption file is written and the pending adjustment dropped.
void EndFilmstripEditing(FilmstripSet& set, const page::WorkingFolder& folder);
// "Close": the last made strip ("PanoMade.jpg") is deleted.
void DiscardMadeFilmstrip(const page::WorkingFolder& folder);

// A click on list entry k (1-based): `typedCaption` (the caption field) is stored on the
// picture current before; k becomes current with both steps at 0.
void SelectFilmstripPicture(FilmstripSet& set, int k, const QString& typedCaption);

// Picture k with `caption` drawn as its lower caption (its text size and scheme, solid
// band) when the caption is not empty; the picture itself otherwise.
pixels::Bitmap FilmstripCaptioned(const FilmstripSet& set, int k, const pixels::Bitmap& picture,
                                  const QString& caption);

// "Crop": the part of the current picture under `frame`, given in the coordinates of the
// picture shown at `shown` size, replaces it; a part without pixels is refused. The
// working copy gets `typedCaption` drawn when it is not empty.
bool CropFilmstripPicture(FilmstripSet& set, const page::WorkingFolder& folder, QSizeF shown, const QRectF& frame,
                          const QString& typedCaption);
// "Rotate 90 deg. CW" / "CCW", "Flip H", "Flip V".
bool TurnFilmstripPicture(FilmstripSet& set, const page::WorkingFolder& folder, SlideTurn turn);
// "Restore Original Image": the source file read again at full size, upright; "Unable to
// locate original image" when it is gone.
bool RestoreFilmstripPicture(FilmstripSet& set, const page::WorkingFolder& folder, platform::Prompter& prompter);
// "Save Image Ratio": the current picture's width / height.
bool SaveFilmstripRatio(FilmstripSet& set);
// The ratio "Crop with Saved Ratio" uses; 0 after the alert "No saved ratio" when none was
// saved.
float SavedFilmstripRatio(const FilmstripSet& set, platform::Prompter& prompter);

// Brightness or contrast "-" / "+": the step moves by `delta` within -10..10 and the
// adjusted picture is made again; false (no new preview) at a limit or with no picture.
bool StepFilmstripAdjustment(FilmstripSet& set, FilmstripAdjustment which, int delta);
// What the preview shows after a step: the adjusted picture with `typedCaption` drawn.
pixels::Bitmap FilmstripAdjustedPreview(const FilmstripSet& set, const QString& typedCaption);
// "Apply": the adjusted picture made since the picture became current replaces it; both
// steps return to 0. false, and nothing changed, when there is none.
bool ApplyFilmstripAdjustments(FilmstripSet& set, const page::WorkingFolder& folder);

// "Update Text": the caption field becomes the current picture's caption; a captioned
// working copy is written when it is not empty. Returns the picture to show.
pixels::Bitmap UpdateFilmstripCaption(FilmstripSet& set, const page::WorkingFolder& folder,
                                      const QString& typedCaption);
// "Text Size" (0..3) and "Color" (0..10) move one step, starting again at 0, then "Update
// Text". Returns the picture to show; empty with no current picture.
pixels::Bitmap CycleFilmstripCaption(FilmstripSet& set, const page::WorkingFolder& folder, FilmstripCaptionCycle which,
                                     const QString& typedCaption);

// The set as the compositor draws it.
std::vector<FilmstripItem> FilmstripItems(const FilmstripSet& set);
// "Create Filmstrip": the strip made from the set into "PanoMade.jpg" in the working folder
// at breadth 1000 (the alert "You must first add some images to create the pano." for an
// empty set). Returns the strip, empty when nothing was made.
pixels::Bitmap CreateFilmstrip(const FilmstripSet& set, const page::WorkingFolder& folder,
                               platform::Prompter& prompter,
                               const FilmstripOptions& options);
// "Create Pano Image", the older composition, whose button stays hidden: the same refusal
// of an empty set, then ComposePanoImage into "PanoMade.jpg". Returns the strip, empty when
// nothing was made.
pixels::Bitmap CreatePanoImage(const FilmstripSet& set, const page::WorkingFolder& folder,
                               platform::Prompter& prompter,
                               const PanoOptions& options);
// "Save Filmstrip": the chooser; ".jpg" appended unless the name holds ".JPG" in any case;
// an existing file is replaced only after "This file already exists.  Overwrite it?" Yes,
// through a temporary file beside it, so a failure leaves it whole. Returns the path
// written, "" when nothing was.
QString SaveFilmstripAs(const page::WorkingFolder& folder, platform::Prompter& prompter,
                        const base::KVGlobals& settings);
// The name "Save Filmstrip" writes for a chosen name.
QString FilmstripSaveName(const QString& chosen);
// "Copy to Clipboard": the made strip onto the clipboard and into the program data folder
// as "CB" + n + ".jpg", the copy made before deleted. false when no strip was made.
bool CopyFilmstripToClipboard(base::AppContext& app);

// The preview panel of a made strip of `strip` size: the shown picture's size, the
// panel's and the scroll box's.
struct FilmstripPreviewGeometry
{
    QSize picture;
    QSize panel;
    QSize scrollBox;
};
FilmstripPreviewGeometry FilmstripPreviewSize(QSize strip);

}  // namespace kv::projects
