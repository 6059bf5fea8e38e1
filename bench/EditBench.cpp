// The picture edits at the sizes users give them: the artistic effects on the working
// sizes they run at, one step of the adjustment panel on its largest preview and its Apply
// on a 24-megapixel picture (no file codecs), and one eraser stamp.
#include "effects/ArtisticEffects.h"
#include "editing/Eraser.h"
#include "effects/ImageAdjust.h"
#include "pixels/BlurMasks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

using namespace kv::pixels;
using namespace kv::effects;
using namespace kv::editing;

namespace {

// A photograph-like picture: smooth gradients with noise.
Bitmap photo(int w, int h)
{
    Bitmap b(w, h);
    // The fixed seed gives the same pixels on every run, so figures can be compared between
    // builds.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> noise(-12, 12);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(b.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // The clamp matters at the ends of the gradient. At x = 0 a noise of -12 would wrap
            // round to 244 in qRgba, and in a row of 1000 pixels the last column's 254 plus 12
            // would wrap to 10.
            const int r = std::clamp(x * 255 / w + noise(rng), 0, 255);
            const int g = std::clamp(y * 255 / h + noise(rng), 0, 255);
            const int bl = std::clamp(128 + noise(rng), 0, 255);
            row[x] = qRgba(r, g, bl, 255);
        }
    }
    return b;
}

void Watercolor1000(benchmark::State& state)
{
    const Bitmap p = photo(1000, 750);
    for (auto _ : state)
        benchmark::DoNotOptimize(WatercolorEffect(p, 4));
}
BENCHMARK(Watercolor1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void ChalkSketch2368(benchmark::State& state)
{
    const Bitmap p = photo(2368, 1776);
    const Bitmap grain = photo(512, 512);
    for (auto _ : state)
        benchmark::DoNotOptimize(ChalkSketchEffect(p, 4, grain));
}
BENCHMARK(ChalkSketch2368)->Unit(benchmark::kMillisecond)->UseRealTime();

void PencilSketch2368(benchmark::State& state)
{
    const Bitmap p = photo(2368, 1776);
    const Bitmap grain = photo(512, 512);
    for (auto _ : state)
        benchmark::DoNotOptimize(PencilSketchEffect(p, 2, grain));
}
BENCHMARK(PencilSketch2368)->Unit(benchmark::kMillisecond)->UseRealTime();

void AdjustStep700Sharpen10(benchmark::State& state)
{
    ImageAdjustSession session;
    session.previewBase = photo(700, 525);
    session.levels.brightness = 2;
    session.levels.contrast = 2;
    // Sharpening is set to 10 here but to 2 in the Apply benchmark below, so the two times are not
    // for the same levels.
    session.levels.sharpen = 10;
    for (auto _ : state)
        benchmark::DoNotOptimize(AdjustedPreview(session));
}
BENCHMARK(AdjustStep700Sharpen10)->Unit(benchmark::kMillisecond)->UseRealTime();

void AdjustApply24Megapixels(benchmark::State& state)
{
    const Bitmap full = photo(6000, 4000);
    // The mask is opaque white all over and as large as the picture, so at four bytes a pixel each
    // of them holds 96 MB.
    const Bitmap mask(6000, 4000, 0xFFFFFFFF);
    ImageAdjustLevels levels;
    levels.brightness = 2;
    levels.contrast = 2;
    levels.blur = 2;
    levels.sharpen = 2;
    levels.tones = {Tone::Sepia};
    for (auto _ : state)
        benchmark::DoNotOptimize(AdjustedPicture(full, mask, levels, 700));
}
BENCHMARK(AdjustApply24Megapixels)->Unit(benchmark::kMillisecond)->UseRealTime();

void EraserStamp100(benchmark::State& state)
{
    // One session takes all the stamps of a run, so after the first pass they fall on positions
    // already stamped.
    EraserSession session = StartEraser(photo(800, 600), QSizeF(800, 600), photo(100, 100));
    float x = 100;
    for (auto _ : state) {
        EraserStamp(session, QPointF(x, 300));
        // The test comes before the step: 700 still moves on to 701, and 701 returns to 100, so a
        // pass is 602 stamps one pixel apart.
        x = x > 700 ? 100 : x + 1;
    }
}
BENCHMARK(EraserStamp100)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

// The macro's main makes no Qt application object; a benchmark that needed one would require a
// main of its own here.
BENCHMARK_MAIN();
