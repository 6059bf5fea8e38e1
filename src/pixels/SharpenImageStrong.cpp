// SharpenImageStrong: sharpens with built-in kernel 5 (centre 6, the four edge neighbours
// -1, divisor 2: flat areas keep their value).
#include "pixels/Kernels.h"

namespace kv::pixels {

void SharpenImageStrong(Bitmap& bitmap, PixelThreads threads)
{
    FilterKernel kernel;
    SelectFilterKernel(kernel, 5);
    ApplyKernelFilter(bitmap, kernel, threads);
}

}  // namespace kv::pixels
