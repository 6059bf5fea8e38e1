// EdgeImage: edge detector, built-in kernel 11 (centre -33, neighbours 4, divisor 1); the
// weights sum to -1, so flat areas turn black and only edges keep light.
#include "pixels/Kernels.h"

namespace kv::pixels {

void EdgeImage(Bitmap& bitmap, PixelThreads threads)
{
    FilterKernel kernel;
    SelectFilterKernel(kernel, 11);
    ApplyKernelFilter(bitmap, kernel, threads);
}

}  // namespace kv::pixels
