// One brightness or contrast step of the slideshow editor on a 1600 x 1200 slide, as the
// user sees it: the step, the adjusted picture with the slide's captions, and the preview
// fitted into the editor's 400-pixel picture view. The working picture is read from the
// working folder once, as the editor does when the slide is selected; every step after
// that starts from memory.
#include "BenchPrompter.h"
#include "base/AppContext.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/WorkingFolder.h"
#include "pixels/JpegFiles.h"
#include "pixels/Primitives.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "projects/ProjectSettings.h"
#include "projects/slideshow/SlidePictures.h"
#include "shell/AppInstance.h"

#include <QDir>
#include <QGuiApplication>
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

struct Fixture
{
    Fixture()
    {
        instance = std::make_unique<AppInstance>(
            prompter, desktop, credentials,
            ProductPaths::compute(dir.path() + "/data", QCoreApplication::applicationDirPath()),
            windows);
        AppContext& app = instance->context();
        app.page.pageWidth = 1600;
        app.page.pageHeight = 1200;
        QDir().mkpath(app.paths.tempFilesDir);
        PageProjectSettings& show = app.page.multiPage;
        show.ssEditCount = show.ssCount = 1;
        show.slides[1].image = QStringLiteral("SSImage101.png");
        show.slides[1].captionUpper = QStringLiteral("Harbour at dawn");
        show.slides[1].captionLower = QStringLiteral("Day one");
        SaveBitmapFile(seededPhoto(1600, 1200, 3), *app.doc.folder.filePath(show.slides[1].image));
        app.projects.currentSlide = 1;
        CurrentSlidePicture(app.doc, app.projects, cache);
    }
    AppContext& app() { return instance->context(); }

    QTemporaryDir dir;
    SilentPrompter prompter;
    QtDesktop desktop;
    SessionCredentialStore credentials;
    HeadlessWindows windows;
    std::unique_ptr<AppInstance> instance;
    SlidePictureCache cache;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Alternates "+" and "-" between steps 5 and 6, so every preview is adjusted and the step
// stays within its range however long the run.
void StepWithPreview(benchmark::State& state, SlideAdjustment which)
{
    Fixture& f = fixture();
    int delta = 1;
    for (auto _ : state) {
        StepSlideAdjustment(f.app().doc, f.app().projects, which, delta);
        delta = -delta;
        const Bitmap preview = SlidePreview(f.app(), f.cache, QStringLiteral("Harbour at dawn"),
                                            QStringLiteral("Day one"));
        benchmark::DoNotOptimize(stretchedBitmap(preview, QSize(400, 300)));
    }
}

void BrightnessStep1600x1200(benchmark::State& state)
{
    fixture().app().projects.slideBrightnessStep = 5;
    StepWithPreview(state, SlideAdjustment::Brightness);
}
BENCHMARK(BrightnessStep1600x1200)->Unit(benchmark::kMillisecond)->UseRealTime();

void ContrastStep1600x1200(benchmark::State& state)
{
    fixture().app().projects.slideContrastStep = 5;
    StepWithPreview(state, SlideAdjustment::Contrast);
}
BENCHMARK(ContrastStep1600x1200)->Unit(benchmark::kMillisecond)->UseRealTime();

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
