#pragma once

#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace kv::base {
class PageOperations;
}  // namespace kv::base

namespace kv::pixels {
class Bitmap;
}  // namespace kv::pixels

namespace kv::page {

struct PageDocument;

// The canvas tools: zoom in whole steps from 1 to 4, centring the selection, the guide
// lines over the page image and the rotation presets. The zoom and the guide lines keep
// the selection: they commit it and select the same object again.

// The window's part of a zoom: fits the page image to the window at the page's zoom factor
// (FormResize), first scrolling the view back to its origin when asked, and returns the
// page image's new size.
using RefitPageView = std::function<QSizeF(bool toOrigin)>;

void ZoomIn(PageDocument& doc, base::PageOperations& operations, const RefitPageView& refit);
void ZoomOut(PageDocument& doc, base::PageOperations& operations, const RefitPageView& refit);
// The largest side the page image may reach: zooming in stops when two steps further
// would pass it.
inline constexpr double kMaxZoomedSide = 8000;

// Places the selection frame and its picture in the middle of the page image; nothing is
// committed or composed.
void CenterSelection(PageDocument& doc);

// The guide lines of a style on a picture W x H: the rows of the horizontal lines and the
// columns of the vertical ones (each rounded to the nearest integer, halves to even).
struct GuideLines
{
    std::vector<int> rows;
    std::vector<int> columns;
};
GuideLines GuideLinePositions(int gridStyle, int W, int H);
// Draws them, 1 pixel wide and opaque green, across the whole bitmap; a line that falls on
// the right or bottom edge is drawn on the last column or row.
void DrawGuideLines(pixels::Bitmap& bitmap, int gridStyle);
// Shows the guide lines of a grid style: 1 X-Y centre, 2 rule of thirds, 3 panorama safe
// zone, 4 photobook safe zone, 5 full grid, 0 none; any other style does nothing. The
// guide image is drawn once, at the page image's size of that moment.
// The menus are closed first.
void ChooseGuideLines(PageDocument& doc, base::PageOperations& operations, int gridStyle);

// The rotation presets: an angle, five degrees more either way (up to a half turn), or the
// previous object's rotation.
enum class RotationPreset {
    Zero, FiveMoreClockwise, Clockwise45, Clockwise90, FiveMoreCounterclockwise,
    Counterclockwise45, Counterclockwise90, HalfTurn, MatchPrevious,
};
// The rotation a preset gives an object turned `rotation` degrees, the previous object
// having been turned `previous`.
float RotationPresetAngle(RotationPreset preset, float rotation, float previous);
// Turns the selection at once (record and live controls); the list stays open and nothing
// is composed, so the fine steps can be repeated. MatchPrevious closes the menus once the
// selection is turned. Returns whether there was a selection to turn.
bool ApplyRotationPreset(PageDocument& doc, RotationPreset preset);

}  // namespace kv::page
