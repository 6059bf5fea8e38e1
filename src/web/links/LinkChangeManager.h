#pragma once

#include "web/links/LinkRepair.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kv::base {
struct AppContext;
struct KVGlobals;
}  // namespace kv::base
namespace kv::platform {
class Prompter;
}  // namespace kv::platform

namespace kv::web {

class ServerQueries;

// The link repair window's work: choosing where the pages are (a local folder or a page
// folder of the user's site), the page whose links are listed, and the repair of the
// chosen pages. The window shows this state and the user's choices; these functions do
// the rest, with every message through the prompter.

inline constexpr const char* kSelectInternetFolder = "Select Internet Folder";
inline constexpr const char* kSelectActionPage = "Select Action Page";
inline constexpr const char* kLocalPagesListFailed = "Error in LinkPageMgr:Finding Action Pages";
inline constexpr const char* kServerListFailed = "Unable to successfully connect to server.";
inline constexpr const char* kServerPageNotRetrieved = "Not able to retrieve internet page";

struct LinkChangeState
{
    // Where the pages are: false a local folder, true a page folder of the site. Kept
    // across openings until a source button is pressed again.
    bool fixInternetPages = false;
    // The local page whose links are listed: its path, file name and folder (ending in "/").
    QString fixPageSpec;
    QString fixPageName;
    QString fixPageDir;
    // The site's page folders, the folder whose pages are listed and its pages (names
    // without ".html"), and the texts the two boxes show.
    QStringList internetFolders;
    QString folder;
    QString folderText;
    QStringList internetPages;
    QString pageText;
    // The link names found on the chosen pages, and the pages that can be repaired: file
    // names in a local folder, page names in a site folder.
    QStringList linkNames;
    QStringList actionPages;
};

// The window as it opens: both lists and the site's boxes empty. The location mode stays.
void ResetLinkChange(LinkChangeState& state);

// A source button: the lists are emptied and the mode is set.
void ChooseLinkSource(LinkChangeState& state, bool internetPages);

// The "*.html" files of a local folder, by name; nothing for a folder that does not exist.
// A folder that exists but cannot be read says so.
QStringList ListLocalActionPages(platform::Prompter& prompter, const QString& folder);

// Asks for a local page (starting in the last chosen page's folder, else where Action Pages
// were last saved); its folder's pages replace the pages list and its link names are
// added to those already listed. False when the user cancelled (nothing changes).
bool SelectLocalPage(platform::Prompter& prompter, const base::KVGlobals& settings, LinkChangeState& state);

// Fills the folder box with the site's page folders ("secure" is not one), or shows the
// log-in window while the program user has not logged in.
void GetInternetFolders(base::AppContext& app, LinkChangeState& state);

// A folder chosen in the folder box becomes the program's current server folder and its
// pages are listed.
void ChooseInternetFolder(ServerQueries& server, platform::Prompter& prompter, LinkChangeState& state,
                          const QString& folder);

// A page chosen in the page box is fetched (into a private temporary folder) and its link
// names replace the listed ones.
void ChooseInternetPage(ServerQueries& server, platform::Prompter& prompter, LinkChangeState& state,
                        const QString& page);

// Repairs the selected entries of the pages list, in list order: every link to
// "<from>.html" becomes "<to>.html". `progress` is told each page before it is read, and
// the event loop runs once after it. Ends with the count of changed pages, or with the
// messages of the page that stopped the repair.
LinkRepairResult DoLinkChange(ServerQueries& server, platform::Prompter& prompter, const LinkChangeState& state,
                              const QString& from, const QString& to, const QStringList& selectedPages,
                              const std::function<void(const QString&)>& progress = {});

}  // namespace kv::web
