/*
 * Puts the crop overlay on the page view, adds the "Crop" and "Mask" buttons to the tool panel and
 * runs the cutout panel as a modal dialog. Both buttons check the document first, open their
 * dropdown or panel only if the check allows it, and call `refresh` either way.
 */
#include "editing/forms/CropWindows.h"

#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/Selection.h"
#include "page/forms/PageArea.h"
#include "platform/Prompter.h"
#include "editing/CropTool.h"
#include "editing/Cutout.h"
#include "editing/forms/CropFrameOverlay.h"
#include "editing/forms/TCutoutPanel.h"

#include <QPushButton>

using namespace kv::base;
using namespace kv::page;
using namespace kv::editing;

namespace {

// Where the tool panel's "Crop" and "Mask" buttons stand (after the picture and colour
// tools).
constexpr int kCropToolX = 600;
constexpr int kCropToolWidth = 52;

}  // namespace

void InstallCropWindows(AppContext& app, QWidget* mainWindow, MenuHost* host, PageArea* pageView,
                        std::function<void()> refresh)
{
    // Parented to the page view, which therefore deletes it; the overlay is also the context of
    // the button connections below, so they end with it.
    auto* overlay = new CropFrameOverlay(app, host, pageView);
    overlay->afterCommand = refresh;
    // The frames follow every edit and refresh of the page view.
    pageView->followEdits([overlay] { overlay->sync(); });

    // Without a tool panel the overlay still works, but the two buttons are not made.
    if (QWidget* toolPanel = mainWindow->findChild<QWidget*>(QStringLiteral("ToolPanel"))) {
        auto button = [toolPanel](const char* name, const QString& caption, int x) {
            auto* b = new QPushButton(caption, toolPanel);
            b->setObjectName(QLatin1String(name));
            b->setGeometry(x, 2, kCropToolWidth, 24);
            b->setFocusPolicy(Qt::NoFocus);
            return b;
        };
        QPushButton* crop = button("btnCropImage", QStringLiteral("Crop"), kCropToolX);
        // 600 + 52 + 4 puts "Mask" at 656, 4 pixels after "Crop".
        QPushButton* mask = button("btnMaskImage", QStringLiteral("Mask"), kCropToolX + kCropToolWidth + 4);
        QObject::connect(crop, &QPushButton::clicked, overlay, [&app, host, refresh] {
            // A null host skips the preset check as well as the dropdown.
            if (host && CropPresetsApply(app.doc, app.prompter))
                OpenSecondDropdown(app, *host, QStringLiteral("Crop"), kCropListWidth);
            if (refresh)
                refresh();
        });
        QObject::connect(mask, &QPushButton::clicked, overlay, [&app, host, refresh] {
            // A null host is treated as no selection, which keeps the host call below from being
            // reached.
            const SelectionCheck check = host ? CheckCutoutTool(app.doc, app.prompter) : SelectionCheck::NoSelection;
            if (check != SelectionCheck::NoSelection)
                host->hideMenuPanels();
            // The one-argument function of kv::editing, not the two-argument one below.
            if (check == SelectionCheck::Opens)
                kv::editing::ShowCutoutPanel(app);
            if (refresh)
                refresh();
        });
    }
}

void ShowCutoutPanel(AppContext& app, QWidget* mainWindow)
{
    // A square below the tool bar, at most 700.
    const int side = std::min(700, mainWindow->height() - 40 - 40 - 16);
    TCutoutPanel panel(app, side, mainWindow);
    app.prompter.runModal(QStringLiteral("CutoutPanel"), [&panel] { return panel.exec(); });
}
