#include "shell/MenuDispatch.h"

#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "shell/MenuGeometry.h"
#include "shell/MenuRoutes.h"

namespace {

void run(const MenuCommand* command, AppContext& app, MenuHost& host, const QString& row)
{
    if (command && command->run)
        command->run(app, host, row);
}

}  // namespace

void MainDropdownMenuItemClick(AppContext& app, MenuHost& host, const MenuRoutes& routes,
                               const QString& row)
{
    // The menu is read once: a handler that pumps the event loop may see a toolbar click
    // change it, and the row must still reach only the menu it was chosen from.
    const ToolbarMenu* menu = ToolbarMenuForIndex(app.menus.topMenuIndex);
    if (menu)
        run(routes.find(MenuLevel::First, QString::fromLatin1(menu->section)), app, host, row);
}

void SecondDropdownMenuItemClick(AppContext& app, MenuHost& host, const MenuRoutes& routes,
                                 const QString& row)
{
    // Read once, for the same reason as the first-level menu.
    const QString section = app.menus.sendingDropdownText;
    run(routes.find(MenuLevel::Second, section), app, host, row);
    run(routes.find(MenuLevel::Second, QString::fromLatin1(kEverySection)), app, host, row);
}

void ThirdDropdownMenuItemClick(AppContext& app, MenuHost& host, const MenuRoutes& routes,
                                const QString& row)
{
    const QString name = app.menus.secondSendingDropdownText;
    run(routes.find(MenuLevel::Third, name), app, host, row);
}
