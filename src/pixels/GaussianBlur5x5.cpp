// GaussianBlur5x5: softens with built-in kernel 3, the 5 x 5 Gaussian (weights 1..8, divisor 84);
// edges as ApplyKernelFilter.
#include "pixels/Kernels.h"

namespace kv::pixels {

void GaussianBlur5x5(Bitmap& bitmap, PixelThreads threads)
{
    FilterKernel kernel;
    SelectFilterKernel(kernel, 3);
    ApplyKernelFilter(bitmap, kernel, threads);
}

}  // namespace kv::pixels
