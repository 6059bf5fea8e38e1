#pragma once

#include <QString>

struct AppContext;
class MenuHost;

// The handler of the first-level [Add] menu; the row's exact text is the command.
void DoAddMenuItem(AppContext& app, MenuHost& host, const QString& row);
