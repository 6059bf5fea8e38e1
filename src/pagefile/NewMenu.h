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

// The question before the program closes with unsaved changes ("Quit", the window's close
// box): true when the program may close.
bool MayQuit(AppContext& app);
