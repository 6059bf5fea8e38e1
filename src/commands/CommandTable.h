#pragma once

#include "commands/MenuCommand.h"

#include <QString>

#include <span>

namespace kv::commands {

// The menu commands: one table of every row the three menu lists show, section by section,
// each row with its stable id, its exact text, the handler it runs, the condition under
// which it may run and the width of the list it opens. The lists are made from this table
// (commands/MenuTables.h), and a chosen row is found in it by its section and its text
// (commands/MenuDispatch.h), so a row's text is written here and nowhere else.

// Every section of the three lists, in the order the lists hold them.
std::span<const MenuSectionCommands> MenuCommandTable();
// The rows no list shows, run only by id (RunMenuCommand): the paternal and maternal tree
// link buttons and the automatic trees of [KFT].
std::span<const MenuSectionCommands> UnlistedCommandTable();

// The section routed under `routeName` at a level; nullptr when none is.
const MenuSectionCommands* FindMenuSection(MenuLevel level, const QString& routeName);
// The row of a section with this exact text. In a section with marked rows, the marker and
// the leading blanks are not part of a row's text, so a marked row is still found.
const MenuCommand* FindMenuRow(const MenuSectionCommands& section, const QString& text);
// The row with this id and the section that holds it, listed or not; nullptr for none (and
// for the shared separator and caption ids).
const MenuCommand* FindMenuCommand(CommandId id, const MenuSectionCommands** section = nullptr);

// Runs a row as choosing it does: the section's every-row step, then, when the row's
// condition allows, its handler.
void RunMenuCommand(base::AppContext& app, base::MenuHost& host, const MenuSectionCommands& section,
                    const MenuCommand& row);
// Runs the row with this id; false when there is none.
bool RunMenuCommand(base::AppContext& app, base::MenuHost& host, CommandId id);
// Runs the row of the section routed under `routeName` (any level) with this text, as
// choosing it does; false when there is no such row.
bool RunMenuRow(base::AppContext& app, base::MenuHost& host, const QString& routeName, const QString& text);

}  // namespace kv::commands
