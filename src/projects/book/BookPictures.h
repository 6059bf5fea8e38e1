#pragma once

#include "pixels/Bitmap.h"

#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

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

// The picture and the background of the book page the editor shows (currentBookPage).
// Each operation writes its file into the working folder and its name and turn into the
// page's record at once; the frame and the panorama flag wait for Save Page. Frames are in
// the page area's pixels, crop frames in the picture control's. An operation without a
// current page does nothing.

inline constexpr const char* kBookPictureFilter = "JPG/PNG Files (*.jpg *.jpeg *.png)";
inline constexpr const char* kBookActionPageFilter = "Action Page (*.html)";
inline constexpr const char* kBookClipboardMessage = "Invalid clipboard object type";

// What the editor shows of a page: its background turned by its stored turn, its picture
// turned by its own and the frame placed from its fractions (nothing: the frame is
// hidden, the page having no picture). Pictures are read at least at `shownSize`.
struct BookPageShown
{
    pixels::Bitmap background;
    pixels::Bitmap picture;
    std::optional<QRectF> frame;
    bool fractionsUnreadable = false;
};
BookPageShown ShowBookPage(page::PageDocument& doc, int n, QSizeF area, QSize shownSize = {});

// The frame of a new picture of `picture` size: half the area wide with the picture's
// shape, or 300 high when that is taller, at (8, 8).
QRectF NewBookPictureFrame(QSizeF picture, QSizeF area);

// The page picture's stored extension for a chosen file: its own, ".jpg" for any
// extension containing "JPEG".
QString BookPictureExtension(const QString& path);

// "Add Image" after the chooser: the file stored upright as the page's picture. Returns
// the new frame; nothing when the file could not be read or written (after the alert).
std::optional<QRectF> AddBookPicture(page::PageDocument& doc, ProjectSettings& projects,
                                     platform::Prompter& prompter, const QString& path, QSizeF area);
// "Add Image" with its chooser.
std::optional<QRectF> ChooseBookPicture(page::PageDocument& doc, ProjectSettings& projects,
                                        platform::Prompter& prompter, QSizeF area);
// "Paste Image": a clipboard picture stored as ".png" when it has transparent pixels,
// else ".jpg". Text on the clipboard: "Invalid clipboard object type".
std::optional<QRectF> PasteBookPicture(base::AppContext& app, QSizeF area);
// "Add Action Page" after its chooser: the page's "main.jpg" becomes the picture and the
// page keeps the Action Page's reference.
std::optional<QRectF> AddBookActionPage(page::PageDocument& doc, ProjectSettings& projects,
                                        platform::Prompter& prompter, const QString& htmlPath, QSizeF area);
// "Remove Img": the picture file goes and the page has no picture.
bool RemoveBookPicture(page::PageDocument& doc, ProjectSettings& projects);
// "Rotate 90" / "Rotate -90" of the picture: stored turned, its turn then 0. Returns the
// new frame.
std::optional<QRectF> TurnBookPicture(page::PageDocument& doc, ProjectSettings& projects,
                                      platform::Prompter& prompter, int degrees, QSizeF area);
// "Fill Page": the picture stretched to the page area's shape (keeping its width); the
// frame becomes the whole area.
std::optional<QRectF> FillBookPage(page::PageDocument& doc, ProjectSettings& projects, platform::Prompter& prompter,
                                   QSizeF area);
// "Do Crop": the part of the picture under `crop` (the picture shown at `control` size)
// is stored as the picture. Returns the new frame size: the current frame's height with
// the cut's shape, at most 0.8 of the area wide.
std::optional<QSizeF> CropBookPicture(page::PageDocument& doc, ProjectSettings& projects,
                                      platform::Prompter& prompter, QSizeF control, const QRectF& crop,
                                      double frameHeight, QSizeF area);
// The crop frames of "Random" and "w/ BG Ratio" over a picture shown at `control` size.
QRectF RandomBookCropFrame(QSizeF control);
QRectF BackgroundRatioCropFrame(QSizeF control, float bookHolderRatio);

// "Load BG Image" after its chooser, "Paste BG" (transparent parts white), "Match BG"
// (the last background loaded or pasted on any page): the page's background, stored as
// "BKBGImage-" + id + ".jpg". Loading and pasting also keep it for Match BG and set the
// turn to 0; matching keeps the turn.
bool LoadBookBackground(page::PageDocument& doc, ProjectSettings& projects, platform::Prompter& prompter,
                        const QString& path);
bool ChooseBookBackground(page::PageDocument& doc, ProjectSettings& projects, platform::Prompter& prompter);
bool PasteBookBackground(base::AppContext& app);
bool MatchBookBackground(page::PageDocument& doc, ProjectSettings& projects, platform::Prompter& prompter);
// "Rotate 90" / "Rotate -90" of the background: only its stored turn changes.
bool TurnBookBackground(page::PageDocument& doc, ProjectSettings& projects, int degrees);
// "Flip Horiz": the background file mirrored left to right.
bool FlipBookBackground(page::PageDocument& doc, ProjectSettings& projects, platform::Prompter& prompter);

}  // namespace kv::projects
