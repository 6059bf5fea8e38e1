#pragma once

#include "pixels/Bitmap.h"
#include "projects/ProjectSettings.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kv::platform {
class Prompter;
}  // namespace kv::platform
namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::page {
class WorkingFolder;
}  // namespace kv::page

namespace kv::projects {

// The filmstrip maker's pictures: up to 25, in strip order, each upright and at most 1500 px
// on its long side, with its caption, caption text size (0..3) and colour scheme (0..10).
// The set lives while the program runs, also while its window is closed; only deleting,
// "Clr All" and a page reset empty it. Each picture has a working copy in the working
// folder, "panoImg-" + its id + ".jpg", rewritten after every change so that it always has
// the picture's size. The captions, sizes and schemes are kept across a close and reopen of
// the window in "PanoTextFiles.txt" in the working folder.

inline constexpr int kFilmstripLimit = 25;
inline constexpr int kFilmstripSide = 1500;

inline constexpr const char* kFilmstripCaptionFile = "PanoTextFiles.txt";
inline constexpr const char* kFilmstripMadeFile = "PanoMade.jpg";
inline constexpr const char* kFilmstripFullMessage =
    "You have reached the limit of pictures you may add to a panoramic image";
inline constexpr const char* kFilmstripLoadFailedMessage = "Error in loading image file: ";
inline constexpr const char* kFilmstripClipboardMessage = "Invalid clipboard object type";
inline constexpr const char* kFilmstripClearQuestion =
    "This will delete all loaded images and is not reversible.  Proceed?";
inline constexpr const char* kFilmstripFileFilter = "JPG/PNG Files (*.jpg *.jpeg *.png)";

// A number from 0 to 9999 that `taken` refuses not; -1 when every number is taken.
int DrawFreeNumber(QRandomGenerator& generator, const std::function<bool(int)>& taken);

// Working copy of picture k: "panoImg-" + id + ".jpg".
QString FilmstripWorkingCopyName(int id);
// Rewrites picture k's working copy from `picture` (the picture itself unless a caption
// preview is to be stored); false when it could not be written.
bool WriteFilmstripWorkingCopy(const FilmstripSet& set, const page::WorkingFolder& folder, int k,
                               const pixels::Bitmap& picture);

// The size a loaded picture is given: its long side at most 1500, the other in proportion
// (nearest, halves to even, at least 1).
QSize FilmstripPictureSize(QSize source);

// Loads a picture file as the new last picture: upright for its EXIF orientation when its
// extension holds "JPG" (any case), within FilmstripPictureSize, with a new id and its
// working copy written. The list shows `listName` (the file's name when empty). Returns
// its number; 0 after the plain message "Error in loading image file: " + path when it
// cannot be read or stored, or the set is full, the set then unchanged.
int AddFilmstripPicture(FilmstripSet& set, const page::WorkingFolder& folder, platform::Prompter& prompter,
                        const QString& path, const QString& listName = QString());

// "Add Image(s)" after its chooser: more files than fit give the over-limit alert and only
// the first that fit are loaded; the last folder becomes the picture folder; the last
// picture loaded becomes current. Returns the number added.
int AddFilmstripFiles(base::AppContext& app, const QStringList& files);
// "Add Image(s)": the limit alert when the set is full, else the chooser (several files)
// and AddFilmstripFiles.
int ChooseAndAddFilmstripPictures(base::AppContext& app);
// "Paste Clipboard": a picture is stored as "PanoImage" + n + ".png" in the working folder
// and loaded from there, becoming current; text gives "Invalid clipboard object type"; a
// full set the limit alert. Returns the new picture's number, or 0.
int PasteFilmstripPicture(base::AppContext& app);

// Moves picture k one place (delta -1 up, 1 down) with its caption, size, scheme and id,
// and makes it current. Returns its new number, 0 when it cannot move.
int MoveFilmstripPicture(FilmstripSet& set, int k, int delta);
// The trash button: picture k and its working copy go; nothing is current.
void DeleteFilmstripPicture(FilmstripSet& set, const page::WorkingFolder& folder, int k);
// "Clr All": asks first; on Yes every picture and working copy goes. Returns whether it
// cleared.
bool ClearAllFilmstripPictures(FilmstripSet& set, const page::WorkingFolder& folder, platform::Prompter& prompter);
// The page reset: the set emptied without asking (the working folder goes with the page).
void ClearFilmstripSet(FilmstripSet& set);

// "Recall Last Image Set" (its button stays hidden): the set becomes the working copies
// left in the working folder ("panoImg-" + n + ".jpg", n from 0 to 9999, in the order of n,
// at most 25), each loaded as a picture that keeps its working copy, and the caption file is
// read back over them. Nothing is current afterwards. Returns the number recalled.
int RecallLastFilmstripSet(FilmstripSet& set, const page::WorkingFolder& folder, platform::Prompter& prompter);

// "PanoTextFiles.txt": N, then N captions, N text sizes and N colour schemes, one a line,
// in UTF-8 with line feeds. Written whole; false when it could not be.
bool SaveFilmstripCaptions(const FilmstripSet& set, const page::WorkingFolder& folder);
// Reads the file back into the first pictures (at most as many as the set holds); a
// missing file or missing lines leave the entries as they are. Text that is not UTF-8 is
// read as Latin-1.
void LoadFilmstripCaptions(FilmstripSet& set, const page::WorkingFolder& folder);

}  // namespace kv::projects
