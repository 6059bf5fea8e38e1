/*
 * Erasing never alters the picture until the end: stamps darken a display-sized mask held in an
 * EraserSession, and what is shown is recomputed from the untouched picture and that mask.
 * StartEraserTool fills the session, then press, drag and release turn mouse events into stamps
 * and undo levels, with each page point first mapped into session pixels. ApplyEraserTool switches
 * the tool off and, on consent, multiplies the full-size picture by the last kept mask. The
 * session and the canvas both carry a brush-down flag, and the handlers here change the two
 * together.
 */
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
    // An empty size is passed on, so that a missing brush picture isn't turned into a 1 by 1
    // brush.
    if (brushPicture.isEmpty())
        return {};
    size = std::clamp(size, 1, 10);
    // Multiplying before dividing keeps the precision: a 55-pixel side at size 3 gives 165 / 10 =
    // 16. A 3-pixel side would give 0, which is raised to 1.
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
    // A display of 120.9 by 0.4 gives a session of 120 by 1, so the bitmaps always have an area.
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
    // With all four levels used, the rotation moves the oldest mask to the last slot, where the
    // line below overwrites it. Otherwise the count grows first, so the newest mask is always at
    // undoCount - 1.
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
    // After strokes A and B the slots hold A and A+B with a count of 2. One undo restores A from
    // slot 0; the next finds no earlier slot and starts again from an all-white mask.
    session.mask = session.undoCount == 0
                       ? Bitmap(session.mask.width(), session.mask.height(), 0xFFFFFFFF)
                       : session.undoMasks[size_t(session.undoCount - 1)];
    return true;
}

Bitmap EraserView(const EraserSession& session)
{
    // Working on a copy keeps session.picture whole, so repeated views don't erase the same pixels
    // twice and an undo can bring them back.
    Bitmap view = session.picture;
    MakePngFromMask(view, session.mask);
    return view;
}

bool ApplyEraserMask(PageDocument& doc, base::PageOperations& operations, int i, const EraserSession& session)
{
    if (session.undoCount == 0 || !doc.page.isObjectIndex(i))
        return false;
    Bitmap picture = ObjectFullPicture(doc, i);
    if (picture.isEmpty())
        return false;
    // The last kept mask is used rather than session.mask, so stamps of a stroke that hasn't ended
    // are left out.
    MakePngFromMask(picture, stretchedBitmap(session.undoMasks[size_t(session.undoCount - 1)],
                                             picture.size()));
    return StoreChangedPicture(doc, operations, i, picture);
}

namespace {

// The object is checked again at each event because the session stores only its index, which the
// page may no longer hold.
bool toolOnItsObject(const PageDocument& doc, const EraserSession& session)
{
    return doc.view.canvas.brushOn && doc.page.isObjectIndex(session.object);
}

void showView(PageDocument& doc, base::PageOperations& operations, const EraserSession& session)
{
    doc.view.canvas.live.subImagePicture = ShownPicture(doc.page, operations, session.object, EraserView(session));
    doc.page.object(session.object).graphicChanged = true;
}

}  // namespace

Bitmap LoadEraserBrush(const platform::ProductPaths& paths, int brushSize)
{
    const QString file = QDir(paths.buttonsDir).filePath(QString::fromLatin1(kSoftBrushFile));
    // Without this check the file name would be relative and looked up in the working directory.
    if (paths.buttonsDir.isEmpty())
        return {};
    return ScaledEraserBrush(ReadPictureFile(file), brushSize);
}

bool StartEraserTool(PageDocument& doc, base::PageOperations& operations, const platform::ProductPaths& paths,
                     EraserSession& session, int brushSize)
{
    Page& page = doc.page;
    const int i = page.currentGraphic;
    if (!page.isObjectIndex(i) || page.graphic(i).typeID != ObjectKind::Picture)
        return false;
    const Bitmap brush = LoadEraserBrush(paths, brushSize);
    LiveControls& live = doc.view.canvas.live;
    // The new session is built aside and tested first, so a failed start leaves the caller's
    // session and the canvas as they were.
    EraserSession fresh = StartEraser(page.object(i).picture, live.subImage.size(), brush);
    if (brush.isEmpty() || fresh.picture.isEmpty())
        return false;
    fresh.object = i;
    // This assignment also discards the undo levels of any earlier session.
    session = fresh;
    doc.view.canvas.brushOn = true;
    doc.view.canvas.brushDown = false;
    live.selectionRect.enabled = false;
    live.selectionRect.hitTest = false;
    EnableObjectTools(doc, false);
    live.subImagePicture = ShownPicture(doc.page, operations, i, EraserView(session));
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
    // For a 200 by 100 display centred on (150, 100) and turned by 90 degrees, page point (150,
    // 150) lies (0, 50) from the centre, turns back to (50, 0) and becomes (150, 50) from the top
    // left corner.
    const QPointF local = turn.inverted().map(pagePoint) +
                          QPointF(shown.width() / 2, shown.height() / 2);
    // The scaling absorbs the difference between the display's fractional size and the session's
    // whole pixels.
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

bool DragEraser(PageDocument& doc, base::PageOperations& operations, EraserSession& session, QPointF pagePoint)
{
    // A drag needs an earlier press on the picture, but its own points aren't tested against the
    // picture's edges.
    if (!session.brushDown || !toolOnItsObject(doc, session))
        return false;
    EraserStamp(session, EraserDisplayPoint(doc.view.canvas.live, session.picture.size(), pagePoint));
    showView(doc, operations, session);
    return true;
}

bool ReleaseEraser(PageDocument& doc, EraserSession& session)
{
    // This ignores releases with no matching press, which would otherwise use up an undo level. A
    // press and release without a move still keeps one.
    if (!session.brushDown)
        return false;
    session.brushDown = false;
    doc.view.canvas.brushDown = false;
    EraserStrokeEnd(session);
    return false;
}

bool UndoEraserStroke(PageDocument& doc, base::PageOperations& operations, EraserSession& session)
{
    // The tool is tested first, so the mask isn't rolled back when the page can't show the result.
    if (!toolOnItsObject(doc, session) || !EraserUndo(session))
        return false;
    showView(doc, operations, session);
    return true;
}

bool ApplyEraserTool(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations,
                     EraserSession& session)
{
    Page& page = doc.page;
    if (!doc.view.canvas.brushOn)
        return false;
    doc.view.canvas.brushOn = false;
    doc.view.canvas.brushDown = false;
    // A stroke still held is dropped here: it is never kept as a level, and its later release
    // finds the flag cleared.
    session.brushDown = false;
    LiveControls& live = doc.view.canvas.live;
    live.selectionRect.enabled = true;
    live.selectionRect.hitTest = true;
    EnableObjectTools(doc, true);
    const int i = session.object;
    // This comes after the controls are restored, so the tool ends properly even if its object is
    // gone.
    if (!page.isObjectIndex(i))
        return false;
    bool stored = false;
    // The question comes first in the condition, so it is asked even when no stroke was kept.
    if (DoNonReversibleOperation(doc, prompter, QString::fromLatin1(kApplyEraserQuestion)) &&
        session.undoCount > 0) {
        const ComputingPanelScope busy(prompter, QStringLiteral("Computing"));
        stored = ApplyEraserMask(doc, operations, i, session);
    }
    // Not applied: the display goes back to the picture as it is.
    if (!stored && page.currentGraphic == i)
        live.subImagePicture = ShownPicture(doc.page, operations, i, page.object(i).picture);
    return stored;
}

}  // namespace kv::editing
