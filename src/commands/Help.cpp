/*
 * Reads popup help topics from a text file and opens web pages, tutorials and text files through
 * the desktop. The menu handlers further down pick an address or a file and pass it to one of the
 * link functions, which complete or check it before opening it.
 */
#include "commands/Help.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/PageOperations.h"
#include "base/Windows.h"
#include "base/MenuHost.h"
#include "page/Page.h"
#include "platform/Desktop.h"
#include "platform/Prompter.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QUrl>

using namespace kv::base;
using namespace kv::page;

namespace kv::commands {

// No value means that the file could not be opened; an empty list means that the topic is absent
// or has no lines.
std::optional<QStringList> LoadPopupHelp(const QString& helpFile, const QString& topic)
{
    QFile file(helpFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    // A marker must be the whole line, in the same case: the topic Crop runs from [Crop] to
    // [Crop:End].
    const QString start = QLatin1Char('[') + topic + QLatin1Char(']');
    const QString end = QLatin1Char('[') + topic + QStringLiteral(":End]");
    QTextStream in(&file);
    QStringList lines;
    bool inside = false;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // An end marker met before the start is skipped, and markers of other topics inside the
        // section are kept as text. If the end marker is missing, the section runs to the end of
        // the file.
        if (line == start) {
            inside = true;
        } else if (line == end) {
            if (inside)
                break;
        } else if (inside) {
            lines << line;
        }
    }
    return lines;
}

QString PopupHelpFile(const AppContext& app)
{
    // No separator is added, so the directory must already end with one.
    return app.paths.programDataDir + QStringLiteral("KVPLocalHelp.txt");
}

QString MakerPageAddress(const QString& address)
{
    // Upper-casing makes the test ignore case; an address that already holds "http" or "https"
    // comes back unchanged.
    if (!address.toUpper().contains(QLatin1String("HTTP")))
        return QStringLiteral("http://") + address;
    return address;
}

void LinkToMakerPage(AppContext& app, const QString& address)
{
    OpenThroughDesktop(app, QUrl(MakerPageAddress(address), QUrl::StrictMode),
                       QStringLiteral("Unable to connect to the intenet."), AlertKind::Information);
}

void LinkToTemplateTutorialVideo(AppContext& app, const QString& address)
{
    // No scheme is added here, unlike in MakerPageAddress: after trimming, the address must
    // already be a strictly valid http or https one with a host. Anything else, such as a local
    // file, only brings the message and is not opened.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool web = url.isValid() && !url.host().isEmpty()
                     && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
    const QString message = QStringLiteral("Unable to display video tutorial.");
    if (!web)
        ShowAlert(app, message, AlertKind::Information);
    else
        OpenThroughDesktop(app, url, message, AlertKind::Information);
}

void OpenTextFileInBrowser(AppContext& app, const QString& fileName)
{
    // False for a folder as well as for a missing file, so both end with the message.
    if (!QFileInfo(fileName).isFile()) {
        app.prompter.message(QStringLiteral("No Text File is available to open"));
        return;
    }
    OpenThroughDesktop(app, QUrl::fromLocalFile(fileName), QStringLiteral("Unable to open the text file."),
                       AlertKind::Error);
}

void HideMenus(AppContext&, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
}

void OpenTemplateDownloadPage(AppContext& app, MenuHost&, const MenuCommand&)
{
    LinkToMakerPage(app, QLatin1String(kTemplateDownloadAddress));
}

void OpenTemplateTextTutorial(AppContext& app, MenuHost&, const MenuCommand&)
{
    if (!app.page.isPageTemplate)
        return;
    // The file in the temporary folder wins when both exist; the one in the program data folder is
    // the fallback. Outside a template the handler has already left without a message.
    const QString own = app.paths.tempFilesDir + QStringLiteral("TemplateTutorial.txt");
    const QString general = app.paths.programDataDir + QStringLiteral("TemplateTutorial.txt");
    if (QFileInfo(own).isFile())
        OpenTextFileInBrowser(app, own);
    else if (QFileInfo(general).isFile())
        OpenTextFileInBrowser(app, general);
    else
        ShowAlert(app, QStringLiteral("No text tutorial found"), AlertKind::Information);
}

void OpenTemplateVideoTutorial(AppContext& app, MenuHost&, const MenuCommand&)
{
    const Page& page = app.page;
    if (!page.isPageTemplate)
        return;
    // The flag is tested before the address, so an address is not opened while the flag is off. A
    // set flag with an empty address gets a message of its own.
    if (!page.hasTemplateVideoTutorial)
        ShowAlert(app,
                  QStringLiteral("There is no video tutorial for this Kolvane Pro Template.  "
                                 "Go to Help->Tutorial Videos instead"),
                  AlertKind::Information);
    else if (page.videoTutorialSpec.isEmpty())
        ShowAlert(app, QStringLiteral("No video tutorial found"), AlertKind::Information);
    else
        LinkToTemplateTutorialVideo(app, page.videoTutorialSpec);
}

void OpenHelpDocument(AppContext& app, MenuHost&, const MenuCommand&)
{
    LinkToMakerPage(app, QLatin1String(kHelpDocumentAddress));
}

void OpenTutorialVideos(AppContext& app, MenuHost&, const MenuCommand&)
{
    LinkToMakerPage(app, QLatin1String(kTutorialVideosAddress));
}

void ShowAbout(AppContext& app, MenuHost&, const MenuCommand&)
{
    app.windows.showAboutWindow();
}

}  // namespace kv::commands
