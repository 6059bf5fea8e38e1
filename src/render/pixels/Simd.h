#pragma once

// Small fixed-width vectors (GCC and Clang vector extensions) for the hot pixel loops: the
// same source gives SSE2 code on x86-64 and NEON code on ARM, and plain element-wise
// semantics everywhere. Loads and stores go through memcpy, so rows need no alignment.

#include <cstdint>
#include <cstring>

typedef int32_t v4si __attribute__((vector_size(16)));
typedef uint8_t v4qu __attribute__((vector_size(4)));
typedef double v2df __attribute__((vector_size(16)));
typedef int16_t v8hi __attribute__((vector_size(16)));
typedef uint16_t v8hu __attribute__((vector_size(16)));
typedef uint8_t v8qu __attribute__((vector_size(8)));
typedef uint8_t v16qu __attribute__((vector_size(16)));

// The four bytes of one pixel (blue, green, red, alpha) as four integers.
inline v4si loadPixel(const uint8_t* p)
{
    v4qu b;
    std::memcpy(&b, p, 4);
    return __builtin_convertvector(b, v4si);
}

// Four integers 0..255 stored as one pixel's bytes.
inline void storePixel(uint8_t* p, v4si v)
{
    const v4qu b = __builtin_convertvector(v, v4qu);
    std::memcpy(p, &b, 4);
}

inline v8hi loadBytesAsShorts(const uint8_t* p)
{
    v8qu b;
    std::memcpy(&b, p, 8);
    return __builtin_convertvector(b, v8hi);
}

inline v8hu loadBytesAsUShorts(const uint8_t* p)
{
    v8qu b;
    std::memcpy(&b, p, 8);
    return __builtin_convertvector(b, v8hu);
}

// floor((s + d/2) / d) for 0 <= s < 2^31 - d, exactly, from the reciprocal 1/d: the
// quotient (n + 0.5) / d lies at least 0.5/d away from every integer, far beyond the error
// of two double roundings for any d below 2^23.
inline v4si divideRounded(v4si s, int32_t halfDivisor, double reciprocal)
{
    const v4si n = s + halfDivisor;
    const v2df lo = {double(n[0]) + 0.5, double(n[1]) + 0.5};
    const v2df hi = {double(n[2]) + 0.5, double(n[3]) + 0.5};
    const v2df qlo = lo * reciprocal;
    const v2df qhi = hi * reciprocal;
    return v4si{int32_t(qlo[0]), int32_t(qlo[1]), int32_t(qhi[0]), int32_t(qhi[1])};
}
