/*
 * Turns a drag on the page into a line object and changes the thickness of an existing one.
 * StartDrawnLine stores the thickness and arms the draw mode, the drag leaves its two ends in the
 * canvas state, and FinishDrawnLine builds the object from them. Both drawing and changing go
 * through the live selection, end in commitSelection for the shape, and mark the object and the
 * page as changed.
 */
#include "page/DrawnLines.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/Numbers.h"
#include "base/Windows.h"
#include "page/LayerStrip.h"
#include "page/NewObjectFields.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/PageCommandState.h"
#include "page/PageLifecycle.h"
#include "page/Selection.h"
#include "platform/Prompter.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace kv::pixels;
using namespace kv::base;

namespace kv::page {

int LineThicknessFromEntry(const QString& entry)
{
    QString text = entry.trimmed();
    // Only one leading zero is dropped, so "0" becomes an empty text, which fails to parse and
    // gives 0; "007" becomes "07", parses as 7 and gives 9.
    if (text.startsWith(QLatin1Char('0')))
        text.remove(0, 1);
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n <= 0)
        return 0;
    return n + 2;
}

double SnappedLineAngle(QPointF start, QPointF end)
{
    // Opposite drags along the same line give the same angle, since only the slope counts. With y
    // pointing down, a positive angle falls to the right: (0,0) to (100,100) gives 45, while (0,0)
    // to (100,10) gives about 5.7 and snaps to 0.
    const double dx = end.x() - start.x();
    const double dy = end.y() - start.y();
    // A vertical drag has no finite slope; it is a quarter turn.
    double a = dx == 0.0 ? 90.0 : std::atan(dy / dx) * 180.0 / std::numbers::pi;
    if (a > -10.0 && a < 10.0)
        a = 0.0;
    else if (a > 80.0 || a < -80.0)
        a = 90.0;
    return a;
}

void StartDrawnLine(AppContext& app)
{
    app.doc.commitSelection();
    const int thickness =
        app.windows.askLineThickness();
    // Stored even when it is 0; the press mode is then left alone, so no drag starts a line.
    app.view.canvas.newLineThickness = thickness;
    if (thickness <= 0)
        return;
    app.view.canvas.pressMode = PressMode::DrawLine;
}

void FinishDrawnLine(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations, int thickness)
{
    Page& page = doc.page;
    CanvasState& canvas = doc.view.canvas;
    LiveControls& live = canvas.live;
    live.selectionRect.minSize = 3;
    if (page.graphicCount >= page.maxGraphics) {
        ShowAlert(prompter, QString::fromLatin1(kObjectLimitMessage), AlertKind::Information);
        return;
    }
    const QPointF start = canvas.lineStart;
    const QPointF end = canvas.lineEnd;
    // The full length of the drag is kept when the angle snaps: only the direction changes, and
    // the end may lie a little off the release point.
    const double length = QLineF(start, end).length();
    if (length <= 0.0 || thickness <= 0)
        return;
    const double angle = SnappedLineAngle(start, end);
    prompter.pumpEvents();

    // The picture is only a black square to be stretched over the box, so its size does not set
    // the line's; the 1 keeps it from being empty on a page without a size.
    const int side = std::max(1, std::min(page.pageWidth, page.pageHeight));
    doc.command.numImagesToLoad = 1;
    doc.command.numImagesLoaded = 0;
    const int index = LoadSubImage(doc, prompter, Bitmap(side, side, 0xFF000000));
    // Objects count from 1, so 0 means that none was added and there is nothing to place.
    if (index == 0)
        return;

    // The box is laid out unturned, and the rotation later swings it about its centre. A drag from
    // (100,100) to (100,300) gives a box from x 0 to 200 with its top at y 200, turned by 90
    // degrees. Thickness 6 at zoom 2 makes it 3 high.
    const double zoom = doc.view.zoomFactor > 0 ? doc.view.zoomFactor : 1.0;
    // The top edge lies on the drag's midpoint, as lines have always been placed.
    const QRectF box((start.x() + end.x()) / 2 - length / 2, (start.y() + end.y()) / 2,
                     length, thickness / zoom);
    SetObjectCorners(doc.view, page, index, box);
    TCollageGraphic& g = page.graphic(index);
    SetNewObjectFields(g, NewObjectKind::Line);
    g.lineThickness = thickness;
    g.geometry.rotation = float(angle);
    doc.view.shadowControls = {};

    ActivateSubImage(doc, operations, index);
    live.selectionRect.proportional = false;
    live.selectionRect.visible = true;
    PositionRotationHandles(doc);
    page.currentGraphic = index;
    page.object(index).graphicChanged = true;
    doc.commitSelection();
    EnableEditButtons(doc, true);
    doc.lifecycle.pageChanged = true;
    EnableObjectTools(doc, true);
    LoadThumbnailImages(doc);
}

// Relies on the caller for a line and a thickness above 0; neither is checked here.
void ChangeLineThickness(PageDocument& doc, base::PageOperations& operations, int thickness)
{
    Page& page = doc.page;
    const int c = page.currentGraphic;
    if (!page.isObjectIndex(c))
        return;
    TCollageGraphic& g = page.graphic(c);
    g.lineThickness = thickness;
    page.object(c).graphicChanged = true;
    doc.lifecycle.pageChanged = true;
    const double zoom = doc.view.zoomFactor > 0 ? doc.view.zoomFactor : 1.0;
    LiftCurrentSelection(doc, operations);
    LiveControls& live = doc.view.canvas.live;
    // Picture and frame get the same height so that they stay in step. The top edge of the
    // unturned frame stays put and the bottom edge moves.
    live.subImage.setHeight(thickness / zoom);
    live.selectionRect.rect.setHeight(thickness / zoom);
    doc.commitSelection();
}

void ChangeLineThicknessCommand(AppContext& app)
{
    Page& page = app.page;
    const int c = page.currentGraphic;
    if (!page.isObjectIndex(c)) {
        ShowAlert(app, QString::fromLatin1(kNoObjectSelectedMessage), AlertKind::Error);
        return;
    }
    // Only a line has a thickness: squeezing another object's frame to it would lose
    // that object's height.
    if (!page.graphic(c).isLine) {
        ShowAlert(app, QString::fromLatin1(kNotALineMessage), AlertKind::Information);
        return;
    }
    const int thickness = app.windows.askLineThickness();
    // A line tool still armed is dropped whatever the answer, so the next press does not draw a
    // new line.
    if (app.view.canvas.pressMode == PressMode::DrawLine)
        app.view.canvas.pressMode = PressMode::Select;
    // Cancel, and an entry of no thickness, leave the line as it is: a line of thickness
    // 0 would vanish from the page and could no longer be picked.
    if (thickness > 0)
        ChangeLineThickness(app.doc, app.operations, thickness);
}

}  // namespace kv::page
