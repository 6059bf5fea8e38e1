#pragma once

class QString;

namespace kv::base {
struct AppContext;
class MenuHost;
}  // namespace kv::base

namespace kv::commands {

struct MenuCommand;

// The [New] menu and its lists: new pages, opening, saving, the kept copies, exports,
// printing and quitting. (New pages: pagefile/NewPages.h; exports: pagefile/PictureExport.h.)
// Before any [New] row: a selected text box's first line is kept for the family tree, and
// the selection is committed.
void KeepSelectionForNewPage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);

void NewColorBackgroundPage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void NewGreetingCard(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void NewMatchedObjectPage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void NewPicturePage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void OpenPage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// The page file named on the command line (what a file manager hands over), opened as
// "Open Page" opens the file its dialog gives: the same checks, messages and recovery.
void OpenPageFromCommandLine(base::AppContext& app, base::MenuHost& host, const QString& file);
void OpenRecentPage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void SavePage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void ClosePage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void SaveForQuickRecall(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void OpenQuickRecallPage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void RestoreLastPage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void ReverseAllChanges(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void SaveLayoutAsJpeg(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// [Save As JPEG]: the page as a JPEG of the row's size.
void SaveAsJpegOfSize(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void SaveLayoutAsPng(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void PrintPage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void Quit(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);

// [Color Background]: a page size (the fixed sizes, the page kinds under their heading,
// the previous page's size, a custom size); the heading and the separator ask only for the
// orientation.
void ChooseBackgroundSize(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// [Orientation]: "Portrait" or "Landscape" for the size chosen one level up.
void ChooseOrientation(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// [Matched Object Page]: a page shaped like a holder of the page.
void NewPageMatchedToHolder(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// [Book Holder]: a standard or an up/down book page.
void ChooseBookPageKind(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);

// [Greeting Card]: the fold of a new card, then its paper size.
void ChooseCardFold(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// [Card Size]: starts a greeting-card page of the paper size and the chosen fold.
void StartCardPage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);

// The question before the program closes with unsaved changes ("Quit", the window's close
// box): true when the program may close.
bool MayQuit(base::AppContext& app);

}  // namespace kv::commands
