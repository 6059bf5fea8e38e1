/*
 * Converts object boxes between fractions of a whole card sheet and fractions of one quadrant
 * shown as a full page. CardBoxToSector and CardBoxToSheet are inverse formulas for a single box.
 * MapCardObjects runs one of them over the page's objects in place and scales the font size with
 * it, so each mapping into a sector must be matched by one back with the same sector and card
 * type.
 */
#include "page/CardQuadrants.h"

#include "base/Conversions.h"
#include "base/Numbers.h"
#include "page/Page.h"

#include <cmath>
#include <vector>

namespace kv::page {

namespace {

// The upper quadrants are turned as a whole; for the top fold the lower left objects
// turn about their own centres.
bool turned(int sector, int cardType)
{
    return sector == 1 || sector == 2 || (sector == 4 && cardType == 2);
}

}  // namespace

CardBox CardBoxToSector(const CardBox& s, int sector, int cardType)
{
    CardBox v = s;
    switch (sector) {
    case 1:
        // Mirroring swaps the corners: the new left edge comes from the old right one, which keeps
        // x1 below x2. Sheet x 0.1 to 0.3 becomes 0.4 to 0.8.
        v = {1 - 2 * s.x2, 1 - 2 * s.y2, 1 - 2 * s.x1, 1 - 2 * s.y1, s.rotation};
        break;
    case 2:
        v = {2 - 2 * s.x2, 1 - 2 * s.y2, 2 - 2 * s.x1, 1 - 2 * s.y1, s.rotation};
        break;
    case 3:
        v = {2 * s.x1 - 1, 2 * s.y1 - 1, 2 * s.x2 - 1, 2 * s.y2 - 1, s.rotation};
        break;
    case 4:
        v = {2 * s.x1, 2 * s.y1 - 1, 2 * s.x2, 2 * s.y2 - 1, s.rotation};
        break;
    default:
        return s;
    }
    // Sector 4 of a top fold keeps its unmirrored position and changes only the angle.
    // CardBoxToSheet adds the 180 back.
    if (turned(sector, cardType))
        v.rotation = s.rotation - 180;
    return v;
}

CardBox CardBoxToSheet(const CardBox& v, int sector, int cardType)
{
    CardBox s = v;
    switch (sector) {
    case 1:
        s = {0.5f - v.x2 / 2, (1 - v.y2) / 2, 0.5f - v.x1 / 2, (1 - v.y1) / 2, v.rotation};
        break;
    case 2:
        s = {1 - v.x2 / 2, (1 - v.y2) / 2, 1 - v.x1 / 2, (1 - v.y1) / 2, v.rotation};
        break;
    case 3:
        s = {v.x1 / 2 + 0.5f, v.y1 / 2 + 0.5f, v.x2 / 2 + 0.5f, v.y2 / 2 + 0.5f, v.rotation};
        break;
    case 4:
        s = {v.x1 / 2, v.y1 / 2 + 0.5f, v.x2 / 2, v.y2 / 2 + 0.5f, v.rotation};
        break;
    default:
        return v;
    }
    if (turned(sector, cardType))
        s.rotation = v.rotation + 180;
    return s;
}

void MapCardObjects(Page& page, int sector, int cardType, bool toSector)
{
    // The box functions leave other sectors unchanged, but without this check the font size would
    // still be doubled or halved.
    if (sector < 1 || sector > 4)
        return;
    // Objects outside the chosen quadrant are mapped too and nothing is clamped: sheet x 0.1
    // becomes -0.8 in sector 3, and mapping back restores 0.1.
    for (int i = 1; i <= page.graphicCount; ++i) {
        TCollageGraphic& g = page.graphic(i);
        const CardBox box{float(g.geometry.corners.x1), float(g.geometry.corners.y1), float(g.geometry.corners.x2),
                          float(g.geometry.corners.y2), g.geometry.rotation};
        const CardBox b = toSector ? CardBoxToSector(box, sector, cardType)
                                   : CardBoxToSheet(box, sector, cardType);
        g.geometry.corners = RoundedCorners(b.x1, b.y1, b.x2, b.y2);
        g.geometry.rotation = b.rotation;
        // A quadrant is half the sheet each way, so filling the page with it doubles lengths, and
        // text has to follow.
        g.textStyle.fontSize = toSector ? g.textStyle.fontSize * 2 : g.textStyle.fontSize / 2;
        page.object(i).graphicChanged = true;
    }
}

QString CardSectorButtonText(int sector, int cardType)
{
    const bool top = cardType == 2;
    switch (sector) {
    case 1: return top ? QStringLiteral("Inner Bottom") : QStringLiteral("Inside Right");
    case 2: return top ? QStringLiteral("Back") : QStringLiteral("Inside Left");
    case 3: return QStringLiteral("Front");
    case 4: return top ? QStringLiteral("Inner Top") : QStringLiteral("Back");
    default: return {};
    }
}

QString CardSectorLabelText(int sector, int cardType)
{
    return sector == 3 ? QStringLiteral("Cover") : CardSectorButtonText(sector, cardType);
}

}  // namespace kv::page
