// Img_Invert: red, green and blue become 255 minus the stored byte and alpha becomes 255,
// so a transparent pixel turns opaque white. Any bitmap; an empty one is left alone.
#include "pixels/PixelLoops.h"
#include "pixels/Primitives.h"

#include <cstring>

namespace kv::pixels {

void Img_Invert(Bitmap& bitmap, PixelThreads threads)
{
    forEachRow(bitmap, threads, [](uint8_t* row, int width) {
        for (int x = 0; x < width; ++x) {
            uint32_t word;
            std::memcpy(&word, row + 4 * x, 4);
            word = (word ^ 0x00FFFFFFu) | 0xFF000000u;
            std::memcpy(row + 4 * x, &word, 4);
        }
    });
}

}  // namespace kv::pixels
