#pragma once

// The loop of the table-driven blends: every colour byte of A becomes
// colour[S.c x 256 + A.c], its alpha alpha[S.a x 256 + A.a] (or stays, without an alpha
// table).

#include "pixels/Blends.h"
#include "pixels/PixelLoops.h"

#include <cstring>
#include <memory>

namespace kv::pixels {

// The colour table of one mix amount t: trunc(t s + (1 - t) a) as its low byte
// (Img_Mix.cpp; Img_Multiply mixes with it too).
std::unique_ptr<BlendTable> mixTable(double t);

// Img_Multiply by its tables, for any amount below 1 (Img_Multiply.cpp).
void multiplyByTables(Bitmap& a, const Bitmap& s, double amount, PixelThreads threads);

inline void blendWithTables(Bitmap& a, const Bitmap& s, const BlendTable& colour,
                            const BlendTable* alpha, PixelThreads threads)
{
    forEachRowPair(a, s, threads, [&](uint8_t* pa, const uint8_t* ps, int width) {
        // Whole pixels in registers: a byte store could alias anything and force reloads.
        const uint8_t* c = colour.data();
        const uint8_t* al = alpha ? alpha->data() : nullptr;
        for (int x = 0; x < width; ++x, pa += 4, ps += 4) {
            uint32_t wa, ws;
            std::memcpy(&wa, pa, 4);
            std::memcpy(&ws, ps, 4);
            const uint32_t b = c[(ws & 0xFFu) << 8 | (wa & 0xFFu)];
            const uint32_t g = c[(ws & 0xFF00u) | ((wa >> 8) & 0xFFu)];
            const uint32_t r = c[((ws >> 8) & 0xFF00u) | ((wa >> 16) & 0xFFu)];
            const uint32_t at = al ? al[((ws >> 16) & 0xFF00u) | (wa >> 24)] : (wa >> 24);
            const uint32_t out = b | g << 8 | r << 16 | at << 24;
            std::memcpy(pa, &out, 4);
        }
    });
}

}  // namespace kv::pixels
