#pragma once

// The loop of the table-driven blends: every colour byte of A becomes
// colour[S.c x 256 + A.c], its alpha alpha[S.a x 256 + A.a] (or stays, without an alpha
// table).

#include "render/pixels/Blends.h"
#include "render/pixels/PixelLoops.h"

#include <memory>

// The colour table of one mix amount t: trunc(t s + (1 - t) a) as its low byte
// (Img_Mix.cpp; Img_Multiply mixes with it too).
std::unique_ptr<BlendTable> mixTable(double t);

inline void blendWithTables(Bitmap& a, const Bitmap& s, const BlendTable& colour,
                            const BlendTable* alpha, PixelThreads threads)
{
    forEachRowPair(a, s, threads, [&](uint8_t* pa, const uint8_t* ps, int width) {
        const uint8_t* c = colour.data();
        if (alpha) {
            const uint8_t* al = alpha->data();
            for (int x = 0; x < width; ++x, pa += 4, ps += 4) {
                pa[0] = c[ps[0] << 8 | pa[0]];
                pa[1] = c[ps[1] << 8 | pa[1]];
                pa[2] = c[ps[2] << 8 | pa[2]];
                pa[3] = al[ps[3] << 8 | pa[3]];
            }
        } else {
            for (int x = 0; x < width; ++x, pa += 4, ps += 4) {
                pa[0] = c[ps[0] << 8 | pa[0]];
                pa[1] = c[ps[1] << 8 | pa[1]];
                pa[2] = c[ps[2] << 8 | pa[2]];
            }
        }
    });
}
