#include "editing/Eraser.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "page/Confirmations.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/Selection.h"
#include "page/ShownPicture.h"
#include "page/StoredPicture.h"
#include "pixels/BlurMasks.h"
#include "pixels/JpegFiles.h"
#include "pixels/Primitives.h"

#include <QDir>
#include <QTransform>

#include <algorithm>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;

namespace kv::editing {

QSize EraserBrushSize(QSize brushPicture, int size)
{
    if (brushPicture.isEmpty())
        return {};
    size = std::clamp(size, 1, 10);
    return {std::max(1, brushPicture.width() * size / 10),
            std::max(1, brushPicture.height() * size / 10)};
}

Bitmap ScaledEraserBrush(const Bitmap& brushPicture, int size)
{
    const QSize s = EraserBrushSize(brushPicture.size(), size);
    return s.isEmpty() ? Bitmap() : stretchedBitmap(brushPicture, s);
}

EraserSession StartEraser(const Bitmap& objectPicture, QSizeF display, const Bitmap& brush)
{
    EraserSession session;
    if (objectPicture.isEmpty())
        return session;
    const QSize size(std::max(1, int(display.width())), std::max(1, int(display.height())));
    session.picture = stretchedBitmap(objectPicture, size);
    session.mask = Bitmap(size.width(), size.height(), 0xFFFFFFFF);
    session.brush = brush;
    return session;
}

void EraserStamp(EraserSession& session, QPointF at)
{
    if (session.mask.isEmpty() || session.brush.isEmpty())
        return;
    ApplyEraserBrush(session.mask, session.brush, float(at.x()), float(at.y()));
}

void EraserStrokeEnd(EraserSession& session)
{
    if (session.mask.isEmpty())
        return;
    if (session.undoCount == kEraserUndoLevels)
        std::rotate(session.undoMasks.begin(), session.undoMasks.begin() + 1, session.undoMasks.end());
    else
        ++session.undoCount;
    session.undoMasks[size_t(session.undoCount - 1)] = session.mask;
}

bool EraserUndo(EraserSession& session)
{
    if (session.undoCount == 0)
        return false;
    --session.undoCount;
    session.mask = session.undoCount == 0
                       ? Bitmap(session.mask.width(), session.mask.height(), 0xFFFFFFFF)
                       : session.undoMasks[size_t(session.undoCount - 1)];
    return true;
}

Bitmap EraserView(const EraserSession& session)
{
    Bitmap view = session.picture;
    MakePngFromMask(view, session.mask);
    return view;
}

bool ApplyEraserMask(AppContext& app, int i, const EraserSession& session)
{
    if (session.undoCount == 0 || !app.page.isObjectIndex(i))
        return false;
    Bitmap picture = ObjectFullPicture(app.doc, i);
    if (picture.isEmpty())
        return false;
    MakePngFromMask(picture, stretchedBitmap(session.undoMasks[size_t(session.undoCount - 1)],
                                             picture.size()));
    return StoreChangedPicture(app.doc, app.operations, i, picture);
}

namespace {

bool toolOnItsObject(const PageDocument& doc, const EraserSession& session)
{
    return doc.view.canvas.brushOn && doc.page.isObjectIndex(session.object);
}

void showView(AppContext& app, const EraserSession& session)
{
    app.view.canvas.live.subImagePicture = ShownPicture(app.page, app.operations, session.object, EraserView(session));
    app.page.object(session.object).graphicChanged = true;
}

}  // namespace

Bitmap LoadEraserBrush(const platform::ProductPaths& paths, int brushSize)
{
    const QString file = QDir(paths.buttonsDir).filePath(QString::fromLatin1(kSoftBrushFile));
    if (paths.buttonsDir.isEmpty())
        return {};
    return ScaledEraserBrush(ReadPictureFile(file), brushSize);
}

bool StartEraserTool(AppContext& app, EraserSession& session, int brushSize)
{
    Page& page = app.page;
    const int i = page.currentGraphic;
    if (!page.isObjectIndex(i) || page.graphic(i).typeID != ObjectKind::Picture)
        return false;
    const Bitmap brush = LoadEraserBrush(app.paths, brushSize);
    LiveControls& live = app.view.canvas.live;
    EraserSession fresh = StartEraser(page.object(i).picture, live.subImage.size(), brush);
    if (brush.isEmpty() || fresh.picture.isEmpty())
        return false;
    fresh.object = i;
    session = fresh;
    app.view.canvas.brushOn = true;
    app.view.canvas.brushDown = false;
    live.selectionRect.enabled = false;
    live.selectionRect.hitTest = false;
    EnableObjectTools(app.doc, false);
    live.subImagePicture = ShownPicture(app.page, app.operations, i, EraserView(session));
    return true;
}

QPointF EraserDisplayPoint(const LiveControls& live, QSize picture, QPointF pagePoint)
{
    const QRectF shown = live.subImage;
    if (shown.isEmpty() || picture.isEmpty())
        return {};
    // The display is drawn turned about its centre; turn the point back the same way.
    QTransform turn;
    turn.translate(shown.center().x(), shown.center().y());
    turn.rotate(live.subImageRotation);
    const QPointF local = turn.inverted().map(pagePoint) +
                          QPointF(shown.width() / 2, shown.height() / 2);
    return {local.x() * picture.width() / shown.width(),
            local.y() * picture.height() / shown.height()};
}

bool PressEraser(PageDocument& doc, EraserSession& session, QPointF pagePoint)
{
    if (!toolOnItsObject(doc, session))
        return false;
    const QPointF at = EraserDisplayPoint(doc.view.canvas.live, session.picture.size(), pagePoint);
    if (!QRectF(QPointF(0, 0), QSizeF(session.picture.size())).contains(at))
        return false;
    session.brushDown = true;
    doc.view.canvas.brushDown = true;
    return false;
}

bool DragEraser(AppContext& app, EraserSession& session, QPointF pagePoint)
{
    if (!session.brushDown || !toolOnItsObject(app.doc, session))
        return false;
    EraserStamp(session, EraserDisplayPoint(app.view.canvas.live, session.picture.size(), pagePoint));
    showView(app, session);
    return true;
}

bool ReleaseEraser(PageDocument& doc, EraserSession& session)
{
    if (!session.brushDown)
        return false;
    session.brushDown = false;
    doc.view.canvas.brushDown = false;
    EraserStrokeEnd(session);
    return false;
}

bool UndoEraserStroke(AppContext& app, EraserSession& session)
{
    if (!toolOnItsObject(app.doc, session) || !EraserUndo(session))
        return false;
    showView(app, session);
    return true;
}

bool ApplyEraserTool(AppContext& app, EraserSession& session)
{
    Page& page = app.page;
    if (!app.view.canvas.brushOn)
        return false;
    app.view.canvas.brushOn = false;
    app.view.canvas.brushDown = false;
    session.brushDown = false;
    LiveControls& live = app.view.canvas.live;
    live.selectionRect.enabled = true;
    live.selectionRect.hitTest = true;
    EnableObjectTools(app.doc, true);
    const int i = session.object;
    if (!page.isObjectIndex(i))
        return false;
    bool stored = false;
    if (DoNonReversibleOperation(app.doc, app.prompter, QString::fromLatin1(kApplyEraserQuestion)) &&
        session.undoCount > 0) {
        const ComputingPanelScope busy(app, QStringLiteral("Computing"));
        stored = ApplyEraserMask(app, i, session);
    }
    // Not applied: the display goes back to the picture as it is.
    if (!stored && page.currentGraphic == i)
        live.subImagePicture = ShownPicture(app.page, app.operations, i, page.object(i).picture);
    return stored;
}

}  // namespace kv::editing
