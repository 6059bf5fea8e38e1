// Adding a 24-megapixel photograph: from its JPEG file to a stored object (decode, EXIF
// orientation, working-folder PNG, working copy and thumbnail), the store alone
// (SaveObjectImage), and Qt's PNG writer at its default setting on the same picture.
// The PNG encoding runs on one thread; the working copy and thumbnail (about 20 ms of
// the store) use the pixel library's threads.
#include "base/AppContext.h"
#include "BenchPrompter.h"
#include "page/ObjectPictures.h"
#include "page/PageDocument.h"
#include "page/WorkingFolder.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "shell/AppInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

constexpr int kPhotoWidth = 6000;
constexpr int kPhotoHeight = 4000;

// A photograph-like picture: smooth light and colour with sensor-like noise, so that the
// PNG encoder meets what a camera gives (a flat picture compresses unrealistically well).
QImage photoLike()
{
    QImage image(kPhotoWidth, kPhotoHeight, QImage::Format_RGB32);
    std::mt19937 rng(24);
    for (int y = 0; y < kPhotoHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kPhotoWidth; ++x) {
            const int n = int(rng() & 15) - 8;
            const int r = std::clamp(60 + x * 150 / kPhotoWidth + n, 0, 255);
            const int g = std::clamp(90 + y * 120 / kPhotoHeight + n, 0, 255);
            const int b = std::clamp(140 + ((x + y) % 512) / 8 + n, 0, 255);
            row[x] = qRgb(r, g, b);
        }
    }
    return image;
}

struct Fixture
{
    Fixture()
    {
        jpeg = dir.path() + "/photo.jpg";
        photoLike().save(jpeg, "JPG", 92);
        instance = std::make_unique<AppInstance>(
            prompter, desktop, credentials,
            ProductPaths::compute(dir.path() + "/data", QCoreApplication::applicationDirPath()), windows);
        AppContext& app = instance->context();
        app.page.pageWidth = kPhotoWidth;  // no reduction: the whole picture is stored
        app.page.pageHeight = kPhotoHeight;
        picture = LoadPictureFile(jpeg);
        QDir().mkpath(app.paths.tempFilesDir);
    }
    AppContext& app() { return instance->context(); }

    QTemporaryDir dir;
    QString jpeg;
    Bitmap picture;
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

void BM_AddJpegToStoredObject(benchmark::State& state)
{
    Fixture& f = fixture();
    AppContext& app = f.app();
    for (auto _ : state) {
        app.page.numImagesToLoad = 1;
        app.page.numImagesLoaded = 0;
        if (AddPictureFiles(app, {f.jpeg}) != 1)
            state.SkipWithError("the picture was not added");
        state.PauseTiming();
        RemoveObjectAndFiles(app, app.page.graphicCount);
        state.ResumeTiming();
    }
}

void BM_SaveObjectImage(benchmark::State& state)
{
    Fixture& f = fixture();
    AppContext& app = f.app();
    app.page.numImagesToLoad = 1;
    app.page.numImagesLoaded = 0;
    AddPictureFiles(app, {f.jpeg});
    const int id = app.page.graphic(app.page.graphicCount).jpgID;
    const WorkingFolder folder = WorkingFolder::of(app);
    for (auto _ : state) {
        if (!SaveObjectImage(app.page, folder, f.picture, id))
            state.SkipWithError("the picture was not stored");
    }
    RemoveObjectAndFiles(app, app.page.graphicCount);
}

// Qt's PNG writer as it comes (no quality set), the same picture, the same folder.
void BM_QtDefaultPngWrite(benchmark::State& state)
{
    Fixture& f = fixture();
    const QImage image = f.picture.toImage();
    const QString file = f.app().paths.tempFilesDir + "default.png";
    for (auto _ : state) {
        if (!QImageWriter(file, "png").write(image))
            state.SkipWithError("not written");
    }
    QFile::remove(file);
}

// The working-folder writer alone (fast compression, opaque pictures without alpha).
void BM_WorkingPngWrite(benchmark::State& state)
{
    Fixture& f = fixture();
    const QImage image = f.picture.toImage();
    const QString file = f.app().paths.tempFilesDir + "fast.png";
    for (auto _ : state) {
        if (!WriteWorkingPng(image, file))
            state.SkipWithError("not written");
    }
    QFile::remove(file);
}

BENCHMARK(BM_AddJpegToStoredObject)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveObjectImage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WorkingPngWrite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QtDefaultPngWrite)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
