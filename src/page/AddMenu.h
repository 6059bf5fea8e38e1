#pragma once

#include <QString>

struct AppContext;
class MenuHost;

// The handler of the first-level [Add] menu; the row's exact text is the command.
void DoAddMenuItem(AppContext& app, MenuHost& host, const QString& row);

// "From Favorite Folders": the pictures are chosen starting in the favourite folder picked.
void AddPicturesFromFavoriteFolder(AppContext& app, MenuHost& host);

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
