#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kv::base {
struct AppContext;
class MenuHost;
}  // namespace kv::base

namespace kv::commands {

// The maker's pages that the [Help] and [Template] menus open.
inline constexpr const char* kHelpDocumentAddress = "https://www.kolvane.com/help/KolvaneProHelp.pdf";
inline constexpr const char* kTutorialVideosAddress = "https://www.kolvane.com/tutorials";
inline constexpr const char* kTemplateDownloadAddress = "https://www.kolvane.com/templates";

// The popup help text: the lines of one topic of a help file, which runs from the line
// "[topic]" to the line "[topic:End]" (whole lines, compared exactly). A topic the file
// lacks gives no lines; a file that cannot be read gives nothing at all.
std::optional<QStringList> LoadPopupHelp(const QString& helpFile, const QString& topic);
// The help file in ProgramData ("KVPLocalHelp.txt").
QString PopupHelpFile(const base::AppContext& app);

// A maker's address as it is opened: "http://" in front when it names no scheme.
QString MakerPageAddress(const QString& address);
// Opens a maker's page in the user's browser; "Unable to connect to the intenet." when
// the desktop cannot.
void LinkToMakerPage(base::AppContext& app, const QString& address);
// Opens a template's video tutorial. The address comes from a page file, which may be
// someone else's, so only a well-formed http or https address is opened; anything else,
// like a failure to open, shows "Unable to display video tutorial.".
void LinkToTemplateTutorialVideo(base::AppContext& app, const QString& address);
// Opens a local text file in the user's default application, or tells that there is none.
void OpenTextFileInBrowser(base::AppContext& app, const QString& fileName);

struct MenuCommand;

// The [Template] and [Help] menus. Every row of both first closes the menus.
void HideMenus(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void OpenTemplateDownloadPage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// The tutorials of the open template; nothing for a page that is no template.
void OpenTemplateTextTutorial(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void OpenTemplateVideoTutorial(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void OpenHelpDocument(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void OpenTutorialVideos(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void ShowAbout(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);

}  // namespace kv::commands
