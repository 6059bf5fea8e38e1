#pragma once

#include <QString>

struct AppContext;
class MenuHost;

// The handler of the first-level [Link] menu; the row's exact text is the command.
void DoLinkMenuItem(AppContext& app, MenuHost& host, const QString& row);
// The handler of the first-level [Internet] menu (the "Media" button).
void DoInternetMenuItem(AppContext& app, MenuHost& host, const QString& row);
