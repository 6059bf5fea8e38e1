#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

namespace kv::platform {
class Prompter;
}  // namespace kv::platform
namespace kv::page {
struct PageDocument;
struct TBookPageRec;
}  // namespace kv::page

namespace kv::projects {

struct ProjectSettings;

// The life of a book's pages in the book editor: add, save, move, delete, clear, and a
// page's audio. Each operation changes the page records (Page::multiPage) and the working
// folder at once; the editor shows the result. Positions in the page list are page
// numbers minus 1; -1 stands for no selected line.

inline constexpr const char* kBookChangesQuestion = "There are changes to the current page.  Save?";
inline constexpr const char* kBookAudioFilter = "MP3 (*.mp3)";

// Copies every field of one page record into another.
void CopyBookPageRec(const page::TBookPageRec& source, page::TBookPageRec& target);

// "Add New Page": a page with a fresh id, the new-page frame and a blank background (the
// size of page 1's background, else of the page area, in the blank-page colour) is
// committed and placed: before the page of the selected line, else just before the back
// cover (`keepAtEnd`: left last, as themes add pages). It becomes the current page.
// Returns its number; 0 when the book already has 65 pages or the background could not
// be written (after the error alert; the book then as it was).
int AddNewBookPage(page::PageDocument& doc, ProjectSettings& projects, platform::Prompter& prompter, QSizeF area,
                   int selectedPosition, bool keepAtEnd = false);

// "Save Page" for the current page: the frame (inside the page area) becomes the page's
// fractions and the panorama flag is stored; an ordinary picture is reshaped to the
// frame's proportions (keeping its width) and stored upright. A frame without width or
// height keeps the page's fractions and picture. false when no page is current.
bool SaveBookPage(page::PageDocument& doc, ProjectSettings& projects, platform::Prompter& prompter, QSizeF area,
                  const QRectF& frame, bool isPano);

// The arrows of the page list: page p (1-based) changes places with the one before or
// after it, every field moving with it, and becomes the current page. Return the page's
// new number; 0 when it cannot move (first or last page, no page).
int MoveBookPageUp(page::PageDocument& doc, ProjectSettings& projects, int p);
int MoveBookPageDown(page::PageDocument& doc, ProjectSettings& projects, int p);

// The trash icon: page p leaves the book with its background and picture files (not its
// audio, which another page may share). No page is current afterwards. false for no page.
bool DeleteBookPage(page::PageDocument& doc, ProjectSettings& projects, int p);

// "Clear All Pages": asks "This operation is not reversible.  Proceed?" first; on Yes every
// page goes as by DeleteBookPage. Returns whether it cleared.
bool ClearAllBookPages(page::PageDocument& doc, ProjectSettings& projects, platform::Prompter& prompter);

// "Add Audio" after its chooser: the MP3 is copied into the working folder under its own
// name; a file of that name with the same content is used as it is, one with other
// content keeps its name and the new file takes a free one. The current page links the
// copy only once it is there. false (after the error alert when the copy failed) when
// nothing was linked.
bool AddBookPageAudio(page::PageDocument& doc, ProjectSettings& projects, platform::Prompter& prompter,
                      const QString& path);
// "Add Audio" with its chooser (the folder last used in the editor).
bool ChooseBookPageAudio(page::PageDocument& doc, ProjectSettings& projects, platform::Prompter& prompter);
// "Remove": the current page's audio link goes; its file too unless another page links it.
bool RemoveBookPageAudio(page::PageDocument& doc, ProjectSettings& projects);

}  // namespace kv::projects
