#include "PixelFixtures.h"

#include "pixels/Pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <new>
#include <string>
#include <thread>
#include <vector>

using namespace kv::pixels;

namespace {

using Op = std::function<void(Bitmap&, PixelThreads)>;

// Every operation, with a second picture where it takes one.
std::vector<std::pair<const char*, Op>> everyOperation(const Bitmap& second)
{
    static ContrastTable contrast = [] {
        ContrastTable t;
        BuildContrastOffset(t);
        return t;
    }();
    return {
        {"invert", [](Bitmap& b, PixelThreads t) { Img_Invert(b, t); }},
        {"brightness", [](Bitmap& b, PixelThreads t) { Img_Brightness(b, 12, t); }},
        {"contrast", [](Bitmap& b, PixelThreads t) { Img_Contrast(b, -4, contrast, t); }},
        {"flip h", [](Bitmap& b, PixelThreads t) { FlipBitmapHorizontal(b, t); }},
        {"flip v", [](Bitmap& b, PixelThreads t) { FlipBitmapVertical(b, t); }},
        {"smooth resize", [](Bitmap& b, PixelThreads t) { Bitmap d(101, 77); BMP_SmoothResize(d, b, t); b = d; }},
        {"stretch up", [](Bitmap& b, PixelThreads t) { Bitmap d(1001, 999); BMP_StretchDraw(d, b, t); b = d; }},
        {"sharpen", [](Bitmap& b, PixelThreads t) { SharpenImage(b, t); }},
        {"gaussian", [](Bitmap& b, PixelThreads t) { GaussianBlur5x5(b, t); }},
        {"pencil", [](Bitmap& b, PixelThreads t) { Img_PencilSketch(b, t); }},
        {"grey", [](Bitmap& b, PixelThreads t) { Img_Grayscale(b, t); }},
        {"posterize", [](Bitmap& b, PixelThreads t) { Img_Posterize(b, 3, t); }},
        {"mix", [&second](Bitmap& b, PixelThreads t) { Img_Mix(b, second, 0.3, t); }},
        {"screen", [&second](Bitmap& b, PixelThreads t) { Img_Screen(b, second, t); }},
        {"dodge", [&second](Bitmap& b, PixelThreads t) { Img_ColorDodge(b, second, t); }},
        {"multiply", [&second](Bitmap& b, PixelThreads t) { Img_Multiply(b, second, 0.6, t); }},
        {"soft light", [&second](Bitmap& b, PixelThreads t) { Img_SoftLight(b, second, t); }},
        {"overlay", [&second](Bitmap& b, PixelThreads t) { Img_Overlay(b, second, 1, t); }},
        {"color blend", [&second](Bitmap& b, PixelThreads t) { Img_ColorBlend(b, second, t); }},
        {"stack blur", [](Bitmap& b, PixelThreads t) { StackBlur(b, 9, t); }},
        {"fmx blur", [](Bitmap& b, PixelThreads t) { IMG_FMXBlur(b, 9, t); }},
        {"img blur", [](Bitmap& b, PixelThreads t) { Img_Blur(b, 0.8f, t); }},
        {"png from mask", [&second](Bitmap& b, PixelThreads t) { MakePngFromMask(b, second, t); }},
        {"mask from alpha", [](Bitmap& b, PixelThreads t) { Bitmap m; MaskFromAlpha(m, b, t); b = m; }},
        {"copy alpha", [&second](Bitmap& b, PixelThreads) { CopyAlphaChannel(b, second, 3, 2); }},
        {"eraser", [&second](Bitmap& b, PixelThreads) { ApplyEraserBrush(b, second, 10, 10); }},
        {"fill", [](Bitmap& b, PixelThreads) { FillBitmapRect(b, 0x80FF0000, QRectF(1, 1, 50, 50)); }},
    };
}

// Every operation gives the same bytes on one thread and on many, on a picture large enough
// to be split, with sizes that do not divide evenly.
TEST(ThreadsTest, ResultsDoNotDependOnTheThreadCount)
{
    const Bitmap second = noiseBitmap(613, 419, 2);
    const Bitmap source = noiseBitmap(613, 419, 1);
    for (const auto& [name, op] : everyOperation(second)) {
        Bitmap one = source;
        op(one, kOneThread);
        Bitmap many = source;
        op(many, PixelThreads{7});
        EXPECT_EQ(one, many) << name;
        EXPECT_NE(one, source) << name << " did something";
    }
}

TEST(EmptyBitmapTest, EveryOperationLeavesItAloneAndIgnoresAnEmptySecond)
{
    // (Scaling an empty picture into a sized one gives transparent black: see StretchDrawTest.)
    auto scales = [](const std::string& name) { return name == "smooth resize" || name == "stretch up"; };
    const Bitmap emptySecond;
    const Bitmap second = noiseBitmap(4, 4, 3);
    for (const Bitmap* other : {&emptySecond, &second}) {
        for (const auto& [name, op] : everyOperation(*other)) {
            if (scales(name))
                continue;
            Bitmap empty;
            op(empty, PixelThreads{});
            EXPECT_TRUE(empty.isEmpty()) << name;
        }
    }
    // A picture with an empty second is left as it was by everything that pairs pixels.
    const Bitmap picture = noiseBitmap(5, 5, 4);
    for (const char* name : {"mix", "screen", "dodge", "multiply", "soft light", "overlay", "color blend",
                             "png from mask", "copy alpha", "eraser"}) {
        for (const auto& [opName, op] : everyOperation(emptySecond)) {
            if (std::string(opName) != name)
                continue;
            Bitmap b = picture;
            op(b, PixelThreads{});
            EXPECT_EQ(b, picture) << name;
        }
    }
}

TEST(ThreadsTest, BandsCoverEveryItemOnce)
{
    for (int items : {1, 2, 7, 1000, 4097})
        for (int threads : {0, 1, 3, 64}) {
            std::vector<int> seen(size_t(items), 0);
            forEachBand(items, PixelThreads{threads}, 1 << 20, [&](int first, int end) {
                for (int i = first; i < end; ++i)
                    ++seen[size_t(i)];
            });
            EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), items) << items << " on " << threads;
        }
}

TEST(ThreadsTest, AFailingBandReachesTheCallerAndNestedCallsFinish)
{
    // A band that throws on a helper thread: the caller gets the exception after every
    // other band has run, and the helpers are free for the next call.
    std::atomic<int> ran{0};
    EXPECT_THROW(forEachBand(8, PixelThreads{8}, 1 << 20,
                             [&](int first, int end) {
                                 ran += end - first;
                                 if (first == 5)
                                     throw std::bad_alloc();
                             }),
                 std::bad_alloc);
    EXPECT_EQ(ran.load(), 8);
    // Calls from inside bands, several callers at once, each covering its items once.
    std::vector<std::atomic<int>> seen(64 * 64);
    std::atomic<int> otherItems{0};
    std::thread other([&] {
        forEachBand(64, PixelThreads{}, 1 << 20, [&](int first, int end) { otherItems += end - first; });
    });
    forEachBand(64, PixelThreads{}, 1 << 20, [&](int first, int end) {
        for (int i = first; i < end; ++i)
            forEachBand(64, PixelThreads{}, 1 << 20, [&](int f, int e) {
                for (int j = f; j < e; ++j)
                    ++seen[size_t(i * 64 + j)];
            });
    });
    other.join();
    EXPECT_EQ(otherItems.load(), 64);
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const std::atomic<int>& n) { return n == 1; }), 64 * 64);
}

TEST(ThreadsTest, ACallNeverWaitsForHelpersThatAreHeldElsewhere)
{
    // Another call keeps every helper it can get busy until it is released, as a loaded
    // machine keeps helpers from running: a second call must finish on its own thread, taking
    // the bands no helper began, instead of waiting for them.
    std::atomic<bool> release{false};
    std::atomic<int> holding{0};
    std::thread other([&] {
        forEachBand(4096, PixelThreads{}, 1 << 20, [&](int, int) {
            ++holding;
            while (!release)
                std::this_thread::yield();
        });
    });
    while (holding < std::min(resolvedThreadCount(PixelThreads{}), 2))
        std::this_thread::yield();
    std::atomic<int> items{0};
    auto second = std::async(std::launch::async, [&] {
        forEachBand(1000, PixelThreads{}, 1 << 20, [&](int first, int end) { items += end - first; });
    });
    const bool finished = second.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    release = true;
    other.join();
    second.wait();
    EXPECT_TRUE(finished);
    EXPECT_EQ(items.load(), 1000);
}

}  // namespace
