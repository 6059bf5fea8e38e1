// Speed of the page compositor: a screen composition after one object's change, a
// full-resolution render of a large page, and one deep outlined text box. Pictures are
// decoded before the timings (the compositor's picture reader is replaced by a table of
// decoded pictures), so codecs stay out of them except the one cache file a changed object
// writes on screen. Built only with -DKOLVANE_BENCH=ON (see README.md).
#include "BenchPrompter.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "page/WorkingFolder.h"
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

// A page of `pageW` x `pageH` shown at `viewW` x `viewH` with 20 objects: 18 pictures (a
// frame on every second, a shadow on every third, a turn on every fourth, or on all with
// `everyEffect`) and 2 text boxes, and a border.
struct BenchPage
{
    BenchPage(int pageW, int pageH, int viewW, int viewH, bool everyEffect)
    {
        instance = std::make_unique<AppInstance>(prompter, desktop, credentials,
                                                 ProductPaths::compute(dir.path() + "/data",
                                                                       dir.path() + "/bin"),
                                                 windows);
        AppContext& a = app();
        a.paths.tempFilesDir = dir.path() + "/work/";
        WorkingFolder::of(a).ensureExists();
        a.render.threads = kOneThread;
        Page& page = a.page;
        page.pageWidth = pageW;
        page.pageHeight = pageH;
        a.view.viewImageSize = QSizeF(viewW, viewH);
        page.borderWidthNum = 2;
        const QString work = WorkingFolder::of(a).path();
        decoded[work + "_img_00.png"] = seededPhoto(pageW, pageH, 0);
        decoded[work + "refBMP.jpg"] = seededPhoto(pageW / 2, pageH / 2, 0);
        for (const auto& [name, picture] : decoded.asKeyValueRange())
            Bitmap(2, 2, 0xFFFFFFFF).save(name);  // the files exist; their pixels come from the table
        for (int n = 0; n < 20; ++n) {
            PageObject object;
            TCollageGraphic& g = object.graphic;
            g.visible = true;
            g.jpgID = n + 1;
            g.savedImageID = n + 1;
            const double x = 0.05 + 0.18 * (n % 5), y = 0.05 + 0.23 * (n / 5);
            g.geometry.corners.x1 = x;
            g.geometry.corners.y1 = y;
            g.geometry.corners.x2 = x + 0.15;
            g.geometry.corners.y2 = y + 0.18;
            if (n == 7 || n == 13) {
                g.typeID = ObjectKind::TextBox;
                g.text = QStringLiteral("Summer\r\nat the lake");
                g.textStyle.fontSize = 28;
                g.threeD.depth = 6;
                g.textStyle.outline = 1;
                g.geometry.initialScreenW = float(viewW);
            } else {
                g.typeID = ObjectKind::Picture;
                object.picture = seededPhoto(800, 600, n);
                decoded[work + ImgJpgFileName(g.jpgID)] = seededPhoto(2000, 1500, n);
                Bitmap(2, 2, 0xFFFFFFFF).save(work + ImgJpgFileName(g.jpgID));
                if (everyEffect || n % 2 == 0)
                    g.frame.width = 4;
                if (everyEffect || n % 3 == 0) {
                    g.dropShadow.width = 8;
                    g.dropShadow.opacity = 120;
                }
                if (everyEffect || n % 4 == 0)
                    g.geometry.rotation = 7.5f;
            }
            object.graphicChanged = true;
            page.appendObject(object);
        }
        a.render.loadPicture = [this](const QString& path) {
            const auto it = decoded.constFind(path);
            return it != decoded.constEnd() ? *it : Bitmap::load(path);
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
    BenchPage bench(3600, 2400, 1800, 1200, false);
    AppContext& app = bench.app();
    ApplyGraphics(app);  // every object rendered and cached once
    for (auto _ : state) {
        app.page.object(3).graphicChanged = true;  // a framed picture with a shadow
        ApplyGraphics(app);
        benchmark::DoNotOptimize(app.render.pageImage);
    }
    state.counters["rendered"] = app.render.counts.rendered;
    state.counters["cached"] = app.render.counts.pastedCached;
}
BENCHMARK(BM_ScreenCompositionAfterOneChange)->Unit(benchmark::kMillisecond);

void BM_FullResolutionRender(benchmark::State& state)
{
    BenchPage bench(7200, 4800, 1800, 1200, true);
    AppContext& app = bench.app();
    for (auto _ : state) {
        ApplyGraphics(app, ComposeRequest{.resolution = Resolution::Full});
        benchmark::DoNotOptimize(app.render.workBMP);
    }
}
BENCHMARK(BM_FullResolutionRender)->Unit(benchmark::kMillisecond)->Iterations(3);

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
