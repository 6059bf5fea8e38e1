/*
 * Uploads one finished web page with its pictures, slides, tag texts and audio to the user's
 * server. The page's script addresses are first pointed at the script host in a temporary copy,
 * while the count comments at the start of its lines and the folders beside it yield a plan of
 * server folders and files. The upload then logs in, makes the folders, stages the files and
 * finally the page, and commits them together. The planning and rewriting functions need no
 * connection, so they can be run on their own. A report gathers logs, stored names and problems
 * along the way and is returned on failure too.
 */
#include "publish/FullPageUpload.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "platform/Prompter.h"
#include "publish/ActivePageUpload.h"
#include "publish/FtpClient.h"
#include "publish/PublishSettings.h"
#include "publish/ServerNames.h"
#include "publish/ServerPages.h"
#include "publish/StagedUpload.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrl>

#include <exception>

using namespace kv::base;
using namespace kv::platform;

namespace kv::publish {

namespace {

// The lines of a page, each with its own line end ("\n", "\r\n" or none for the last).
struct PageLine
{
    QByteArray text;
    QByteArray end;
};

// Joining each line's text and end again gives the page back byte for byte, so lines that no rule
// touches stay as they were. A page ending in "\n" yields no extra empty line after it.
QList<PageLine> splitLines(const QByteArray& page)
{
    QList<PageLine> lines;
    qsizetype from = 0;
    while (from < page.size()) {
        qsizetype lf = page.indexOf('\n', from);
        PageLine line;
        if (lf < 0) {
            line.text = page.mid(from);
            from = page.size();
        } else {
            line.text = page.mid(from, lf - from);
            line.end = "\n";
            from = lf + 1;
        }
        // Runs for the last line as well: a page ending in a lone "\r" gets that as its line end,
        // and the text stays free of it.
        if (line.text.endsWith('\r')) {
            line.text.chop(1);
            line.end.prepend('\r');
        }
        lines.append(line);
    }
    return lines;
}

// Anything that is not wholly a number counts as 0: "12" gives 12, while "12px", an empty value or
// one too large for an int gives 0.
int headerNumber(const QString& value)
{
    bool ok = false;
    const int n = value.toInt(&ok);
    return ok ? n : 0;
}

// At `p` a "../" of the line: drops it with the folder name after it, as far as the
// address goes (to its closing quote); "../x.html" loses only the "../".
QByteArray dropParentFolder(const QByteArray& line, qsizetype p)
{
    const qsizetype quote = line.indexOf('"', p);
    const qsizetype slash = line.indexOf('/', p + 3);
    // The slash must come before the closing quote, or it belongs to something later such as
    // "</a>". So "../web/x.html" becomes "x.html", but in "../x.html" the next slash lies past the
    // quote and just the three characters go.
    if (slash >= 0 && (quote < 0 || slash < quote))
        return line.left(p) + line.mid(slash + 1);
    return line.left(p) + line.mid(p + 3);
}

// The line with the last rule that matches it applied; the line itself when none does.
QByteArray rewriteLine(const QByteArray& line, const QByteArray& folder)
{
    const QByteArray linkStart = "<a href=\"../";
    // The match starts at "<a", so adding the 12 characters of linkStart and taking off 3 lands on
    // the "../" that dropParentFolder expects at its position.
    if (const qsizetype p = line.indexOf(linkStart); p >= 0 && line.contains(".html"))
        return dropParentFolder(line, p + linkStart.size() - 3);
    // An "http" anywhere on the line keeps this rule off it, as the frame then may show a full
    // address, which has no parent folder to drop.
    if (line.contains("<iframe id=\"phframe") && line.contains(".html") && !line.contains("http")) {
        if (const qsizetype p = line.indexOf("../"); p >= 0)
            return dropParentFolder(line, p);
        return line;
    }
    // This rule and those below replace the whole line, indentation included, so anything else
    // standing on it is lost. The line end survives because RewriteScriptAddresses adds it back.
    for (const char* script : {"fadeslideshow-mouseover.js", "fadeslideshow-std.js", "fadeslideshow.js"})
        if (line.contains(QByteArray("scripts/") + script))
            return "<script type=\"text/javascript\" src=\"" + folder + script + "\">";
    if (line.contains("scripts/fadeslideshowgoogle.js"))
        return "<script type=\"text/javascript\" src=\"" + folder + "fadeslideshowgoogle.js\"></script>";
    if (line.contains("scripts/jspngfix.js"))
        return "<script src=\"" + folder + "jspngfix.js\"></script>";
    if (line.contains("var blankSrc"))
        return "var blankSrc = \"" + folder + "blank.gif\"";
    return line;
}

// Gives the name from which the local and server folder names are built. Just the last extension
// goes: "tour.v2.html" gives "tour.v2", so its files are looked for in "tour.v2Files".
QString pageNameOf(const QString& pageFile)
{
    const QString name = QFileInfo(pageFile).fileName();
    return name.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) ? name.chopped(5)
                                                                      : QFileInfo(pageFile).completeBaseName();
}

// The plain files of a folder in name order; none when the folder is not there.
QStringList folderFiles(const QString& folder, bool* exists = nullptr)
{
    // A linked folder counts as not there. The list is empty both for a missing and for an empty
    // folder, so callers that must tell them apart pass `exists`.
    const QFileInfo info(folder);
    const bool there = info.isDir() && !info.isSymLink();
    if (exists)
        *exists = there;
    return there ? QDir(folder).entryList(QDir::Files | QDir::NoSymLinks, QDir::Name) : QStringList();
}

bool readAll(const QString& path, QByteArray& content)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    content = f.readAll();
    // A read that breaks off midway still leaves bytes in `content`, so the error state decides,
    // not whether something was read.
    return f.error() == QFileDevice::NoError;
}

QString why(const FtpReply& r)
{
    return r.serverText.isEmpty() ? r.message : r.serverText;
}

}  // namespace

// Looks at lines that begin with "<!--" in the first column; an indented comment is passed over. A
// key that does not occur leaves its field at the default, and when a key occurs twice the later
// line wins.
PageCommentHeader ReadPageCommentHeader(const QByteArray& page)
{
    PageCommentHeader h;
    // The main type is joined to file names, so it may be nothing but a dot and one to eight
    // letters or digits. ".PNG" is lowered to ".png" and accepted; ".a/b" contains a slash and
    // falls back to ".jpg".
    static const QRegularExpression plainExtension(QStringLiteral("^\\.[a-z0-9]{1,8}$"));
    for (const PageLine& l : splitLines(page)) {
        if (!l.text.startsWith("<!--"))
            continue;
        const QString line = QString::fromLatin1(l.text).trimmed();
        auto value = [&](const char* key) -> std::optional<QString> {
            if (!line.startsWith(QLatin1String(key)))
                return std::nullopt;
            QString v = line.mid(qsizetype(qstrlen(key)));
            // "<!--numtags:4-->" leaves "4-->" after the key and "4" once the closing mark is cut.
            // A comment that goes on past its line has no mark here and keeps the rest of the line
            // as its value.
            if (v.endsWith(QLatin1String("-->")))
                v.chop(3);
            return v.trimmed();
        };
        if (auto v = value("<!--numssimages:"))
            h.slideCount = headerNumber(*v);
        else if (auto v = value("<!--numphimages:"))
            h.popupPhotoCount = headerNumber(*v);
        else if (auto v = value("<!--numtags:"))
            h.tagCount = headerNumber(*v);
        else if (auto v = value("<!--MainType:"))
            h.mainType = plainExtension.match(v->toLower()).hasMatch() ? v->toLower() : QStringLiteral(".jpg");
        else if (auto v = value("<!--PageHeight="))
            h.pageHeight = headerNumber(*v);
        else if (auto v = value("<!--PageWidth="))
            h.pageWidth = headerNumber(*v);
    }
    return h;
}

// A single ".txt" anywhere in the page, in this letter case, marks it as not built for a server.
bool PageBuiltForServer(const QByteArray& page)
{
    return !page.contains(".txt");
}

// Accepts an https address made of a host and, if need be, a port; the port is kept in the result.
// User info, a query, a fragment or a path other than "/" gives nothing, which UploadFullPage
// treats as a failed conversion before it connects.
std::optional<QString> ScriptFolderAddress(const QString& scriptHost)
{
    const QUrl url(scriptHost.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() ||
        !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment() ||
        (!url.path().isEmpty() && url.path() != QLatin1String("/")))
        return std::nullopt;
    QUrl folder = url;
    folder.setPath(QStringLiteral("/kvpscripts/"));
    return folder.toString(QUrl::FullyEncoded);
}

QByteArray RewriteScriptAddresses(const QByteArray& page, const QString& scriptFolder)
{
    const QByteArray folder = scriptFolder.toUtf8();
    QByteArray out;
    out.reserve(page.size() + 256);
    for (const PageLine& l : splitLines(page))
        out += rewriteLine(l.text, folder) + l.end;
    return out;
}

// The number is padded to at least three digits: page "tour", number 7 and ".png" give
// "tour-007.png", and 1000 gives "tour-1000.png". The page name is joined outside arg(), so a "%1"
// within it is not replaced.
QString SlideFileName(const QString& page, int number, const QString& extension)
{
    return page + u'-' + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')) + extension;
}

// Gives one extension per picture, in the order of the names, and skips other files: "a.jpg",
// "notes.txt", "b.png" give ".jpg", ".png". The position in the result becomes the slide number,
// so the order must not change.
QStringList SlideExtensions(const QStringList& names)
{
    QStringList extensions;
    for (const QString& name : names) {
        if (name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive))
            extensions << QStringLiteral(".jpg");
        else if (name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
            extensions << QStringLiteral(".png");
    }
    return extensions;
}

// Keeps the order of the names. PopupPhotoNames, TagTextNames and AudioNames share one signature
// so that the planner can hold them in a table.
QStringList PopupPhotoNames(const QStringList& names)
{
    QStringList found;
    for (const QString& name : names)
        if (name.contains(QLatin1String(".png"), Qt::CaseInsensitive) ||
            name.contains(QLatin1String(".jpg"), Qt::CaseInsensitive))
            found << name;
    return found;
}

QStringList TagTextNames(const QStringList& names)
{
    QStringList found;
    for (const QString& name : names)
        if (name.contains(QLatin1String(".html")))
            found << name;
    return found;
}

QStringList AudioNames(const QStringList& names)
{
    QStringList found;
    for (const QString& name : names)
        if (name.contains(QLatin1String(".mp3"), Qt::CaseInsensitive) ||
            name.contains(QLatin1String(".wav"), Qt::CaseInsensitive))
            found << name;
    return found;
}

// Reads local folders but sends nothing. For page "tour" and target "/web", F is "/web/tourFiles".
// Folders are listed parent first, because the upload makes them in this order and a folder cannot
// be made inside one that is not there yet.
FullPagePlan PlanFullPageUpload(const QString& pageFile, const PageCommentHeader& header, const QString& target,
                                const QString& slickDir)
{
    FullPagePlan plan;
    plan.header = header;
    plan.page = pageNameOf(pageFile);
    plan.pageFolder = QFileInfo(pageFile).absolutePath() + u'/';
    const QString& page = plan.page;
    const QString local = plan.pageFolder + page + QStringLiteral("Files/");
    const QString F = target + u'/' + page + QStringLiteral("Files");
    auto put = [&](const QString& localFile, const QString& serverFolder) {
        plan.files.append({localFile, serverFolder});
    };

    const QString mainLocal = local + page + QStringLiteral("mainimage/");
    const QString mainServer = F + u'/' + page + QStringLiteral("mainimage");
    const QString auxServer = F + QStringLiteral("/auximages");
    plan.serverFolders << F << mainServer << auxServer;
    // The main image, background and two auxiliary pictures are planned without checking that they
    // exist. UploadFullPage notes an absent one as not found, which turns the result into
    // Incomplete.
    put(mainLocal + page + header.mainType, mainServer);
    put(mainLocal + page + QStringLiteral("BG.jpg"), mainServer);
    for (const char* aux : {"blank.gif", "CloseBtn.png"})
        put(local + QStringLiteral("auximages/") + QLatin1String(aux), auxServer);

    bool slidesThere = false;
    const QString slidesLocal = local + page + QStringLiteral("ssimages/");
    const QStringList extensions = SlideExtensions(folderFiles(slidesLocal, &slidesThere));
    // The folder outranks the header: with 5 in the header and 3 pictures in the folder the count
    // is 3. Without a folder the header's count stays, and one above zero is noted as missing.
    if (slidesThere)
        plan.header.slideCount = int(extensions.size());
    else if (header.slideCount > 0)
        plan.missing << page + QStringLiteral("ssimages: the slides folder is missing");
    if (!extensions.isEmpty()) {
        const QString slidesServer = F + u'/' + page + QStringLiteral("ssimages");
        const QString slickServer = F + QStringLiteral("/slick");
        plan.serverFolders << slidesServer << slickServer;
        // Local names are rebuilt from the position rather than taken from the listing, so slides
        // must be numbered from 001 without gaps; a rebuilt name with no file behind it is
        // reported as not found.
        for (qsizetype i = 0; i < extensions.size(); ++i)
            put(slidesLocal + SlideFileName(page, int(i) + 1, extensions[i]), slidesServer);
        for (const char* script : {"jquery.min.js", "slick.css", "slick.min.js", "slick-theme.css"})
            put(slickDir + QLatin1String(script), slickServer);
    }

    // Popup photos, tag texts and audio: the files of their folders, when there.
    struct Kind
    {
        const char* folder;
        QStringList (*names)(const QStringList&);
    };
    for (const Kind& kind : {Kind{"phimages", PopupPhotoNames}, Kind{"tagtexts", TagTextNames},
                             Kind{"audio", AudioNames}}) {
        const QString folder = page + QLatin1String(kind.folder);
        bool there = false;
        const QStringList names = kind.names(folderFiles(local + folder, &there));
        // A missing folder of these kinds is not an error, and the header's count then stands. An
        // existing but empty one still sets the count or writes its log lines, but gets no folder
        // on the server.
        if (!there)
            continue;
        if (qstrcmp(kind.folder, "phimages") == 0) {
            plan.header.popupPhotoCount = int(names.size());
            plan.ftpLog << QStringLiteral("Finding PH Files:")
                        << QStringLiteral("Num PH Images: %1").arg(names.size())
                        << QStringLiteral("Done Finding PH Files");
        } else if (qstrcmp(kind.folder, "tagtexts") == 0) {
            plan.stepLog << names << QStringLiteral("num tests=%1").arg(names.size());
        }
        if (names.isEmpty())
            continue;
        plan.serverFolders << F + u'/' + folder;
        for (const QString& name : names)
            put(local + folder + u'/' + name, F + u'/' + folder);
    }
    return plan;
}

// Everything that can fail locally is checked before the log-in, and the server's existing page is
// not replaced until the commit.
FullPageUploadReport UploadFullPage(const PublishSettings& s, Prompter& prompter, const ProductPaths& paths,
                                    const FullPageUploadRequest& request)
{
    FullPageUploadReport report;
    report.pageFileName = pageNameOf(request.pageFile) + QStringLiteral(".html");
    report.pathLog << QStringLiteral("Starting");
    // Shows the message and returns a copy of the report, so the logs and name lists must be
    // filled in before the call. `detail` is not shown for NotConverted.
    auto fail = [&](FullPageOutcome outcome, const QString& detail) {
        report.outcome = outcome;
        if (outcome == FullPageOutcome::NotConverted)
            prompter.message(QString::fromLatin1(kConvertingFailedMessage));
        else
            ShowAlert(prompter,
                      QString::fromLatin1(kFullPageUploadErrorMessage) +
                          (detail.isEmpty() ? QString() : QStringLiteral("\n\n") + detail),
                      AlertKind::Error);
        return report;
    };

    const QString pageName = pageNameOf(request.pageFile);
    // The target is checked part by part, since a whole path contains slashes: "/web//kv" is
    // tested as "web" and "kv", then the page's own folder name follows. One bad part stops the
    // upload before any connection.
    QStringList serverNames = request.targetFolder.split(u'/', Qt::SkipEmptyParts);
    serverNames << pageName + QStringLiteral("Files");
    for (const QString& name : serverNames)
        if (!IsServerPathSegment(name))
            return fail(FullPageOutcome::Stopped, BadServerNameMessage(name));

    // The page with its script addresses on the script host, in a folder of our own.
    QByteArray page;
    const std::optional<QString> scriptFolder = ScriptFolderAddress(request.scriptHost);
    // The folder and the converted page in it are deleted when `work` goes out of scope, so it has
    // to live until the page has been staged.
    QTemporaryDir work;
    const QString converted = work.filePath(report.pageFileName);
    if (!readAll(request.pageFile, page) || !scriptFolder || !work.isValid())
        return fail(FullPageOutcome::NotConverted, {});
    {
        // QSaveFile puts the file under its real name at commit(), so the page must be committed
        // here before it can be staged below.
        QSaveFile out(converted);
        if (!out.open(QIODevice::WriteOnly) || out.write(RewriteScriptAddresses(page, *scriptFolder)) < 0 ||
            !out.commit())
            return fail(FullPageOutcome::NotConverted, {});
    }

    const FullPagePlan plan =
        PlanFullPageUpload(request.pageFile, ReadPageCommentHeader(page), request.targetFolder, paths.slickDir);
    report.stepLog = plan.stepLog;
    report.ftpLog = plan.ftpLog;

    FtpClient client(prompter, paths, AccountFromSettings(s));
    // Logs out on each way out of the function, early returns included. It is declared after
    // `client` and before `staged`, so `staged` is destroyed first, then the log-out runs, then
    // the client goes.
    struct LogOut
    {
        FtpClient& client;
        ~LogOut() { client.disconnect(); }
    } logOut{client};
    if (const FtpReply r = PrepareServer(client); !r.ok)
        return fail(FullPageOutcome::NotConnected, r.message);
    for (const QString& folder : plan.serverFolders) {
        prompter.pumpEvents();
        if (const FtpReply r = client.ensureDirectory(folder); !r.ok)
            return fail(FullPageOutcome::Stopped, folder + QStringLiteral(": ") + why(r));
    }

    // Every file goes up under a temporary name and is renamed into place once all of them
    // and the page are stored, the page last: a refused file or a lost connection leaves the
    // page already on the server whole. Files missing here are named but never stop it.
    report.notStored = plan.missing;
    StagedUpload staged(client);
    // Entries here keep the page from being put in place, unlike those in `notStored`, which let
    // the upload go on and merely make it Incomplete.
    QStringList refused;
    for (const FullPageFile& file : plan.files) {
        prompter.pumpEvents();
        const QFileInfo info(file.local);
        const QString name = info.fileName();
        if (!IsServerPathSegment(name)) {
            report.notStored << BadServerNameMessage(name);
            continue;
        }
        // Links are left out here as they are in folderFiles, and are reported with the same words
        // as a missing file.
        if (!info.isFile() || info.isSymLink()) {
            report.notStored << name + QStringLiteral(": not found");
            continue;
        }
        const FtpReply r = staged.stage(file.local, file.serverFolder, name, false);
        if (r.ok)
            continue;
        // After a plain refusal the loop goes on, so the message can name all refused files at
        // once. Either way the non-empty list skips both the page and the commit.
        refused << name + QStringLiteral(": ") + r.message;
        if (r.failure != FtpFailure::Refused)
            break;  // nothing more goes up on a lost connection
    }

    const QString target = request.targetFolder;
    if (refused.isEmpty()) {
        if (const FtpReply r = staged.stage(converted, target, report.pageFileName, false); !r.ok)
            refused << report.pageFileName + QStringLiteral(": ") + r.message;
    }
    QStringList placed;
    if (refused.isEmpty()) {
        const FtpReply r = staged.commit(&placed);
        // Copied before the result is checked: if the commit fails partway, the report and the
        // message below still tell which files, and whether the page, are already in place.
        report.stored = placed;
        if (!r.ok)
            refused << r.message;
    }
    if (!refused.isEmpty()) {
        report.notStored << refused;
        // Must come before the return, while the connection is still open; the names it gives back
        // go into the message.
        const QStringList left = staged.discard();
        return fail(FullPageOutcome::Stopped,
                    UploadFinishedText(report.notStored, report.stored.contains(target + u'/' + report.pageFileName),
                                       left));
    }

    // Reached after a successful commit, hence the fixed `true` for the page. The user still gets
    // an error alert, because some files the page refers to did not go up.
    if (!report.notStored.isEmpty())
        return fail(FullPageOutcome::Incomplete, UploadFinishedText(report.notStored, true));
    report.outcome = FullPageOutcome::Complete;
    return report;
}

// Returns no report when the upload was not started or an exception ended it; otherwise the report
// comes back even for a failed upload.
std::optional<FullPageUploadReport> UploadNewPage(AppContext& app, const QString& targetFolder,
                                                  const QString& scriptHost)
{
    try {
        {
            // A trial log-in, so that the user is not asked for a file when the server cannot be
            // reached. It is closed before the dialog opens, and UploadFullPage logs in again with
            // its own client.
            FtpClient client(app.prompter, app.paths, AccountFromSettings(app.publish));
            const bool connected = client.connect().ok;
            client.disconnect();
            if (!connected) {
                app.prompter.message(QString::fromLatin1(kUploadNewPageLostConnection));
                return std::nullopt;
            }
        }
        const QString file = app.prompter.chooseOpenFile(QStringLiteral("Open"), app.settings.lastSavedHTMLDir,
                                                         QStringLiteral("Web Pages (*.html)"));
        if (file.isEmpty())
            return std::nullopt;
        QByteArray page;
        // An unreadable file passes this test on purpose of the order of conditions:
        // UploadFullPage reads it again, fails there and shows the conversion message.
        if (readAll(file, page) && !PageBuiltForServer(page)) {
            ShowAlert(app, QString::fromLatin1(kNotBuiltForServerMessage), AlertKind::Information);
            return std::nullopt;
        }
        const FullPageUploadReport report = UploadFullPage(app.publish, app.prompter, app.paths,
                                                           {file, targetFolder, scriptHost});
        // Comes in addition to the message UploadFullPage has already shown with the details, so a
        // failure gives the user two messages.
        if (!report.ok())
            app.prompter.message(QString::fromLatin1(kUploadNewPageFailedMessage));
        return report;
    } catch (const std::exception&) {
        ShowAlert(app, QString::fromLatin1(kUploadNewPageErrorMessage), AlertKind::Error);
        return std::nullopt;
    }
}

}  // namespace kv::publish
