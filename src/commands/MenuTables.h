#pragma once

#include "commands/MenuListText.h"

#include <QStringList>

namespace kv::commands {

// The three menu lists of the main window, as text made from the command table
// (commands/CommandTable.h). A list is a sequence of lines: a section header "[Name], N"
// (the blank after the comma is optional) followed by its N row texts, and a last line
// "[End]".

// Empties `items`, then appends the first-level table (one section per toolbar menu).
void BuildMainDropdownItems(QStringList& items);
// Append the second- and third-level tables; they do not empty the list first.
void BuildSecondDropdownItems(QStringList& items);
void BuildThirdDropdownItems(QStringList& items);

// The list-text helpers (headers, sections, markers) are in commands/MenuListText.h.

}  // namespace kv::commands
