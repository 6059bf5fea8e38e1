#pragma once

#include "publish/FtpClient.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

namespace kv::platform {
class CredentialStore;
class Prompter;
struct ProductPaths;
}  // namespace kv::platform

namespace kv::publish {

// The album upload: pages and albums (a cover page with further pages) put on the
// sharing site's FTP account under the user's folder. Its window is never created.
//
// The sharing site's FTP host and account user, its addresses and the account service's
// host are settings of the sharing service's file (kSharingSettingsFile) that ship empty;
// the account's password is kept in the credential store under kAlbumPasswordCredential.
struct AlbumUploadSettings
{
    QString ftpHost;             // "host" or "host:port"
    QString ftpUser;
    QString sharingSiteAddress;  // album addresses start here, "https://host"
    QString pageHostAddress;     // single pages' addresses start here, "https://host"
    QString accountServiceHost;  // the account look-up script's host, "https://host"
};
inline constexpr std::array<const char*, 5> kAlbumSettingKeys = {
    "AlbumFtpHost", "AlbumFtpUser", "AlbumSharingSiteAddress", "AlbumPageHostAddress",
    "AlbumAccountServiceHost"};
inline constexpr const char* kAlbumPasswordCredential = "AlbumUploadFtpPassword";
AlbumUploadSettings ReadAlbumUploadSettings(const QStringList& lines);
AlbumUploadSettings LoadAlbumUploadSettings(const QString& programDataDir);

// Where the files of one page go on the server (or lie beside a local page file):
// folder/name.html, folder/nameFiles/namemainimage/name.png and
// folder/nameFiles/namessimages/name-001.jpg, -002.jpg ...
struct AlbumPageLayout
{
    QString folder;
    QString name;
    QString pageFile() const;
    QString filesFolder() const;
    QString mainImageFolder() const;
    QString mainImage() const;
    QString slidesFolder() const;
    QString slide(int number) const;  // from 1
};
// The user's folder "/user".
QString AlbumUserFolder(const QString& user);
// The album's folder "/user/album", its cover page's layout, its "scripts" folder and the
// folder of its further pages ("/user/album/albumPages").
QString AlbumFolder(const QString& user, const QString& album);
AlbumPageLayout AlbumCoverLayout(const QString& user, const QString& album);
QString AlbumScriptsFolder(const QString& user, const QString& album);
QString AlbumPagesFolder(const QString& user, const QString& album);
AlbumPageLayout AlbumPageLayoutIn(const QString& user, const QString& album, const QString& page);
// The script files of an album's "scripts" folder.
inline constexpr std::array<const char*, 4> kAlbumScriptFiles = {
    "blank.gif", "fadeslideshow.js", "fadeslideshowgoogle.js", "jspngfix.js"};

// The addresses shown for an album, a page of an album and a single page; path parts are
// percent-encoded, a trailing "/" of the host setting is dropped.
QString AlbumAddress(const AlbumUploadSettings& s, const QString& user, const QString& album);
QString AlbumPageAddress(const AlbumUploadSettings& s, const QString& user, const QString& album,
                         const QString& page);
QString SinglePageAddress(const AlbumUploadSettings& s, const QString& user, const QString& page);

// Pages uploaded into an album load their scripts from the one "scripts" folder beside the
// users' folders: in lines that name "var blankSrc" or one of the scripts, the quoted
// address keeps its part from "scripts" on and gets "../../" (cover page) or "../../../"
// (album page) in front. Other lines, and line ends, stay byte for byte.
enum class AlbumPageKind { Cover, Inner };
QByteArray RewriteAlbumScriptLine(const QByteArray& line, AlbumPageKind kind);
QByteArray RewriteAlbumScriptLines(const QByteArray& page, AlbumPageKind kind);

// The log-in request, made only for an https host setting.
std::optional<QString> AlbumLoginRequest(const AlbumUploadSettings& s, const QString& user);
// What the account service's answer says of the typed password: fields separated by "|",
// an empty first field or no "|" means no record, the third field is the password.
enum class AlbumLoginCheck { NoRecord, WrongPassword, Ok };
AlbumLoginCheck CheckAlbumLoginAnswer(const QString& answer, const QString& password);

// The album list: the entries of the user's folder longer than four characters.
QStringList AlbumNamesFromListing(const QStringList& names);
// The list rows of an album's pages: the cover row, then each "*.html" of the pages folder
// without ".html"; the single-page row when the album has no pages folder.
QString CoverPageRow(const QString& album);
QString SinglePageAlbumRow(const QString& album);
QStringList AlbumPageRows(const QString& album, const std::optional<QStringList>& pagesFolder);
// The page name of a list row ("xmas" for "xmas", the album for its cover row).
QString PageNameOfRow(const QString& row);

// The window's state and its server work. Every server operation reports a lost
// connection with kAlbumConnectionLost (and is then logged out) and any other failure with
// kAlbumActionFailed; messages go through the prompter. The account's password is read
// from the credential store at each log-in.
class AlbumUploader
{
public:
    AlbumUploader(platform::Prompter& prompter, const platform::ProductPaths& paths,
                  platform::CredentialStore& credentials, AlbumUploadSettings settings, QString caFile = {});
    ~AlbumUploader();

    // "Log In": checks the typed user against the account service and connects the
    // sharing site's account. True when logged in.
    bool logIn(const QString& user, const QString& password);
    void logOut();
    bool connected() const { return mConnected; }
    const QString& user() const { return mUser; }

    // "Select Page and Upload": a local page as an album of one page; the address field
    // shows its address. True when every file went up.
    bool uploadPage(const QString& localPage);
    // "Select Album and Upload": a cover page with "XMas.html" and "Release.html" from its
    // folder (those that are there) as an album; the list shows the albums again.
    bool uploadAlbum(const QString& localCover);
    // "Show All My Albums": list mode 1.
    bool showAllAlbums();
    // "Show Album Pages": list mode 2 for the selected album.
    bool showAlbumPages();
    // A click on a list row: selects the album or the page and shows its address.
    void selectRow(int row);
    bool addAlbumPage(const QString& localPage);
    bool replaceAlbumPage(const QString& localPage);
    bool replaceAlbumCoverPage(const QString& localCover);
    bool deleteAlbumPage();
    bool deleteAlbum();
    // "Create a New User": connects the account and makes the folder "/name".
    bool createUser(const QString& name);

    int listMode() const { return mListMode; }  // 0 nothing, 1 albums, 2 pages of an album
    const QStringList& rows() const { return mRows; }
    const QString& selectedAlbum() const { return mAlbum; }
    const QString& selectedPage() const { return mPage; }
    const QString& address() const { return mAddress; }
    const AlbumUploadSettings& settings() const { return mSettings; }

private:
    bool connectAccount();
    bool fail(const platform::FtpReply& reply);
    bool needsConnection();
    // Makes the page's folders and puts its files; the name of what failed in `failed`.
    platform::FtpReply putPage(const QString& localPage, const AlbumPageLayout& remote,
                               std::optional<AlbumPageKind> rewrite, QString* failed);
    bool putAlbumPage(const QString& localPage, const QString& successFormat);

    platform::Prompter& mPrompter;
    const platform::ProductPaths& mPaths;
    platform::CredentialStore& mCredentials;
    AlbumUploadSettings mSettings;
    QString mCaFile;
    std::unique_ptr<FtpClient> mClient;
    QString mUser;
    bool mConnected = false;
    int mListMode = 0;
    QStringList mRows;
    QString mAlbum, mPage, mAddress;
};

// The messages every server operation shares.
inline constexpr const char* kAlbumConnectionLost =
    "This action could not be completed because the connection to the server was lost.";
inline constexpr const char* kAlbumActionFailed =
    "An error occurred while attempting this action.  Please try.";

}  // namespace kv::publish
