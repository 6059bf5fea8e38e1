/*
 * Keeps an erasing session apart from the object until it is applied. StartEraser makes a
 * display-sized picture and a white mask, stamps darken that mask, and each stroke end saves a
 * copy of it for undo. EraserView shows the result without changing the session; ApplyEraserMask
 * alone stores anything.
 */
#include "render/Eraser.h"

#include "base/AppContext.h"
#include "page/PageDocument.h"
#include "render/EditMenu.h"
#include "render/pixels/BlurMasks.h"
#include "render/pixels/Primitives.h"

#include <algorithm>

QSize EraserBrushSize(QSize brushPicture, int size)
{
    if (brushPicture.isEmpty())
        return {};
    // Integer division truncates: a 64-pixel side at size 3 gives 192 / 10 = 19.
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
    // With four levels kept, the oldest mask rotates to the last place and is overwritten below.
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
    // The top level equals the mask as it stood after the latest stroke, so undo drops it and
    // restores the one beneath.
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
    Bitmap picture = ObjectFullPicture(app, i);
    if (picture.isEmpty())
        return false;
    // Uses the last kept mask, not session.mask, so stamps of an unfinished stroke are not
    // applied.
    MakePngFromMask(picture, stretchedBitmap(session.undoMasks[size_t(session.undoCount - 1)],
                                             picture.size()));
    return StoreChangedPicture(app, i, picture);
}
