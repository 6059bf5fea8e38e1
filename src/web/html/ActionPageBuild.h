#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::web {

// The outside services a written page calls, each a scheme and host. They are settings
// so that a test or a mirror can point them elsewhere; the defaults are the services' own
// addresses. The script host (jQuery, the carousel and the phone redirect under
// "/slickfiles/slick/") has no default here: the build supplies it.
struct ServiceHosts
{
    QString youTube = QStringLiteral("https://www.youtube.com");
    QString vimeo = QStringLiteral("https://player.vimeo.com");
    QString pdfViewer = QStringLiteral("https://docs.google.com");
    QString script;
    QString pinButton = QStringLiteral("https://www.pinterest.com");
    QString pinScript = QStringLiteral("assets.pinterest.com");
    QString historyEvents = QStringLiteral("https://www.onthisday.com");
};

// Where the page lives on the user's site: its public address, the sub-path and the site
// folder of the page ("root" or a sub-folder).
struct SiteAddress
{
    QString domain;
    QString subdomain;
    QString serverFolder = QStringLiteral("root");
};

// The slideshow's box in page pixels, as the build measured it for the tap zones.
struct SlideshowBox
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Everything an Action Page is written from besides the page itself.
struct ActionPageBuild
{
    QString name;  // the page name without extension: N.html and NFiles/
    int width = 0;
    int height = 0;
    bool server = false;  // a build for the site; otherwise a local copy
    ServiceHosts hosts;
    SiteAddress site;
    int videoHolderZ = 0;  // the video holder's stacking number (+200 with its close button)
    // The year each object's popup text names, by object index (entry 0 unused); objects
    // past the end have none.
    QStringList birthYears;
    SlideshowBox slideshowBox;
    bool includeMobileRedirect = false;
    QString mobileRedirectPage;
};

// The files of the working folder that the writer looks at. Tests give fixtures.
class ActionPageFiles
{
public:
    virtual ~ActionPageFiles() = default;
    // "overlay.png" was made for the page.
    virtual bool hasOverlay() const = 0;
    // The size of a linked Action Page's picture: the "main.jpg" in the files folder
    // beside that page (linkPointer "menu.html": "menuFiles/main.jpg"); nothing when it is
    // missing or unreadable.
    virtual std::optional<QSize> linkedPageSize(const QString& linkPointer) const = 0;
    // The lines of an inserted-HTML file; nothing when it is missing.
    virtual std::optional<QStringList> htmlInsert(const QString& fileName) const = 0;
    // An audio or PDF link's file (a bare name, base::IsBareName) is in the working folder,
    // so the local copy takes it into the page's files.
    virtual bool hasLinkedFile(const QString& name) const;
};

// The working folder's files. Names that leave the folder (absolute, "..") are missing.
class FolderFiles : public ActionPageFiles
{
public:
    // `working`: the working folder that audio and PDF links name their files in.
    explicit FolderFiles(QString folder, QString working = {})
        : mFolder(std::move(folder)), mWorking(std::move(working))
    {
    }
    bool hasOverlay() const override;
    std::optional<QSize> linkedPageSize(const QString& linkPointer) const override;
    std::optional<QStringList> htmlInsert(const QString& fileName) const override;
    bool hasLinkedFile(const QString& name) const override;

private:
    QString inFolder(const QString& relative) const;
    QString mFolder;
    QString mWorking;
};

}  // namespace kv::web
