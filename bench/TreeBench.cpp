// Family-tree pages built headless on a whole application, the page composed as the window
// would: a six-generation side-to-side tree on a 3600 x 2400 page from a database of
// 10,000 persons with popup texts (target: at most 2 s), and a descendants tree of three
// spouses with 15 children each and 16 siblings (target: at most 2 s). Each build replaces
// the previous one, as a user building again does.
#include "BenchPrompter.h"
#include "base/AppContext.h"
#include "family/FamilyData.h"
#include "family/trees/TreeBuilder.h"
#include "page/Page.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "shell/AppInstance.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <memory>

using namespace kv::platform;
using namespace kv::base;
using namespace kv::family;
using namespace kv::shell;

namespace {

constexpr int kPersons = 10000;

QString person(int n)
{
    return QStringLiteral("Name%1, Given %1").arg(n);
}

// Person n has the parents 2n and 2n + 1 (while they exist); person 1 also has three
// spouses with 15 children each and 16 siblings.
QStringList generatedDatabase()
{
    QStringList db = {"[index]"};
    for (int n = 1; n <= kPersons; ++n)
        db << person(n);
    db << "[index:end]" << "[content]";
    for (int n = 1; n <= kPersons; ++n) {
        db << "[ID]" + person(n) << "Sex: " + QString(n % 2 ? "Male" : "Female")
           << QStringLiteral("Born: %1").arg(1700 + n % 300) << "Place: Town"
           << QStringLiteral("Died: %1").arg(n % 3 ? QString() : QString::number(1770 + n % 250))
           << "Place of Death: City";
        if (n == 1) {
            for (int s = 0; s < 3; ++s) {
                db << "Spouse: " + person(9000 + s) << " Children:";
                for (int c = 0; c < 15; ++c)
                    db << "  " + person(9100 + 20 * s + c);
            }
        }
        if (2 * n + 1 <= kPersons)
            db << "Father: " + person(2 * n) << "Mother: " + person(2 * n + 1);
        if (n == 1) {
            db << "Siblings:";
            for (int s = 0; s < 16; ++s)
                db << "  " + person(9500 + s);
        }
        db << "NOTES" << "A note on this person." << "[ID:END]" + person(n) << "";
    }
    return db << "[content:end]";
}

struct Fixture
{
    Fixture()
    {
        instance = std::make_unique<AppInstance>(
            prompter, desktop, credentials,
            ProductPaths::compute(dir.path() + "/data", QCoreApplication::applicationDirPath()), windows);
        AppContext& a = app();
        QDir().mkpath(a.paths.tempFilesDir);
        QDir().mkpath(a.paths.programDataDir);
        const QDir factory(a.paths.resourcesDir + QStringLiteral("ProgramData"));
        for (const QString& name : factory.entryList(QDir::Files))
            QFile::copy(factory.filePath(name), a.paths.programDataDir + name);
        a.family.DBList = generatedDatabase();
        a.page.pageWidth = 3600;
        a.page.pageHeight = 2400;
    }
    AppContext& app() { return instance->context(); }

    QTemporaryDir dir;
    SilentPrompter prompter;
    QtDesktop desktop;
    SessionCredentialStore credentials;
    HeadlessWindows windows;
    std::unique_ptr<AppInstance> instance;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

TreeOptions options()
{
    TreeOptions o;
    o.currentYear = [] { return 2022; };
    return o;
}

void BM_SideToSideSixGenerations(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        const TreeBuildResult r = BuildSideToSideTree(f.app(), person(1), QStringLiteral("6"), options());
        if (r.outcome != TreeOutcome::Built)
            state.SkipWithError("no tree");
    }
    state.counters["objects"] = f.app().page.graphicCount;
}

void BM_DescendantsThreeSpouses(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        const TreeBuildResult r = BuildDescendantsTree(f.app(), person(1), options());
        if (r.outcome != TreeOutcome::Built)
            state.SkipWithError("no tree");
    }
    state.counters["objects"] = f.app().page.graphicCount;
}

BENCHMARK(BM_SideToSideSixGenerations)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_DescendantsThreeSpouses)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
