// "Create Filmstrip" from a full set: twenty-five 1500 x 1000 photographs, a horizontal
// strip with frames of 10 (narrowed to the 33264 x 900 strip), composed and written to
// "PanoMade.jpg" on one thread. Target: at most 2 s.
#include "base/AppContext.h"
#include "BenchPrompter.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "projects/ProjectSettings.h"
#include "projects/filmstrip/FilmstripEditing.h"
#include "projects/filmstrip/FilmstripSet.h"
#include "shell/AppInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace kv::platform;
using namespace kv::pixels;
using namespace kv::base;
using namespace kv::projects;
using namespace kv::shell;

namespace {

struct Fixture
{
    Fixture()
    {
        instance = std::make_unique<AppInstance>(
            prompter, desktop, credentials,
            ProductPaths::compute(dir.path() + "/data", QCoreApplication::applicationDirPath()), windows);
        QDir().mkpath(app().paths.tempFilesDir);
        FilmstripSet& set = app().projects.filmstrip;
        // Fills the set to its limit. Seeds start from 1 but IDs and names from 0. Each picture is
        // held as a bitmap, so no reading of photographs gets into the timing.
        for (int k = 0; k < kFilmstripLimit; ++k) {
            FilmstripPicture p;
            p.picture = seededPhoto(1500, 1000, k + 1);
            p.id = k;
            p.listName = QStringLiteral("photo%1.jpg").arg(k);
            set.pictures.push_back(p);
        }
    }
    AppContext& app() { return instance->context(); }

    // The instance is declared last so that it is destroyed before the prompter, desktop,
    // credentials and windows it was given.
    QTemporaryDir dir;
    SilentPrompter prompter;
    QtDesktop desktop;
    SessionCredentialStore credentials;
    HeadlessWindows windows;
    std::unique_ptr<AppInstance> instance;
};

void BM_CreateFilmstripOf25(benchmark::State& state)
{
    // Made before the loop and kept for later calls, so the photographs are generated once and
    // outside the timing.
    static Fixture f;
    FilmstripOptions options;
    options.orientation = FilmstripOrientation::Horizontal;
    options.frame = 10;
    for (auto _ : state) {
        const Bitmap strip = CreateFilmstrip(f.app().projects.filmstrip, f.app().doc.folder, f.app().prompter,
                                             options);
        // The expected size belongs to this set and these options: a change to the picture count,
        // their shape or the frame can call for a new figure here.
        if (strip.size() != QSize(33264, 900))
            state.SkipWithError("the strip was not made at its size");
    }
}

BENCHMARK(BM_CreateFilmstripOf25)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    // The application object comes first because the fixture calls applicationDirPath(), which
    // needs it.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
