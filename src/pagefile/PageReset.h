#pragma once

#include <QSet>
#include <QString>

namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::page {
struct Page;
}  // namespace kv::page

namespace kv::pagefile {

// The name of the filmstrip captions file, removed by the reset before the folder is
// emptied.
inline constexpr const char* kPanoTextFileName = "PanoTextFiles.txt";

// The page becomes a fresh Page: no objects, slots and move histories freed, every record
// to be rendered again, and the page, web page, template, caption, slideshow, menu, book,
// banner and tree-template settings at their declared defaults. It keeps its size and
// object limit, its background, shadow direction, picture and audio, and the holder
// players' settings a new page takes over (the video and PDF viewers, the slideshow
// player, the popup photo, the message holder, the menu photo, the menu's text size and
// width).
// Reading a page file starts from a reset page whose background colour and shadow
// direction are a fresh Page's too, since the file sets them.
enum class PageResetFor { NewPage, Reading };
void ResetPageSettings(page::Page& page, PageResetFor purpose = PageResetFor::NewPage);

// The page reset: ResetPageSettings; the page is no longer an opened file nor a card; the
// zoom, the canvas tools and the shadow controls start again; the working folder is
// emptied but for the plain files named in `keep`, which the caller writes over next.
void ResetPage(base::AppContext& app, const QSet<QString>& keep = {});

}  // namespace kv::pagefile
