// The local build of an Action Page from a 3600 x 2400 page of 150 objects: 2-megapixel
// pictures, 30 of them linked (19 popup photos and one object of each other link kind),
// a slideshow of 30 slides, a book of 20 pages, a popup photo holder, a menu photo and a
// graphic message, built at 980 px wide. The process is held to one core, so the pixel
// library's helper threads share it: the figures are one core's work, codecs included.
// Each step's time (from its progress text to the next) is a counter in milliseconds;
// the render of the page is inside "PreparingFiles".
#include "BenchPrompter.h"
#include "base/AppContext.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "shell/AppInstance.h"
#include "shell/FactoryContent.h"
#include "web/actionpage/ActionPageBuilder.h"

#include "../tests/web/BuildFixturePages.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <sched.h>

using namespace kv::platform;
using namespace kv::base;
using namespace kv::shell;
using namespace kv::web;

namespace {

struct Fixture
{
    Fixture()
    {
        instance = std::make_unique<AppInstance>(
            prompter, desktop, credentials,
            ProductPaths::compute(dir.path() + "/data", QCoreApplication::applicationDirPath()), windows);
        CreateProductFolders(app().paths);
        CopyFactoryContent(app().paths, app().prompter);
        kv_test::BuildPageShape shape;
        shape.page = {3600, 2400};
        shape.picture = {1732, 1155};  // 2.0 megapixels
        shape.pictures = 131;          // with 8 holders and 11 link buttons: 150 objects
        shape.linkedPictures = 19;     // with the 11 link buttons: 30 linked objects
        shape.slides = 30;
        shape.bookPages = 20;
        made = kv_test::makeKitchenSinkPage(app(), shape) && app().page.graphicCount == 150;
    }
    AppContext& app() { return instance->context(); }

    QTemporaryDir dir;
    SilentPrompter prompter;
    QtDesktop desktop;
    SessionCredentialStore credentials;
    HeadlessWindows windows;
    std::unique_ptr<AppInstance> instance;
    bool made = false;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_LocalActionPageBuild(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.made) {
        state.SkipWithError("the page could not be made");
        return;
    }
    const QString site = f.dir.path() + "/site/";
    std::map<std::string, double> stepMs;
    std::vector<std::string> order;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(site).removeRecursively();
        QDir().mkpath(site);
        state.ResumeTiming();
        QElapsedTimer clock;
        std::string step = "start";
        clock.start();
        LocalBuildRequest request;
        request.pageFile = site + "page.html";
        request.widthText = QStringLiteral("980");
        request.heightText = QStringLiteral("653");
        const BuildOutcome built = BuildLocalActionPage(f.app(), request, [&](const QString& text) {
            if (!stepMs.count(step))
                order.push_back(step);
            stepMs[step] += double(clock.nsecsElapsed()) / 1e6;
            clock.restart();
            step = text.toStdString();
        });
        if (!stepMs.count(step))
            order.push_back(step);
        stepMs[step] += double(clock.nsecsElapsed()) / 1e6;
        if (!built.built)
            state.SkipWithError("the build failed");
    }
    for (const std::string& name : order)
        state.counters[name] = benchmark::Counter(stepMs[name] / double(state.iterations()));
}

BENCHMARK(BM_LocalActionPageBuild)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    // One core for the whole process: the helper threads of the pixel operations take
    // their turns on it.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
