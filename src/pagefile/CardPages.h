#pragma once

#include <QSize>
#include <QSizeF>
#include <QString>

namespace kv::base {
struct AppContext;
struct MenuState;
}  // namespace kv::base
namespace kv::render {
struct RenderState;
}  // namespace kv::render

namespace kv::pagefile {

// Greeting-card pages: one white letter or A4 sheet at 300 pixels per inch, folded twice.
// A side-fold card is an upright sheet, a top-fold card the same sheet on its side.

// The card papers: a letter sheet (8.5 x 11 inches) or A4.
enum class CardPaper { Letter, A4 };
// The sheet of a paper for a fold (1 side, 2 top); an empty size for any other fold.
QSize CardSheetSize(CardPaper paper, int cardType);
// The white preview picture of a new card, from the size of the fitted page view: twice
// the view when that passes 1080 pixels high (a portrait sheet) or 1920 wide (else),
// otherwise 1080 high or 1920 wide in the sheet's proportions.
QSize CardPreviewSize(QSize sheet, QSizeF view);

// Makes the empty white card page of the sheet size, shown as the whole sheet with no
// quadrant chosen (so nothing can be added yet). False when its pictures cannot be written.
bool NewCardProject(base::AppContext& app, QSize sheet);

// The card's quadrants: entering one shows it alone and upright (objects can then be
// added), returning maps everything back onto the sheet. Entering is refused with a
// message, changing nothing, when an object's position cannot be read.
bool EnterCardSector(base::AppContext& app, int sector);
void ReturnToCardLayout(base::AppContext& app);
// "Current Display:  " and the shown quadrant's name.
QString CurrentSectorLabel(const render::RenderState& render, const base::MenuState& menus);

}  // namespace kv::pagefile
