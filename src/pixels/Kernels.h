#pragma once

#include "pixels/Bitmap.h"
#include "pixels/PixelThreads.h"

#include <array>

namespace kv::pixels {

// Integer convolution of red, green and blue with a 5 x 5 (or centred 3 x 3) kernel. The
// current kernel is a value the caller holds, not a global: each named filter selects its
// own immediately before it filters.
struct FilterKernel
{
    // filterKernel[(dy + 2) x 5 + (dx + 2)]: the weight of the neighbour dy rows below and
    // dx columns right of the centre.
    std::array<int, 25> filterKernel{};
    int filterDivisor = 1;
};

// 1 on the 16 outer positions of the 5 x 5 grid, 0 on the inner 3 x 3.
extern const std::array<int, 25> kernelRingMask;

// Nine weights (row by row) into the centre 3 x 3, the outer ring zero, and the divisor.
void LoadKernel3x3(FilterKernel& kernel, const std::array<int, 9>& weights, int divisor);
void LoadKernel5x5(FilterKernel& kernel, const std::array<int, 25>& weights, int divisor);
// Kernel n (0..15) of the built-in table; any other n leaves `kernel` as it is.
void SelectFilterKernel(FilterKernel& kernel, int n);

// Applies `kernel` to the bitmap in place. A divisor of 0 is taken as 1 and stays 1 in
// `kernel`. See ApplyKernelFilter.cpp for the border rule.
void ApplyKernelFilter(Bitmap& bitmap, FilterKernel& kernel, PixelThreads threads = {});

void GaussianBlur5x5(Bitmap& bitmap, PixelThreads threads = {});   // kernel 3
void SharpenImage(Bitmap& bitmap, PixelThreads threads = {});      // kernel 4
void SharpenImageStrong(Bitmap& bitmap, PixelThreads threads = {});  // kernel 5
void EdgeImage(Bitmap& bitmap, PixelThreads threads = {});         // kernel 11
// Grey, 5 x 5 Gaussian, edges, invert: dark lines on white where the picture has edges.
void Img_PencilSketch(Bitmap& bitmap, PixelThreads threads = {});

}  // namespace kv::pixels
