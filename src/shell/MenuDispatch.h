#pragma once

#include <QString>

struct AppContext;
class MenuHost;
struct MenuRoutes;

// A chosen first-level row goes to the command of the open toolbar menu (topMenuIndex)
// with its exact text.
void MainDropdownMenuItemClick(AppContext& app, MenuHost& host, const MenuRoutes& routes,
                               const QString& row);

// A chosen second-level row goes to the command of the section on show
// (sendingDropdownText), then to the commands that see every second-level row.
void SecondDropdownMenuItemClick(AppContext& app, MenuHost& host, const MenuRoutes& routes,
                                 const QString& row);

// A chosen third-level row goes to the command of its opener's dispatch name
// (secondSendingDropdownText).
void ThirdDropdownMenuItemClick(AppContext& app, MenuHost& host, const MenuRoutes& routes,
                                const QString& row);
