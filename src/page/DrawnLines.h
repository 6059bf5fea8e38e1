#pragma once

#include <QPointF>
#include <QString>

namespace kv::base {
struct AppContext;
class PageOperations;
}  // namespace kv::base

namespace kv::platform {
class Prompter;
}  // namespace kv::platform
namespace kv::page {

struct PageDocument;

// Drawn lines: the [Add] "Line" row asks for a thickness, the next drag on the page is the
// line. A line is a panel object (ObjectKind::Panel, isLine 1): a black picture stretched
// over a thin rectangle turned to the drag's direction.

// The thickness an entry of the thickness dialog stands for: the number + 2 ("1" gives 3,
// "05" gives 7); 0 for an empty entry, "0", "00" or anything that is no number.
int LineThicknessFromEntry(const QString& entry);

// The angle of a drag in degrees (-90 < A <= 90) snapped to 0 within 10 degrees of
// horizontal and to 90 within 10 degrees of vertical.
double SnappedLineAngle(QPointF start, QPointF end);

// Arms the line tool: commits the selection, asks for the thickness and, for a thickness
// above 0, lets the next drag on the page draw the line.
void StartDrawnLine(base::AppContext& app);

// Turns the drag recorded in the canvas state (lineStart, lineEnd) into a new selected
// line object of the thickness. A press and release on one point draws nothing.
void FinishDrawnLine(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations, int thickness);

// The thickness of the selected line; its selection frame follows and it is committed.
void ChangeLineThickness(PageDocument& doc, base::PageOperations& operations, int thickness);

// [iEdit] "Change Line Thickness": asks for the thickness and gives it to the selected
// line. Without a selection, or for an object that is no line, an alert and no dialog;
// Cancel or an entry of no thickness changes nothing.
void ChangeLineThicknessCommand(base::AppContext& app);

inline constexpr const char* kLineThicknessDialogName = "LineThicknessForm";
inline constexpr const char* kNoObjectSelectedMessage = "No object has been selected for this operation";
inline constexpr const char* kNotALineMessage = "This command does not apply to this type of object";

}  // namespace kv::page
