#pragma once

#include <QString>

#include <optional>

namespace kv::page {

struct Page;

// A greeting card is one sheet folded twice: four quadrants, each a panel of the card.
// Sectors: 1 upper left, 2 upper right, 3 lower right, 4 lower left; 0 is the whole
// sheet. Folds (cardType): 1 side fold, 2 top fold. Inside a sector the quadrant fills
// the page, turned upright: the upper quadrants (and, for the top fold, each object of
// the lower left one) are printed upside down on the sheet.

// An object's corners as fractions of the page, and its rotation in degrees.
struct CardBox
{
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float rotation = 0;
};

// Sheet to sector view, and its inverse. Sector 0 (or any other value) changes nothing.
CardBox CardBoxToSector(const CardBox& sheet, int sector, int cardType);
CardBox CardBoxToSheet(const CardBox& view, int sector, int cardType);

// Maps every object of the page into the sector view (`toSector`) or back to the sheet:
// corners and rotation, font size doubled or halved, each object to be drawn again.
void MapCardObjects(Page& page, int sector, int cardType, bool toSector);

// The sector buttons' captions and the current-sector label's name ("Cover" for the
// front, where the button says "Front").
QString CardSectorButtonText(int sector, int cardType);
QString CardSectorLabelText(int sector, int cardType);
// The safe margin inside a sector: 0.0294 of the page width on every side.
inline constexpr double kCardSafeMarginFraction = 0.0294;

}  // namespace kv::page
