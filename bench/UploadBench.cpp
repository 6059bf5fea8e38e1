// The upload of a built Action Page of 301 files, about 15 MB (100 slides, a 40-page book
// with background and picture per page, 57 popup photos and texts, the page's pictures,
// scripts and support files), to pyftpdlib on the loopback address: the files go one by
// one on one log-in, as the Action Page window's upload sends them. Counters: the files
// stored and the log-ins the server saw per upload (from its command log).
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

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace kv::platform;
using namespace kv::base;
using namespace kv::shell;
using namespace kv::publish;

namespace {

struct Fixture
{
    Fixture()
    {
        instance = std::make_unique<AppInstance>(
            prompter, desktop, credentials,
            ProductPaths::compute(dir.path() + "/data", QCoreApplication::applicationDirPath()), windows);
        CreateProductFolders(app().paths);
        if (!server.running())
            return;
        PublishSettings& s = app().publish;
        s.ftpHost = server.host();
        s.ftpUser = server.options().user;
        s.ftpPassword = server.options().password;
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
            ++fileCount;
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
        made = fileCount == 301;
    }
    AppContext& app() { return instance->context(); }

    QTemporaryDir dir;
    FtpTestServer server;
    SilentPrompter prompter;
    QtDesktop desktop;
    SessionCredentialStore credentials;
    HeadlessWindows windows;
    std::unique_ptr<AppInstance> instance;
    QString built;
    int fileCount = 0;
    bool made = false;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_UploadActivePage(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.made) {
        state.SkipWithError(f.server.running() ? "the page could not be made"
                                               : qPrintable(f.server.problem()));
        return;
    }
    qsizetype stored = 0, logins = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.server.clearFiles();
        f.server.makeFolder("/public_html/kvf/anna/root");
        f.server.clearCommands();
        state.ResumeTiming();
        const UploadReport report = UploadActivePage(f.app(), {"Album", "root", f.built, true});
        state.PauseTiming();
        if (report.outcome != UploadOutcome::Complete)
            state.SkipWithError("the upload did not complete");
        stored = report.stored.size();
        logins = f.server.commands().filter(QStringLiteral("USER ")).size();
        state.ResumeTiming();
    }
    state.counters["files"] = double(stored);
    state.counters["logins"] = double(logins);
}
BENCHMARK(BM_UploadActivePage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
