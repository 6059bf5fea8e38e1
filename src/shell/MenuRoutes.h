#pragma once

#include <QString>

#include <functional>
#include <vector>

struct AppContext;
class MenuHost;

// Where a chosen menu row goes. One table: each first-level menu (by its toolbar section)
// and each second- and third-level section (by the name it was opened under) names the
// operation that takes its rows. Adding a command is one row here plus its handler in
// the subsystem that owns it.
enum class MenuLevel { First, Second, Third };

using MenuRowHandler = std::function<void(AppContext&, MenuHost&, const QString& row)>;

struct MenuCommand
{
    MenuLevel level;
    // First level: the toolbar menu's bracketed section ("[New]"). Second and third
    // level: the dispatch name of the open section ("Crop"); kEverySection for a command
    // that sees every row of its level after the section's own command.
    QString section;
    QString operation;  // the handler's name, for tests and for reading
    MenuRowHandler run;
};

inline const char* const kEverySection = "*";

struct MenuRoutes
{
    std::vector<MenuCommand> commands;

    // The command of a section at a level; nullptr when the table has none.
    const MenuCommand* find(MenuLevel level, const QString& section) const;
    // Gives the command named `operation` another handler (tests watch the routing this
    // way); false when no command has that name.
    bool replace(const QString& operation, MenuRowHandler run);
};

// The table with the subsystems' own operations.
MenuRoutes DefaultMenuRoutes();
