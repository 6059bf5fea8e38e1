#pragma once

#include <QString>

struct AppContext;
class MenuHost;

// The handler of the first-level [KFT] menu; the row's exact text is the command.
void DoFamilyTreeMenuItem(AppContext& app, MenuHost& host, const QString& row);
