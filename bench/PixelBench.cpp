// Milliseconds per megapixel of the pixel operations on a 12-megapixel picture. Every
// benchmark runs with one thread (threads:1) and with all cores (threads:0); the "ms/MP"
// column is the time of one call divided by the picture's 12 megapixels. The CPU column
// counts every thread of the process, so that on a machine shared with other work the
// one-thread figures can be read from it.
#include "BenchPicture.h"

#include "pixels/InstructionSets.h"
#include "pixels/Pixels.h"

#include <benchmark/benchmark.h>
#include <hwy/targets.h>

#include <cstring>
#include <functional>

using namespace kv::pixels;

namespace {

void perMegapixel(benchmark::State& state)
{
    // Seconds per megapixel, shown in milliseconds by the "m" prefix of the report.
    state.counters["ms/MP"] = benchmark::Counter(kBenchMegapixels,
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

PixelThreads threadsOf(const benchmark::State& state)
{
    return PixelThreads{int(state.range(0))};
}

// An operation that works in place: it runs on the same bitmap again and again (each
// call costs the same whatever the picture holds).
void runInPlace(benchmark::State& state, const std::function<void(Bitmap&, PixelThreads)>& op)
{
    Bitmap b = benchPicture();
    b.scanLine(0);  // own pixels before timing
    const PixelThreads threads = threadsOf(state);
    for (auto _ : state) {
        op(b, threads);
        benchmark::DoNotOptimize(b.constScanLine(0));
    }
    perMegapixel(state);
}

void BM_SmoothResizeTo800x600(benchmark::State& state)
{
    const Bitmap& source = benchPicture();
    const PixelThreads threads = threadsOf(state);
    for (auto _ : state) {
        Bitmap dest(800, 600);
        BMP_SmoothResize(dest, source, threads);
        benchmark::DoNotOptimize(dest.constScanLine(0));
    }
    perMegapixel(state);
}

// The resize to 800 x 600 from sizes that do not halve evenly, beside the nearest sizes that
// do: 5657 x 4243 against 5656 x 4240 (8 and 16 times whole numbers), 4001 x 3001 against
// 4000 x 3000. The source is the benchmark's picture stretched to the size.
void BM_SmoothResizeAnySize(benchmark::State& state)
{
    static const QSize sizes[] = {{5656, 4240}, {5657, 4243}, {4000, 3000}, {4001, 3001}};
    const QSize from = sizes[state.range(1)];
    const Bitmap source = stretchedBitmap(benchPicture(), from);
    const PixelThreads threads = threadsOf(state);
    state.SetLabel(QStringLiteral("%1 x %2").arg(from.width()).arg(from.height()).toStdString());
    for (auto _ : state) {
        Bitmap dest(800, 600);
        BMP_SmoothResize(dest, source, threads);
        benchmark::DoNotOptimize(dest.constScanLine(0));
    }
}

// The memory limit of the operations beside it: a copy of the picture into another,
// band by band on the same threads.
void BM_Copy(benchmark::State& state)
{
    const Bitmap& source = benchPicture();
    Bitmap dest = Bitmap::forOverwrite(source.width(), source.height());
    uint8_t* bits = dest.scanLine(0);
    const size_t rowBytes = size_t(source.width()) * 4;
    const PixelThreads threads = threadsOf(state);
    for (auto _ : state) {
        forEachBand(source.height(), threads, qint64(rowBytes) * 2, [&](int first, int end) {
            for (int y = first; y < end; ++y)
                std::memcpy(bits + dest.bytesPerLine() * y, source.constScanLine(y), rowBytes);
        });
        benchmark::DoNotOptimize(bits);
    }
    perMegapixel(state);
}

void BM_StackBlur(benchmark::State& state)
{
    const int radius = int(state.range(1));
    runInPlace(state, [radius](Bitmap& b, PixelThreads t) { StackBlur(b, radius, t); });
}

void BM_IMG_FMXBlur20(benchmark::State& state)
{
    runInPlace(state, [](Bitmap& b, PixelThreads t) { IMG_FMXBlur(b, 20, t); });
}

void BM_Img_Blur2(benchmark::State& state)
{
    runInPlace(state, [](Bitmap& b, PixelThreads t) { Img_Blur(b, 2.0f, t); });
}

void BM_SharpenImage3x3(benchmark::State& state)
{
    runInPlace(state, [](Bitmap& b, PixelThreads t) { SharpenImage(b, t); });
}

void BM_GaussianBlur5x5(benchmark::State& state)
{
    runInPlace(state, [](Bitmap& b, PixelThreads t) { GaussianBlur5x5(b, t); });
}

using Blend = std::function<void(Bitmap&, const Bitmap&, PixelThreads)>;

void runBlend(benchmark::State& state, const Blend& blend)
{
    const Bitmap second = [] {
        Bitmap s = benchPicture();
        FlipBitmapHorizontal(s);
        return s;
    }();
    runInPlace(state, [&](Bitmap& b, PixelThreads t) { blend(b, second, t); });
}

void BM_Img_Mix(benchmark::State& state)
{
    runBlend(state, [](Bitmap& a, const Bitmap& s, PixelThreads t) { Img_Mix(a, s, 0.4, t); });
}
void BM_Img_Screen(benchmark::State& state)
{
    runBlend(state, [](Bitmap& a, const Bitmap& s, PixelThreads t) { Img_Screen(a, s, t); });
}
void BM_Img_ColorDodge(benchmark::State& state)
{
    runBlend(state, [](Bitmap& a, const Bitmap& s, PixelThreads t) { Img_ColorDodge(a, s, t); });
}
void BM_Img_Multiply1(benchmark::State& state)
{
    runBlend(state, [](Bitmap& a, const Bitmap& s, PixelThreads t) { Img_Multiply(a, s, 1.0, t); });
}
void BM_Img_Multiply05(benchmark::State& state)
{
    runBlend(state, [](Bitmap& a, const Bitmap& s, PixelThreads t) { Img_Multiply(a, s, 0.5, t); });
}
void BM_Img_SoftLight(benchmark::State& state)
{
    runBlend(state, [](Bitmap& a, const Bitmap& s, PixelThreads t) { Img_SoftLight(a, s, t); });
}
void BM_Img_Overlay(benchmark::State& state)
{
    runBlend(state, [](Bitmap& a, const Bitmap& s, PixelThreads t) { Img_Overlay(a, s, 1.0, t); });
}
void BM_Img_ColorBlend(benchmark::State& state)
{
    runBlend(state, [](Bitmap& a, const Bitmap& s, PixelThreads t) { Img_ColorBlend(a, s, t); });
}
void BM_MakePngFromMask(benchmark::State& state)
{
    runBlend(state, [](Bitmap& a, const Bitmap& s, PixelThreads t) { MakePngFromMask(a, s, t); });
}

// Every pixel to HSL and back to RGB (rounded), as the colour blend and the colour panel
// convert.
void BM_RGBToHSLAndBack(benchmark::State& state)
{
    runInPlace(state, [](Bitmap& b, PixelThreads t) {
        uint8_t* bits = b.scanLine(0);
        const qsizetype stride = b.bytesPerLine();
        forEachBand(b.height(), t, qint64(b.width()) * 4, [&](int first, int end) {
            for (int y = first; y < end; ++y) {
                uint8_t* p = bits + stride * y;
                for (int x = 0; x < b.width(); ++x, p += 4) {
                    double h, s, l, r, g, bl;
                    RGBToHSL(p[2], p[1], p[0], h, s, l);
                    HSLToRGB(h, s, l, r, g, bl);
                    p[2] = uint8_t(std::nearbyint(r));
                    p[1] = uint8_t(std::nearbyint(g));
                    p[0] = uint8_t(std::nearbyint(bl));
                }
            }
        });
    });
}

void threadArgs(benchmark::internal::Benchmark* b)
{
    b->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

// The instruction set the kernels dispatch to, in the report's header.
const bool kReportsInstructionSet = [] {
    const int64_t targets = hwy::SupportedTargets() & HWY_TARGETS;
    benchmark::AddCustomContext("pixel kernels", hwy::TargetName(targets & -targets));
    return true;
}();

}  // namespace

BENCHMARK(BM_Copy)->Apply(threadArgs);
BENCHMARK(BM_SmoothResizeTo800x600)->Apply(threadArgs);
BENCHMARK(BM_SmoothResizeAnySize)
    ->ArgNames({"threads", "size"})
    ->ArgsProduct({{1, 0}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_StackBlur)
    ->ArgNames({"threads", "radius"})
    ->ArgsProduct({{1, 0}, {5, 20, 80, 300, 2000}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_IMG_FMXBlur20)->Apply(threadArgs);
BENCHMARK(BM_Img_Blur2)->Apply(threadArgs);
BENCHMARK(BM_SharpenImage3x3)->Apply(threadArgs);
BENCHMARK(BM_GaussianBlur5x5)->Apply(threadArgs);
BENCHMARK(BM_Img_Mix)->Apply(threadArgs);
BENCHMARK(BM_Img_Screen)->Apply(threadArgs);
BENCHMARK(BM_Img_ColorDodge)->Apply(threadArgs);
BENCHMARK(BM_Img_Multiply1)->Apply(threadArgs);
BENCHMARK(BM_Img_Multiply05)->Apply(threadArgs);
BENCHMARK(BM_Img_SoftLight)->Apply(threadArgs);
BENCHMARK(BM_Img_Overlay)->Apply(threadArgs);
BENCHMARK(BM_Img_ColorBlend)->Apply(threadArgs);
BENCHMARK(BM_RGBToHSLAndBack)->Apply(threadArgs);
BENCHMARK(BM_MakePngFromMask)->Apply(threadArgs);

BENCHMARK_MAIN();
