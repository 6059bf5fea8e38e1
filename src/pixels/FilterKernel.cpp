// The built-in kernel table and its loaders. Kernels 14 and 15 carry divisor 0, which the
// filter runs as 1.
#include "pixels/Kernels.h"

#include <algorithm>
#include <vector>

namespace kv::pixels {

// Ones mark the 16 outer cells of a 5 x 5 kernel; the zeros are the cells LoadKernel3x3 fills.
const std::array<int, 25> kernelRingMask = {
    1, 1, 1, 1, 1,
    1, 0, 0, 0, 1,
    1, 0, 0, 0, 1,
    1, 0, 0, 0, 1,
    1, 1, 1, 1, 1,
};

namespace {

// The number of weights is what tells SelectFilterKernel which loader to use.
struct BuiltInKernel
{
    std::vector<int> weights;  // 9 or 25, top row first
    int divisor;
};

const std::array<BuiltInKernel, 16>& builtInKernels()
{
    // The position in the list is the number callers pass. In kernels 0 to 9 and 13 the weights
    // add up to the divisor; in 10, 12, 14 and 15 they add up to 0.
    static const std::array<BuiltInKernel, 16> kernels = {{
        {{0, 0, 0, 0, 1, 0, 0, 0, 0}, 1},
        {{0, 0, 0, 0, 8, 1, 0, 1, 1}, 11},
        {{1, 2, 1, 2, 20, 2, 1, 2, 1}, 32},
        {{1, 2, 4, 2, 1, 2, 4, 6, 4, 2, 4, 6, 8, 6, 4, 2, 4, 6, 4, 2, 1, 2, 4, 2, 1}, 84},
        {{-1, -2, -1, -2, 28, -2, -1, -2, -1}, 16},
        {{0, -1, 0, -1, 6, -1, 0, -1, 0}, 2},
        {{-5, -5, -5, -5, 42, -5, -5, -5, -5}, 2},
        {{-1, -1, -1, -1, 9, -1, -1, -1, -1}, 1},
        {{0, -1, 0, -1, 1, 1, 0, 1, 0}, 1},
        {{0, 0, 0, 0, 1, 0, 0, 0, 0}, 1},
        {{1, 1, 1, 1, -8, 1, 1, 1, 1}, 1},
        {{4, 4, 4, 4, -33, 4, 4, 4, 4}, 1},
        {{0, -1, -1, 0, 2, 0, 0, 0, 0}, 1},
        {std::vector<int>(25, 1), 25},
        {{-1, -2, -1, 0, 0, 0, 1, 2, 1}, 0},
        {{-1, 0, 1, -2, 0, 2, -1, 0, 1}, 0},
    }};
    return kernels;
}

}  // namespace

void LoadKernel3x3(FilterKernel& kernel, const std::array<int, 9>& weights, int divisor)
{
    // Clears the outer ring, which would otherwise keep weights from an earlier 5 x 5 kernel.
    kernel.filterKernel.fill(0);
    // Each weight moves one row down and one column right: the centre, index 4, goes to 2 x 5 + 2
    // = 12, the centre of the 5 x 5 grid.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            kernel.filterKernel[size_t((row + 1) * 5 + col + 1)] = weights[size_t(row * 3 + col)];
    kernel.filterDivisor = divisor;
}

void LoadKernel5x5(FilterKernel& kernel, const std::array<int, 25>& weights, int divisor)
{
    kernel.filterKernel = weights;
    kernel.filterDivisor = divisor;
}

void SelectFilterKernel(FilterKernel& kernel, int n)
{
    // An unknown number leaves the kernel exactly as the caller passed it.
    if (n < 0 || n > 15)
        return;
    const BuiltInKernel& k = builtInKernels()[size_t(n)];
    if (k.weights.size() == 9) {
        std::array<int, 9> w;
        std::copy(k.weights.begin(), k.weights.end(), w.begin());
        LoadKernel3x3(kernel, w, k.divisor);
    } else {
        std::array<int, 25> w;
        std::copy(k.weights.begin(), k.weights.end(), w.begin());
        LoadKernel5x5(kernel, w, k.divisor);
    }
}

}  // namespace kv::pixels
