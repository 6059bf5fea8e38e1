#pragma once

#include <QSize>
#include <QString>

#include <optional>

namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::page {
struct Page;
struct PageDocument;
}  // namespace kv::page
namespace kv::platform {
class Prompter;
struct ProductPaths;
}  // namespace kv::platform
namespace kv::render {
struct RenderState;
}  // namespace kv::render

namespace kv::pagefile {

// The custom page size dialog ("Custom Project Size"): a page size in pixels, each side
// 300 to 8000. It sizes a new page ("Custom Size" of [Color Background]) or gives the new
// size of the current page ("Resize Page"), whose resize routine then does the work.

inline constexpr int kMinCustomPageSide = 300;
inline constexpr int kMaxCustomPageSide = 8000;

// The dialog's OK. Checks the two fields and, when they hold an accepted size, records it
// (customPageWidth / customPageHeight, the page's size in inches) and returns it; in
// resize mode the text boxes and family-tree slots are rescaled for it and the page keeps
// its pixel size for the resize routine. Otherwise shows why and returns nothing (the
// dialog stays open). A new page takes its size when it is made, so that cancelling the
// colour panel afterwards leaves the current page as it was.
std::optional<QSize> AcceptCustomPageSize(page::PageDocument& doc, render::RenderState& render,
                                          platform::Prompter& prompter, const QString& widthText,
                                          const QString& heightText, bool resizePageMode);

// "Use Saved Object Ratio": the height that gives the typed width the saved object ratio
// (width over height). Shows why and returns nothing when there is no width, no whole
// number in it or no usable saved ratio.
std::optional<int> SavedRatioHeight(const platform::ProductPaths& paths, platform::Prompter& prompter,
                                    const QString& widthText);

// The page is about to go from `oldSize` to `newSize` pixels: text boxes keep their look
// (their font size and the width text is measured against follow the page's dominant
// side) and the family-tree template slots keep their pixel positions.
void RescaleForResizedPage(page::Page& page, render::RenderState& render, QSize oldSize, QSize newSize);

}  // namespace kv::pagefile
