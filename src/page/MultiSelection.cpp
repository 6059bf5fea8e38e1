/*
 * Paints the frames of the multi-selection into one transparent overlay the size of the page
 * image, and answers two questions about the kept selection and the Control key. The overlay is
 * rebuilt whole from the members' flags and rectangles, so these must be current before the
 * drawing call.
 */
#include "page/MultiSelection.h"

#include "base/Numbers.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/Selection.h"
#include "platform/Desktop.h"

#include <QPainter>

#include <algorithm>

using namespace kv::pixels;
using namespace kv::base;

namespace kv::page {

void DrawMultiSelectOutlines(PageDocument& doc)
{
    Page& page = doc.page;
    CanvasState& canvas = doc.view.canvas;
    const QSizeF image = PageImageSize(doc.view, page);
    // At least 1 by 1, since a painter cannot work on an empty image.
    QImage outlines(std::max(1, NearestInt(image.width())), std::max(1, NearestInt(image.height())),
                    QImage::Format_ARGB32_Premultiplied);
    outlines.fill(Qt::transparent);
    QPainter painter(&outlines);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Half the pen falls on each side of the line: a 100 by 60 member gets a 94 by 54 rectangle
    // from (-47, -27), and its stroke ends exactly at the member's edges.
    QPen pen(QColor(255, 0, 0), 6);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (int i = 1; i <= page.graphicCount; ++i) {
        if (!page.object(i).multiSelect)
            continue;
        const QRectF& r = canvas.multiSelectRect[size_t(i)];
        const int w = NearestInt(r.width());
        const int h = NearestInt(r.height());
        if (w <= 0 || h <= 0)
            continue;
        // The current object's angle comes from the live controls, not from its record.
        const double rotation = i == page.currentGraphic ? canvas.live.selectionRect.rotation
                                                         : page.graphic(i).geometry.rotation;
        painter.save();
        painter.translate(r.center());
        painter.rotate(rotation);
        // The stroke runs 3 pixels inside the rectangle, so the outline stays within it.
        painter.drawRect(QRectF(-w / 2.0 + 3, -h / 2.0 + 3, w - 6, h - 6));
        painter.restore();
    }
    painter.end();
    canvas.live.multiSelectImage = Bitmap(outlines);
}

bool HasMultiReSelect(const PageDocument& doc)
{
    const Page& page = doc.page;
    for (int i = 1; i <= page.graphicCount; ++i) {
        if (doc.view.canvas.multiReSelect[size_t(i)])
            return true;
    }
    return false;
}

bool IsControlKeyDown(platform::Desktop& desktop)
{
    return desktop.controlKeyHeld();
}

}  // namespace kv::page
