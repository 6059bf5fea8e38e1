#pragma once

#include "pixels/Bitmap.h"

#include <QString>

namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::page {
struct PageDocument;
}  // namespace kv::page
namespace kv::platform {
struct ProductPaths;
}  // namespace kv::platform

namespace kv::pagefile {

// Opening and saving the page: the dialogs and bookkeeping around the page file, and the
// revert copy that "Reverse All Changes" returns to.

// The page file type as the open and the save dialogs both name it.
inline constexpr const char* kPageFileFilter = "Kolvane Pro Page File (*.kvp)";

// The save dialog, the file name settled (".kvp" added, a picture extension dropped),
// the replace question, SavePageFile, and the page recorded as the current one.
void SavePageFileAs(base::AppContext& app);

// The page file's settled path for a name chosen in the save dialog: a ".jpg" or ".png"
// name loses its extension, and ".kvp" is added unless the name has it in any case.
QString SettledPageFilePath(const QString& chosenPath);

// Opens a page file the caller found to exist: unpacked and checked in a scratch folder
// first; a file that does not read completely is reported, naming it, and changes
// nothing. Otherwise reset, the files moved into the working folder, "Composite.spc"
// read, every object's picture rebuilt, the page composed; success shows in
// pageFileLoaded. The opened file becomes the revert copy.
// A colour panel packed without its picture is rebuilt from its colour, texture and grid;
// a texture found neither where it was nor in the textures folder is asked for.
inline constexpr const char* kMissingTextureQuestion =
    "Kolvane Pro is unable to find the texture %1 used on this page.  Do you  wish to search for it?";
inline constexpr const char* kTextureFilter = "JPEG (*.jpg *.jpeg)";
void OpenPageFile(base::AppContext& app, const QString& path);

// Opens a page file by path, asking first about unsaved changes (DoOpenProject); the
// page's name and size fields follow only a page that opened.
void DoOpenProject(base::AppContext& app, const QString& path);

// The revert copy ("RevertKVP.kvp" in ProgramData).
void SaveRevertCopy(const platform::ProductPaths& paths, const QString& path);
void DeleteRevertCopy(const platform::ProductPaths& paths);

// Paints `bitmap` as the placeholder of object `index` whose picture cannot be read:
// twice the object's size on screen, dark red, with both diagonals.
void MakePlaceholderBitmap(const page::PageDocument& doc, pixels::Bitmap& bitmap, int index);

// The page name of a page file: its file name without the last four characters.
QString PageNameOf(const QString& path);

}  // namespace kv::pagefile
