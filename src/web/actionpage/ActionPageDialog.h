#pragma once

#include "base/PageOperations.h"
#include "web/WebSettings.h"

#include <QRgb>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::page {
struct PageDocument;
}  // namespace kv::page
namespace kv::platform {
class Prompter;
}  // namespace kv::platform

namespace kv::web {

class ServerQueries;

// What the Action Page window's buttons do, without the window. Its fields
// (ActionPageFields, web/WebSettings.h) are kept for the whole run and stay between openings.

inline constexpr const char* kNoOpenPageMessage = "You must first start a page before you can build an Action Page";
inline constexpr const char* kUnnamedProjectMessage =
    "You have not named this project.  Enter a name for the Action Page";
inline constexpr const char* kNoURLMessage = "No URL is available to open";
inline constexpr const char* kNotAWebPageMessage = "This is not a web page";
inline constexpr const char* kRefreshFoldersFailedMessage = "Unable to refresh folders";
inline constexpr const char* kFolderPagesFailedMessage = "Unable to successfully connect to server.";

// The size fields and the captions of the size button and label for a page of pw x ph:
// landscape pages get height 920, the others width 980, the other side keeping the shape
// (nearest, halves to even).
struct SizePreset
{
    QString width;
    QString height;
    QString caption;
    QString label;
};
SizePreset FirstBuildPreset(int pageWidth, int pageHeight);
// The size button: the preset its caption offers, desktop (height 920) or mobile (width 980).
void ApplySizePreset(ActionPageFields& fields, int pageWidth, int pageHeight);
// A size field typed in: capped at the page's own side, the other side keeping the shape.
void KeepAspect(ActionPageFields& fields, int pageWidth, int pageHeight, bool widthTyped);

// The colours of the background list ("Black" .. "Tan"); nothing for another item.
std::optional<QRgb> BackgroundListColor(const QString& item);
// A colour as the page keeps it for its background: eight upper-case hex digits, alpha first.
QString BackgroundColorText(QRgb colour);

// "Use Project Name": the page name from the window's caption name (the text after the
// last folder sign, cut before ".kvp" in any letter case); nothing for an unsaved page.
std::optional<QString> ProjectPageName(const QString& captionName);

// [Internet] "Build Action Page" before the window shows: false (after the alert) without
// an open page. The first time for a page, the size preset follows its shape; the progress
// is emptied; a background colour word "black" or "white" becomes its hex form; the title,
// description and keywords come from the page.
bool PrepareActionPageDialog(base::AppContext& app);

// Builds the page from the fields: the quick preview ("quickview" in the program's HTML
// folder, 640 high, opened at once, replacing an earlier one without asking), a local page
// the save chooser names, or a page of the site in the fields' folder. The progress and
// the page's address go into the fields; "View Active Page" is enabled by a build.
bool BuildActionPageFromFields(base::AppContext& app, base::ActionPageTarget target);

// "Refresh Folders": the folders of the site into the folder list (the log-in window
// instead, when the program user is not logged in), then the folder's pages.
void RefreshServerFolders(base::AppContext& app);
// The pages of a site folder into the pages list (names of ".html" entries without it).
void UpdateInternetPages(ActionPageFields& fields, ServerQueries& server, platform::Prompter& prompter,
                         const QString& folder);
// A folder chosen in the folder list becomes the current server folder; its pages are listed.
void ChooseServerFolder(ActionPageFields& fields, ServerQueries& server, platform::Prompter& prompter,
                        const QString& folder);

// "View Active Page": opens an http or https address, or an existing local ".html" file,
// as one argument for the desktop's opener; false after the reason's message otherwise.
bool ViewActivePage(base::AppContext& app, const QString& url);

// [Internet] "Open Local Web Page": the chooser starts in the folder last used; the chosen
// ".html" file opens in the browser and its folder is remembered.
void OpenLocalWebPage(base::AppContext& app);

// The fields' title, description and keywords become the page's.
void StorePageTexts(page::PageDocument& doc, const ActionPageFields& fields);

}  // namespace kv::web
