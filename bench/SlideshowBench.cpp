// Adding photographs of 24 megapixels as slides, as the slideshow editor's Add does:
// decode, reduce to 1600 on the long side, EXIF orientation, the working picture written.
// One photograph per iteration, 25 in all, on one thread; the slides are cleared after
// the run.
#include "base/AppContext.h"
#include "BenchPrompter.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/WorkingFolder.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "projects/slideshow/SlideTable.h"
#include "projects/slideshow/SlideshowEditing.h"
#include "shell/AppInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace kv::platform;
using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::shell;

namespace {

// Measures AddSlideFromFile inside a whole application instance. The fixture is built on the first
// run and encodes one JPEG, and every pass then adds that same file again, so the slides pile up
// in one page until ClearSlides ends the run. The application object in main has to exist first,
// because the fixture asks it for the program's folder.
constexpr int kPhotoWidth = 6000;
constexpr int kPhotoHeight = 4000;

struct Fixture
{
    Fixture()
    {
        jpeg = dir.path() + "/photo.jpg";
        seededPhoto(kPhotoWidth, kPhotoHeight, 24).image().save(jpeg, "JPG", 92);
        instance = std::make_unique<AppInstance>(
            prompter, desktop, credentials,
            ProductPaths::compute(dir.path() + "/data", QCoreApplication::applicationDirPath()), windows);
        QDir().mkpath(app().paths.tempFilesDir);
    }
    AppContext& app() { return instance->context(); }

    QTemporaryDir dir;
    QString jpeg;
    SilentPrompter prompter;
    QtDesktop desktop;
    SessionCredentialStore credentials;
    HeadlessWindows windows;
    // Declared last so that it is destroyed first, while the services handed to its constructor
    // still exist.
    std::unique_ptr<AppInstance> instance;
};

void BM_AddPhotographAsSlide(benchmark::State& state)
{
    // Static, so a repeated run reuses the encoded photograph; building it falls before the timed
    // loop.
    static Fixture f;
    AppContext& app = f.app();
    for (auto _ : state) {
        // A result of 0 counts as failure and stops the run, so a quick failed call cannot pass
        // for a fast one.
        if (kv::projects::AddSlideFromFile(app.doc, app.projects, app.prompter, f.jpeg, kOneThread) == 0)
            state.SkipWithError("the slide was not added");
    }
    // Read before ClearSlides empties the table.
    state.counters["slides"] = app.page.multiPage.ssEditCount;
    kv::projects::ClearSlides(app.page.multiPage, app.doc.folder);
}

// Without a fixed count the library would choose the number of passes, and with it how many slides
// pile up.
BENCHMARK(BM_AddPhotographAsSlide)->Unit(benchmark::kMillisecond)->Iterations(25)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
