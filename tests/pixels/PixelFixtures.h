#pragma once

// Small bitmaps for the pixel tests.

#include "pixels/Bitmap.h"

#include <QRgb>

#include "pixels/InstructionSets.h"

#include <hwy/targets.h>

#include <algorithm>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <functional>
#include <random>
#include <string>
#include <vector>

// Runs `run` once for every instruction set the pixel kernels are compiled for and this
// processor has (the SSE2 baseline, AVX2, AVX-512), the kernels dispatching to that one
// alone, with its name; afterwards they dispatch to the best again, even after a failure.
inline void forEachInstructionSet(const std::function<void(const std::string& name)>& run)
{
    struct Restore
    {
        ~Restore() { hwy::SetSupportedTargetsForTest(0); }
    } restore;
    for (int64_t target : hwy::SupportedAndGeneratedTargets()) {
        hwy::SetSupportedTargetsForTest(target);
        run(target == HWY_EMU128 ? "baseline (SSE2)" : hwy::TargetName(target));
    }
}

// Failure messages show the size and the first few stored words. In the bitmap's own
// namespace, where GoogleTest's printer finds it by argument-dependent lookup.
namespace kv::pixels {
inline void PrintTo(const Bitmap& b, std::ostream* os)
{
    *os << b.width() << "x" << b.height() << " {" << std::hex;
    const int n = std::min(b.width() * b.height(), 6);
    for (int i = 0; i < n; ++i)
        *os << (i ? " " : "") << b.pixel(i % b.width(), i / b.width());
    *os << (n < b.width() * b.height() ? " ...}" : "}") << std::dec;
}
}  // namespace kv::pixels

// A bitmap of `width` columns from stored words, row by row.
inline kv::pixels::Bitmap bitmapOf(int width, std::initializer_list<QRgb> words)
{
    const int height = int(words.size()) / width;
    kv::pixels::Bitmap b(width, height);
    int i = 0;
    for (QRgb w : words) {
        b.setPixel(i % width, i / width, w);
        ++i;
    }
    return b;
}

// Random stored bytes, colours not bound by alpha (the operations must not care).
inline kv::pixels::Bitmap noiseBitmap(int width, int height, uint32_t seed)
{
    std::mt19937 rng(seed);
    kv::pixels::Bitmap b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.setPixel(x, y, rng());
    return b;
}

// Valid premultiplied random pixels (every colour at most its alpha).
inline kv::pixels::Bitmap premultipliedNoise(int width, int height, uint32_t seed)
{
    std::mt19937 rng(seed);
    kv::pixels::Bitmap b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t a = rng() % 256;
            auto c = [&] { return a == 0 ? 0u : uint32_t(rng() % (a + 1)); };
            b.setPixel(x, y, qRgba(int(c()), int(c()), int(c()), int(a)));
        }
    return b;
}

inline uint8_t byteAt(const kv::pixels::Bitmap& b, int x, int y, int channel)
{
    return b.constScanLine(y)[4 * x + channel];
}

// 256 x 256: every byte of pixel (i, j) is i (the first operand of a blend)...
inline kv::pixels::Bitmap columnsRamp()
{
    kv::pixels::Bitmap b(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            b.setPixel(x, y, 0x01010101u * uint32_t(x));
    return b;
}

// ... and every byte of pixel (i, j) is j (the second operand), so that the two cover all
// 65,536 pairs of bytes in every channel, alpha included.
inline kv::pixels::Bitmap rowsRamp()
{
    kv::pixels::Bitmap b(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            b.setPixel(x, y, 0x01010101u * uint32_t(y));
    return b;
}
