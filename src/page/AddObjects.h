#pragma once

#include <QString>

namespace kv::base {
struct AppContext;
class MenuHost;
}  // namespace kv::base

namespace kv::page {

// New objects on the page, each with its own prompts; the [Add] menu runs them.
void AddTextBox(base::AppContext& app, base::MenuHost& host);
// The colour panel and the link tag return whether they were added (the menus are hidden
// then).
bool AddColorPanel(base::AppContext& app);
bool AddLinkTag(base::AppContext& app);
// Button, image mask and media button: one picture chosen in a content folder.
enum class ContentPicture { Button, Mask, MediaButton };
void AddContentPicture(base::AppContext& app, base::MenuHost& host, ContentPicture kind);
// Photo grid (`frame` false) and photo frame: a black square coloured in the colour panel.
void AddGridOrFrame(base::AppContext& app, bool frame);
// Commits the selection through the installed entry (a test may watch it).
void CommitSelectionBeforeAdding(base::AppContext& app);

// "From Favorite Folders": the pictures are chosen starting in the favourite folder picked.
void AddPicturesFromFavoriteFolder(base::AppContext& app, base::MenuHost& host);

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
