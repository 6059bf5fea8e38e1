#include "commands/MenuDispatch.h"

#include "base/AppContext.h"
#include "base/MenuState.h"
#include "commands/CommandTable.h"
#include "commands/MenuGeometry.h"

using namespace kv::base;

namespace kv::commands {

namespace {

void run(const MenuSectionCommands* section, AppContext& app, MenuHost& host, const QString& text)
{
    if (!section)
        return;
    if (const MenuCommand* row = FindMenuRow(*section, text))
        RunMenuCommand(app, host, *section, *row);
}

}  // namespace

const MenuSectionCommands* FirstLevelSection(const AppContext& app)
{
    const ToolbarMenu* menu = ToolbarMenuForIndex(app.menus.topMenuIndex);
    if (!menu)
        return nullptr;
    const QString bracketed = QString::fromLatin1(menu->section);
    return FindMenuSection(MenuLevel::First, bracketed.mid(1, bracketed.size() - 2));
}

const MenuSectionCommands* SecondLevelSection(const AppContext& app)
{
    return FindMenuSection(MenuLevel::Second, app.menus.sendingDropdownText);
}

const MenuSectionCommands* ThirdLevelSection(const AppContext& app)
{
    return FindMenuSection(MenuLevel::Third, app.menus.secondSendingDropdownText);
}

// Each level reads its section once: a handler that pumps the event loop may see a click
// change the open menu, and the row must still reach only the section it was chosen from.

void RunFirstLevelRow(AppContext& app, MenuHost& host, const QString& row)
{
    run(FirstLevelSection(app), app, host, row);
}

void RunSecondLevelRow(AppContext& app, MenuHost& host, const QString& row)
{
    run(SecondLevelSection(app), app, host, row);
}

void RunThirdLevelRow(AppContext& app, MenuHost& host, const QString& row)
{
    run(ThirdLevelSection(app), app, host, row);
}

}  // namespace kv::commands
