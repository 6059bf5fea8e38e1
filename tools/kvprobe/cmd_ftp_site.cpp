// kvprobe ftp --settings ftpinfo.txt ...: the commands that work on the user's site with
// the layout of a settings file: password access files (password-file LINK TARGET,
// password-read LINK, password-list).
#include "FtpSiteProbe.h"

#include "base/AppContext.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "publish/FtpInfoFile.h"
#include "publish/PasswordFiles.h"
#include "publish/PublishSettings.h"
#include "shell/AppInstance.h"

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
    if (command == QLatin1String("password-file"))
        return 2;
    if (command == QLatin1String("password-read"))
        return 1;
    if (command == QLatin1String("password-list"))
        return 0;
    return -1;
}

}  // namespace

bool IsSiteCommand(const QString& command)
{
    return argumentsWanted(command) >= 0;
}

int RunSiteCommand(const SiteProbe& probe, const QString& command, const QStringList& args, QTextStream& out)
{
    if (args.size() != argumentsWanted(command)) {
        out << "kvprobe ftp: " << command << " takes " << argumentsWanted(command) << " argument(s)\n";
        return 2;
    }
    const QString ftpPassword = readLine();

    QTemporaryDir work;
    if (!work.isValid()) {
        out << "kvprobe ftp: cannot make a temporary folder\n";
        return 1;
    }
    ProductPaths paths = ProductPaths::compute(work.path(), work.path());
    for (const QString& dir : {paths.programDataDir, paths.tempFilesDir, paths.tempHTMLDir})
        QDir().mkpath(dir);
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
    AppInstance instance(prompter, desktop, credentials, paths, windows);
    kv::base::AppContext& app = instance.context();
    ReadFTPInfo(app);
    PublishSettings& s = app.publish;
    if (!probe.host.isEmpty())
        s.ftpHost = probe.host;
    if (!probe.user.isEmpty())
        s.ftpUser = probe.user;
    s.ftpPassword = ftpPassword;
    s.ftpCaFile = probe.caFile;
    if (s.siteSubdomain.isEmpty()) {
        out << "kvprobe ftp: the settings name no site folder (SUBDOMAIN=kvf/<user>)\n";
        return 1;
    }

    if (command == QLatin1String("password-file")) {
        const QString accessPassword = readLine();
        // The link is given also when the file could not be stored; the exit code says which.
        const std::optional<QString> link = CreatePasswordAccessFile(app, accessPassword, args[1], args[0]);
        if (link)
            out << *link << "\n";
        return link && prompter.lastMessage() == QLatin1String(kPasswordStoredMessage) ? 0 : 1;
    }
    if (command == QLatin1String("password-read")) {
        const std::optional<QString> password = ReadPasswordAccessFile(app, args[0]);
        if (!password)
            return 1;
        out << PasswordLinkAddress(s, args[0]) << "\n" << *password << "\n";
        return 0;
    }
    const std::optional<QStringList> names = ListPasswordFiles(app);
    if (!names)
        return 1;
    for (const QString& name : *names)
        out << name << "\n";
    return 0;
}
