#pragma once

#include <QRectF>
#include <QSizeF>

#include <array>

namespace kv::base {
struct AppContext;
}  // namespace kv::base

namespace kv::shell {

// The main window's fixed furniture that the page picture is fitted around.
struct WindowFurniture
{
    double toolBarHeight = 36;
    double toolPanelHeight = 28;
    double imageSelectionPanelWidth = 208;
};

// Where the page picture and its scroll box go in a window of the given size.
struct PageFit
{
    bool valid = false;      // false while no page exists (nothing is shown)
    QSizeF imageSize;        // the zoomed page picture, placed at (0, 0) in the scroll box
    QRectF scrollBox;        // in window coordinates
    bool scrollBarsShown = false;
};
PageFit FitPageToWindow(const QSizeF& window, const WindowFurniture& furniture, int pageWidth,
                        int pageHeight, double zoomFactor);

// The main window's creation steps that are not widgets: the folder tree, the factory
// content, the server check, the menu tables, the preference files, the contrast table
// and the page defaults. Returns false (after showing the loading error) when a step
// failed; whatever was set up until then stays.
bool FormCreateCore(base::AppContext& app);

// The first activation's work (menus refilled, system font list read); runs once.
void FirstActivationCore(base::AppContext& app);

// The close sequence: commit the selection, keep the recovery copy when the page needs
// one, write the preference files, empty and remove the working folder.
void FormCloseCore(base::AppContext& app);

// The message shown when start-up fails part-way.
inline const char* const kLoadingErrorMessage =
    "Error in loading Kolvane Pro.  To fix, right click Kolvane Pro icon from Start and "
    "\"Run as Administrator\".";

}  // namespace kv::shell
