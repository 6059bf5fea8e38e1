/*
 * Opens the colour panel for the selected object and switches the canvas in and out of colour
 * picking. The object's kind decides the panel's target: panels and pictures each have their own,
 * and other kinds get an alert.
 */
#include "page/ColorOpeners.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/Windows.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"
#include "platform/Desktop.h"

using namespace kv::base;

namespace kv::page {

namespace {

void openPanel(AppContext& app, ColorTarget target, QRgb colour)
{
    app.windows.showColorPanel(target, colour);
}

// Null when the current index names no object, so callers test the result before using it.
TCollageGraphic* selected(PageDocument& doc)
{
    Page& page = doc.page;
    return page.isObjectIndex(page.currentGraphic) ? &page.graphic(page.currentGraphic) : nullptr;
}

}  // namespace

void ColorSelectedObject(AppContext& app)
{
    TCollageGraphic* g = selected(app.doc);
    if (!g) {
        ShowAlert(app, QString::fromLatin1(kNoObjectForColorMessage), AlertKind::Information);
    } else if (g->typeID == ObjectKind::Panel) {
        // Set before the panel opens, so the page counts as changed even if no colour is then
        // chosen.
        app.lifecycle.pageChanged = true;
        openPanel(app, ColorTarget::PageOrSelection, g->color);
    } else if (g->typeID == ObjectKind::Picture) {
        OpenColorImagePanel(app);
    } else {
        ShowAlert(app, QString::fromLatin1(kNotThisObjectMessage), AlertKind::Information);
    }
}

// Repeats the selection and kind checks because it can also be called directly, not only through
// ColorSelectedObject.
void OpenColorImagePanel(AppContext& app)
{
    TCollageGraphic* g = selected(app.doc);
    if (!g) {
        ShowAlert(app, QString::fromLatin1(kNoObjectForColorMessage), AlertKind::Information);
        return;
    }
    if (g->typeID != ObjectKind::Picture) {
        ShowAlert(app, QString::fromLatin1(kNotThisObjectMessage), AlertKind::Information);
        return;
    }
    app.lifecycle.pageChanged = true;
    openPanel(app, ColorTarget::ColorizeImage, g->color);
}

bool ToggleColorPickMode(PageDocument& doc, platform::Desktop& desktop)
{
    CanvasState& canvas = doc.view.canvas;
    // Any mode other than PickColor switches picking on; switching it off goes to Select, not to
    // the mode that was active before.
    const bool picking = canvas.pressMode != PressMode::PickColor;
    canvas.pressMode = picking ? PressMode::PickColor : PressMode::Select;
    desktop.setCursor(picking ? int(Qt::PointingHandCursor) : -1);
    return picking;
}

}  // namespace kv::page
