#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kv::commands {

// Reading and marking the text of a menu list (see commands/MenuTables.h for how a list
// is laid out).

// The item count of a header line: the text after its first comma (at most 16
// characters), trimmed, as an integer; 0 when that is not a number or is negative.
int MenuHeaderCount(const QString& header);

// The rows that a menu list shows for a section, given by its bracketed name ("[Crop]"):
// the first line that contains the name is the header, and the lines after it, as many as
// the header counts, are the rows as they stand. A walk that reaches "[End]" first, or
// an unknown name, gives no rows; a count beyond the end of the table stops there.
QStringList MenuSectionLines(const QStringList& table, const QString& bracketedName);

// One section of a table as its header states it: the name without brackets, the count
// of the header and the lines that follow it (as many as counted, bounded by the table).
struct MenuSection
{
    QString name;
    int count = 0;
    QStringList lines;
};

// The sections of a table in order, walking from header to header up to "[End]".
QList<MenuSection> MenuSections(const QStringList& table);

// The blend-mode rows of the [Texturize Image] section: the rows that contain these words,
// in this order, stand for blend modes 1 to 4.

// Moves the "-->" marker of the [Texturize Image] section to the row of `blendMode`
// (1 Normal, 2 Light, 3 Dark, 4 Bold): each of the four rows is trimmed and loses a
// leading "-->", then the row of the mode gets "  -->" in front and the other three five
// blanks. No other line changes; a mode outside 1..4 leaves every row unmarked.
void MarkBlendModeLines(QStringList& thirdTable, int blendMode);

// A separator row: only dashes.
bool IsMenuSeparator(const QString& line);
// A caption row: a heading over the indented rows below it.
bool IsMenuCaption(const QString& line);

}  // namespace kv::commands
