// The holder picture editor on a large photograph, one thread: loading a 9000 x 3000 JPEG
// (stored 8100 x 2700 in the working folder), a quarter turn of the stored picture written
// back, and one brightness step with its preview shown in the editor's box.
#include "BenchPrompter.h"
#include "base/AppContext.h"
#include "page/HolderPictureSetup.h"
#include "page/Page.h"
#include "pixels/JpegFiles.h"
#include "pixels/Primitives.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "projects/holders/HolderPictures.h"
#include "shell/AppInstance.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace kv::platform;
using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::projects;
using namespace kv::shell;

// Holds an application with one page object and a large JPEG on disk. The photograph is generated
// and encoded here, so the load benchmark starts from a finished file.
struct Fixture
{
    Fixture()
    {
        instance = std::make_unique<AppInstance>(
            prompter, desktop, credentials,
            ProductPaths::compute(dir.path() + "/data", QCoreApplication::applicationDirPath()), windows);
        AppContext& app = instance->context();
        QDir().mkpath(app.paths.tempFilesDir);
        PageObject object;
        // Both free slots are looked up before the object is appended and moved away, as the page
        // has to be asked while the object is not yet in it.
        object.graphic.pictureSlot = app.page.lowestFreePictureSlot();
        object.graphic.savedImageID = app.page.lowestFreeRenderSlot();
        app.page.appendObject(std::move(object));
        jpeg = dir.path() + "/photo.jpg";
        SaveBitmapFile(seededPhoto(9000, 3000, 5), jpeg, 90);
    }
    AppContext& app() { return instance->context(); }
    // Returns a new editor at each call, with no picture loaded by this code. The thread count is
    // set after opening, and every benchmark gets its editor from here, so all of them run with
    // the one-thread setting.
    HolderEditor editor()
    {
        HolderPictureSetup setup;
        setup.target = 1;
        setup.box = HolderBoxSize(1.5);
        HolderEditor e = OpenHolderEditor(setup);
        e.threads = kOneThread;
        return e;
    }

    // The instance goes first at destruction, before the objects passed to it, and the temporary
    // folder with the JPEG goes last.
    QTemporaryDir dir;
    SilentPrompter prompter;
    QtDesktop desktop;
    SessionCredentialStore credentials;
    HeadlessWindows windows;
    std::unique_ptr<AppInstance> instance;
    QString jpeg;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void Load9000x3000Jpeg(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        HolderEditor e = f.editor();
        const HolderLoadResult r = LoadHolderPicture(f.app().doc, f.app().projects, f.app().prompter, e, f.jpeg);
        // Both sides are reduced by the same factor: 9000 x 0.9 = 8100 and 3000 x 0.9 = 2700. A
        // load that failed or stored another size would make the time meaningless.
        if (r.outcome != HolderLoad::Stored || r.size != QSize(8100, 2700))
            state.SkipWithError("the photograph was not stored at 8100 x 2700");
        // The stored file is deleted with the clock stopped, so copies do not pile up over the
        // iterations and the deletion is not counted as loading.
        state.PauseTiming();
        QFile::remove(f.app().paths.tempFilesDir + r.name);
        state.ResumeTiming();
    }
}
BENCHMARK(Load9000x3000Jpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

// Loads the photograph once, at the first call, and returns the same editor afterwards. The turn
// and brightness benchmarks share it, so what one does to the editor is still there for the other.
HolderEditor& storedEditor()
{
    static HolderEditor e = [] {
        HolderEditor editor = fixture().editor();
        LoadHolderPicture(fixture().app().doc, fixture().app().projects, fixture().app().prompter, editor,
                          fixture().jpeg);
        return editor;
    }();
    return e;
}

void QuarterTurn8100x2700(benchmark::State& state)
{
    HolderEditor& e = storedEditor();
    // Each turn starts from the result of the one before, so width and height swap every time and
    // four turns bring the picture back to its first orientation.
    for (auto _ : state)
        if (!TurnHolderPicture(fixture().app().doc, e, PictureTurn::Clockwise))
            state.SkipWithError("the turn was not stored");
}
BENCHMARK(QuarterTurn8100x2700)->Unit(benchmark::kMillisecond)->UseRealTime();

// Alternates "+" and "-" between steps 5 and 6, so every preview is adjusted.
void BrightnessStep8100x2700(benchmark::State& state)
{
    HolderEditor& e = storedEditor();
    StepHolderAdjustment(fixture().app().doc, e, HolderAdjustment::Brightness, 5);
    int delta = 1;
    for (auto _ : state) {
        StepHolderAdjustment(fixture().app().doc, e, HolderAdjustment::Brightness, delta);
        delta = -delta;
        // The conversion to a pixmap is timed too, as showing the preview needs it. QPixmap
        // requires a QGuiApplication, which is why main makes one.
        benchmark::DoNotOptimize(QPixmap::fromImage(e.adjusted.image()));
    }
}
BENCHMARK(BrightnessStep8100x2700)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    // Must be set before the application object is constructed, because Qt picks its platform
    // plugin there; offscreen lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
