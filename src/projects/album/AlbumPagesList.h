#pragma once

#include <QString>
#include <QStringList>

namespace kv::platform {
struct ProductPaths;
class Prompter;
}  // namespace kv::platform

namespace kv::projects {

// The album pages manager's named list of page files, up to 200, kept in the album list
// file "AlbumPages.txt" of the program data folder: line 1 the album name, then one line
// per page, its name, ":" and its path, rewritten whole after every change.

inline constexpr int kAlbumListLimit = 200;
inline constexpr const char* kAlbumListFile = "AlbumPages.txt";
inline constexpr const char* kAlbumNoPageMessage = "No page is selected to open.";
inline constexpr const char* kAlbumSearchQuestion =
    "Kolvane is unable to find this page.  Do you wish to search for it?";

struct AlbumPagesList
{
    QString albumName;
    QStringList names;
    QStringList paths;
    int selected = 0;  // 1-based; 0 when none is
};

// A page's name: its file name up to ".kvp"; "" for a name without ".kvp".
QString AlbumPageName(const QString& path);
// "Add Page" after its chooser: the page appended and the list file rewritten; false when
// the list is full.
bool AddAlbumListPage(const platform::ProductPaths& paths, AlbumPagesList& list, const QString& path);
// "Remove Page": the selected page leaves the list, nothing is selected.
void RemoveAlbumListPage(const platform::ProductPaths& paths, AlbumPagesList& list);
// Writes the album list file; false when it could not be written.
bool SaveAlbumList(const platform::ProductPaths& paths, const AlbumPagesList& list);
// "Open Page" with the path field's text: "" when nothing should open (after the alert for
// an empty field, or a No or a cancelled search for a missing file); otherwise the path to
// open, a found replacement stored as the selected page's path first.
QString AlbumPageToOpen(platform::Prompter& prompter, const platform::ProductPaths& paths, AlbumPagesList& list,
                        const QString& path);

}  // namespace kv::projects
