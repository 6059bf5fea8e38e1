/*
 * Carries out the page view's zoom, guide line, centring and turn commands on a PageDocument.
 * Zooming and choosing guide lines first commit the selection while remembering its object index,
 * then change the view or tool state, and finally activate that object again so the user keeps the
 * selection. Centring and the rotation presets skip that cycle and change the live controls in
 * place. Guide line positions and preset angles come from functions that depend only on their
 * arguments.
 */
#include "page/CanvasTools.h"

#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/Selection.h"
#include "pixels/Bitmap.h"

#include <algorithm>
#include <cmath>

using namespace kv::pixels;
using namespace kv::base;

namespace kv::page {

namespace {

// Commits the selection and returns the object to select again (0 for none).
int commitKeeping(PageDocument& doc)
{
    // Read before the commit, so the result does not depend on what the commit leaves in
    // currentGraphic.
    const int c = doc.page.currentGraphic;
    doc.commitSelection();
    return c;
}

void selectAgain(PageDocument& doc, base::PageOperations& operations, int c)
{
    Page& page = doc.page;
    // With 0 or an index that no longer names an object, nothing is selected again.
    if (!page.isObjectIndex(c))
        return;
    page.currentGraphic = c;
    ActivateObject(doc, operations, c, true);
}

// Under the default rounding mode halves go to the even number: 2.5 gives 2, 3.5 gives 4.
int nearest(double v)
{
    return int(std::nearbyint(v));
}

}  // namespace

void ZoomIn(PageDocument& doc, base::PageOperations& operations, const RefitPageView& refit)
{
    Page& page = doc.page;
    CanvasToolState& tools = doc.view.canvas.tools;
    const int c = commitKeeping(doc);
    // Without a refit callback this size, measured before the step, also serves the limit check at
    // the end.
    QSizeF image = PageImageSize(doc.view, page);
    if (doc.view.zoomFactor < 4) {
        doc.view.zoomFactor += 1;
        if (refit)
            image = refit(false);
        tools.zoomOutEnabled = true;
    }
    if (doc.view.zoomFactor >= 4)
        tools.zoomInEnabled = false;
    ComposePage(doc);
    selectAgain(doc, operations, c);
    // Dividing by z gives the size at factor 1, so this tests the size two steps up. At factor 2 a
    // width of 3000 is 1500 per step, and 4 * 1500 = 6000 is compared with the limit.
    const double z = doc.view.zoomFactor;
    if ((z + 2) * image.width() / z > kMaxZoomedSide || (z + 2) * image.height() / z > kMaxZoomedSide)
        tools.zoomInEnabled = false;
}

void ZoomOut(PageDocument& doc, base::PageOperations& operations, const RefitPageView& refit)
{
    CanvasToolState& tools = doc.view.canvas.tools;
    const int c = commitKeeping(doc);
    if (doc.view.zoomFactor > 1) {
        doc.view.zoomFactor -= 1;
        if (refit)
            refit(false);
        tools.zoomInEnabled = true;
    }
    // Stepping from 2 to 1 refits twice, first with false and then, once the scroll is back at the
    // origin, with true.
    if (doc.view.zoomFactor <= 1) {
        doc.view.viewScroll = QPointF(0, 0);
        if (refit)
            refit(true);
        tools.zoomOutEnabled = false;
    }
    ComposePage(doc);
    selectAgain(doc, operations, c);
}

// Moves only the live controls; the object's record is not written here.
void CenterSelection(PageDocument& doc)
{
    Page& page = doc.page;
    if (!page.isObjectIndex(page.currentGraphic))
        return;
    LiveControls& live = doc.view.canvas.live;
    const QSizeF image = PageImageSize(doc.view, page);
    QRectF& frame = live.selectionRect.rect;
    // Taken before the frame moves, because the other controls need the same shift. A 200 x 100
    // frame at (50, 50) on an 800 x 600 image shifts by (250, 200) to (300, 250).
    const QPointF shift = QPointF(image.width() / 2 - frame.width() / 2,
                                  image.height() / 2 - frame.height() / 2) - frame.topLeft();
    frame.translate(shift);
    live.subImage.moveTopLeft(frame.topLeft());
    // Shifted rather than aligned to the corner, which keeps its offset from the selection frame.
    live.frameImage.translate(shift);
    PositionRotationHandles(doc);
}

GuideLines GuideLinePositions(int style, int W, int H)
{
    GuideLines lines;
    const auto pair = [&](double row1, double row2, double col1, double col2) {
        lines.rows = {nearest(row1), nearest(row2)};
        lines.columns = {nearest(col1), nearest(col2)};
    };
    switch (style) {
    case 1:
        lines.rows = {nearest(H / 2.0)};
        lines.columns = {nearest(W / 2.0)};
        break;
    case 2: pair(H / 3.0, 2.0 * H / 3.0, W / 3.0, 2.0 * W / 3.0); break;
    case 3: pair(0.08 * H, 0.92 * H, 0.025 * W, 0.975 * W); break;
    case 4: pair(0.025 * H, 0.975 * H, 0.025 * W, 0.975 * W); break;
    case 5:
        // The last step, k = 20, lands on H and W themselves, one past the last pixel;
        // DrawGuideLines clamps it onto the edge.
        for (int k = 1; k <= 20; ++k) {
            lines.rows.push_back(nearest(H / 20.0 * k));
            lines.columns.push_back(nearest(W / 20.0 * k));
        }
        break;
    default: break;
    }
    return lines;
}

void DrawGuideLines(Bitmap& bitmap, int style)
{
    const int W = bitmap.width(), H = bitmap.height();
    // Also guarantees that the upper clamp bounds below are not negative.
    if (bitmap.isEmpty())
        return;
    constexpr QRgb kGreen = 0xFF00FF00;
    const GuideLines lines = GuideLinePositions(style, W, H);
    for (int row : lines.rows) {
        const int y = std::clamp(row, 0, H - 1);
        for (int x = 0; x < W; ++x)
            bitmap.setPixel(x, y, kGreen);
    }
    for (int column : lines.columns) {
        const int x = std::clamp(column, 0, W - 1);
        for (int y = 0; y < H; ++y)
            bitmap.setPixel(x, y, kGreen);
    }
}

void ChooseGuideLines(PageDocument& doc, base::PageOperations& operations, int gridStyle)
{
    // Rejected before the commit, so an unknown style leaves the selection untouched.
    if (gridStyle < 0 || gridStyle > 5)
        return;
    Page& page = doc.page;
    CanvasToolState& tools = doc.view.canvas.tools;
    const int c = commitKeeping(doc);
    tools.gridStyle = gridStyle;
    if (tools.gridStyle == 0) {
        tools.gridImage = Bitmap(10, 10);
        tools.gridImageVisible = false;
    } else {
        const QSizeF image = PageImageSize(doc.view, page);
        tools.gridImage = Bitmap(std::max(1, nearest(image.width())), std::max(1, nearest(image.height())));
        DrawGuideLines(tools.gridImage, tools.gridStyle);
        tools.gridImageVisible = true;
    }
    if (page.isObjectIndex(c)) {
        selectAgain(doc, operations, c);
        ComposePage(doc);
    }
}

// The five-degree steps start from r and stop at the half turn: 178 becomes 180, not 183. A value
// outside the enum returns r unchanged.
float RotationPresetAngle(RotationPreset preset, float r, float previous)
{
    switch (preset) {
    case RotationPreset::Zero: return 0.0f;
    case RotationPreset::FiveMoreClockwise: return std::min(r + 5.0f, 180.0f);
    case RotationPreset::Clockwise45: return 45.0f;
    case RotationPreset::Clockwise90: return 90.0f;
    case RotationPreset::FiveMoreCounterclockwise: return std::max(r - 5.0f, -180.0f);
    case RotationPreset::Counterclockwise45: return -45.0f;
    case RotationPreset::Counterclockwise90: return -90.0f;
    case RotationPreset::HalfTurn: return 180.0f;
    case RotationPreset::MatchPrevious: return previous;
    }
    return r;
}

bool ApplyRotationPreset(PageDocument& doc, RotationPreset preset)
{
    Page& page = doc.page;
    const int c = page.currentGraphic;
    if (!page.isObjectIndex(c))
        return false;
    const float angle =
        RotationPresetAngle(preset, page.graphic(c).geometry.rotation, doc.view.canvas.previous.rotation);
    LiveControls& live = doc.view.canvas.live;
    live.subImageRotation = angle;
    live.selectionRect.rotation = angle;
    live.frameImageRotation = angle;
    // The record is written at once together with the live controls, so both hold the same angle
    // without waiting for a commit.
    page.graphic(c).geometry.rotation = angle;
    page.object(c).graphicChanged = true;
    PositionRotationHandles(doc);
    return true;
}

}  // namespace kv::page
