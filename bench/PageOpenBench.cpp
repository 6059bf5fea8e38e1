// Opening a page file of 150 photograph-like pictures of 2 megapixels (1732 x 1155: smooth
// light, fine detail and sensor noise, so that they compress as photographs do, about
// 1.2 bytes a pixel) on a 3600 x 2400 page, beside libvips decoding the same 150 stored
// PNGs once and making their 800-pixel working copies and 56-pixel thumbnails on one
// thread. The CPU column counts every thread of the process (user and system), so the
// figures hold on a busy machine; the open decodes on all cores, libvips on one.
#include "BenchMemory.h"
#include "BenchPrompter.h"
#include "base/AppContext.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/WorkingFolder.h"
#include "pagefile/PageFileSave.h"
#include "pagefile/OpenAndSave.h"
#include "pixels/JpegFiles.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "shell/AppInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#ifdef KOLVANE_BENCH_VIPS
#include <vips/vips8>
#endif

#include <cmath>
#include <memory>

using namespace kv::platform;
using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::pagefile;
using namespace kv::shell;

namespace {

constexpr int kPictures = 150;
constexpr QSize kPictureSize{1732, 1155};
constexpr QSize kPageSize{3600, 2400};

// A photograph's worth of information: light that changes slowly, detail of a few pixels'
// period whose strength wanders over the picture, and noise of a few levels per channel.
Bitmap photographLike(QSize size, int seed)
{
    Bitmap b = Bitmap::forOverwrite(size.width(), size.height());
    uint32_t state = 2463534242u + uint32_t(seed) * 7919u;
    auto noise = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return int(state & 3) - 2;
    };
    const double fx = 0.9 + 0.05 * (seed % 7), fy = 1.3 - 0.04 * (seed % 5);
    for (int y = 0; y < size.height(); ++y) {
        uint8_t* p = b.scanLine(y);
        const double ly = double(y) / size.height();
        for (int x = 0; x < size.width(); ++x, p += 4) {
            const double lx = double(x) / size.width();
            const double light = 90 + 70 * std::sin(3.1 * lx + seed) * std::cos(2.3 * ly - seed);
            const double strength = 30 * (0.5 + 0.5 * std::sin(7 * lx * ly + seed));
            const double detail = strength * std::sin(x * fx + 0.7 * std::sin(y * 0.21)) * std::cos(y * fy);
            const int v = int(light + detail);
            p[0] = uint8_t(std::clamp(v + 20 + noise(), 0, 255));
            p[1] = uint8_t(std::clamp(v + 10 * (seed % 3) + noise(), 0, 255));
            p[2] = uint8_t(std::clamp(v + 40 - int(30 * ly) + noise(), 0, 255));
            p[3] = 255;
        }
    }
    return b;
}

struct Fixture
{
    Fixture()
    {
        instance = std::make_unique<AppInstance>(
            prompter, desktop, credentials,
            ProductPaths::compute(dir.path() + "/data", dir.path() + "/bin"), windows);
        AppContext& a = app();
        QDir().mkpath(a.paths.programDataDir);
        const WorkingFolder folder = a.doc.folder;
        folder.ensureExists();
        a.page.pageWidth = kPageSize.width();
        a.page.pageHeight = kPageSize.height();
        a.view.viewImageSize = QSizeF(1800, 1200);
        a.lifecycle.projectOpened = true;
        SaveBitmapFile(photographLike(kPageSize, 0), folder.path() + "_img_00.png");
        SaveBitmapFile(photographLike(kPageSize / 2, 0), folder.path() + "refBMP.jpg");
        // Laid out as such a page is: 15 across and 10 down, each a little over its cell.
        for (int i = 1; i <= kPictures; ++i) {
            const int index = LoadSubImage(a.doc, a.prompter, photographLike(kPictureSize, i));
            if (index == 0)
                return;
            PageCorners& c = a.page.graphic(index).geometry.corners;
            c.x1 = ((i - 1) % 15) / 15.0;
            c.y1 = ((i - 1) / 15) / 10.0;
            c.x2 = c.x1 + 1.1 / 15;
            c.y2 = c.y1 + 1.1 / 10;
        }
        pageFile = dir.path() + "/photographs.kvp";
        if (!SavePageFile(a.doc, a.paths, a.prompter, pageFile))
            return;
        // A copy of the page for timing the tools and the window on it.
        if (const QString keep = qEnvironmentVariable("KOLVANE_BENCH_PAGE_COPY"); !keep.isEmpty())
            QFile::copy(pageFile, keep);
        // The stored pictures as the file holds them, for the peer.
        for (int i = 1; i <= kPictures; ++i) {
            const QString name = folder.path() + ImgJpgFileName(a.page.graphic(i).pictureSlot);
            const QString copy = dir.path() + "/stored/" + QFileInfo(name).fileName();
            QDir().mkpath(dir.path() + "/stored");
            QFile::copy(name, copy);
            stored << copy;
            storedBytes += QFileInfo(copy).size();
        }
        made = true;
    }
    AppContext& app() { return instance->context(); }

    QTemporaryDir dir;
    SilentPrompter prompter;
    QtDesktop desktop;
    SessionCredentialStore credentials;
    HeadlessWindows windows;
    std::unique_ptr<AppInstance> instance;
    QString pageFile;
    QStringList stored;
    qint64 storedBytes = 0;
    bool made = false;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_OpenPageFile(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.made) {
        state.SkipWithError("the page could not be made");
        return;
    }
    qint64 peak = 0;
    for (auto _ : state) {
        resetPeakMemory();
        OpenPageFile(f.app(), f.pageFile);
        peak = std::max(peak, residentBytes("VmHWM:"));
        if (!f.app().lifecycle.pageFileLoaded || f.app().page.graphicCount != kPictures)
            state.SkipWithError("the page did not open");
    }
    state.counters["MB stored"] = double(f.storedBytes) / 1e6;
    // The memory mark: the process as the open leaves it, and at its peak while opening,
    // beside the page's working copies and one page picture.
    qint64 copies = 0;
    for (int i = 1; i <= f.app().page.graphicCount; ++i)
        copies += f.app().page.object(i).picture.image().sizeInBytes();
    state.counters["MB copies+page"] = double(copies + qint64(kPageSize.width()) * kPageSize.height() * 4) / 1e6;
    state.counters["MB resident"] = double(residentBytes("VmRSS:")) / 1e6;
    state.counters["MB peak"] = double(peak) / 1e6;
}
BENCHMARK(BM_OpenPageFile)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->MeasureProcessCPUTime();

// The parts of one picture's open, on one thread: the decode of its stored PNG (the fast
// reader, and Qt's for comparison), and the working copy and thumbnail made from it.
void BM_DecodeOneStoredPicture(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadPictureFile(f.stored.front()));
}
BENCHMARK(BM_DecodeOneStoredPicture)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_DecodeOneStoredPictureByQt(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(QImage(f.stored.front()).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}
BENCHMARK(BM_DecodeOneStoredPictureByQt)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_WorkingCopyAndThumbnailOfOne(benchmark::State& state)
{
    Fixture& f = fixture();
    const Bitmap picture = LoadPictureFile(f.stored.front());
    for (auto _ : state)
        benchmark::DoNotOptimize(MakePictureCopies(picture, kOneThread));
}
BENCHMARK(BM_WorkingCopyAndThumbnailOfOne)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

#ifdef KOLVANE_BENCH_VIPS
void startVips()
{
    static const bool started = [] {
        if (VIPS_INIT("bench_page_open"))
            vips_error_exit(nullptr);
        vips_cache_set_max(0);
        vips_concurrency_set(1);
        return true;
    }();
    (void)started;
}

// Each stored PNG decoded once into memory, then its 800-pixel working copy and 56-pixel
// thumbnail made from the decoded picture, on one thread.
void BM_Vips_DecodeAndThumbnail(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.made) {
        state.SkipWithError("the page could not be made");
        return;
    }
    startVips();
    for (auto _ : state) {
        for (const QString& file : f.stored) {
            using vips::VImage;
            VImage full = VImage::new_from_file(file.toUtf8().constData(),
                                                VImage::option()->set("access", VIPS_ACCESS_SEQUENTIAL))
                              .copy_memory();
            VImage working = full.thumbnail_image(800).copy_memory();
            VImage thumb = full.thumbnail_image(56).copy_memory();
            benchmark::DoNotOptimize(working.get_image());
            benchmark::DoNotOptimize(thumb.get_image());
        }
    }
}
BENCHMARK(BM_Vips_DecodeAndThumbnail)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime()->MeasureProcessCPUTime();

// The decode alone.
void BM_Vips_Decode(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.made) {
        state.SkipWithError("the page could not be made");
        return;
    }
    startVips();
    for (auto _ : state)
        for (const QString& file : f.stored) {
            vips::VImage full = vips::VImage::new_from_file(file.toUtf8().constData()).copy_memory();
            benchmark::DoNotOptimize(full.get_image());
        }
}
BENCHMARK(BM_Vips_Decode)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime()->MeasureProcessCPUTime();
#endif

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
