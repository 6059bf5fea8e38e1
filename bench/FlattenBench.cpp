// Speed of the flatten of "Apply Cutouts" (the picture ComputePNG makes the new page of):
// 20 objects, two of them masks, on a 24-megapixel page. Pictures are decoded before the
// timings (the renderers' picture reader is given a table of decoded pictures) and the
// new page's files are not written, so codecs stay out. Built only with -DKOLVANE_BENCH=ON
// (see README.md).
#include "BenchPrompter.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/WorkingFolder.h"
#include "pixels/JpegFiles.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "render/Flatten.h"
#include "render/RenderState.h"
#include "shell/AppInstance.h"

#include <QGuiApplication>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

using namespace kv::platform;
using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::render;
using namespace kv::shell;

namespace {

// A mask picture: a white oval on black.
Bitmap oval(int w, int h)
{
    Bitmap b(w, h, 0xFF000000);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
            if (dx * dx + dy * dy < 1)
                b.setPixel(x, y, 0xFFFFFFFF);
        }
    return b;
}

// A 6000 x 4000 page shown at 1500 x 1000 with 20 objects from 2000 x 1500 full pictures:
// every second framed, every third shadowed, every fourth turned; objects 6 and 15 are
// masks, the first over a fifth of the page, the second over half of it; a border.
struct FlattenPage
{
    FlattenPage()
    {
        instance = std::make_unique<AppInstance>(prompter, desktop, credentials,
                                                 ProductPaths::compute(dir.path() + "/data",
                                                                       dir.path() + "/bin"),
                                                 windows);
        AppContext& a = app();
        a.paths.tempFilesDir = dir.path() + "/work/";
        a.doc.folder = kv::page::WorkingFolder(a.paths.tempFilesDir);
        a.doc.folder.ensureExists();
        a.render.threads = kOneThread;
        Page& page = a.page;
        page.pageWidth = 6000;
        page.pageHeight = 4000;
        a.view.viewImageSize = QSizeF(1500, 1000);
        page.borderWidthNum = 2;
        const QString work = a.doc.folder.path();
        decoded[work + "_img_00.png"] = seededPhoto(6000, 4000, 0);
        SaveBitmapFile(Bitmap(2, 2, 0xFFFFFFFF), work + "_img_00.png");
        for (int n = 0; n < 20; ++n) {
            PageObject object;
            TCollageGraphic& g = object.graphic;
            g.visible = true;
            g.typeID = ObjectKind::Picture;
            g.pictureSlot = n + 1;
            g.savedImageID = n + 1;
            const bool mask = n == 6 || n == 15;
            const double x = 0.05 + 0.18 * (n % 5), y = 0.05 + 0.23 * (n / 5);
            const double w = n == 15 ? 0.7 : n == 6 ? 0.45 : 0.15;
            const double h = n == 15 ? 0.7 : n == 6 ? 0.45 : 0.18;
            g.geometry.corners.x1 = mask ? 0.1 : x;
            g.geometry.corners.y1 = mask ? 0.1 : y;
            g.geometry.corners.x2 = (mask ? 0.1 : x) + w;
            g.geometry.corners.y2 = (mask ? 0.1 : y) + h;
            object.picture = mask ? oval(800, 600) : seededPhoto(800, 600, n);
            decoded[work + ImgJpgFileName(g.pictureSlot)] = mask ? oval(2000, 1500) : seededPhoto(2000, 1500, n);
            SaveBitmapFile(Bitmap(2, 2, 0xFFFFFFFF), work + ImgJpgFileName(g.pictureSlot));
            if (mask) {
                g.isMask = true;
            } else {
                if (n % 2 == 0)
                    g.frame.width = 4;
                if (n % 3 == 0) {
                    g.dropShadow.width = 8;
                    g.dropShadow.opacity = 120;
                }
                if (n % 4 == 0)
                    g.geometry.rotation = 7.5f;
            }
            page.appendObject(object);
        }
        a.render.loadPicture = [this](const QString& path) {
            const auto it = decoded.constFind(path);
            return it != decoded.constEnd() ? *it : ReadPictureFile(path);
        };
    }
    AppContext& app() { return instance->context(); }

    QTemporaryDir dir;
    SilentPrompter prompter;
    QtDesktop desktop;
    SessionCredentialStore credentials;
    HeadlessWindows windows;
    std::unique_ptr<AppInstance> instance;
    QHash<QString, Bitmap> decoded;
};

void BM_FlattenWithCutouts(benchmark::State& state)
{
    FlattenPage bench;
    AppContext& app = bench.app();
    for (auto _ : state)
        benchmark::DoNotOptimize(FlattenedPage(app));
}
BENCHMARK(BM_FlattenWithCutouts)->Unit(benchmark::kMillisecond)->Iterations(3);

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
