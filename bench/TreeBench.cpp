// Family-tree pages built headless on a whole application, the page composed as the window
// would: a six-generation side-to-side tree on a 3600 x 2400 page with popup texts (63
// persons), and a descendants tree of three spouses with 15 children each and 16 siblings,
// each on databases of 2,000 and 100,000 persons side by side, so the report shows whether
// the size of the database shows in a tree. The records lie in a shuffled order, so the
// persons of a tree are spread over the whole file as in an imported one. Each build replaces
// the previous one, as a user building again does. The CPU column counts every thread of the
// process (the PNG writer and the pixel library's helpers too). Beside them, the one pass
// that indexes the records of a freshly loaded database.
#include "BenchPrompter.h"
#include "base/AppContext.h"
#include "family/FamilyData.h"
#include "family/FamilyDatabase.h"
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

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <random>

using namespace kv::platform;
using namespace kv::base;
using namespace kv::family;
using namespace kv::shell;

namespace {

QString person(int n)
{
    return QStringLiteral("Name%1, Given %1").arg(n);
}

// Person n has the parents 2n and 2n + 1 (while they exist); person 1 also has three
// spouses with 15 children each and 16 siblings, persons of the upper half.
DBLines generatedDatabase(int persons)
{
    const int half = persons / 2;
    QStringList db = {"[index]"};
    for (int n = 1; n <= persons; ++n)
        db << person(n);
    db << "[index:end]" << "[content]";
    std::vector<int> order(static_cast<size_t>(persons));
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin(), order.end(), std::mt19937(2022));
    for (const int n : order) {
        db << "[ID]" + person(n) << "Sex: " + QString(n % 2 ? "Male" : "Female")
           << QStringLiteral("Born: %1").arg(1700 + n % 300) << "Place: Town"
           << QStringLiteral("Died: %1").arg(n % 3 ? QString() : QString::number(1770 + n % 250))
           << "Place of Death: City";
        if (n == 1) {
            for (int s = 0; s < 3; ++s) {
                db << "Spouse: " + person(half + s) << " Children:";
                for (int c = 0; c < 15; ++c)
                    db << "  " + person(half + 100 + 20 * s + c);
            }
        }
        if (2 * n + 1 <= persons)
            db << "Father: " + person(2 * n) << "Mother: " + person(2 * n + 1);
        if (n == 1) {
            db << "Siblings:";
            for (int s = 0; s < 16; ++s)
                db << "  " + person(half + 500 + s);
        }
        db << "NOTES" << "A note on this person." << "[ID:END]" + person(n) << "";
    }
    db << "[content:end]";
    return DBLines::fromFileBytes((db.join('\n') + '\n').toUtf8());
}

const DBLines& databaseOf(int persons)
{
    static std::map<int, DBLines> made;
    auto it = made.find(persons);
    if (it == made.end())
        it = made.emplace(persons, generatedDatabase(persons)).first;
    return it->second;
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

// Loads the database of `persons` as the window does, its records indexed by a first
// look-up, before the timed builds.
AppContext& appWith(int persons)
{
    AppContext& a = fixture().app();
    a.family.DBList = databaseOf(persons);
    FindDBRecord(a.family.DBList, person(1));
    return a;
}

void BM_SideToSideSixGenerations(benchmark::State& state)
{
    AppContext& a = appWith(int(state.range(0)));
    for (auto _ : state) {
        const TreeBuildResult r = BuildSideToSideTree(a, person(1), QStringLiteral("6"), options());
        if (r.outcome != TreeOutcome::Built)
            state.SkipWithError("no tree");
    }
    state.counters["objects"] = a.page.graphicCount;
}

void BM_DescendantsThreeSpouses(benchmark::State& state)
{
    AppContext& a = appWith(int(state.range(0)));
    for (auto _ : state) {
        const TreeBuildResult r = BuildDescendantsTree(a, person(1), options());
        if (r.outcome != TreeOutcome::Built)
            state.SkipWithError("no tree");
    }
    state.counters["objects"] = a.page.graphicCount;
}

// The index of a freshly loaded database (a copy has none) made by its first look-up.
void BM_RecordIndex(benchmark::State& state)
{
    const DBLines& loaded = databaseOf(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        const DBLines db = loaded;
        state.ResumeTiming();
        benchmark::DoNotOptimize(FindDBRecord(db, person(1)).start);
    }
    state.counters["lines"] = loaded.size();
}

BENCHMARK(BM_SideToSideSixGenerations)->ArgName("persons")->Arg(2000)->Arg(100000)
    ->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_DescendantsThreeSpouses)->ArgName("persons")->Arg(2000)->Arg(100000)
    ->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_RecordIndex)->ArgName("persons")->Arg(2000)->Arg(100000)
    ->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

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
