#pragma once

#include "pixels/Bitmap.h"

#include <random>

// The benchmark's picture: 4000 x 3000 (12 megapixels) of valid premultiplied pixels, a
// smooth gradient with noise, so that no operation meets only one value.
inline constexpr int kBenchWidth = 4000;
inline constexpr int kBenchHeight = 3000;
inline constexpr double kBenchMegapixels = kBenchWidth * double(kBenchHeight) / 1.0e6;

inline const kv::pixels::Bitmap& benchPicture()
{
    static const kv::pixels::Bitmap picture = [] {
        kv::pixels::Bitmap b(kBenchWidth, kBenchHeight);
        std::mt19937 rng(12);
        for (int y = 0; y < kBenchHeight; ++y) {
            uint8_t* p = b.scanLine(y);
            for (int x = 0; x < kBenchWidth; ++x, p += 4) {
                const uint32_t noise = rng();
                const int a = 192 + int(noise & 63);
                p[0] = uint8_t((x * 255 / kBenchWidth) * a / 255);
                p[1] = uint8_t((y * 255 / kBenchHeight) * a / 255);
                p[2] = uint8_t(((noise >> 8) & 0xFF) * a / 255);
                p[3] = uint8_t(a);
            }
        }
        return b;
    }();
    return picture;
}
