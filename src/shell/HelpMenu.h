#pragma once

#include <QString>

struct AppContext;
class MenuHost;

// The handlers of the first-level [Template] and [Help] menus.
void DoTemplateMenuItem(AppContext& app, MenuHost& host, const QString& row);
void DoHelpMenuItem(AppContext& app, MenuHost& host, const QString& row);
