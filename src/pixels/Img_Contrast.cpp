// Img_Contrast: with s = +1 for level >= 0 and -1 below, n = |level| (0..10, a level
// outside -10..10 taken as the nearest end): red, green and blue become
// clamp(c + s x contrastOffset[n][c]); alpha is kept. The table is asymmetric around 128
// (row 10 runs from -51 to 50), so level 10 keeps 255 and level -10 gives 0 -> 51 but
// 255 -> 205.
#include "pixels/PixelLoops.h"
#include "pixels/Primitives.h"

#include <cmath>
#include <cstdlib>

namespace kv::pixels {

void BuildContrastOffset(ContrastTable& table)
{
    for (int i = 0; i <= 10; ++i) {
        // Halves round to even, as everywhere in the program.
        const int v = std::abs(int(std::nearbyint(i * 1020 / 100.0)));
        for (int j = 0; j < 256; ++j)
            table[size_t(i)][size_t(j)] = v * (j - 128) / 256;  // truncates toward zero
    }
}

const ContrastTable& ContrastOffsets()
{
    static const ContrastTable table = [] {
        ContrastTable t;
        BuildContrastOffset(t);
        return t;
    }();
    return table;
}

void Img_Contrast(Bitmap& bitmap, int level, const ContrastTable& contrastOffset,
                  PixelThreads threads)
{
    if (bitmap.isEmpty())
        return;
    level = std::clamp(level, -10, 10);
    const int s = level >= 0 ? 1 : -1;
    const auto& offsets = contrastOffset[size_t(std::abs(level))];
    std::array<uint8_t, 256> table;
    for (int c = 0; c < 256; ++c)
        table[size_t(c)] = clampByte(c + s * offsets[size_t(c)]);
    forEachRow(bitmap, threads, [&](uint8_t* row, int width) { mapColourBytes(row, width, table); });
}

}  // namespace kv::pixels
