// SharpenImage: sharpens with built-in kernel 4 (centre 28, neighbours -1 and -2,
// divisor 16; the weights sum to the divisor, so flat areas keep their value).
#include "pixels/Kernels.h"

namespace kv::pixels {

void SharpenImage(Bitmap& bitmap, PixelThreads threads)
{
    FilterKernel kernel;
    SelectFilterKernel(kernel, 4);
    ApplyKernelFilter(bitmap, kernel, threads);
}

}  // namespace kv::pixels
