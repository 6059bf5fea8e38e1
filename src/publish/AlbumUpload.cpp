/*
 * Puts locally built album pages on a sharing account over FTP, and lists, replaces and deletes
 * the albums and pages there. The free functions at the top turn user, album and page names into
 * server paths, web addresses and list rows, and adjust the script links of a page; AlbumUploader
 * combines them with one FTP session. logIn or createUser opens that session, the other operations
 * need it open, and a lost connection closes it until one of the two connects again. Listing fills
 * mRows and sets mListMode to 1 for albums or 2 for pages, and selectRow reads both to set the
 * album, page and address that later calls act on.
 */
#include "publish/AlbumUpload.h"

#include "platform/CredentialStore.h"
#include "platform/HttpClient.h"
#include "platform/Prompter.h"
#include "publish/ServerNames.h"
#include "publish/ServerPages.h"
#include "publish/SharingService.h"
#include "publish/StagedUpload.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace kv::publish {

using platform::FtpFailure;
using platform::FtpReply;

namespace {

// Encodes one path segment or query value. Because a slash becomes %2F and a space %20, a name
// such as "My Trip" stays a single segment and cannot add a level to the address.
QString part(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// Drops surrounding blanks and all trailing slashes, so that paths starting with "/" can be
// appended without doubling it: " host// " gives "host". An empty setting stays empty.
QString hostBase(QString setting)
{
    setting = setting.trimmed();
    while (setting.endsWith(u'/'))
        setting.chop(1);
    return setting;
}

QString quoted(const QString& name)
{
    return u'"' + name + u'"';
}

// Bare page name of a local page file ("/x/home.html" -> "home").
QString pageNameOf(const QString& localPage)
{
    return QFileInfo(localPage).completeBaseName();
}

// Describes the local page with the same layout type as the server copy, so putPage can pair each
// local picture with its remote path by calling the same methods on both.
AlbumPageLayout localLayout(const QString& localPage)
{
    const QFileInfo info(localPage);
    return {info.absolutePath(), info.completeBaseName()};
}

// A reply made here without contacting the server, for names that are not one plain path segment.
// fail() reports it as a failed action and keeps the connection.
FtpReply badInput()
{
    FtpReply r;
    r.failure = FtpFailure::BadInput;
    return r;
}

}  // namespace

// Fills the settings from "key=value" lines. Only the first "=" splits, so "a=b=c" has the value
// "b=c"; the value is trimmed but the key is not, so a blank before "=" prevents a match. Lines
// without "=" and unknown keys are skipped, a repeated key keeps its last value, and a missing one
// leaves its field empty.
AlbumUploadSettings ReadAlbumUploadSettings(const QStringList& lines)
{
    AlbumUploadSettings s;
    // The order must match kAlbumSettingKeys, since the key's index picks the target; a key added
    // there needs an entry here, or the index runs past the end of this array.
    QString* targets[] = {&s.ftpHost, &s.ftpUser, &s.sharingSiteAddress, &s.pageHostAddress,
                          &s.accountServiceHost};
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = line.left(eq);
        for (size_t k = 0; k < kAlbumSettingKeys.size(); ++k)
            if (key == QLatin1String(kAlbumSettingKeys[k]))
                *targets[k] = line.mid(eq + 1).trimmed();
    }
    return s;
}

AlbumUploadSettings LoadAlbumUploadSettings(const QString& programDataDir)
{
    return ReadAlbumUploadSettings(SharingSettingsLines(programDataDir));
}

// With folder "/ann/Trip" and name "Trip", the page is /ann/Trip/Trip.html and its pictures lie
// under /ann/Trip/TripFiles, in "Tripmainimage" and "Tripssimages". The page's name is part of
// each of these, so a page under another name has its own set.
QString AlbumPageLayout::pageFile() const { return folder + u'/' + name + QLatin1String(".html"); }
QString AlbumPageLayout::filesFolder() const { return folder + u'/' + name + QLatin1String("Files"); }
QString AlbumPageLayout::mainImageFolder() const
{
    return filesFolder() + u'/' + name + QLatin1String("mainimage");
}
QString AlbumPageLayout::mainImage() const
{
    return mainImageFolder() + u'/' + name + QLatin1String(".png");
}
QString AlbumPageLayout::slidesFolder() const
{
    return filesFolder() + u'/' + name + QLatin1String("ssimages");
}
// Pads the number to at least three digits: slide 7 of "Trip" is "Trip-007.jpg", and slide 1000 is
// "Trip-1000.jpg", as the width is a minimum and cuts nothing off.
QString AlbumPageLayout::slide(int number) const
{
    return slidesFolder() + u'/' + name + u'-' +
           QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')) + QLatin1String(".jpg");
}

QString AlbumUserFolder(const QString& user) { return u'/' + user; }
QString AlbumFolder(const QString& user, const QString& album)
{
    return AlbumUserFolder(user) + u'/' + album;
}
// The cover page carries the album's own name, so album "Trip" of user "ann" has its cover at
// /ann/Trip/Trip.html. A single page uploaded by uploadPage uses this layout too.
AlbumPageLayout AlbumCoverLayout(const QString& user, const QString& album)
{
    return {AlbumFolder(user, album), album};
}
QString AlbumScriptsFolder(const QString& user, const QString& album)
{
    return AlbumFolder(user, album) + QLatin1String("/scripts");
}
// Inner pages live one level below the cover, for example in /ann/Trip/TripPages. This extra level
// is why their script links need one more "../" than the cover's.
QString AlbumPagesFolder(const QString& user, const QString& album)
{
    return AlbumFolder(user, album) + u'/' + album + QLatin1String("Pages");
}
AlbumPageLayout AlbumPageLayoutIn(const QString& user, const QString& album, const QString& page)
{
    return {AlbumPagesFolder(user, album), page};
}

QString AlbumAddress(const AlbumUploadSettings& s, const QString& user, const QString& album)
{
    return hostBase(s.sharingSiteAddress) + QLatin1String("/kvpsharing/") + part(user) + u'/' +
           part(album) + u'/' + part(album) + QLatin1String(".html");
}

// The suffix "Pages" is joined to the album name before encoding, which keeps the folder segment
// the encoded form of the one AlbumPagesFolder builds.
QString AlbumPageAddress(const AlbumUploadSettings& s, const QString& user, const QString& album,
                         const QString& page)
{
    return hostBase(s.sharingSiteAddress) + QLatin1String("/kvpsharing/") + part(user) + u'/' +
           part(album) + u'/' + part(album + QLatin1String("Pages")) + u'/' + part(page) +
           QLatin1String(".html");
}

QString SinglePageAddress(const AlbumUploadSettings& s, const QString& user, const QString& page)
{
    return hostBase(s.pageHostAddress) + QLatin1String("/KolvanePro/") + part(user) + u'/' +
           part(page) + u'/' + part(page) + QLatin1String(".html");
}

// Points a script link at a folder shared by all albums, above the user folders. For a cover,
// "scripts/jspngfix.js" becomes "../../scripts/jspngfix.js", which from /ann/Trip/Trip.html leads
// to /scripts; an inner page gets three steps. Lines without one of the markers come back
// unchanged.
QByteArray RewriteAlbumScriptLine(const QByteArray& line, AlbumPageKind kind)
{
    static const char* const markers[] = {"var blankSrc", "scripts/jspngfix.js",
                                          "scripts/fadeslideshowgoogle.js", "scripts/fadeslideshow.js"};
    bool marked = false;
    for (const char* m : markers)
        marked = marked || line.contains(m);
    if (!marked)
        return line;
    // Only the first "scripts" in the line is adjusted. A plain "<script" tag does not match,
    // because it lacks the final "s".
    const qsizetype scripts = line.indexOf("scripts");
    if (scripts < 0)
        return line;
    // The address is the quoted text that holds "scripts"; without a quote before it the
    // line is left as it is.
    const qsizetype start = std::max(line.lastIndexOf('"', scripts), line.lastIndexOf('\'', scripts));
    if (start < 0)
        return line;
    const QByteArray prefix = kind == AlbumPageKind::Cover ? "../../" : "../../../";
    // Whatever stood between the quote and "scripts" is dropped, not kept in front of the prefix.
    // A line that already has "../../scripts" therefore comes out the same for a cover, and
    // rewriting twice does not stack the steps.
    return line.left(start + 1) + prefix + line.mid(scripts);
}

// Works on bytes and passes each line on with its line break, so line endings and text encoding
// survive. An empty page gives an empty result.
QByteArray RewriteAlbumScriptLines(const QByteArray& page, AlbumPageKind kind)
{
    QByteArray out;
    out.reserve(page.size() + 256);
    qsizetype from = 0;
    while (from < page.size()) {
        qsizetype end = page.indexOf('\n', from);
        // Includes the '\n' in the line; the last line may lack one and then runs to the end of
        // the page. Either way end is greater than from, so the loop moves forward.
        end = end < 0 ? page.size() : end + 1;
        out += RewriteAlbumScriptLine(page.mid(from, end - from), kind);
        from = end;
    }
    return out;
}

// Builds the address that logIn asks for the user's record, or nothing when the host setting is
// empty, malformed or not https.
std::optional<QString> AlbumLoginRequest(const AlbumUploadSettings& s, const QString& user)
{
    const QUrl host(hostBase(s.accountServiceHost), QUrl::StrictMode);
    // The path is appended to the setting as text, so a query or fragment already in it would
    // swallow that path; such a setting is turned down.
    if (!host.isValid() || host.scheme() != QLatin1String("https") || host.host().isEmpty() ||
        host.hasQuery() || host.hasFragment())
        return std::nullopt;
    return hostBase(s.accountServiceHost) +
           QLatin1String("/KolvanePro/getuserdatabyname.php?username=") + part(user);
}

// Reads an answer of fields separated by "|": the first must be filled for a record to exist, and
// the third is compared exactly, including case, with the password. "||||" gives NoRecord, and
// "7|ann" gives WrongPassword because it has no third field.
AlbumLoginCheck CheckAlbumLoginAnswer(const QString& answer, const QString& password)
{
    const QStringList fields = answer.split(u'|');
    if (fields.size() < 2 || fields[0].isEmpty())
        return AlbumLoginCheck::NoRecord;
    if (fields.size() < 3 || fields[2] != password)
        return AlbumLoginCheck::WrongPassword;
    return AlbumLoginCheck::Ok;
}

// Keeps names of five or more characters, in the order listed: "Trip1" stays, "Trip" does not
// become a row.
QStringList AlbumNamesFromListing(const QStringList& names)
{
    QStringList albums;
    for (const QString& n : names)
        if (n.size() > 4)
            albums.append(n);
    return albums;
}

QString CoverPageRow(const QString& album) { return album + QLatin1String(" - CoverPage"); }
QString SinglePageAlbumRow(const QString& album)
{
    return album + QLatin1String(" - Single Page Album");
}

// An unset pagesFolder means the album has no pages folder and gives the single-page row. A folder
// that exists but is empty gives the cover row alone. Otherwise the cover comes first, followed by
// the .html entries without their ending; a file named just ".html" is left out, as its row would
// be empty.
QStringList AlbumPageRows(const QString& album, const std::optional<QStringList>& pagesFolder)
{
    if (!pagesFolder)
        return {SinglePageAlbumRow(album)};
    QStringList rows{CoverPageRow(album)};
    for (const QString& n : *pagesFolder)
        if (n.endsWith(QLatin1String(".html")) && n.size() > 5)
            rows.append(n.left(n.size() - 5));
    return rows;
}

// Undoes CoverPageRow and SinglePageAlbumRow: "Trip - CoverPage" gives "Trip", while an ordinary
// page row comes back unchanged. Callers rely on that difference, taking a row that changes here
// to be the cover.
QString PageNameOfRow(const QString& row)
{
    for (const char* suffix : {" - CoverPage", " - Single Page Album"})
        if (row.endsWith(QLatin1String(suffix)))
            return row.left(row.size() - qsizetype(strlen(suffix)));
    return row;
}

AlbumUploader::AlbumUploader(platform::Prompter& prompter, const platform::ProductPaths& paths,
                             platform::CredentialStore& credentials, AlbumUploadSettings settings, QString caFile)
    : mPrompter(prompter),
      mPaths(paths),
      mCredentials(credentials),
      mSettings(std::move(settings)),
      mCaFile(std::move(caFile))
{
}

AlbumUploader::~AlbumUploader() { logOut(); }

// Can be called at any time, also with no client. The user, the selection and the listed rows are
// not touched; fail() clears the rows itself when a connection is lost.
void AlbumUploader::logOut()
{
    if (mClient)
        mClient->disconnect();
    mClient.reset();
    mConnected = false;
}

// Opens a new session on the account named in the settings, with its password read from the
// credential store at each call. Any earlier session is closed first, so a failure here leaves
// none open. The name and password given to logIn play no part; they are checked before this.
bool AlbumUploader::connectAccount()
{
    logOut();
    if (mSettings.ftpHost.isEmpty())
        return false;
    mClient = std::make_unique<FtpClient>(
        mPrompter, mPaths, FtpAccount{mSettings.ftpHost, mSettings.ftpUser,
                                      mCredentials.read(QLatin1String(kAlbumPasswordCredential)), mCaFile});
    // After a failed connect the client object still exists, so code that wants a working session
    // must test mConnected and not just mClient.
    mConnected = bool(mClient->connect());
    return mConnected;
}

// Shows the message for a failed FTP step and returns false, so callers can write "return
// fail(r)". Connect and Timeout count as a lost connection and end the session; other failures,
// such as a refused command, keep it open for the next action.
bool AlbumUploader::fail(const FtpReply& reply)
{
    const bool lost = reply.failure == FtpFailure::Connect || reply.failure == FtpFailure::Timeout;
    if (lost) {
        logOut();
        // With no rows and list mode 0, selectRow and showAlbumPages do nothing with a list that
        // can no longer be acted on.
        mListMode = 0;
        mRows.clear();
    }
    mPrompter.message(QLatin1String(lost ? kAlbumConnectionLost : kAlbumActionFailed));
    return false;
}

// Tests the session that is already there and does not try to reconnect. It runs before mClient is
// used, because the operations dereference it without a further check.
bool AlbumUploader::needsConnection()
{
    if (mConnected && mClient)
        return true;
    mPrompter.message(QLatin1String(kAlbumConnectionLost));
    return false;
}

// Checks the name and password against the account service first, then opens the FTP session.
// mUser changes only when both succeed, and from then on it selects the folder that the other
// operations work in.
bool AlbumUploader::logIn(const QString& user, const QString& password)
{
    if (user.isEmpty() || password.isEmpty()) {
        mPrompter.message(
            QStringLiteral("You must enter both a user name and a password to log in"));
        return false;
    }
    // Stands for "no record": it stays in place when no request address can be built or the
    // request fails, so these cases end in the NoRecord message.
    QString answer = QStringLiteral("||||");
    if (const std::optional<QString> address = AlbumLoginRequest(mSettings, user)) {
        const platform::HttpResult r = platform::HttpsGet(*address, QStringLiteral("Kolvane"), mCaFile);
        if (r.ok)
            answer = QString::fromUtf8(r.body);
    }
    switch (CheckAlbumLoginAnswer(answer, password)) {
    case AlbumLoginCheck::NoRecord:
        mPrompter.message(
            QStringLiteral("No record found for this user name.  Please re-enter user name"));
        return false;
    case AlbumLoginCheck::WrongPassword:
        mPrompter.message(QStringLiteral("Login Failed. Incorrect Password. Please try again."));
        return false;
    case AlbumLoginCheck::Ok:
        break;
    }
    // The user's folder is a path on the account: one plain segment only.
    if (!IsServerPathSegment(user) || !connectAccount()) {
        mPrompter.message(QStringLiteral(
            "Login failed.  Please check your user name and password and try again."));
        return false;
    }
    mUser = user;
    return true;
}

// Sends one page with its main image and slides to the remote layout, used for single pages,
// covers and inner pages alike. It needs an open session, and *failed receives a text naming the
// step that went wrong. Without a rewrite kind the page's bytes go up as they are, which suits
// uploadPage, where the scripts lie beside the page.
FtpReply AlbumUploader::putPage(const QString& localPage, const AlbumPageLayout& remote,
                                std::optional<AlbumPageKind> rewrite, QString* failed)
{
    const AlbumPageLayout local = localLayout(localPage);
    // Parents come before their children, since a folder can only be made inside one that exists.
    for (const QString& folder : {remote.folder, remote.filesFolder(), remote.mainImageFolder(),
                                  remote.slidesFolder()}) {
        if (const FtpReply r = mClient->ensureDirectory(folder); !r) {
            *failed = QStringLiteral("Error creating - ") + folder;
            return r;
        }
    }
    QFile page(localPage);
    if (!page.open(QIODevice::ReadOnly)) {
        *failed = QStringLiteral("Error uploading - ") + local.name + QLatin1String(".html");
        FtpReply r;
        r.failure = FtpFailure::Local;
        return r;
    }
    QByteArray html = page.readAll();
    if (rewrite)
        html = RewriteAlbumScriptLines(html, *rewrite);
    // Everything goes up under temporary names and is renamed into place once the page's
    // pictures and the page are all stored, the page last: a page already on the server
    // stays whole when any of it fails.
    StagedUpload staged(*mClient);
    // Splits the remote path at its last slash, because staging takes folder and name apart:
    // ".../Tripssimages/Trip-001.jpg" gives the folder ".../Tripssimages" and the name
    // "Trip-001.jpg". The name also decides between text and binary transfer.
    const auto stage = [&](const QString& localFile, const QString& remotePath) {
        const qsizetype slash = remotePath.lastIndexOf(u'/');
        const QString name = remotePath.mid(slash + 1);
        return staged.stage(localFile, remotePath.left(slash), name, IsTextTransfer(name));
    };
    // The main image is optional: a page built without one is sent without it and does not fail.
    if (QFileInfo::exists(local.mainImage())) {
        if (const FtpReply r = stage(local.mainImage(), remote.mainImage()); !r) {
            *failed = QStringLiteral("Error uploading - ") + QFileInfo(local.mainImage()).fileName();
            return r;
        }
    }
    // Slides are numbered from 1 and the first missing number ends the run: with 001, 002 and 004
    // on disk, two slides are sent.
    for (int n = 1; QFileInfo::exists(local.slide(n)); ++n) {
        if (const FtpReply r = stage(local.slide(n), remote.slide(n)); !r) {
            *failed = rewrite == AlbumPageKind::Cover
                          ? QStringLiteral("Error uploading home page Slideshow Images")
                          : QStringLiteral("Error uploading - ") + QFileInfo(remote.slide(n)).fileName();
            return r;
        }
    }
    if (const FtpReply r = staged.stageBytes(html, remote.folder, remote.name + QLatin1String(".html"), true); !r) {
        *failed = QStringLiteral("Error uploading - ") + remote.name + QLatin1String(".html");
        return r;
    }
    if (const FtpReply r = staged.commit(); !r) {
        *failed = QStringLiteral("Error uploading - ") + remote.name + QLatin1String(".html");
        return r;
    }
    return FtpReply::success();
}

// Uploads a page that stands alone, in a folder of its own name with its own "scripts" folder,
// which is why its script links are not rewritten. mAddress is set only once everything is stored;
// no success message is shown here, so the caller has just the return value.
bool AlbumUploader::uploadPage(const QString& localPage)
{
    if (!needsConnection())
        return false;
    const QString name = pageNameOf(localPage);
    QString failed;
    if (!IsServerPathSegment(name))
        return fail(badInput());
    const AlbumPageLayout remote = AlbumCoverLayout(mUser, name);
    if (const FtpReply r = putPage(localPage, remote, std::nullopt, &failed); !r)
        return fail(r);
    const QString scriptsFolder = AlbumScriptsFolder(mUser, name);
    if (const FtpReply r = mClient->ensureDirectory(scriptsFolder); !r)
        return fail(r);
    const QString localScripts = QFileInfo(localPage).absolutePath() + QLatin1String("/scripts/");
    for (const char* script : kAlbumScriptFiles) {
        const QString local = localScripts + QLatin1String(script);
        // A page may use only some of the scripts, so one that is not beside the local page is
        // skipped.
        if (!QFileInfo::exists(local))
            continue;
        if (const FtpReply r = mClient->putFileAs(local, scriptsFolder + u'/' + QLatin1String(script)); !r)
            return fail(r);
    }
    mAddress = SinglePageAddress(mSettings, mUser, name);
    return true;
}

// Uploads the cover and then those of the two named further pages that lie beside it. r carries
// the result from step to step: after a failure the remaining passes are skipped and failed keeps
// the text of the step that broke.
bool AlbumUploader::uploadAlbum(const QString& localCover)
{
    if (!needsConnection())
        return false;
    const QString album = pageNameOf(localCover);
    if (!IsServerPathSegment(album))
        return fail(badInput());
    QString failed;
    FtpReply r = putPage(localCover, AlbumCoverLayout(mUser, album), AlbumPageKind::Cover, &failed);
    const QString folder = QFileInfo(localCover).absolutePath();
    for (const char* further : {"XMas.html", "Release.html"}) {
        const QString local = folder + u'/' + QLatin1String(further);
        if (!r || !QFileInfo::exists(local))
            continue;
        // The pages folder is made only when there is a further page to put in it. An album
        // without one is later listed by showAlbumPages as a single-page album.
        if (r = mClient->ensureDirectory(AlbumPagesFolder(mUser, album)); !r) {
            failed = QStringLiteral("Error creating - ") + AlbumPagesFolder(mUser, album);
            break;
        }
        r = putPage(local, AlbumPageLayoutIn(mUser, album, pageNameOf(local)), AlbumPageKind::Inner,
                    &failed);
    }
    if (!r) {
        // A lost connection has to go through fail() so that the session and list are reset. Other
        // failures show the more exact text from putPage instead of the general message.
        if (r.failure == FtpFailure::Connect || r.failure == FtpFailure::Timeout || failed.isEmpty())
            return fail(r);
        mPrompter.message(failed);
        return false;
    }
    mPrompter.message(QStringLiteral("The album ") + quoted(album) +
                      QStringLiteral(" has been successfully added to the album."));
    // The result is ignored on purpose of the return value: the album is stored by now, and a
    // listing that fails shows its own message.
    showAllAlbums();
    return true;
}

// Lists the user's folder and switches to list mode 1. Rows and selection change only after the
// listing has succeeded; then the old album and page are cleared, as they may not be in the new
// list.
bool AlbumUploader::showAllAlbums()
{
    if (!needsConnection())
        return false;
    QList<ListedEntry> entries;
    if (const FtpReply r = mClient->listEntries(AlbumUserFolder(mUser), entries); !r)
        return fail(r);
    QStringList names;
    for (const ListedEntry& e : entries)
        if (e.kind != EntryKind::CurrentOrParent && e.name != u'.' && e.name != QLatin1String(".."))
            names.append(e.name);
    mRows = AlbumNamesFromListing(names);
    mListMode = 1;
    mAlbum.clear();
    mPage.clear();
    return true;
}

bool AlbumUploader::showAlbumPages()
{
    // In list mode 2 the album stays selected, and its pages are listed again.
    if (mListMode == 0 || mAlbum.isEmpty()) {
        mPrompter.message(QStringLiteral("You must select an album to show the pages."));
        return false;
    }
    if (!needsConnection())
        return false;
    FtpReply reply;
    const QString pagesFolder = AlbumPagesFolder(mUser, mAlbum);
    // A missing folder is a normal answer here and must be kept apart from an error: it leaves
    // pages unset, which AlbumPageRows turns into the single-page row.
    const Presence p = mClient->directoryExists(pagesFolder, &reply);
    if (p == Presence::Error)
        return fail(reply);
    std::optional<QStringList> pages;
    if (p == Presence::Present) {
        QStringList names;
        if (const FtpReply r = mClient->listNames(pagesFolder, names); !r)
            return fail(r);
        pages = names;
    }
    mRows = AlbumPageRows(mAlbum, pages);
    mListMode = 2;
    mPage.clear();
    return true;
}

// What a row means depends on mListMode: an album in mode 1, a page of mAlbum in mode 2. A row
// outside the list is ignored and the earlier selection stays.
void AlbumUploader::selectRow(int row)
{
    if (row < 0 || row >= mRows.size())
        return;
    if (mListMode == 1) {
        mAlbum = mRows[row];
        mAddress = AlbumAddress(mSettings, mUser, mAlbum);
    } else if (mListMode == 2) {
        mPage = mRows[row];
        const QString name = PageNameOfRow(mPage);
        // Both tests are needed, since an inner page may share the album's name. In album "Trip",
        // the row "Trip - CoverPage" gets the album address, while a row "Trip" gets the address
        // of the page in TripPages.
        mAddress = name == mAlbum && mPage != name ? AlbumAddress(mSettings, mUser, mAlbum)
                                                   : AlbumPageAddress(mSettings, mUser, mAlbum, name);
    }
}

// The shared upload step of adding and replacing an inner page. The caller must have checked the
// connection and that an album is selected; successFormat holds %1 where the quoted page name
// goes.
bool AlbumUploader::putAlbumPage(const QString& localPage, const QString& successFormat)
{
    const QString name = pageNameOf(localPage);
    if (!IsServerPathSegment(name))
        return fail(badInput());
    QString failed;
    if (const FtpReply r = mClient->ensureDirectory(AlbumPagesFolder(mUser, mAlbum)); !r)
        return fail(r);
    if (const FtpReply r = putPage(localPage, AlbumPageLayoutIn(mUser, mAlbum, name),
                                   AlbumPageKind::Inner, &failed);
        !r)
        return fail(r);
    mPrompter.message(successFormat.arg(quoted(name)));
    return true;
}

// Adds a page only if the album has none by that name, so an existing page is not overwritten from
// here; replacing is left to replaceAlbumPage.
bool AlbumUploader::addAlbumPage(const QString& localPage)
{
    if (mAlbum.isEmpty()) {
        mPrompter.message(QStringLiteral("You must select an album to show the pages."));
        return false;
    }
    if (!needsConnection())
        return false;
    const QString name = pageNameOf(localPage);
    FtpReply reply;
    const Presence there = mClient->entryExists(AlbumPagesFolder(mUser, mAlbum),
                                                name + QLatin1String(".html"), &reply);
    if (there == Presence::Present) {
        mPrompter.message(
            QStringLiteral("This album already contains a page by this name - ") + name +
            QStringLiteral(".  You can either upload this file as an Update Album Page, or rename "
                           "it and upload it as a new page."));
        return false;
    }
    // A refused check does not stop the upload. putAlbumPage makes the pages folder when needed,
    // so an album that had only a cover can get its first inner page.
    if (there == Presence::Error && reply.failure != FtpFailure::Refused)
        return fail(reply);
    if (!putAlbumPage(localPage, QStringLiteral("The page %1 has been successfully added to the album.")))
        return false;
    return showAlbumPages();
}

// Replaces the selected page with a local one that may have another name. A selected cover row is
// handed to replaceAlbumCoverPage.
bool AlbumUploader::replaceAlbumPage(const QString& localPage)
{
    const QString old = PageNameOfRow(mPage);
    if (mAlbum.isEmpty() || mPage.isEmpty()) {
        mPrompter.message(QStringLiteral(
            "You must select an album and the page from that album that you wish to remove"));
        return false;
    }
    // The cover row stands for the album's cover page, never for a page of its own.
    if (old != mPage)
        return replaceAlbumCoverPage(localPage);
    if (!needsConnection())
        return false;
    // The new page goes up before the old one goes, so a failed upload loses nothing.
    if (!putAlbumPage(localPage, QStringLiteral("The page %1 has been successfully updated.")))
        return false;
    // With the same name, the upload has already taken the old page's place and deleting would
    // remove the new one. With "Old" selected and New.html uploaded, OldFiles and then Old.html
    // are deleted.
    if (pageNameOf(localPage) != old) {
        const AlbumPageLayout gone = AlbumPageLayoutIn(mUser, mAlbum, old);
        if (const FtpReply r = DeleteServerDirectoryTree(*mClient, gone.filesFolder()); !r)
            return fail(r);
        if (const FtpReply r = mClient->deleteFile(gone.pageFile()); !r)
            return fail(r);
    }
    return showAlbumPages();
}

// Needs only a selected album, so it can also be called with no page selected. The cover goes into
// the album's folder, and the name check comes first because the name becomes part of that path.
bool AlbumUploader::replaceAlbumCoverPage(const QString& localCover)
{
    if (mAlbum.isEmpty()) {
        mPrompter.message(QStringLiteral("You must select an album to show the pages."));
        return false;
    }
    if (!needsConnection())
        return false;
    const QString name = pageNameOf(localCover);
    if (!IsServerPathSegment(name))
        return fail(badInput());
    QString failed;
    const AlbumPageLayout remote{AlbumFolder(mUser, mAlbum), name};
    if (const FtpReply r = putPage(localCover, remote, AlbumPageKind::Cover, &failed); !r)
        return fail(r);
    if (name != mAlbum) {
        const AlbumPageLayout gone = AlbumCoverLayout(mUser, mAlbum);
        if (const FtpReply r = DeleteServerDirectoryTree(*mClient, gone.filesFolder()); !r)
            return fail(r);
        if (const FtpReply r = mClient->deleteFile(gone.pageFile()); !r)
            return fail(r);
    }
    mPrompter.message(QStringLiteral("The page ") + quoted(name) +
                      QStringLiteral(" has been successfully updated."));
    return true;
}

// Removes an inner page after asking. The cover row is turned down before the question, so the
// user is not asked about something that will not be done.
bool AlbumUploader::deleteAlbumPage()
{
    if (mAlbum.isEmpty() || mPage.isEmpty()) {
        mPrompter.message(QStringLiteral(
            "You must select an album and the page from that album that you wish to remove"));
        return false;
    }
    if (mPage != PageNameOfRow(mPage)) {
        mPrompter.message(QStringLiteral(
            "You cannot remove the album cover page.  You can, however, choose to replace it"));
        return false;
    }
    if (!mPrompter.askYesNo(QStringLiteral(
            "This will delete this page from the album stored on the server. Do you wish to do this?")))
        return false;
    if (!needsConnection())
        return false;
    const AlbumPageLayout gone = AlbumPageLayoutIn(mUser, mAlbum, mPage);
    if (!IsServerPathSegment(mPage))
        return fail(badInput());
    // The pictures go before the page file. If this step fails, the .html is still there, so the
    // page stays in the list and the deletion can be tried again.
    if (const FtpReply r = DeleteServerDirectoryTree(*mClient, gone.filesFolder()); !r)
        return fail(r);
    if (const FtpReply r = mClient->deleteFile(gone.pageFile()); !r)
        return fail(r);
    mPrompter.message(QStringLiteral("The page ") + quoted(mPage) +
                      QStringLiteral(" has been deleted."));
    return showAlbumPages();
}

// Works only while albums are listed, because mAlbum stays set in the page list too and a call
// from there could remove the whole album instead of a page.
bool AlbumUploader::deleteAlbum()
{
    if (mListMode != 1) {
        mPrompter.message(QStringLiteral("You are currently not displaying your albums."));
        return false;
    }
    if (mAlbum.isEmpty()) {
        mPrompter.message(QStringLiteral("You must select an album to delete."));
        return false;
    }
    if (!mPrompter.askYesNo(QStringLiteral(
            "This will completely delete this album from the server. Do you wish to do this?")))
        return false;
    if (!needsConnection())
        return false;
    // The name ends a path that is deleted with everything below it. An empty name would leave the
    // user's own folder as that path, hence the checks here and above.
    if (!IsServerPathSegment(mAlbum))
        return fail(badInput());
    const QString album = mAlbum;
    if (const FtpReply r = DeleteServerDirectoryTree(*mClient, AlbumFolder(mUser, album)); !r)
        return fail(r);
    mPrompter.message(QStringLiteral("The album ") + quoted(album) +
                      QStringLiteral(" has been deleted."));
    return showAllAlbums();
}

// Makes the folder for a new user. It can run before anyone has logged in, so it opens the session
// itself when there is none and reuses an open one otherwise. mUser is not changed: the new user
// still has to go through logIn.
bool AlbumUploader::createUser(const QString& name)
{
    if (!IsServerPathSegment(name)) {
        mPrompter.message(QLatin1String(kAlbumActionFailed));
        return false;
    }
    if (!(mConnected && mClient) && !connectAccount()) {
        mPrompter.message(QLatin1String(kAlbumConnectionLost));
        return false;
    }
    if (const FtpReply r = mClient->makeDirectory(AlbumUserFolder(name)); !r)
        return fail(r);
    return true;
}

}  // namespace kv::publish
