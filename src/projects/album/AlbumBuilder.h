#pragma once

#include <QString>
#include <QStringList>

#include <vector>


namespace kv::platform {
class Prompter;
}  // namespace kv::platform
namespace kv::projects {

// The album builder: a list of generated web pages (".html"), one marked as the album's
// home page (its list text ends " (Home)"), with next, previous and jump-back links noted
// between them, copied with their picture and script folders into one album folder beside
// the home page:
//
//   D/A/A-Home.html                    the home page, its page links pointing into APages/
//   D/A/<H>Files/scripts, <H>mainimage, <H>ssimages, <H>phimages
//                                      the home page's folders, under the names its copy
//                                      refers to (H the home page's own name)
//   D/A/APages/P.html                  every other page
//   D/A/APages/PFiles/scripts, Pmainimage, Pssimages, Pphimages
//
// D is the home page's folder, A the album name. A generated page P keeps its files in
// PFiles beside it, under those sub-folder names.

inline constexpr int kAlbumPageLimit = 100;
inline constexpr const char* kAlbumHomeMark = " (Home)";
inline constexpr const char* kAlbumTooManyMessage =
    "You have selected more images than can be imported at once.  Maximum is 100";
inline constexpr const char* kAlbumNeedsTwoMessage =
    "You must select both a page and a link page for this operation.";
inline constexpr const char* kAlbumNoHomeMessage = "You must select a page to be the home page for your album";
inline constexpr const char* kAlbumCopyErrorMessage = "Error: Module CopyFolderFiles";
inline constexpr const char* kAlbumFileFilter = "HTML Files (*.html)";

struct AlbumPage
{
    QString path;
    QString fileName;
    QString previousLink;
    QString nextLink;
    QString jumpbackLink;
    bool home = false;
    // What both lists show: the file name, with " (Home)" for the home page.
    QString listText() const { return home ? fileName + QLatin1String(kAlbumHomeMark) : fileName; }
};

struct AlbumBuilder
{
    std::vector<AlbumPage> pages;
    QString albumName;
    int selected = -1;  // 0-based; -1 when none is
};

enum class AlbumLink { Next, Previous, Jumpback };

// "Add Album Pages" after its chooser: the files appended, or, when the album would pass
// 100 pages, the limit alert and none. Returns the number added.
int AddAlbumPages(platform::Prompter& prompter, AlbumBuilder& album, const QStringList& files);
// "Set Next Page Link" (which also sets the link page's previous link to the page), "Set
// Prev Page Link", "Set Jumpback Link": page `page` links to page `linkPage`; both must be
// pages of the album, else the alert. Returns whether it set.
bool SetAlbumLink(platform::Prompter& prompter, AlbumBuilder& album, int page, int linkPage, AlbumLink which);
// "Clear": one link of the selected page emptied.
void ClearAlbumLink(AlbumBuilder& album, AlbumLink which);
// "Set as Album Cover": the selected page becomes the only home page, its previous and
// jump-back links emptied; the album takes its name.
void SetAlbumCover(AlbumBuilder& album);
// The move buttons: the selected page changes place with its neighbour and stays selected.
bool MoveAlbumPage(AlbumBuilder& album, int delta);
// The trash button: the selected page leaves the album and every link naming it is
// emptied; nothing is selected.
void RemoveAlbumPage(AlbumBuilder& album);

// Whether a page's text marks a slideshow or a photo holder.
struct AlbumPageParts
{
    bool slideshow = false;
    bool photoHolder = false;
};
AlbumPageParts ScanAlbumPage(const QString& path);

// The home page's link rewrite: in a line holding "href" and ".html", `prefix` is put
// right after the first `href="`; the rest of the line is kept whole. Links to another
// site (an address with "://") are left alone.
QByteArray RewriteAlbumHomeLine(const QByteArray& line, const QByteArray& prefix);

// "Build The Album": the folders and copies above. Without a home page the plain message
// and nothing is created. A failed copy inside a folder gives "Error: Module
// CopyFolderFiles" and the build goes on. Returns the files written.
QStringList BuildAlbum(platform::Prompter& prompter, AlbumBuilder& album);

}  // namespace kv::projects
