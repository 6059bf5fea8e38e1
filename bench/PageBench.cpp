// Adding a 24-megapixel photograph: from its JPEG file to a stored object (decode, EXIF
// orientation, working-folder PNG, working copy and thumbnail) with the memory it adds,
// the store alone (SaveObjectImage), the working-folder PNG writer alone on one thread and
// on all cores, Qt's PNG writer at its default setting and, when libvips is there, libvips'
// PNG writer at compression 1, all on the same picture in the same folder.
#include "base/AppContext.h"
#include "BenchMemory.h"
#include "BenchPrompter.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageCommandState.h"
#include "page/PageDocument.h"
#include "page/WorkingFolder.h"
#include "pixels/PngEncoder.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "shell/AppInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#ifdef KOLVANE_BENCH_VIPS
#include <vips/vips8>
#endif

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>

using namespace kv::platform;
using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::shell;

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
    PeakMeter meter;
    for (auto _ : state) {
        app.command.numImagesToLoad = 1;
        app.command.numImagesLoaded = 0;
        meter.start();
        if (AddPictureFiles(app.doc, app.prompter, app.settings, {f.jpeg}) != 1)
            state.SkipWithError("the picture was not added");
        meter.stop();
        state.PauseTiming();
        RemoveObjectAndFiles(app.doc, app.page.graphicCount);
        state.ResumeTiming();
    }
    // What adding the picture holds at its peak above what the process held before.
    state.counters["peak MiB"] = double(meter.peak) / (1 << 20);
}

void BM_SaveObjectImage(benchmark::State& state)
{
    Fixture& f = fixture();
    AppContext& app = f.app();
    app.command.numImagesToLoad = 1;
    app.command.numImagesLoaded = 0;
    AddPictureFiles(app.doc, app.prompter, app.settings, {f.jpeg});
    const int id = app.page.graphic(app.page.graphicCount).pictureSlot;
    const WorkingFolder folder = app.doc.folder;
    for (auto _ : state) {
        if (!SaveObjectImage(app.page, folder, f.picture, id))
            state.SkipWithError("the picture was not stored");
    }
    RemoveObjectAndFiles(app.doc, app.page.graphicCount);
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

// The working-folder writer alone (fast compression, opaque pictures without alpha), on
// one thread (argument 1) or on all cores (0).
void BM_WorkingPngWrite(benchmark::State& state)
{
    Fixture& f = fixture();
    const QImage& image = f.picture.image();
    const QString file = f.app().paths.tempFilesDir + "fast.png";
    const PngEncoding encoding{
        .level = 1, .alpha = false, .threads = PixelThreads{int(state.range(0))}, .bandRows = 0};
    for (auto _ : state) {
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly) || !WritePng(out, image, encoding) || !out.commit())
            state.SkipWithError("not written");
    }
    state.counters["file MB"] = double(QFileInfo(file).size()) / 1e6;
    QFile::remove(file);
}

#ifdef KOLVANE_BENCH_VIPS
// libvips' PNG writer at compression 1 on the same picture, from memory to the same folder.
void BM_VipsPngWrite(benchmark::State& state)
{
    static const bool started = [] {
        if (VIPS_INIT("bench_page"))
            vips_error_exit(nullptr);
        vips_cache_set_max(0);
        return true;
    }();
    (void)started;
    Fixture& f = fixture();
    const QImage rgb = f.picture.image().convertToFormat(QImage::Format_RGB888);
    const vips::VImage in = vips::VImage::new_from_memory(
        const_cast<uchar*>(rgb.constBits()), size_t(rgb.sizeInBytes()), rgb.width(),
        rgb.height(), 3, VIPS_FORMAT_UCHAR);
    if (rgb.bytesPerLine() != rgb.width() * 3)
        state.SkipWithError("rows are padded");
    const QString file = f.app().paths.tempFilesDir + "vips.png";
    for (auto _ : state)
        in.pngsave(file.toLocal8Bit().data(), vips::VImage::option()->set("compression", 1));
    state.counters["file MB"] = double(QFileInfo(file).size()) / 1e6;
    QFile::remove(file);
}
BENCHMARK(BM_VipsPngWrite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
#endif

BENCHMARK(BM_AddJpegToStoredObject)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SaveObjectImage)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_WorkingPngWrite)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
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
