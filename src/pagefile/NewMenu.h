#pragma once

#include <QString>

struct AppContext;
class MenuHost;

// The [New] menu: new pages, opening, saving, the kept copies, exports, printing and quitting.
// (New pages: pagefile/NewPages.h; exports: pagefile/PictureExport.h.)

// The handler of the first-level [New] menu; the row's exact text is the command.
void DoNewMenuItem(AppContext& app, MenuHost& host, const QString& row);
// [Greeting Card]: the fold of a new card, then its paper size.
void SelectCardFold(AppContext& app, MenuHost& host, const QString& row);
