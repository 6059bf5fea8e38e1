// kvprobe ftp --host H --port P --user U [--cacert FILE] [--allow-plain] <command>: runs
// one of the FTP client's operations against a server, the password read from standard
// input. Commands: webroot, list DIR, put LOCAL REMOTE, get REMOTE LOCAL, mkdir DIR,
// rm PATH. A failure exits with 1 and prints what the server said.
// The site's commands (cmd_ftp_site.cpp) read the site's layout from an "ftpinfo.txt"
// given with --settings, whose host and user stand unless --host and --user are given.
#include "FtpSiteProbe.h"
#include "Probe.h"
#include "ProbePrompter.h"

#include "base/AppContext.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "publish/FtpClient.h"
#include "shell/AppInstance.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>

#include <iostream>
#include <string>

using namespace kv::platform;
using namespace kv::publish;
using namespace kv::shell;

namespace {

// Runs one FTP operation from the command line. Leading options are taken off first; a site
// command then goes to RunSiteCommand with those options, and the remaining commands are handled
// here. For these the argument count is checked, the password read, a temporary program set up and
// the client connected, in that order. The operation leaves its outcome in one FtpReply, from
// which the exit code and the message are made.
const char* const kUsage =
    "--host H --port P --user U [--cacert FILE] [--allow-plain] [--settings FILE] "
    "[--overwrite yes|no] <webroot | list DIR | "
    "put LOCAL REMOTE | get REMOTE LOCAL | mkdir DIR | rm PATH>: one FTP operation; the "
    "password is read from standard input. With --settings ftpinfo.txt (its host and user "
    "unless given) also: password-file LINK TARGET (the access password on the second line "
    "of standard input), password-read LINK, password-list, pages FOLDER, folders, "
    "add-folder NAME, delete-page FOLDER NAME, empty-folder FOLDER, delete-folder FOLDER, "
    "fix-links FOLDER OLD NEW PAGE..., "
    "publish <page.kvp> <name> [--folder F] [--width W --height H] [--overwrite yes|no], "
    "audio-list, audio-put LOCAL [--overwrite yes|no], audio-rm NAME";

// Returns the exit code 1 so that a caller can report and leave in one statement.
int fail(QTextStream& out, const FtpReply& r)
{
    out << "kvprobe ftp: " << r.message << "\n";
    return 1;
}

}  // namespace

static ProbeCommand reg("ftp", kUsage, [](const QStringList& argsIn, QTextStream& out) {
    QStringList args = argsIn;
    // The port stays text because it is only ever joined to the host, as in "host:21".
    QString host, port = QStringLiteral("21"), user, caFile, settingsFile;
    bool allowPlain = false;
    bool overwrite = false;
    // Stops at the first word without dashes, which is the command. Options after it stay in the
    // arguments, where RunSiteCommand reads its own.
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString opt = args.takeFirst();
        // Handled before a value is taken, since this option has none and would otherwise swallow
        // the next word.
        if (opt == QLatin1String("--allow-plain")) {
            allowPlain = true;
            continue;
        }
        if (args.isEmpty()) {
            out << "usage: kvprobe ftp " << kUsage << "\n";
            return 2;
        }
        const QString value = args.takeFirst();
        if (opt == QLatin1String("--host"))
            host = value;
        else if (opt == QLatin1String("--port"))
            port = value;
        else if (opt == QLatin1String("--user"))
            user = value;
        else if (opt == QLatin1String("--cacert"))
            caFile = value;
        else if (opt == QLatin1String("--settings"))
            settingsFile = value;
        else if (opt == QLatin1String("--overwrite") &&
                 (value == QLatin1String("yes") || value == QLatin1String("no")))
            overwrite = value == QLatin1String("yes");
        else {
            out << "usage: kvprobe ftp " << kUsage << "\n";
            return 2;
        }
    }
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    // Has to come before the host and user check, because a site command may get both from the
    // settings file, and before the password is read, because RunSiteCommand reads standard input
    // itself.
    if (IsSiteCommand(command)) {
        // An empty host is passed on as empty, without ":21", so that the settings file's host is
        // kept.
        SiteProbe site{settingsFile, host.isEmpty() ? QString() : host + QLatin1Char(':') + port, user, caFile,
                       allowPlain, overwrite};
        return RunSiteCommand(site, command, args, out);
    }
    // The exact number of arguments the command takes, or -1 for an unknown or absent command,
    // which the next check turns into the usage text.
    const int want = command == QLatin1String("webroot")                             ? 0
                     : (command == QLatin1String("list") || command == QLatin1String("mkdir") ||
                        command == QLatin1String("rm"))                              ? 1
                     : (command == QLatin1String("put") || command == QLatin1String("get")) ? 2
                                                                                     : -1;
    if (host.isEmpty() || user.isEmpty() || want < 0 || args.size() != want) {
        out << "usage: kvprobe ftp " << kUsage << "\n";
        return 2;
    }
    std::string line;
    std::getline(std::cin, line);
    // getline leaves the carriage return of a Windows line ending in place, and it would otherwise
    // become part of the password.
    const QString password = QString::fromStdString(line).remove(QLatin1Char('\r'));

    QTemporaryDir work;  // the answer about plain log-ins lasts for this run only
    if (!work.isValid()) {
        out << "kvprobe ftp: cannot make a temporary folder\n";
        return 1;
    }
    ProductPaths paths = ProductPaths::compute(work.path(), work.path());
    // Set before the paths are handed to AppInstance. The closing slash matters, as file names are
    // appended directly to this folder.
    paths.programDataDir = work.path() + QStringLiteral("/ProgramData/");
    QDir().mkpath(paths.programDataDir);
    // Questions go to standard error, so that a listing on standard output stays names only.
    QTextStream err(stderr);
    // Holds a pointer to the error stream, so the stream is declared first and outlives it.
    FtpProbePrompter prompter(&err, allowPlain, overwrite);
    QtDesktop desktop;
    SessionCredentialStore credentials;
    HeadlessWindows windows;
    AppInstance instance(prompter, desktop, credentials, paths, windows);
    FtpClient client(prompter, instance.context().paths,
                     FtpAccount{host + QLatin1Char(':') + port, user, password, caFile});

    FtpReply r = client.connect();
    if (!r.ok)
        return fail(out, r);
    if (command == QLatin1String("webroot")) {
        r = client.findServerBaseDirectory();
        if (!r.ok)
            return fail(out, r);
        out << (client.baseDirectory().isEmpty() ? QStringLiteral("/") : client.baseDirectory())
            << "\n";
    } else if (command == QLatin1String("list")) {
        QStringList names;
        // Names are collected first and printed after success, so a failed listing prints no
        // partial result.
        r = client.listNames(args[0], names);
        if (!r.ok)
            return fail(out, r);
        for (const QString& name : names)
            if (name != QLatin1String(".") && name != QLatin1String(".."))
                out << name << "\n";
    } else if (command == QLatin1String("mkdir")) {
        r = client.makeDirectory(args[0]);
    } else if (command == QLatin1String("rm")) {
        // A file, or else an empty folder.
        r = client.deleteFile(args[0]);
        // Only a refusal leads to the second try as a folder; after another kind of failure the
        // first reply stands. If the folder removal fails too, the reply for the file is the one
        // reported.
        if (!r.ok && r.failure == FtpFailure::Refused) {
            const FtpReply asFolder = client.removeDirectory(args[0]);
            if (asFolder.ok)
                r = asFolder;
        }
    } else if (command == QLatin1String("put")) {
        r = client.putFileAs(args[0], args[1]);
    } else if (command == QLatin1String("get")) {
        QByteArray content;
        r = client.getFile(args[0], content);
        if (r.ok) {
            // The content is complete in memory by now, and QSaveFile replaces the target only on
            // commit. A failed download or a short write therefore leaves an existing local file
            // as it was.
            QSaveFile file(args[1]);
            if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() ||
                !file.commit()) {
                out << "kvprobe ftp: cannot write " << args[1] << "\n";
                return 1;
            }
        }
    }
    client.disconnect();
    // Still the reply of the operation, since disconnecting does not assign to it.
    return r.ok ? 0 : fail(out, r);
});
