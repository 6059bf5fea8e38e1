// kvprobe ftp ... <command>: the commands that work on the user's site with the layout of
// a settings file ("ftpinfo.txt", --settings, before or after the command):
//   password-file LINK TARGET   a password access file (the access password on the second
//                               line of standard input); prints its link
//   password-read LINK          prints the link and the password
//   password-list               prints the link names
//   pages FOLDER, folders, add-folder NAME, delete-page FOLDER NAME, empty-folder FOLDER,
//   delete-folder FOLDER        the pages and page folders, through the routines of the
//                               site manager, without its questions
//   fix-links FOLDER OLD NEW PAGE...
//                               points the links to OLD.html at NEW.html in the named pages
//                               of a page folder (names with or without ".html"); prints
//                               how many pages changed, or the messages of the page that
//                               stopped the repair
//   publish <page.kvp> <name> [--folder F] [--width W --height H] [--overwrite yes|no]
//                               builds the page for the site (as a logged-in program user)
//                               and uploads it; one line per file stored or refused, then
//                               the upload's last progress text
// Any refusal or stop exits with 1.
#include "FtpSiteProbe.h"

#include "base/AppContext.h"
#include "base/Numbers.h"
#include "page/Page.h"
#include "pagefile/OpenAndSave.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "publish/ActivePageUpload.h"
#include "publish/FtpInfoFile.h"
#include "publish/PasswordFiles.h"
#include "publish/PublishSettings.h"
#include "publish/ServerLists.h"
#include "publish/ServerNames.h"
#include "publish/ServerPages.h"
#include "publish/SiteManager.h"
#include "shell/AppInstance.h"
#include "shell/FactoryContent.h"
#include "web/ServerSite.h"
#include "web/actionpage/ActionPageBuilder.h"
#include "web/links/LinkRepair.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <iostream>
#include <string>

using namespace kv::platform;
using namespace kv::publish;
using namespace kv::shell;

namespace {

QString readLine()
{
    std::string line;
    std::getline(std::cin, line);
    return QString::fromStdString(line).remove(QLatin1Char('\r'));
}

int argumentsWanted(const QString& command)
{
    if (command == QLatin1String("password-file") || command == QLatin1String("publish"))
        return 2;
    if (command == QLatin1String("password-read"))
        return 1;
    if (command == QLatin1String("fix-links"))
        return 3;  // and the pages after them
    if (IsAudioCommand(command))
        return command == QLatin1String("audio-list") ? 0 : 1;
    if (command == QLatin1String("password-list"))
        return 0;
    static const std::pair<const char*, int> kPageCommands[] = {
        {"pages", 1}, {"folders", 0}, {"add-folder", 1}, {"delete-page", 2},
        {"empty-folder", 1}, {"delete-folder", 1}};
    for (const auto& [name, count] : kPageCommands)
        if (command == QLatin1String(name))
            return count;
    return -1;
}

FtpReply refusedName(const QString& name)
{
    FtpReply r;
    r.failure = FtpFailure::BadInput;
    r.message = BadServerNameMessage(name);
    return r;
}

// The pages and page folders of the site; false when the command is not one of them.
bool RunPageCommand(kv::base::AppContext& app, const QString& command, const QStringList& args,
                    QTextStream& out, FtpReply& r)
{
    const PublishSettings& s = app.publish;
    if (argumentsWanted(command) < 0 || command.startsWith(QLatin1String("password-")))
        return false;
    FtpClient client(app.prompter, app.paths, AccountFromSettings(s));
    r = PrepareServer(client);
    if (!r.ok)
        return true;
    if (command == QLatin1String("pages")) {
        if (!IsServerPathSegment(args[0])) {
            r = refusedName(args[0]);
            return true;
        }
        QList<ListedEntry> entries;
        r = client.listEntries(PageFolderPath(client, s, args[0]), entries);
        QStringList files;
        for (const ListedEntry& e : entries)
            if (e.kind != EntryKind::Folder && e.kind != EntryKind::CurrentOrParent)
                files << e.name;
        if (r.ok)
            for (const QString& page : NamesWithExtension(files, QStringLiteral(".html")))
                out << page << "\n";
    } else if (command == QLatin1String("folders")) {
        QStringList names;
        r = client.listNames(client.underBase(s.siteSubdomain), names);
        QStringList folders = SiteFolderNames(names);
        folders.removeAll(QLatin1String(kSecureFolder));
        folders.sort();
        if (r.ok)
            for (const QString& folder : folders)
                out << folder << "\n";
    } else if (command == QLatin1String("add-folder")) {
        r = IsServerPathSegment(args[0]) ? client.ensureDirectory(PageFolderPath(client, s, args[0]))
                                         : refusedName(args[0]);
    } else if (command == QLatin1String("delete-page")) {
        r = DeleteServerPage(client, s, args[0], args[1]);
    } else if (command == QLatin1String("empty-folder")) {
        r = DeleteServerFolder(client, s, args[0], false);
    } else if (args[0] == QLatin1String(kRootPageFolder)) {
        r = FtpReply();
        r.failure = FtpFailure::BadInput;
        r.message = QStringLiteral("You cannot delete the root folder.  But you can empty it.");
    } else {
        r = DeleteServerFolder(client, s, args[0], true);
    }
    client.disconnect();
    return true;
}

// The upload keeps its report for the probe's lines.
class ReportingOperations : public StandardPageOperations
{
public:
    bool uploadActivePage(const kv::web::ActionPageUpload& upload) override
    {
        kv::base::AppContext& app = context();
        report = UploadActivePage(app.publish, app.prompter, app.paths,
                                  {upload.pageName, upload.serverFolder, upload.builtFolder, true},
                                  [this](const QString& text) { last = text; });
        return report->outcome == UploadOutcome::Complete;
    }
    std::optional<UploadReport> report;
    QString last;
};

int publish(kv::base::AppContext& app, ReportingOperations& operations, const QStringList& args,
            const QString& folder, QString width, QString height, QTextStream& out)
{
    kv::pagefile::OpenPageFile(app, args[0]);
    if (!app.lifecycle.pageFileLoaded) {
        out << "kvprobe ftp: " << args[0] << " could not be opened\n";
        return 1;
    }
    if (width.isEmpty() || height.isEmpty()) {
        height = QStringLiteral("640");
        width = QString::number(
            app.page.pageHeight > 0 ? kv::base::NearestInt(640.0 * app.page.pageWidth / app.page.pageHeight) : 0);
    }
    const PublishSettings& s = app.publish;
    kv::web::ServerBuildRequest build;
    build.pageName = args[1];
    build.serverFolder = folder;
    build.widthText = width;
    build.heightText = height;
    // The probe stands for a program user who has logged in.
    build.site = kv::web::ServerSite{s.siteDomain, s.siteSubdomain, s.userFolder, s.defaultFolder, folder, true, true};
    kv::web::BuildServerActionPage(app, build);
    if (!operations.report)
        return 1;
    for (const QString& f : operations.report->stored)
        out << "stored " << f << "\n";
    for (const QString& f : operations.report->notStored)
        out << "refused " << f << "\n";
    for (const QString& f : operations.report->removed)
        out << "removed " << f << "\n";
    out << operations.last << "\n";
    return operations.report->outcome == UploadOutcome::Complete ? 0 : 1;
}

int fixLinks(kv::base::AppContext& app, const QStringList& args, QTextStream& out)
{
    QStringList pages;
    for (QString page : args.mid(3)) {
        if (page.endsWith(QLatin1String(".html")))
            page.chop(5);
        pages << page;
    }
    const kv::web::LinkRepairResult result = kv::web::RepairServerLinks(app.server, args[0], pages, args[1], args[2]);
    if (!result.ok()) {
        for (const QString& message : result.errors)
            out << message << "\n";
        return 1;
    }
    out << kv::web::LinkRepairDoneMessage(result.pagesChanged) << "\n";
    return 0;
}

}  // namespace

bool IsSiteCommand(const QString& command)
{
    return argumentsWanted(command) >= 0;
}

int RunSiteCommand(const SiteProbe& given, const QString& command, const QStringList& argsIn, QTextStream& out)
{
    SiteProbe probe = given;
    QStringList args;
    QString folder, width, height;
    std::optional<bool> overwrite;
    for (int k = 0; k < argsIn.size(); ++k) {
        const QString& a = argsIn[k];
        if (!a.startsWith(QLatin1String("--")) || k + 1 >= argsIn.size()) {
            args << a;
            continue;
        }
        const QString value = argsIn[++k];
        if (a == QLatin1String("--settings"))
            probe.settingsFile = value;
        else if (a == QLatin1String("--folder"))
            folder = value;
        else if (a == QLatin1String("--width"))
            width = value;
        else if (a == QLatin1String("--height"))
            height = value;
        else if (a == QLatin1String("--overwrite") && (value == QLatin1String("yes") || value == QLatin1String("no")))
            overwrite = value == QLatin1String("yes");
        else {
            out << "kvprobe ftp: unknown option " << a << "\n";
            return 2;
        }
    }
    const bool pageList = command == QLatin1String("fix-links");
    if ((pageList ? args.size() <= argumentsWanted(command) : args.size() != argumentsWanted(command)) ||
        probe.settingsFile.isEmpty()) {
        out << "kvprobe ftp: " << command << " takes " << argumentsWanted(command)
            << " argument(s) and --settings ftpinfo.txt\n";
        return 2;
    }
    if (overwrite)
        probe.overwrite = *overwrite;
    const QString ftpPassword = readLine();

    QTemporaryDir work;
    if (!work.isValid()) {
        out << "kvprobe ftp: cannot make a temporary folder\n";
        return 1;
    }
    ProductPaths paths = ProductPaths::compute(work.path() + QStringLiteral("/data"),
                                               QCoreApplication::applicationDirPath());
    CreateProductFolders(paths);
    if (!QFile::copy(probe.settingsFile, paths.programDataDir + QStringLiteral("ftpinfo.txt"))) {
        out << "kvprobe ftp: cannot read " << probe.settingsFile << "\n";
        return 1;
    }
    // Messages and questions go to standard error; standard output holds the results.
    QTextStream err(stderr);
    FtpProbePrompter prompter(&err, probe.allowPlain, probe.overwrite);
    QtDesktop desktop;
    SessionCredentialStore credentials;
    HeadlessWindows windows;
    ReportingOperations operations;
    AppInstance instance(prompter, desktop, credentials, paths, windows, &operations);
    kv::base::AppContext& app = instance.context();
    ReadFTPInfo(app.publish, app.credentials, app.paths);
    PublishSettings& s = app.publish;
    if (!probe.host.isEmpty())
        s.ftpHost = probe.host;
    if (!probe.user.isEmpty())
        s.ftpUser = probe.user;
    s.ftpPassword = ftpPassword;
    s.ftpCaFile = probe.caFile;
    if (IsAudioCommand(command))
        return RunAudioCommand(app, prompter, command, args, out);
    if (s.siteSubdomain.isEmpty()) {
        out << "kvprobe ftp: the settings name no site folder (SUBDOMAIN=kvf/<user>)\n";
        return 1;
    }

    if (command == QLatin1String("publish")) {
        CopyFactoryContent(app.paths, app.prompter);
        const QString pageFolder =
            !folder.isEmpty() ? folder : !s.defaultFolder.isEmpty() ? s.defaultFolder : QStringLiteral("root");
        return publish(app, operations, args, pageFolder, width, height, out);
    }
    if (command == QLatin1String("fix-links"))
        return fixLinks(app, args, out);
    if (FtpReply r; RunPageCommand(app, command, args, out, r)) {
        if (!r.ok)
            out << "kvprobe ftp: " << r.message << "\n";
        return r.ok ? 0 : 1;
    }
    if (command == QLatin1String("password-file")) {
        const QString accessPassword = readLine();
        // The link is given only for a file that was stored.
        const std::optional<QString> link = CreatePasswordAccessFile(app.publish, app.prompter, app.paths,
                                                                     accessPassword, args[1], args[0]);
        if (link)
            out << *link << "\n";
        return link && prompter.lastMessage() == QLatin1String(kPasswordStoredMessage) ? 0 : 1;
    }
    if (command == QLatin1String("password-read")) {
        const std::optional<QString> password = ReadPasswordAccessFile(app.publish, app.prompter, app.paths, args[0]);
        if (!password)
            return 1;
        out << PasswordLinkAddress(s, args[0]) << "\n" << *password << "\n";
        return 0;
    }
    const std::optional<QStringList> names = ListPasswordFiles(app.publish, app.prompter, app.paths);
    if (!names)
        return 1;
    for (const QString& name : *names)
        out << name << "\n";
    return 0;
}
