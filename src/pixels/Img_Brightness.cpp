// Img_Brightness: d = round(percent / 100 x 255) (halves to even, so 10 % adds 26 and
// 30 % adds 76); red, green and blue become clamp(c + d), alpha is kept. Any percent;
// beyond +-100 every channel saturates.
#include "pixels/PixelLoops.h"
#include "pixels/Primitives.h"

#include <cmath>

namespace kv::pixels {

void Img_Brightness(Bitmap& bitmap, float percent, PixelThreads threads)
{
    if (bitmap.isEmpty() || !std::isfinite(percent))
        return;
    // percent x 255 / 100 keeps whole percents exact, so the halves land where written.
    const double offset = std::clamp(double(percent) * 255.0 / 100.0, -256.0, 256.0);
    const int d = int(std::nearbyint(offset));
    std::array<uint8_t, 256> table;
    for (int c = 0; c < 256; ++c)
        table[size_t(c)] = clampByte(c + d);
    forEachRow(bitmap, threads, [&](uint8_t* row, int width) { mapColourBytes(row, width, table); });
}

}  // namespace kv::pixels
