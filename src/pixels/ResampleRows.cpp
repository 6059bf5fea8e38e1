// The two passes of the general scaling (BMP_StretchDraw.cpp): a source row to 16-bit
// channels with kResampleMidBits fraction bits, then rows of those combined into bytes.
// Both read every pixel of the larger picture at sizes that do not halve evenly, so they
// are compiled once per instruction set and dispatched at run time. Every path computes the
// same integers: sums of products of bytes (or 16-bit values below 2^15) and 14-bit weights
// that are never negative, with the same roundings, so the order of the additions and the
// width of the vectors change nothing.
#include "pixels/InstructionSets.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/ResampleRows.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include "pixels/Resample.h"
#include "pixels/Simd.h"
#include "pixels/SimdWide-inl.h"

#include <algorithm>

HWY_BEFORE_NAMESPACE();
namespace kv::pixels {
namespace HWY_NAMESPACE {
namespace {

constexpr int kHorizontalShift = kResampleWeightBits - kResampleMidBits;
constexpr int kVerticalShift = kResampleWeightBits + kResampleMidBits;

#if defined(__SSE2__)
// Two 16-bit weights in every 32-bit lane, for pmaddwd.
inline int32_t packedPair(int32_t w0, int32_t w1)
{
    return int32_t((uint32_t(w0) & 0xFFFFu) | (uint32_t(w1) << 16));
}

// w0 x pixel p + w1 x pixel p + 1, channel by channel.
inline v4si twoTaps(const uint8_t* p, int32_t w0, int32_t w1)
{
    const __m128i x = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    const __m128i channels = _mm_unpacklo_epi8(x, _mm_srli_si128(x, 4));  // b0 b1 g0 g1 ...
    return (v4si)_mm_madd_epi16(_mm_unpacklo_epi8(channels, _mm_setzero_si128()), _mm_set1_epi32(packedPair(w0, w1)));
}
#endif

// Outputs [from, to) one at a time.
template <int N>
void resampleOutputs(const uint8_t* src, const AxisTaps& taps, int from, int to, uint16_t* out)
{
    const int count = N > 0 ? N : taps.count;
    for (int o = from; o < to; ++o) {
        const int32_t* w = taps.weights + size_t(o) * size_t(count);
        const uint8_t* p = src + 4 * taps.first[o];
        v4si acc = {0, 0, 0, 0};
        int k = 0;
#if defined(__SSE2__)
        for (; k + 2 <= count; k += 2)
            acc += twoTaps(p + 4 * k, w[k], w[k + 1]);
#endif
        for (; k < count; ++k)
            acc += mulSmall(loadPixel(p + 4 * k), w[k]);
        storeIntsAsShorts(out + 4 * o, (acc + (1 << (kHorizontalShift - 1))) >> kHorizontalShift);
    }
}

#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
// Eight outputs from o, whose taps all lie in the 32 pixels from first[o] (inside the row).
// The taps k and k + 1 of the eight are picked from those pixels into one vector, widened
// to 16 bits and interleaved, so that each 32-bit lane holds one channel of both: 128-bit
// lane L then holds output 2L (low half) or 2L + 1 (high half), which the final pack puts
// back in order.
inline void resampleGroup(const uint8_t* src, const AxisTaps& taps, int count, int o, uint16_t* out)
{
    const int base = taps.first[o];
    const __m512i win0 = _mm512_loadu_si512(src + 4 * base);
    const __m512i win1 = _mm512_loadu_si512(src + 4 * base + 64);
    const __m256i f = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(taps.first + o)),
                                       _mm256_set1_epi32(base));
    const __m512i at = _mm512_inserti64x4(_mm512_castsi256_si512(f), _mm256_add_epi32(f, _mm256_set1_epi32(1)), 1);
    __m512i lo = _mm512_set1_epi32(1 << (kHorizontalShift - 1));
    __m512i hi = lo;
    for (int k = 0; k < count; k += 2) {
        const __m512i g = _mm512_permutex2var_epi32(win0, _mm512_add_epi32(at, _mm512_set1_epi32(k)), win1);
        const __m512i a = _mm512_cvtepu8_epi16(_mm512_castsi512_si256(g));
        const __m512i b = _mm512_cvtepu8_epi16(_mm512_extracti64x4_epi64(g, 1));
        const int32_t* w = taps.pairsByEight + (size_t(k / 2) * size_t(taps.outputs) + size_t(o)) * 4;
        lo = _mm512_add_epi32(lo, _mm512_madd_epi16(_mm512_unpacklo_epi16(a, b), _mm512_loadu_si512(w)));
        hi = _mm512_add_epi32(hi, _mm512_madd_epi16(_mm512_unpackhi_epi16(a, b), _mm512_loadu_si512(w + 16)));
    }
    const __m512i packed = _mm512_packus_epi32(_mm512_srai_epi32(lo, kHorizontalShift), _mm512_srai_epi32(hi, kHorizontalShift));
    _mm512_storeu_si512(out + 4 * o, packed);
}
// The same eight outputs when output j's taps start at first[o] + 2 j (a reduction to about
// half): taps k and k + 1 of all eight are then the 16 pixels from first[o] + k, whose
// channels a byte shuffle within each 128-bit lane interleaves.
inline bool stepsByTwo(const AxisTaps& taps, int o)
{
    const __m256i f = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(taps.first + o));
    const __m256i want = _mm256_add_epi32(_mm256_set1_epi32(taps.first[o]), _mm256_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14));
    return _mm256_cmpeq_epi32_mask(f, want) == 0xFF;
}

inline void resampleGroupByTwo(const uint8_t* src, const AxisTaps& taps, int count, int o, uint16_t* out)
{
    const uint8_t* p = src + 4 * taps.first[o];
    const __m512i interleave =
        _mm512_broadcast_i32x4(_mm_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15));
    const __m512i zero = _mm512_setzero_si512();
    __m512i lo = _mm512_set1_epi32(1 << (kHorizontalShift - 1));
    __m512i hi = lo;
    for (int k = 0; k < count; k += 2) {
        const __m512i x = _mm512_shuffle_epi8(_mm512_loadu_si512(p + 4 * k), interleave);
        const int32_t* w = taps.pairsByEight + (size_t(k / 2) * size_t(taps.outputs) + size_t(o)) * 4;
        lo = _mm512_add_epi32(lo, _mm512_madd_epi16(_mm512_unpacklo_epi8(x, zero), _mm512_loadu_si512(w)));
        hi = _mm512_add_epi32(hi, _mm512_madd_epi16(_mm512_unpackhi_epi8(x, zero), _mm512_loadu_si512(w + 16)));
    }
    const __m512i packed = _mm512_packus_epi32(_mm512_srai_epi32(lo, kHorizontalShift), _mm512_srai_epi32(hi, kHorizontalShift));
    _mm512_storeu_si512(out + 4 * o, packed);
}
constexpr int kGroup = 8;
constexpr int kWindow = 32;
constexpr int kPrefetchAhead = 4096;
#elif HWY_TARGET == HWY_AVX2
// Four outputs from o the same ways, from the 16 pixels at first[o] held in two vectors
// (the generic form) or from the 8 pixels at first[o] + k (by two).
inline void resampleGroup(const uint8_t* src, const AxisTaps& taps, int count, int o, uint16_t* out)
{
    const int base = taps.first[o];
    const __m256i win0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + 4 * base));
    const __m256i win1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + 4 * base + 32));
    const __m128i f = _mm_sub_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(taps.first + o)),
                                    _mm_set1_epi32(base));
    const __m256i at = _mm256_inserti128_si256(_mm256_castsi128_si256(f), _mm_add_epi32(f, _mm_set1_epi32(1)), 1);
    const __m256i evenOutputs = _mm256_setr_epi32(0, 0, 0, 0, 2, 2, 2, 2);
    const __m256i oddOutputs = _mm256_setr_epi32(1, 1, 1, 1, 3, 3, 3, 3);
    const __m256i seven = _mm256_set1_epi32(7);
    __m256i lo = _mm256_set1_epi32(1 << (kHorizontalShift - 1));
    __m256i hi = lo;
    for (int k = 0; k < count; k += 2) {
        const __m256i i = _mm256_add_epi32(at, _mm256_set1_epi32(k));
        const __m256i g = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(win0, i), _mm256_permutevar8x32_epi32(win1, i),
                                             _mm256_cmpgt_epi32(i, seven));
        const __m256i a = _mm256_cvtepu8_epi16(_mm256_castsi256_si128(g));
        const __m256i b = _mm256_cvtepu8_epi16(_mm256_extracti128_si256(g, 1));
        const __m256i w = _mm256_castsi128_si256(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(taps.pairs + size_t(k / 2) * size_t(taps.outputs) + o)));
        lo = _mm256_add_epi32(lo, _mm256_madd_epi16(_mm256_unpacklo_epi16(a, b), _mm256_permutevar8x32_epi32(w, evenOutputs)));
        hi = _mm256_add_epi32(hi, _mm256_madd_epi16(_mm256_unpackhi_epi16(a, b), _mm256_permutevar8x32_epi32(w, oddOutputs)));
    }
    const __m256i packed = _mm256_packus_epi32(_mm256_srai_epi32(lo, kHorizontalShift), _mm256_srai_epi32(hi, kHorizontalShift));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * o), packed);
}
inline bool stepsByTwo(const AxisTaps& taps, int o)
{
    const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(taps.first + o));
    const __m128i want = _mm_add_epi32(_mm_set1_epi32(taps.first[o]), _mm_setr_epi32(0, 2, 4, 6));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(f, want)) == 0xFFFF;
}

inline void resampleGroupByTwo(const uint8_t* src, const AxisTaps& taps, int count, int o, uint16_t* out)
{
    const uint8_t* p = src + 4 * taps.first[o];
    const __m256i interleave =
        _mm256_broadcastsi128_si256(_mm_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15));
    const __m256i evenOutputs = _mm256_setr_epi32(0, 0, 0, 0, 2, 2, 2, 2);
    const __m256i oddOutputs = _mm256_setr_epi32(1, 1, 1, 1, 3, 3, 3, 3);
    const __m256i zero = _mm256_setzero_si256();
    __m256i lo = _mm256_set1_epi32(1 << (kHorizontalShift - 1));
    __m256i hi = lo;
    for (int k = 0; k < count; k += 2) {
        const __m256i x = _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 4 * k)), interleave);
        const __m256i w = _mm256_castsi128_si256(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(taps.pairs + size_t(k / 2) * size_t(taps.outputs) + o)));
        lo = _mm256_add_epi32(lo, _mm256_madd_epi16(_mm256_unpacklo_epi8(x, zero), _mm256_permutevar8x32_epi32(w, evenOutputs)));
        hi = _mm256_add_epi32(hi, _mm256_madd_epi16(_mm256_unpackhi_epi8(x, zero), _mm256_permutevar8x32_epi32(w, oddOutputs)));
    }
    const __m256i packed = _mm256_packus_epi32(_mm256_srai_epi32(lo, kHorizontalShift), _mm256_srai_epi32(hi, kHorizontalShift));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * o), packed);
}
constexpr int kGroup = 4;
constexpr int kWindow = 16;
constexpr int kPrefetchAhead = 4096;
#endif

#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL || HWY_TARGET == HWY_AVX2
// The byte forms of Resample.h (N taps: 3 with taps.byteQuads, 2 with taps.halvesExactly),
// four outputs at a time, each channel's sum in a 16-bit lane: a quarter of the work of
// widening to 32 bits. Their outputs start two source pixels apart. Returns the first
// output not done (the last few, whose loads would run past the row).
// With `second` and `secondOut`, a second row the same way: the weights of a group (128
// bytes for four outputs, more than the row's 16 pixels) are then read once for both.
template <int N>
int resampleByteForm(const uint8_t* src, const AxisTaps& taps, uint16_t* out, const uint8_t* second = nullptr,
                     uint16_t* secondOut = nullptr)
{
    // Four outputs read 2 x 4 + 1 pixels from their first (N = 3), or 8 (N = 2).
    const int start = taps.first[0];
    const int reach = N == 3 ? 9 : 8;
    const int groups = taps.sourceLength - start < reach
                           ? 0
                           : std::min(taps.outputs / 4, (taps.sourceLength - start - reach) / 8 + 1);
    const uint8_t* p = src + 4 * start;
    if constexpr (N == 3) {
        // In each 128-bit lane, two outputs: taps 0 and 2 of the first from the pixels at
        // its first tap (0 and 2 of four), of the second from those one further on (1 and
        // 3), channel by channel; tap 1 of both beside a zero.
        const __m256i outer =
            _mm256_broadcastsi128_si256(_mm_setr_epi8(0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15));
        const __m256i middle =
            _mm256_broadcastsi128_si256(_mm_setr_epi8(4, -1, 5, -1, 6, -1, 7, -1, 12, -1, 13, -1, 14, -1, 15, -1));
        const __m256i one = _mm256_set1_epi16(1);
        const __m256i* w = reinterpret_cast<const __m256i*>(taps.byteQuads);
        const auto group = [&](const uint8_t* at4, const __m256i* weights, uint16_t* to) {
            const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at4));
            const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at4 + 4));
            const __m256i x = _mm256_blend_epi32(_mm256_shuffle_epi8(at, outer), _mm256_shuffle_epi8(next, outer), 0xCC);
            const __m256i y = _mm256_shuffle_epi8(at, middle);
            const __m256i high =
                _mm256_add_epi16(_mm256_maddubs_epi16(x, weights[0]), _mm256_maddubs_epi16(y, weights[1]));
            const __m256i low =
                _mm256_add_epi16(_mm256_maddubs_epi16(x, weights[2]), _mm256_maddubs_epi16(y, weights[3]));
            const __m256i sum = _mm256_add_epi16(_mm256_add_epi16(high, one), _mm256_srli_epi16(low, 6));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), _mm256_srli_epi16(sum, 1));
        };
        if (second) {
            const uint8_t* p2 = second + 4 * start;
            for (int g = 0; g < groups; ++g, p += 32, p2 += 32, w += 4) {
                if (g % 2 == 0) {
                    _mm_prefetch(reinterpret_cast<const char*>(p + kPrefetchAhead), _MM_HINT_T0);
                    _mm_prefetch(reinterpret_cast<const char*>(p2 + kPrefetchAhead), _MM_HINT_T0);
                }
                const __m256i weights[4] = {_mm256_loadu_si256(w), _mm256_loadu_si256(w + 1), _mm256_loadu_si256(w + 2),
                                            _mm256_loadu_si256(w + 3)};
                group(p, weights, out + 16 * g);
                group(p2, weights, secondOut + 16 * g);
            }
            return 4 * groups;
        }
        for (int g = 0; g < groups; ++g, p += 32, w += 4) {
            if (g % 2 == 0)
                _mm_prefetch(reinterpret_cast<const char*>(p + kPrefetchAhead), _MM_HINT_T0);
            const __m256i weights[4] = {_mm256_loadu_si256(w), _mm256_loadu_si256(w + 1), _mm256_loadu_si256(w + 2),
                                        _mm256_loadu_si256(w + 3)};
            group(p, weights, out + 16 * g);
        }
    } else {
        // The two pixels of each output, channel by channel, times 64 (at most 64 x 510).
        const __m256i pairs =
            _mm256_broadcastsi128_si256(_mm_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15));
        const __m256i sixtyFour = _mm256_set1_epi8(64);
        for (int g = 0; g < groups; ++g, p += 32) {
            if (g % 2 == 0)
                _mm_prefetch(reinterpret_cast<const char*>(p + kPrefetchAhead), _MM_HINT_T0);
            const __m256i x = _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), pairs);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 16 * g), _mm256_maddubs_epi16(x, sixtyFour));
        }
    }
    return 4 * groups;
}
#endif

// The row with N taps an output (0: any number).
template <int N>
void resampleRowOf(const uint8_t* src, const AxisTaps& taps, uint16_t* out)
{
    [[maybe_unused]] const int count = N > 0 ? N : taps.count;
    int o = 0;
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL || HWY_TARGET == HWY_AVX2
    if constexpr (N == 2 || N == 3) {
        if ((N == 3 && taps.byteQuads) || (N == 2 && taps.halvesExactly)) {
            resampleOutputs<N>(src, taps, resampleByteForm<N>(src, taps, out), taps.outputs, out);
            return;
        }
    }
    // Groups whose taps fit the window go wide (all of them at the sizes of the smooth
    // resize); a group that reaches further (a large reduction), and the last few outputs,
    // whose window would run past the row, go one at a time. The loads of a group by two
    // reach 2 kGroup pixels past its last pair's first tap.
    const int byTwoReach = 2 * ((count - 1) / 2) + 2 * kGroup;
    while (o + kGroup <= taps.outputs) {
        const int base = taps.first[o];
        // The row usually comes from memory, a little ahead of the prefetchers' guess.
        _mm_prefetch(reinterpret_cast<const char*>(src + 4 * base + kPrefetchAhead), _MM_HINT_T0);
        if (base + byTwoReach <= taps.sourceLength && stepsByTwo(taps, o))
            resampleGroupByTwo(src, taps, count, o, out);
        else if (base + kWindow <= taps.sourceLength && taps.first[o + kGroup - 1] + count - base <= kWindow)
            resampleGroup(src, taps, count, o, out);
        else if (base + kWindow > taps.sourceLength)
            break;
        else
            resampleOutputs<N>(src, taps, o, o + kGroup, out);
        o += kGroup;
    }
#endif
    resampleOutputs<N>(src, taps, o, taps.outputs, out);
}

}  // namespace

void resamplePixels(const uint8_t* src, const AxisTaps& taps, uint16_t* out)
{
    switch (taps.count) {
    case 1: return resampleRowOf<1>(src, taps, out);
    case 2: return resampleRowOf<2>(src, taps, out);
    case 3: return resampleRowOf<3>(src, taps, out);
    case 4: return resampleRowOf<4>(src, taps, out);
    default: return resampleRowOf<0>(src, taps, out);
    }
}

void resamplePixelPair(const uint8_t* first, const uint8_t* second, const AxisTaps& taps, uint16_t* firstOut,
                       uint16_t* secondOut)
{
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL || HWY_TARGET == HWY_AVX2
    if (taps.count == 3 && taps.byteQuads) {
        const int done = resampleByteForm<3>(first, taps, firstOut, second, secondOut);
        resampleOutputs<3>(first, taps, done, taps.outputs, firstOut);
        resampleOutputs<3>(second, taps, done, taps.outputs, secondOut);
        return;
    }
#endif
    resamplePixels(first, taps, firstOut);
    resamplePixels(second, taps, secondOut);
}

namespace {

// The rows with N of them to an output row (0: any number).
template <int N>
void combineRowsOf(const uint16_t* const* rows, const int32_t* w, int anyCount, int channels, uint8_t* out)
{
    const int count = N > 0 ? N : anyCount;
    int i = 0;
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
    // 32 channels and two rows at a time: the rows' values interleaved, times a pair of
    // weights; unpacking and packing within 128-bit lanes keeps the order.
    for (; i + 32 <= channels; i += 32) {
        __m512i lo = _mm512_set1_epi32(1 << (kVerticalShift - 1));
        __m512i hi = lo;
        for (int k = 0; k < count; k += 2) {
            const __m512i a = _mm512_loadu_si512(rows[k] + i);
            const __m512i b = k + 1 < count ? _mm512_loadu_si512(rows[k + 1] + i) : _mm512_setzero_si512();
            const __m512i wp = _mm512_set1_epi32(packedPair(w[k], k + 1 < count ? w[k + 1] : 0));
            lo = _mm512_add_epi32(lo, _mm512_madd_epi16(_mm512_unpacklo_epi16(a, b), wp));
            hi = _mm512_add_epi32(hi, _mm512_madd_epi16(_mm512_unpackhi_epi16(a, b), wp));
        }
        // Every result is 0..255 (weights summing to one over values below 2^15), so the
        // narrowing needs no saturation.
        const __m512i packed = _mm512_packs_epi32(_mm512_srai_epi32(lo, kVerticalShift), _mm512_srai_epi32(hi, kVerticalShift));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm512_cvtepi16_epi8(packed));
    }
#elif HWY_TARGET == HWY_AVX2
    if constexpr (N > 0) {
        // The rows and their paired weights are read once, before the loop: the byte
        // stores could alias them, so the compiler would load and pair them again for
        // every vector. 32 channels a step, packed to bytes together.
        constexpr int kPairs = (N + 1) / 2;
        const uint16_t* r[2 * kPairs];
        __m256i wp[kPairs];
        for (int k = 0; k < kPairs; ++k) {
            r[2 * k] = rows[2 * k];
            r[2 * k + 1] = 2 * k + 1 < N ? rows[2 * k + 1] : nullptr;
            wp[k] = _mm256_set1_epi32(packedPair(w[2 * k], 2 * k + 1 < N ? w[2 * k + 1] : 0));
        }
        const __m256i round = _mm256_set1_epi32(1 << (kVerticalShift - 1));
        // Three rows (the odd-size halving's) take half the multiplies: the weights sum to
        // 2^14, so S = 2^14 r1 + a (r0 - r1) + c (r2 - r1), and with M = a d0 + c d2 =
        // 2^14 q + rest (q = M >> 14, 0 <= rest < 2^14) the rounded (S + 2^20) >> 21 is
        // (r1 + 64 + q) >> 7 exactly. Every r is at most 255 x 128, so the differences, q
        // and r1 + q (which is S >> 14) fit 16-bit lanes and M a 32-bit one.
        const __m256i pairedOuter = _mm256_set1_epi32(packedPair(w[0], N == 3 ? w[2] : 0));
        const __m256i sixtyFour = _mm256_set1_epi16(64);
        const auto sixteenOfThree = [&](int at) {
            const __m256i r0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r[0] + at));
            const __m256i r1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r[1] + at));
            const __m256i r2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r[2] + at));
            const __m256i d0 = _mm256_sub_epi16(r0, r1);
            const __m256i d2 = _mm256_sub_epi16(r2, r1);
            const __m256i lo = _mm256_srai_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(d0, d2), pairedOuter), kResampleWeightBits);
            const __m256i hi = _mm256_srai_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi16(d0, d2), pairedOuter), kResampleWeightBits);
            const __m256i q = _mm256_packs_epi32(lo, hi);
            return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(r1, sixtyFour), q), 7);
        };
        // Channels from `at` to at + 15, in order, as 16-bit values.
        const auto sixteen = [&](int at) {
            if constexpr (N == 3)
                return sixteenOfThree(at);
            __m256i lo = round;
            __m256i hi = round;
            for (int k = 0; k < kPairs; ++k) {
                const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r[2 * k] + at));
                const __m256i b = 2 * k + 1 < N ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r[2 * k + 1] + at))
                                                : _mm256_setzero_si256();
                lo = _mm256_add_epi32(lo, _mm256_madd_epi16(_mm256_unpacklo_epi16(a, b), wp[k]));
                hi = _mm256_add_epi32(hi, _mm256_madd_epi16(_mm256_unpackhi_epi16(a, b), wp[k]));
            }
            return _mm256_packs_epi32(_mm256_srai_epi32(lo, kVerticalShift), _mm256_srai_epi32(hi, kVerticalShift));
        };
        for (; i + 32 <= channels; i += 32) {
            const __m256i bytes =
                _mm256_permute4x64_epi64(_mm256_packus_epi16(sixteen(i), sixteen(i + 16)), _MM_SHUFFLE(3, 1, 2, 0));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), bytes);
        }
    }
    for (; i + 16 <= channels; i += 16) {
        __m256i lo = _mm256_set1_epi32(1 << (kVerticalShift - 1));
        __m256i hi = lo;
        for (int k = 0; k < count; k += 2) {
            const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[k] + i));
            const __m256i b = k + 1 < count ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[k + 1] + i))
                                            : _mm256_setzero_si256();
            const __m256i wp = _mm256_set1_epi32(packedPair(w[k], k + 1 < count ? w[k + 1] : 0));
            lo = _mm256_add_epi32(lo, _mm256_madd_epi16(_mm256_unpacklo_epi16(a, b), wp));
            hi = _mm256_add_epi32(hi, _mm256_madd_epi16(_mm256_unpackhi_epi16(a, b), wp));
        }
        const __m256i packed = _mm256_packs_epi32(_mm256_srai_epi32(lo, kVerticalShift), _mm256_srai_epi32(hi, kVerticalShift));
        const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(packed, packed), _MM_SHUFFLE(3, 1, 2, 0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm256_castsi256_si128(bytes));
    }
#endif
    const v4si round = {1 << (kVerticalShift - 1), 1 << (kVerticalShift - 1), 1 << (kVerticalShift - 1),
                        1 << (kVerticalShift - 1)};
#if defined(__SSE2__)
    // Eight channels and two rows at a time.
    for (; i + 8 <= channels; i += 8) {
        v4si lo = round, hi = round;
        int k = 0;
        for (; k + 2 <= count; k += 2) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k] + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k + 1] + i));
            const __m128i wp = _mm_set1_epi32(packedPair(w[k], w[k + 1]));
            lo += (v4si)_mm_madd_epi16(_mm_unpacklo_epi16(a, b), wp);
            hi += (v4si)_mm_madd_epi16(_mm_unpackhi_epi16(a, b), wp);
        }
        for (; k < count; ++k) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k] + i));
            const __m128i wp = _mm_set1_epi32(packedPair(w[k], 0));
            lo += (v4si)_mm_madd_epi16(_mm_unpacklo_epi16(a, _mm_setzero_si128()), wp);
            hi += (v4si)_mm_madd_epi16(_mm_unpackhi_epi16(a, _mm_setzero_si128()), wp);
        }
        const __m128i packed = _mm_packs_epi32((__m128i)(lo >> kVerticalShift), (__m128i)(hi >> kVerticalShift));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(packed, packed));
    }
#endif
    for (; i < channels; i += 4) {
        v4si acc = round;
        for (int k = 0; k < count; ++k)
            acc += mulSmall(loadShortsAsInts(rows[k] + i), w[k]);
        storePixel(out + i, acc >> kVerticalShift);
    }
}

}  // namespace

void combinePixelRows(const uint16_t* const* rows, const int32_t* w, int count, int channels, uint8_t* out)
{
    switch (count) {
    case 1: return combineRowsOf<1>(rows, w, count, channels, out);
    case 2: return combineRowsOf<2>(rows, w, count, channels, out);
    case 3: return combineRowsOf<3>(rows, w, count, channels, out);
    case 4: return combineRowsOf<4>(rows, w, count, channels, out);
    default: return combineRowsOf<0>(rows, w, count, channels, out);
    }
}

}  // namespace HWY_NAMESPACE
}  // namespace kv::pixels
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kv::pixels {
HWY_EXPORT(resamplePixels);
HWY_EXPORT(resamplePixelPair);
HWY_EXPORT(combinePixelRows);

void resampleRow(const uint8_t* src, const AxisTaps& taps, uint16_t* out)
{
    HWY_DYNAMIC_DISPATCH(resamplePixels)(src, taps, out);
}

void resampleRows(const uint8_t* first, const uint8_t* second, const AxisTaps& taps, uint16_t* firstOut,
                  uint16_t* secondOut)
{
    HWY_DYNAMIC_DISPATCH(resamplePixelPair)(first, second, taps, firstOut, secondOut);
}

void combineRows(const uint16_t* const* rows, const int32_t* weights, int count, int channels, uint8_t* out)
{
    HWY_DYNAMIC_DISPATCH(combinePixelRows)(rows, weights, count, channels, out);
}

}  // namespace kv::pixels
#endif
