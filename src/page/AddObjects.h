#pragma once

#include "pixels/Bitmap.h"

#include <QString>

#include <optional>

namespace kv::platform {
class Prompter;
struct ProductPaths;
}  // namespace kv::platform

namespace kv::base {
struct AppContext;
class PageOperations;
}  // namespace kv::base

namespace kv::page {

struct PageDocument;

// New objects on the page, each with its own prompts; the [Add] menu runs them.
// The text box returns whether it was added (the menus are hidden then).
bool AddTextBox(base::AppContext& app);
// The colour panel and the link tag return whether they were added (the menus are hidden
// then).
bool AddColorPanel(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations);
bool AddLinkTag(base::AppContext& app);
// Button, image mask and media button: one picture chosen in a content folder, in two
// steps between which the menus close (and the panels after the second when it added the
// picture): the picture chosen and read, nothing when the page is full, the chooser was
// cancelled or the picture could not be read (an alert says so); then the new object.
enum class ContentPicture { Button, Mask, MediaButton };
struct ContentPictureFile
{
    QString file;
    pixels::Bitmap picture;
};
std::optional<ContentPictureFile> ChooseContentPicture(PageDocument& doc, platform::Prompter& prompter,
                                                       const platform::ProductPaths& paths, ContentPicture kind);
bool AddContentPicture(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations,
                       ContentPicture kind, const ContentPictureFile& chosen);
// Photo grid (`frame` false) and photo frame: a black square coloured in the colour panel.
void AddGridOrFrame(base::AppContext& app, bool frame);
// Commits the selection before a new object goes on the page.
void CommitSelectionBeforeAdding(PageDocument& doc);

// "From Favorite Folders": the pictures are chosen (AddPicturesFromFiles) starting in the
// favourite folder picked here; false when none was.
bool ChooseFavoritePictureFolder(base::AppContext& app);

inline constexpr const char* kNeedSlideshowHolderMessage =
    "You must add a Slideshow Holder before adding slideshow images";
inline constexpr const char* kNeedBookHolderMessage =
    "You must add a Book Holder before adding book pages";
// The filters of the content-folder choosers of the [Add] rows.
inline constexpr const char* kButtonFilter = "Buttons (*.jpg *.jpeg *.png)";
inline constexpr const char* kMaskFilter = "Mask Images (*.jpg *.jpeg)";
inline constexpr const char* kMediaButtonFilter = "Media Buttons (*.png)";
inline constexpr const char* kGridFilter = "Grids (*.jpg *.jpeg)";
inline constexpr const char* kFrameFilter = "Frames (*.jpg *.jpeg)";

}  // namespace kv::page
