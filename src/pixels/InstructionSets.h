#pragma once

// The instruction sets the hot pixel kernels are compiled for and dispatched between at run
// time by Highway: the x86-64 baseline (Highway's EMU128 target, where the kernels use
// their SSE2 forms), AVX2 and AVX-512. Every file that includes a Highway header includes
// this first, so that all agree on the set (the dispatch tables are indexed by it).
#ifndef HWY_DISABLED_TARGETS
#define HWY_DISABLED_TARGETS (HWY_SSSE3 | HWY_SSE4 | HWY_AVX3_DL)
#endif
