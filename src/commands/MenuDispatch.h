#pragma once

#include <QString>

namespace kv::base {
struct AppContext;
class MenuHost;
}  // namespace kv::base

namespace kv::commands {

struct MenuCommand;
struct MenuSectionCommands;

// A chosen row of the three lists goes to its row of the command table, found by the
// section the list shows and the row's text.

// The section of the open toolbar menu (topMenuIndex) at the first level, of
// sendingDropdownText at the second, of secondSendingDropdownText at the third; nullptr
// when none is open under that name.
const MenuSectionCommands* FirstLevelSection(const base::AppContext& app);
const MenuSectionCommands* SecondLevelSection(const base::AppContext& app);
const MenuSectionCommands* ThirdLevelSection(const base::AppContext& app);

// Runs the row with this text of the level's open section; nothing when there is none.
void RunFirstLevelRow(base::AppContext& app, base::MenuHost& host, const QString& row);
void RunSecondLevelRow(base::AppContext& app, base::MenuHost& host, const QString& row);
void RunThirdLevelRow(base::AppContext& app, base::MenuHost& host, const QString& row);

}  // namespace kv::commands
