// Speed of the page compositor: a screen composition after one object's change, a
// full-resolution render of a large page, and one deep outlined text box. Pictures are
// decoded before the timings (the compositor's picture reader is replaced by a table of
// decoded pictures), so codecs stay out of them except the one cache file a changed object
// writes on screen. Built only with -DKOLVANE_BENCH=ON (see README.md).
#include "BenchPrompter.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/WorkingFolder.h"
#include "pixels/JpegFiles.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "render/Compositor.h"
#include "render/RenderState.h"
#include "render/TextBoxDrawing.h"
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

// A page of `pageW` x `pageH` shown at `viewW` x `viewH`, with a border.
// Twenty objects: 18 pictures in a 5 x 4 grid (a frame on every second, a shadow on every
// third, a turn on every fourth, or on all with `everyEffect`) and 2 text boxes.
// 150 objects: a collage as users make it of many photographs, 148 pictures and 2 text
// boxes in overlapping rows of 15 (frames, shadows and turns as above); eight photographs
// and a text box lie wholly under a large framed photograph laid over them, and five were
// pushed off the page. Object 3, the one the screen benchmark changes, has the same box and
// look on both pages. Objects share ten decoded pictures, so the page fits in memory.
struct BenchPage
{
    BenchPage(int pageW, int pageH, int viewW, int viewH, bool everyEffect, int objects = 20)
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
        page.pageWidth = pageW;
        page.pageHeight = pageH;
        a.view.viewImageSize = QSizeF(viewW, viewH);
        page.borderWidthNum = 2;
        const QString work = a.doc.folder.path();
        decoded[work + "_img_00.png"] = seededPhoto(pageW, pageH, 0);
        decoded[work + "refBMP.jpg"] = seededPhoto(pageW / 2, pageH / 2, 0);
        for (const auto& [name, picture] : decoded.asKeyValueRange())
            SaveBitmapFile(Bitmap(2, 2, 0xFFFFFFFF), name);  // the files exist; their pixels come from the table
        const bool collage = objects > 20;
        std::vector<Bitmap> workingCopies, fullPictures;
        for (int n = 0; n < 10; ++n) {
            workingCopies.push_back(seededPhoto(800, 600, n));
            fullPictures.push_back(collage ? seededPhoto(1200, 900, n) : Bitmap());
        }
        for (int n = 0; n < objects; ++n) {
            PageObject object;
            TCollageGraphic& g = object.graphic;
            g.visible = true;
            g.pictureSlot = n + 1;
            g.savedImageID = n + 1;
            double x, y, w, h;
            if (!collage || n == 2) {
                x = 0.05 + 0.18 * (n % 5), y = 0.05 + 0.23 * (n / 5), w = 0.15, h = 0.18;
            } else if (n < 10) {  // under the large photograph, object 10
                x = 0.42 + 0.05 * (n % 5), y = 0.36 + 0.12 * (n / 5), w = 0.06, h = 0.09;
            } else if (n == 10) {
                x = 0.40, y = 0.34, w = 0.32, h = 0.30;
            } else if (n >= 140 && n < 145) {  // off the page
                x = 1.02 + 0.02 * (n - 140), y = 0.2 * (n - 140), w = 0.08, h = 0.1;
            } else {
                x = 0.005 + 0.066 * (n % 15), y = 0.005 + 0.1 * (n / 15), w = 0.085, h = 0.12;
            }
            g.geometry.corners.x1 = x;
            g.geometry.corners.y1 = y;
            g.geometry.corners.x2 = x + w;
            g.geometry.corners.y2 = y + h;
            if (n == 7 || n == 13) {
                g.typeID = ObjectKind::TextBox;
                g.text = QStringLiteral("Summer\r\nat the lake");
                g.textStyle.fontSize = 28;
                g.threeD.depth = 6;
                g.textStyle.outline = 1;
                g.geometry.initialScreenW = float(viewW);
            } else {
                g.typeID = ObjectKind::Picture;
                if (collage) {
                    object.picture = workingCopies[size_t(n % 10)];
                    decoded[work + ImgJpgFileName(g.pictureSlot)] = fullPictures[size_t(n % 10)];
                } else {
                    object.picture = seededPhoto(800, 600, n);
                    decoded[work + ImgJpgFileName(g.pictureSlot)] = seededPhoto(2000, 1500, n);
                }
                SaveBitmapFile(Bitmap(2, 2, 0xFFFFFFFF), work + ImgJpgFileName(g.pictureSlot));
                if (n == 10) {
                    g.frame.width = 6;
                } else {
                    if (everyEffect || n % 2 == 0)
                        g.frame.width = 4;
                    if (everyEffect || n % 3 == 0) {
                        g.dropShadow.width = 8;
                        g.dropShadow.opacity = 120;
                    }
                    if (everyEffect || n % 4 == 0)
                        g.geometry.rotation = 7.5f;
                }
            }
            object.graphicChanged = true;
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

void BM_ScreenCompositionAfterOneChange(benchmark::State& state)
{
    BenchPage bench(3600, 2400, 1800, 1200, false, int(state.range(0)));
    AppContext& app = bench.app();
    ApplyGraphics(app);  // every object rendered and cached once
    for (auto _ : state) {
        app.page.object(3).graphicChanged = true;  // a framed picture
        ApplyGraphics(app);
        benchmark::DoNotOptimize(app.doc.pageImage);
    }
    state.counters["rendered"] = app.render.counts.rendered;
    state.counters["cached"] = app.render.counts.pastedCached;
}
BENCHMARK(BM_ScreenCompositionAfterOneChange)->Arg(20)->Arg(150)->Unit(benchmark::kMillisecond);

void BM_FullResolutionRender(benchmark::State& state)
{
    const int objects = int(state.range(0));
    BenchPage bench(7200, 4800, 1800, 1200, objects == 20, objects);
    AppContext& app = bench.app();
    for (auto _ : state) {
        ApplyGraphics(app, ComposeRequest{.resolution = Resolution::Full});
        benchmark::DoNotOptimize(app.render.pageComposite);
    }
    state.counters["rendered"] = app.render.counts.rendered;
    state.counters["left out"] = app.render.counts.leftOut;
}
BENCHMARK(BM_FullResolutionRender)->Arg(20)->Arg(150)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DeepOutlinedTextBox(benchmark::State& state)
{
    TCollageGraphic g;
    g.text = QStringLiteral("Happy Birthday\r\nGrandma");
    g.textStyle.fontFamily = QStringLiteral("Liberation Sans");
    g.textStyle.fontSize = 36;
    g.threeD.depth = 40;
    g.textStyle.outline = 2;
    TextPictureRules rules;
    rules.size = QSize(1500, 600);
    rules.scale = 2.5;
    rules.step = Direction3DStep(2);
    rules.outlineWidth = 10;
    rules.fullOutline = true;
    rules.threads = kOneThread;
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawTextPicture(g, rules));
}
BENCHMARK(BM_DeepOutlinedTextBox)->Unit(benchmark::kMillisecond);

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
