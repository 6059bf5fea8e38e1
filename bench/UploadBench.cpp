// The upload of a built Action Page of 301 files, about 15 MB (100 slides, a 40-page book
// with background and picture per page, 57 popup photos and texts, the page's pictures,
// scripts and support files), to a real FTP server on the loopback address, pyftpdlib and
// pure-ftpd (pure-ftpd runs only as root; without it its rows are skipped): the files go
// one by one on one log-in, as the Action Page window's upload sends them, each confirmed
// stored by the server's final reply. `page:new` sends the page to an empty page folder;
// `page:replace` replaces the same page already there, so every file goes up under a
// temporary name and is put in place at the end (the old file moved aside, the new one
// renamed onto its name, the old one deleted).
//
// Beside each, the peer: Python's ftplib sending the same files to the same server in the
// same run (bench/ftplib_upload.py): one STOR per file, its final reply read, and for a
// replaced page the same temporary names, moves and deletions at the end. Its time runs from its
// connection to its QUIT (the interpreter's start-up is not counted). Counters: the files
// stored, the client's CPU milliseconds per upload (every thread of the process; for the
// peer its own process time), and for pyftpdlib the log-ins and commands the server saw.
#include "BenchPrompter.h"
#include "base/AppContext.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "publish/ActivePageUpload.h"
#include "publish/FtpClient.h"
#include "publish/PublishSettings.h"
#include "shell/AppInstance.h"

#include "../tests/publish/FtpTestServer.h"
#include "../tests/publish/PureFtpd.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

using namespace kv::platform;
using namespace kv::base;
using namespace kv::shell;
using namespace kv::publish;

namespace {

const QString kPageFolder = QStringLiteral("/public_html/kvf/anna/root");

double cpuMilliseconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// A server under test: where its files lie on this machine and how to log in.
struct Server
{
    QString name;
    QString host;  // "127.0.0.1:<port>"
    QString root;  // the local folder the server shows as "/"
    bool logsCommands = false;
    bool ownedByNobody = false;  // pure-ftpd's virtual user is "nobody"
    QString problem;
};

struct Fixture
{
    Fixture()
    {
        instance = std::make_unique<AppInstance>(
            prompter, desktop, credentials,
            ProductPaths::compute(dir.path() + "/data", QCoreApplication::applicationDirPath()), windows);
        CreateProductFolders(app().paths);
        PublishSettings& s = app().publish;
        s.ftpUser = QStringLiteral("webuser");
        s.ftpPassword = QStringLiteral("ftp-secret");
        s.siteDomain = "https://example.com";
        s.siteSubdomain = "kvf/anna";
        SavePlainLoginAnswer(app().paths.programDataDir, "127.0.0.1", true);
        built = dir.path() + "/built/";
        const QString files = built + "AlbumFiles/";
        QDir().mkpath(files + "bkFiles");
        QRandomGenerator random(7);
        auto write = [&](const QString& path, int size) {
            QByteArray bytes(size, Qt::Uninitialized);
            for (char& c : bytes)
                c = char(random.generate() & 0xff);
            QFile f(path);
            if (f.open(QIODevice::WriteOnly))
                f.write(bytes);
            relative << path.mid(built.size());
        };
        write(built + "Album.html", 120'000);
        write(files + "main.jpg", 900'000);
        write(files + "overlay.png", 600'000);
        write(files + "bk.html", 30'000);
        for (const char* support : {"blank.gif", "ClosePopupBtn.jpg", "EventsInHistoryBtn.jpg"})
            write(files + support, 2'000);
        for (int i = 1; i <= 100; ++i)
            write(files + QStringLiteral("SSImg%1.jpg").arg(i), 60'000);
        for (int i = 1; i <= 40; ++i) {
            write(files + QStringLiteral("bkFiles/BKBGImage-%1.jpg").arg(i), 70'000);
            write(files + QStringLiteral("bkFiles/BKImage%1.jpg").arg(i), 50'000);
        }
        for (int i = 1; i <= 57; ++i) {
            write(files + QStringLiteral("PHImg%1.jpg").arg(i), 50'000);
            write(files + QStringLiteral("text%1.html").arg(i), 3'000);
        }
        made = relative.size() == 301;
        QFile existing(dir.path() + "/existing.txt");
        if (existing.open(QIODevice::WriteOnly))
            for (const QString& f : relative)
                existing.write((kPageFolder + u'/' + f + u'\n').toUtf8());

        servers[0] = {"pyftpdlib", py.host(), py.rootDir(), true, false, py.running() ? QString() : py.problem()};
        QDir().mkpath(dir.path() + "/pure");
        pure = std::make_unique<PureFtpd>(dir.path() + "/pure", 0);
        servers[1] = {"pure-ftpd", pure->host(), pure->home(), false, true,
                      pure->running() ? QString() : pure->problem()};
    }
    AppContext& app() { return instance->context(); }

    // An empty page folder, or one holding the page as built when `replace`.
    void prepare(const Server& server, bool replace)
    {
        QDir(server.root + "/public_html/kvf").removeRecursively();
        const QString page = server.root + kPageFolder;
        QDir().mkpath(page);
        if (replace) {
            for (const QString& f : relative) {
                QDir().mkpath(QFileInfo(page + u'/' + f).path());
                QFile::copy(built + f, page + u'/' + f);
            }
        }
        if (server.ownedByNobody) {
            QDirIterator it(server.root + "/public_html", QDir::AllEntries | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                if (chown(QFile::encodeName(it.next()).constData(), 65534, 65534) != 0)
                    break;
        }
        if (server.logsCommands)
            py.clearCommands();
    }

    QTemporaryDir dir;
    FtpTestServer py{[] {
        FtpTestServer::Options o;
        o.reverseListing = false;
        return o;
    }()};
    std::unique_ptr<PureFtpd> pure;
    Server servers[2];
    SilentPrompter prompter;
    QtDesktop desktop;
    SessionCredentialStore credentials;
    HeadlessWindows windows;
    std::unique_ptr<AppInstance> instance;
    QString built;
    QStringList relative;  // the built files, relative to `built`
    bool made = false;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

bool ready(benchmark::State& state, const Server& server)
{
    if (!fixture().made) {
        state.SkipWithError("the page could not be made");
        return false;
    }
    if (!server.problem.isEmpty()) {
        state.SkipWithError(qPrintable(server.name + ": " + server.problem));
        return false;
    }
    return true;
}

void BM_UploadActivePage(benchmark::State& state, int which, bool replace)
{
    Fixture& f = fixture();
    const Server& server = f.servers[which];
    if (!ready(state, server))
        return;
    f.app().publish.ftpHost = server.host;
    qsizetype stored = 0, logins = 0, commands = 0;
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.prepare(server, replace);
        state.ResumeTiming();
        const double before = cpuMilliseconds();
        const UploadReport report = UploadActivePage(f.app().publish, f.app().prompter, f.app().paths,
                                                     {"Album", "root", f.built, true});
        cpu += cpuMilliseconds() - before;
        state.PauseTiming();
        if (report.outcome != UploadOutcome::Complete)
            state.SkipWithError("the upload did not complete");
        stored = report.stored.size();
        if (server.logsCommands) {
            const QStringList seen = f.py.commands();
            logins = seen.filter(QStringLiteral("USER ")).size();
            commands = seen.size();
        }
        state.ResumeTiming();
    }
    state.counters["files"] = double(stored);
    state.counters["client CPU ms"] = cpu / double(state.iterations());
    if (server.logsCommands) {
        state.counters["logins"] = double(logins);
        state.counters["commands"] = double(commands);
    }
}

void BM_FtplibUpload(benchmark::State& state, int which, bool replace)
{
    Fixture& f = fixture();
    const Server& server = f.servers[which];
    if (!ready(state, server))
        return;
    const QString port = server.host.section(u':', 1);
    QStringList args{QStringLiteral(KOLVANE_BENCH_DIR "/ftplib_upload.py"), "--port", port, "--user", "webuser",
                     "--password", "ftp-secret", "--local", f.built, "--remote", kPageFolder, "--page",
                     "Album.html"};
    if (replace)
        args << "--existing" << f.dir.path() + "/existing.txt";
    double cpu = 0;
    qsizetype stored = 0, logins = 0, commands = 0;
    for (auto _ : state) {
        f.prepare(server, replace);
        QProcess peer;
        peer.start(QStringLiteral("/usr/bin/python3"), args);
        if (!peer.waitForFinished(120'000) || peer.exitCode() != 0) {
            state.SkipWithError(qPrintable("ftplib: " + QString::fromUtf8(peer.readAllStandardError())));
            return;
        }
        const QList<QByteArray> said = peer.readAllStandardOutput().trimmed().split(' ');
        if (said.size() != 3) {
            state.SkipWithError("ftplib said nothing");
            return;
        }
        state.SetIterationTime(said[0].toDouble() / 1e3);
        cpu += said[1].toDouble();
        stored = said[2].toInt();
        if (server.logsCommands) {
            const QStringList seen = f.py.commands();
            logins = seen.filter(QStringLiteral("USER ")).size();
            commands = seen.size();
        }
    }
    state.counters["files"] = double(stored);
    state.counters["client CPU ms"] = cpu / double(state.iterations());
    if (server.logsCommands) {
        state.counters["logins"] = double(logins);
        state.counters["commands"] = double(commands);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    // Each of ours beside its peer, on the same server and page.
    for (int which : {0, 1}) {
        const char* server = which == 0 ? "pyftpdlib" : "pure-ftpd";
        for (bool replace : {false, true}) {
            const std::string tail = std::string("/server:") + server + (replace ? "/page:replace" : "/page:new");
            benchmark::RegisterBenchmark(("BM_UploadActivePage" + tail).c_str(), BM_UploadActivePage, which, replace)
                ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
            benchmark::RegisterBenchmark(("BM_FtplibUpload" + tail).c_str(), BM_FtplibUpload, which, replace)
                ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
