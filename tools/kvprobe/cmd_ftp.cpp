// kvprobe ftp --host H --port P --user U [--cacert FILE] [--allow-plain] <command>: runs
// one of the FTP client's operations against a server, the password read from standard
// input. Commands: webroot, list DIR, put LOCAL REMOTE, get REMOTE LOCAL, mkdir DIR,
// rm PATH. A failure exits with 1 and prints what the server said.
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

// Answers the question about a server without TLS as --allow-plain says, and shows it.
class FtpProbePrompter : public ProbePrompter
{
public:
    FtpProbePrompter(QTextStream* out, bool allowPlain) : ProbePrompter(out), mAllow(allowPlain) {}
    bool askYesNo(const QString& question) override
    {
        ProbePrompter::askYesNo(question);
        return mAllow;
    }

private:
    bool mAllow;
};

const char* const kUsage =
    "--host H --port P --user U [--cacert FILE] [--allow-plain] <webroot | list DIR | "
    "put LOCAL REMOTE | get REMOTE LOCAL | mkdir DIR | rm PATH>: one FTP operation; the "
    "password is read from standard input";

int fail(QTextStream& out, const FtpReply& r)
{
    out << "kvprobe ftp: " << r.message << "\n";
    return 1;
}

}  // namespace

static ProbeCommand reg("ftp", kUsage, [](const QStringList& argsIn, QTextStream& out) {
    QStringList args = argsIn;
    QString host, port = QStringLiteral("21"), user, caFile;
    bool allowPlain = false;
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString opt = args.takeFirst();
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
        else {
            out << "usage: kvprobe ftp " << kUsage << "\n";
            return 2;
        }
    }
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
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
    const QString password = QString::fromStdString(line).remove(QLatin1Char('\r'));

    QTemporaryDir work;  // the answer about plain log-ins lasts for this run only
    if (!work.isValid()) {
        out << "kvprobe ftp: cannot make a temporary folder\n";
        return 1;
    }
    ProductPaths paths = ProductPaths::compute(work.path(), work.path());
    paths.programDataDir = work.path() + QStringLiteral("/ProgramData/");
    QDir().mkpath(paths.programDataDir);
    // Questions go to standard error, so that a listing on standard output stays names only.
    QTextStream err(stderr);
    FtpProbePrompter prompter(&err, allowPlain);
    QtDesktop desktop;
    SessionCredentialStore credentials;
    HeadlessWindows windows;
    AppInstance instance(prompter, desktop, credentials, paths, windows);
    FtpClient client(instance.context(),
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
            QSaveFile file(args[1]);
            if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() ||
                !file.commit()) {
                out << "kvprobe ftp: cannot write " << args[1] << "\n";
                return 1;
            }
        }
    }
    client.disconnect();
    return r.ok ? 0 : fail(out, r);
});
