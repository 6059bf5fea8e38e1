#pragma once

#include <QString>

struct AppContext;
class MenuHost;
struct MenuCommand;
struct MenuSectionCommands;

// A chosen row of the three lists goes to its row of the command table, found by the
// section the list shows and the row's text.

// The section of the open toolbar menu (topMenuIndex) at the first level, of
// sendingDropdownText at the second, of secondSendingDropdownText at the third; nullptr
// when none is open under that name.
const MenuSectionCommands* FirstLevelSection(const AppContext& app);
const MenuSectionCommands* SecondLevelSection(const AppContext& app);
const MenuSectionCommands* ThirdLevelSection(const AppContext& app);

// Runs the row with this text of the level's open section; nothing when there is none.
void RunFirstLevelRow(AppContext& app, MenuHost& host, const QString& row);
void RunSecondLevelRow(AppContext& app, MenuHost& host, const QString& row);
void RunThirdLevelRow(AppContext& app, MenuHost& host, const QString& row);
