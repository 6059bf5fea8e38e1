#pragma once

struct AppContext;
class MenuHost;
struct MenuCommand;

// The [New] menu and its lists: new pages, opening, saving, the kept copies, exports,
// printing and quitting. (New pages: pagefile/NewPages.h; exports: pagefile/PictureExport.h.)
namespace kv::commands {

// Before any [New] row: a selected text box's first line is kept for the family tree, and
// the selection is committed.
void KeepSelectionForNewPage(AppContext& app, MenuHost& host, const MenuCommand& row);

void NewColorBackgroundPage(AppContext& app, MenuHost& host, const MenuCommand& row);
void NewGreetingCard(AppContext& app, MenuHost& host, const MenuCommand& row);
void NewMatchedObjectPage(AppContext& app, MenuHost& host, const MenuCommand& row);
void NewPicturePage(AppContext& app, MenuHost& host, const MenuCommand& row);
void OpenPage(AppContext& app, MenuHost& host, const MenuCommand& row);
void OpenRecentPage(AppContext& app, MenuHost& host, const MenuCommand& row);
void SavePage(AppContext& app, MenuHost& host, const MenuCommand& row);
void ClosePage(AppContext& app, MenuHost& host, const MenuCommand& row);
void SaveForQuickRecall(AppContext& app, MenuHost& host, const MenuCommand& row);
void OpenQuickRecallPage(AppContext& app, MenuHost& host, const MenuCommand& row);
void RestoreLastPage(AppContext& app, MenuHost& host, const MenuCommand& row);
void ReverseAllChanges(AppContext& app, MenuHost& host, const MenuCommand& row);
void SaveLayoutAsJpeg(AppContext& app, MenuHost& host, const MenuCommand& row);
// [Save As JPEG]: the page as a JPEG of the row's size.
void SaveAsJpegOfSize(AppContext& app, MenuHost& host, const MenuCommand& row);
void SaveLayoutAsPng(AppContext& app, MenuHost& host, const MenuCommand& row);
void PrintPage(AppContext& app, MenuHost& host, const MenuCommand& row);
void Quit(AppContext& app, MenuHost& host, const MenuCommand& row);

// [Color Background]: a page size (the fixed sizes, the page kinds under their heading,
// the previous page's size, a custom size); the heading and the separator ask only for the
// orientation.
void ChooseBackgroundSize(AppContext& app, MenuHost& host, const MenuCommand& row);
// [Orientation]: "Portrait" or "Landscape" for the size chosen one level up.
void ChooseOrientation(AppContext& app, MenuHost& host, const MenuCommand& row);
// [Matched Object Page]: a page shaped like a holder of the page.
void NewPageMatchedToHolder(AppContext& app, MenuHost& host, const MenuCommand& row);
// [Book Holder]: a standard or an up/down book page.
void ChooseBookPageKind(AppContext& app, MenuHost& host, const MenuCommand& row);

// [Greeting Card]: the fold of a new card, then its paper size.
void ChooseCardFold(AppContext& app, MenuHost& host, const MenuCommand& row);
// [Card Size]: starts a greeting-card page of the paper size and the chosen fold.
void StartCardPage(AppContext& app, MenuHost& host, const MenuCommand& row);

// The question before the program closes with unsaved changes ("Quit", the window's close
// box): true when the program may close.
bool MayQuit(AppContext& app);

}  // namespace kv::commands
