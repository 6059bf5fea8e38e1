#pragma once

#include <QString>

struct AppContext;
class MenuHost;

// The [New] menu and the second-level choices of new pages and JPEG export.

// The handler of the first-level [New] menu; the row's exact text is the command.
void DoNewMenuItem(AppContext& app, MenuHost& host, const QString& row);
// [Color Background]: the size of a new page; the print and screen sizes ask for an
// orientation next.
void SelectNewProjectSize(AppContext& app, MenuHost& host, const QString& row);
// [Greeting Card]: the fold of a new card, then its paper size.
void SelectCardFold(AppContext& app, MenuHost& host, const QString& row);
// [Matched Object Page]: a new page in the ratio of a holder kept from an earlier page.
void NewHolderPage(AppContext& app, MenuHost& host, const QString& row);
// [Save As JPEG]: exports the page as a JPEG of the size the row names.
void SaveAsJPEG(AppContext& app, MenuHost& host, const QString& row);
