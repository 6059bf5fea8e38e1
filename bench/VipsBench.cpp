// The same work done by libvips through its C++ API, on the same 12-megapixel picture, as a
// yardstick: Gaussian blurs of sigmas near the stack blur radii (a triangle of radius r
// has a standard deviation of about r / 2.45), the 3 x 3 sharpen as an integer
// convolution, and the reduction to 800 x 600. libvips' operation cache is off, so every
// iteration computes; copy_memory() makes it compute the whole picture.
#include "BenchPicture.h"

#include "pixels/Pixels.h"

#include <benchmark/benchmark.h>
#include <vips/vips8>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace kv::pixels;

using vips::VImage;

namespace {

VImage vipsPicture()
{
    static const bool started = [] {
        if (VIPS_INIT("bench_pixels"))
            vips_error_exit(nullptr);
        vips_cache_set_max(0);
        return true;
    }();
    (void)started;
    static std::vector<uint8_t> bytes = [] {
        const Bitmap& b = benchPicture();
        std::vector<uint8_t> v(size_t(b.width()) * b.height() * 4);
        for (int y = 0; y < b.height(); ++y)
            std::memcpy(v.data() + size_t(y) * b.width() * 4, b.constScanLine(y), size_t(b.width()) * 4);
        return v;
    }();
    return VImage::new_from_memory(bytes.data(), bytes.size(), kBenchWidth, kBenchHeight, 4,
                                   VIPS_FORMAT_UCHAR);
}

void useThreads(const benchmark::State& state)
{
    vips_concurrency_set(state.range(0) == 1 ? 1 : int(std::thread::hardware_concurrency()));
}

void perMegapixel(benchmark::State& state)
{
    state.counters["ms/MP"] = benchmark::Counter(kBenchMegapixels,
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

void BM_Vips_GaussBlur(benchmark::State& state)
{
    const VImage in = vipsPicture();
    useThreads(state);
    const double sigma = double(state.range(1));
    for (auto _ : state) {
        VImage out = in.gaussblur(sigma).copy_memory();
        benchmark::DoNotOptimize(out.get_image());
    }
    perMegapixel(state);
}

void BM_Vips_Conv3x3(benchmark::State& state)
{
    const VImage in = vipsPicture();
    useThreads(state);
    VImage mask = VImage::new_matrixv(3, 3, -1.0, -2.0, -1.0, -2.0, 28.0, -2.0, -1.0, -2.0, -1.0);
    mask.set("scale", 16.0);
    for (auto _ : state) {
        VImage out = in.conv(mask, VImage::option()->set("precision", VIPS_PRECISION_INTEGER)).copy_memory();
        benchmark::DoNotOptimize(out.get_image());
    }
    perMegapixel(state);
}

// vips_reduce (Lanczos 3) by 5 on both axes: 4000 x 3000 to 800 x 600. (vips_resize, which
// adds a box shrink in front, took far longer here: about 1.3 s on one thread.)
void BM_Vips_ReduceTo800x600(benchmark::State& state)
{
    const VImage in = vipsPicture();
    useThreads(state);
    for (auto _ : state) {
        VImage out = in.reduce(5.0, 5.0).copy_memory();
        benchmark::DoNotOptimize(out.get_image());
    }
    perMegapixel(state);
}

// The same reduction to 800 x 600 from the sizes of BM_SmoothResizeAnySize (the benchmark's
// picture stretched by the same scaling), so that the cost of a size that does not halve
// evenly can be read beside libvips'.
void BM_Vips_ReduceAnySize(benchmark::State& state)
{
    static const QSize sizes[] = {{5656, 4240}, {5657, 4243}, {4000, 3000}, {4001, 3001}};
    const QSize from = sizes[state.range(1)];
    vipsPicture();  // starts libvips
    const Bitmap source = stretchedBitmap(benchPicture(), from);
    std::vector<uint8_t> bytes(size_t(from.width()) * from.height() * 4);
    for (int y = 0; y < from.height(); ++y)
        std::memcpy(bytes.data() + size_t(y) * from.width() * 4, source.constScanLine(y), size_t(from.width()) * 4);
    const VImage in = VImage::new_from_memory(bytes.data(), bytes.size(), from.width(), from.height(), 4,
                                              VIPS_FORMAT_UCHAR);
    useThreads(state);
    state.SetLabel(std::to_string(from.width()) + " x " + std::to_string(from.height()));
    for (auto _ : state) {
        VImage out = in.reduce(from.width() / 800.0, from.height() / 600.0).copy_memory();
        benchmark::DoNotOptimize(out.get_image());
    }
}

}  // namespace

BENCHMARK(BM_Vips_GaussBlur)
    ->ArgNames({"threads", "sigma"})
    ->ArgsProduct({{1, 0}, {2, 8, 33}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_Vips_Conv3x3)
    ->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_Vips_ReduceTo800x600)
    ->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_Vips_ReduceAnySize)
    ->ArgNames({"threads", "size"})
    ->ArgsProduct({{1, 0}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
