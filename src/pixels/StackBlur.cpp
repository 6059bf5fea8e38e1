// StackBlur: each channel (alpha included) becomes the triangular average
// sum((r + 1 - |i|) p(x + i), i = -r..r) / (r + 1)^2, first along rows, then along columns,
// each pass rounded to a byte with halves up. Pixels beyond an edge repeat the edge pixel.
// O(pixels) at any radius: the weighted sum moves by the difference of two running window
// sums. Radius below 1: nothing; above kMaxStackBlurRadius: that radius (the sums then
// still fit 32 bits and the rounding stays exact).
//
// Compiled once per instruction set and dispatched at run time. A wide vector carries
// several pixels: neighbouring columns in the column pass, the same column of several rows
// (interleaved into a buffer) in the row pass. The sums are exact integers and the
// rounding division the same single operations on every lane, so every instruction set
// gives the same bytes.
#include "pixels/InstructionSets.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/StackBlur.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include "pixels/BlurMasks.h"
#include "pixels/PixelLoops.h"
#include "pixels/Simd.h"
#include "pixels/SimdWide-inl.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

HWY_BEFORE_NAMESPACE();
namespace kv::pixels {
namespace HWY_NAMESPACE {
namespace {

// Columns per strip of the column pass: its running sums stay in the first-level cache.
constexpr int kStripWidth = 1024;
constexpr int kMinStripWidth = 128;

// Rows blurred together by the row pass: one per pixel of a wide vector.
constexpr int kRowGroup = kWidePixels;

// Every sum below moves by two running values instead of three: the weighted sum s steps
// by d, the sum of the window's pixels after the centre less those up to it, and d steps
// by (entering pixel) - 2 (new centre) + (leaving pixel). The same integers as the two
// half-window sums give, with fewer loads, stores and operations per step.

// A divisor's rounding division on a wide vector, in the divisor's own precision (float for
// SingleDivisor, double for DoubleDivisor), with its half and the 0.5 added as one
// constant: s + half + 0.5 is exact in that precision however it is added up (below 2^22
// in single precision here), so the quotient is the same.
template <class Real>
struct WideDivisor
{
    typedef Real WideReal __attribute__((vector_size(sizeof(Real) / 4 * kWideBytes)));
    template <class Divisor>
    explicit WideDivisor(const Divisor& div)
        : offset(Real(div.half) + Real(0.5)), reciprocal(div.reciprocal)
    {
    }
    WideI32 operator()(WideI32 s) const
    {
        return __builtin_convertvector((__builtin_convertvector(s, WideReal) + offset) * reciprocal, WideI32);
    }
    Real offset;
    Real reciprocal;
};

template <class Divisor>
WideDivisor<decltype(Divisor::reciprocal)> wideOf(const Divisor& div)
{
    return WideDivisor<decltype(Divisor::reciprocal)>(div);
}

// Four wide vectors of pixels, `a` holding the first, stored in order as 16 kWidePixels
// bytes, each limited to 0..255.
inline void storeFourWide(uint8_t* p, WideI32 a, WideI32 b, WideI32 c, WideI32 d)
{
#if HWY_TARGET == HWY_AVX2
    // The packs work within each 128-bit half: their words are pixels 0 2 4 6 1 3 5 7.
    const __m256i ab = _mm256_packs_epi32((__m256i)a, (__m256i)b);
    const __m256i cd = _mm256_packs_epi32((__m256i)c, (__m256i)d);
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p),
                        _mm256_permutevar8x32_epi32(_mm256_packus_epi16(ab, cd), order));
#elif HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
    storePixelsWide(p, a);
    storePixelsWide(p + kWideBytes / 4, b);
    storePixelsWide(p + kWideBytes / 2, c);
    storePixelsWide(p + 3 * kWideBytes / 4, d);
#else
    static_assert(kWidePixels == 1);
    storePixels4(p, a, b, c, d);
#endif
}

// Four steps of the row sums of a group of rows (pixels x to x + 3; row j of the group in
// the j-th 128-bit part of each vector) stored into the rows.
inline void storeRowsFour(uint8_t* const* rows, int x, WideI32 a, WideI32 b, WideI32 c, WideI32 d)
{
#if HWY_TARGET == HWY_AVX2
    // Within each 128-bit half the packs give that half's row, pixels in order.
    const __m256i v = _mm256_packus_epi16(_mm256_packs_epi32((__m256i)a, (__m256i)b),
                                          _mm256_packs_epi32((__m256i)c, (__m256i)d));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(rows[0] + 4 * x), _mm256_castsi256_si128(v));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(rows[1] + 4 * x), _mm256_extracti128_si256(v, 1));
#elif HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
    const __m512i v = _mm512_packus_epi16(_mm512_packs_epi32((__m512i)a, (__m512i)b),
                                          _mm512_packs_epi32((__m512i)c, (__m512i)d));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(rows[0] + 4 * x), _mm512_castsi512_si128(v));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(rows[1] + 4 * x), _mm512_extracti32x4_epi32(v, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(rows[2] + 4 * x), _mm512_extracti32x4_epi32(v, 2));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(rows[3] + 4 * x), _mm512_extracti32x4_epi32(v, 3));
#else
    static_assert(kRowGroup == 1);
    storePixels4(rows[0] + 4 * x, a, b, c, d);
#endif
}

// One step of the row sums of a group of rows stored as pixel x of each row.
inline void storeRowsOne(uint8_t* const* rows, int x, WideI32 v)
{
    uint8_t bytes[4 * kRowGroup];
    storePixelsWide(bytes, v);
    for (int j = 0; j < kRowGroup; ++j)
        std::memcpy(rows[j] + 4 * x, bytes + 4 * j, 4);
}

// The sums s and d at a row's first pixel, p(i) being its pixel i, where the pixels before
// it repeat it: those r take the weights 1..r in one product, and the prefix sums of
// p(0..r), each added to s once, give p(i) its weight r + 1 - i. One pass over r + 2
// pixels, where the weighted sum over the whole window took 4r + 2 steps: at large radii
// that was a second row pass.
template <class Load, class Sums>
inline void startRowSums(const Load& p, int r, Sums& s, Sums& d)
{
    const Sums first = p(0);
    Sums prefix = first;
    s = (r * (r + 1) / 2) * first + prefix;
    for (int i = 1; i <= r; ++i) {
        prefix += p(i);
        s += prefix;
    }
    d = prefix - first + p(r + 1) - (r + 1) * first;
}

// One row: `in` is the row padded with r + 2 repeated edge pixels on each side (in[0] is
// pixel 0); the result goes to `out`. A row cut into strips of columns carries its sums
// from one strip to the next: `sumsIn`, when given, are the sums at in[0] (then only r
// pixels before it are read), and `sumsOut`, when given, receives those at in[width].
// The sums are s then d, four integers each.
template <class Divisor>
void blurRow(const uint8_t* in, uint8_t* out, int width, int r, const Divisor div,
             const int32_t* sumsIn = nullptr, int32_t* sumsOut = nullptr)
{
    auto p = [in](int i) { return loadPixel(in + 4 * i); };
    v4si s = {0, 0, 0, 0}, d = {0, 0, 0, 0};
    if (sumsIn) {
        std::memcpy(&s, sumsIn, sizeof s);
        std::memcpy(&d, sumsIn + 4, sizeof d);
    } else {
        startRowSums(p, r, s, d);
    }
    for (int x = 0; x < width; ++x) {
        storePixel(out + 4 * x, div(s));
        s += d;
        const v4si m = p(x + 1);
        d += p(x + r + 2) + p(x - r) - (m + m);
    }
    if (sumsOut) {
        std::memcpy(sumsOut, &s, sizeof s);
        std::memcpy(sumsOut + 4, &d, sizeof d);
    }
}

// The same sums on kRowGroup rows at once: pixel i of row j is at in[4 (kRowGroup i + j)],
// padded like blurRow's row; the result goes to rows out[0..kRowGroup). The carried sums
// are s then d of the group, in the same order as its pixels.
template <class Divisor>
[[maybe_unused]] void blurRowGroup(const uint8_t* in, uint8_t* const* out, int width, int r, const Divisor& narrow,
                                   const int32_t* sumsIn = nullptr, int32_t* sumsOut = nullptr)
{
    auto p = [in](int i) { return loadPixelsWide(in + 4 * kRowGroup * i); };
    const auto div = wideOf(narrow);
    WideI32 s = {}, d = {};
    if (sumsIn) {
        s = loadWide(sumsIn);
        d = loadWide(sumsIn + 4 * kWidePixels);
    } else {
        startRowSums(p, r, s, d);
    }
    // The quotient of step x, then the sums moved on to x + 1.
    auto step = [&](int x) {
        const WideI32 q = div(s);
        s += d;
        const WideI32 m = p(x + 1);
        d += p(x + r + 2) + p(x - r) - (m + m);
        return q;
    };
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const WideI32 a = step(x);
        const WideI32 b = step(x + 1);
        const WideI32 c = step(x + 2);
        const WideI32 e = step(x + 3);
        storeRowsFour(out, x, a, b, c, e);
    }
    for (; x < width; ++x)
        storeRowsOne(out, x, step(x));
    if (sumsOut) {
        storeWide(sumsOut, s);
        storeWide(sumsOut + 4 * kWidePixels, d);
    }
}

// Pixels [0, width) of kRowGroup rows into `dst`, pixel i of row j at dst[4 (kRowGroup i + j)].
// Four pixels of every row at a time are a transpose of 32-bit words.
[[maybe_unused]] void interleaveRows(uint8_t* const* rows, uint8_t* dst, int width)
{
    int x = 0;
#if defined(__SSE2__)
    if constexpr (kRowGroup == 4) {
        for (; x + 4 <= width; x += 4) {
            __m128i v[4];
            uint8_t* group = dst + 16 * x;
            for (int j = 0; j < 4; ++j)
                v[j] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[j] + 4 * x));
            const __m128i t0 = _mm_unpacklo_epi32(v[0], v[1]);
            const __m128i t1 = _mm_unpacklo_epi32(v[2], v[3]);
            const __m128i t2 = _mm_unpackhi_epi32(v[0], v[1]);
            const __m128i t3 = _mm_unpackhi_epi32(v[2], v[3]);
            const __m128i o[4] = {_mm_unpacklo_epi64(t0, t1), _mm_unpackhi_epi64(t0, t1),
                                  _mm_unpacklo_epi64(t2, t3), _mm_unpackhi_epi64(t2, t3)};
            for (int j = 0; j < 4; ++j)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(group + 16 * j), o[j]);
        }
    } else if constexpr (kRowGroup == 2) {
        for (; x + 4 <= width; x += 4) {
            uint8_t* group = dst + 8 * x;
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[0] + 4 * x));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[1] + 4 * x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(group), _mm_unpacklo_epi32(a, b));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(group + 16), _mm_unpackhi_epi32(a, b));
        }
    }
#endif
    for (; x < width; ++x)
        for (int j = 0; j < kRowGroup; ++j)
            std::memcpy(dst + 4 * (kRowGroup * x + j), rows[j] + 4 * x, 4);
}

// Scratch row of one thread's row blurs.
struct RowScratch
{
    RowScratch(int width, int r)
        : padded(size_t(width + 2 * (r + 2)) * 4 * kRowGroup)
    {
    }
    std::vector<uint8_t> padded;
};

// The row blur of picture rows [first, end) into dest(y), which may be the row itself:
// each row (or group of rows) is copied out before its result is written.
template <class Divisor, class Dest>
void blurRowRange(uint8_t* bits, qsizetype stride, int width, int first, int end, int r, const Divisor div,
                  RowScratch& scratch, Dest dest)
{
    const int pad = r + 2;
    int y = first;
    // Whole groups of rows go through the wide form; the rest one by one (the two give the
    // same bytes).
    if constexpr (kRowGroup > 1) {
        uint8_t* centre = scratch.padded.data() + 4 * kRowGroup * pad;
        const size_t groupBytes = 4 * kRowGroup;
        for (; y + kRowGroup <= end; y += kRowGroup) {
            uint8_t* rows[kRowGroup];
            for (int j = 0; j < kRowGroup; ++j)
                rows[j] = bits + stride * (y + j);
            interleaveRows(rows, centre, width);
            for (int i = 1; i <= pad; ++i) {
                std::memcpy(centre - groupBytes * i, centre, groupBytes);
                std::memcpy(centre + groupBytes * (width - 1 + i), centre + groupBytes * (width - 1), groupBytes);
            }
            for (int j = 0; j < kRowGroup; ++j)
                rows[j] = dest(y + j);
            blurRowGroup(centre, rows, width, r, div);
        }
    }
    uint8_t* centre = scratch.padded.data() + 4 * pad;
    for (; y < end; ++y) {
        const uint8_t* row = bits + stride * y;
        std::memcpy(centre, row, size_t(width) * 4);
        for (int i = 1; i <= pad; ++i) {
            std::memcpy(centre - 4 * i, row, 4);
            std::memcpy(centre + 4 * (width - 1 + i), row + 4 * (width - 1), 4);
        }
        blurRow(centre, dest(y), width, r, div);
    }
}

inline v4si loadSums(const int32_t* p)
{
    v4si v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void storeSums(int32_t* p, v4si v)
{
    std::memcpy(p, &v, sizeof v);
}

template <class Divisor>
void blurRows(uint8_t* bits, qsizetype stride, int width, int height, int r, const Divisor div,
              PixelThreads threads)
{
    // Whole groups of rows go through the wide form; the rows after the last whole group
    // one by one. A band of items starts on a group's first row.
    constexpr int group = kRowGroup;
    const int groups = height / group;
    const int single = height - groups * group;
    auto rowOf = [&](int item) { return item <= groups ? item * group : groups * group + item - groups; };
    forEachBand(groups + single, threads, qint64(width) * 4 * 3 * group, [&](int first, int end) {
        RowScratch scratch(width, r);
        blurRowRange(bits, stride, width, rowOf(first), rowOf(end), r, div, scratch,
                     [&](int y) { return bits + stride * y; });
    });
}

// The column sums at a pass's first row over n pixels, from rows[i + r], the row-blurred
// rows i = -r..r + 1 around it, by additions alone: the partial sums from the centre out to
// each side, each added to s once, give every pixel its weight r + 1 - |i|. Rows beyond
// the picture's edges are its edge row again, so at radii near or beyond the picture's
// height most of the window is one row many times over: such a run of c rows is added in
// one step, c steps of "partial += p; s += partial" coming to s += c partial + c(c + 1)/2 p
// (every term part of the final s, so within 32 bits).
void initColumnSums(int32_t* ps, int32_t* pd, int n, const uint8_t* const* rows, int r)
{
    struct Run
    {
        const uint8_t* row;
        int32_t count, steps;  // steps: c (c + 1) / 2
    };
    auto runsOf = [&](int from, int to, int by) {
        std::vector<Run> runs;
        for (int i = from; i != to + by; i += by) {
            const uint8_t* row = rows[i + r];
            if (!runs.empty() && runs.back().row == row)
                ++runs.back().count;
            else
                runs.push_back({row, 1, 0});
        }
        for (Run& run : runs)
            run.steps = int32_t(qint64(run.count) * (run.count + 1) / 2);
        return runs;
    };
    const std::vector<Run> above = runsOf(0, -r, -1);
    const std::vector<Run> below = r > 0 ? runsOf(1, r, 1) : std::vector<Run>();
    // Row by row across the columns, the partial sums kept in memory: summing a column at
    // a time read 2r + 2 rows far apart for every few pixels.
    std::vector<int32_t> lowerSums(size_t(n) * 4);
    std::fill(ps, ps + size_t(n) * 4, 0);
    std::fill(pd, pd + size_t(n) * 4, 0);
    auto sweep = [n](const std::vector<Run>& runs, int32_t* sums, int32_t* partials) {
        for (const Run& run : runs) {
            auto add = [&](auto p, auto s, auto partial, auto store, int x) {
                if (run.count == 1) {
                    partial += p;
                    s += partial;
                } else {
                    s += run.count * partial + run.steps * p;
                    partial += run.count * p;
                }
                store(sums + 4 * x, s);
                store(partials + 4 * x, partial);
            };
            int x = 0;
            for (; x + kWidePixels <= n; x += kWidePixels)
                add(loadPixelsWide(run.row + 4 * x), loadWide(sums + 4 * x), loadWide(partials + 4 * x),
                    [](int32_t* q, WideI32 v) { storeWide(q, v); }, x);
            for (; x < n; ++x)
                add(loadPixel(run.row + 4 * x), loadSums(sums + 4 * x), loadSums(partials + 4 * x),
                    [](int32_t* q, v4si v) { storeSums(q, v); }, x);
        }
    };
    // pd holds the upper partial sums until the last step.
    sweep(above, ps, pd);
    sweep(below, ps, lowerSums.data());
    const uint8_t* last = rows[2 * r + 1];
    int x = 0;
    for (; x + kWidePixels <= n; x += kWidePixels)
        storeWide(pd + 4 * x, loadWide(lowerSums.data() + 4 * x) + loadPixelsWide(last + 4 * x) - loadWide(pd + 4 * x));
    for (; x < n; ++x)
        storeSums(pd + 4 * x, loadSums(lowerSums.data() + 4 * x) + loadPixel(last + 4 * x) - loadSums(pd + 4 * x));
}

// One step down a column pass over n pixels: the finished row from the weighted sums `ps`
// into `out`, then, when `advance`, the sums moved on to the next row (the differences in
// `pd`). `out` is none of the three rows read.
template <bool advance, class Divisor>
void columnStep(int32_t* ps, int32_t* pd, int n, uint8_t* out, const uint8_t* enter, const uint8_t* middle,
                const uint8_t* leave, const Divisor& div)
{
    auto move = [&](int x, WideI32 s) {
        const WideI32 d = loadWide(pd + 4 * x);
        const WideI32 m = loadPixelsWide(middle + 4 * x);
        storeWide(ps + 4 * x, s + d);
        storeWide(pd + 4 * x, d + loadPixelsWide(enter + 4 * x) + loadPixelsWide(leave + 4 * x) - (m + m));
    };
    int x = 0;
    {
        const auto wide = wideOf(div);
        constexpr int block = 4 * kWidePixels;
        for (; x + block <= n; x += block) {
            WideI32 s[4];
            for (int k = 0; k < 4; ++k)
                s[k] = loadWide(ps + 4 * (x + k * kWidePixels));
            storeFourWide(out + 4 * x, wide(s[0]), wide(s[1]), wide(s[2]), wide(s[3]));
            if constexpr (advance) {
                for (int k = 0; k < 4; ++k)
                    move(x + k * kWidePixels, s[k]);
            }
        }
        for (; x + kWidePixels <= n; x += kWidePixels) {
            const WideI32 s = loadWide(ps + 4 * x);
            storePixelsWide(out + 4 * x, wide(s));
            if constexpr (advance)
                move(x, s);
        }
    }
    for (; x < n; ++x) {
        const v4si s = loadSums(ps + 4 * x);
        storePixel(out + 4 * x, div(s));
        if constexpr (advance) {
            const v4si d = loadSums(pd + 4 * x);
            const v4si m = loadPixel(middle + 4 * x);
            storeSums(ps + 4 * x, s + d);
            storeSums(pd + 4 * x, d + loadPixel(enter + 4 * x) + loadPixel(leave + 4 * x) - (m + m));
        }
    }
}

// The column pass down rows [y0, y1) of a band over n pixels, finished rows into out(y):
// rowAt(y) gives row y blurred along the row, from a ring it fills in order or from saved
// edge rows. The window's rows are asked for in order, so none leaves the ring meanwhile,
// and at each step the entering row first: blurring it may reuse the ring's oldest rows,
// which are behind the leaving one. `window` holds 2r + 2 row pointers.
template <class Divisor, class RowAt, class Out>
void sweepBand(int32_t* ps, int32_t* pd, int n, int y0, int y1, int r, const uint8_t** window, RowAt&& rowAt,
               Out&& out, const Divisor& div)
{
    for (int i = -r; i <= r + 1; ++i)
        window[i + r] = rowAt(y0 + i);
    initColumnSums(ps, pd, n, window, r);
    for (int y = y0; y < y1; ++y) {
        if (y == y1 - 1) {
            columnStep<false>(ps, pd, n, out(y), nullptr, nullptr, nullptr, div);
            break;
        }
        const uint8_t* enter = rowAt(y + r + 2);
        const uint8_t* middle = rowAt(y + 1);
        const uint8_t* leave = rowAt(y - r);
        columnStep<true>(ps, pd, n, out(y), enter, middle, leave, div);
    }
}

// The column pass over columns [x0, x0 + cw), in place: each original row is kept in a
// ring until the window has passed it. The running sums are kept per channel, four
// integers per column, so a wide vector takes kWidePixels neighbouring columns.
template <class Divisor>
void blurColumns(uint8_t* bits, qsizetype stride, int height, int x0, int cw, int r, const Divisor div)
{
    const size_t bytes = size_t(cw) * 4;
    auto row = [&](int y) { return bits + stride * std::clamp(y, 0, height - 1) + 4 * x0; };
    std::vector<int32_t> s(bytes), d(bytes);
    {
        std::vector<const uint8_t*> rows(size_t(2 * r + 2));
        for (int i = -r; i <= r + 1; ++i)
            rows[size_t(i + r)] = row(i);
        initColumnSums(s.data(), d.data(), cw, rows.data(), r);
    }
    const int ringRows = std::min(r + 1, height);
    std::vector<uint8_t> ring(size_t(ringRows) * bytes);
    for (int y = 0; y < height; ++y) {
        uint8_t* out = row(y);
        if (y == height - 1) {
            columnStep<false>(s.data(), d.data(), cw, out, nullptr, nullptr, nullptr, div);
            break;
        }
        // The original row goes to the ring before its blurred row replaces it.
        std::memcpy(ring.data() + size_t(y % ringRows) * bytes, out, bytes);
        const uint8_t* enter = row(y + r + 2);
        // The row after this one's entering row is far from anything in the cache.
        const uint8_t* next = row(y + r + 3);
        for (size_t i = 0; i < bytes; i += 64) {
#if defined(__SSE2__)
            _mm_prefetch(reinterpret_cast<const char*>(next + i), _MM_HINT_T0);
#else
            __builtin_prefetch(next + i, 0, 3);
#endif
        }
        const uint8_t* leave = ring.data() + size_t(std::max(y - r, 0) % ringRows) * bytes;
        columnStep<true>(s.data(), d.data(), cw, out, enter, row(y + 1), leave, div);
    }
}

// The row pass over the whole picture, then the column pass in strips of columns: for
// radii whose window of blurred rows would not stay in the cache across a whole row, and
// so large against the width that strips of columns of one sweep would save and read back
// more than half the picture at their edges.
template <class Divisor>
void blurTwoPasses(uint8_t* bits, qsizetype stride, int w, int h, int r, const Divisor div, PixelThreads threads)
{
    blurRows(bits, stride, w, h, r, div, threads);
    // Strips of at most kStripWidth columns, and narrower (down to kMinStripWidth) where
    // that gives every thread two of them: 1024-column strips left most cores idle on a
    // 4000-pixel-wide photograph.
    const int threadCount = resolvedThreadCount(threads);
    const int wanted = (w + 2 * threadCount - 1) / (2 * threadCount);
    const int stripWidth = std::clamp((wanted + 15) / 16 * 16, kMinStripWidth, kStripWidth);
    const int strips = (w + stripWidth - 1) / stripWidth;
    forEachBand(strips, threads, qint64(h) * stripWidth * 4 * 3, [&](int first, int end) {
        for (int strip = first; strip < end; ++strip) {
            const int x0 = strip * stripWidth;
            blurColumns(bits, stride, h, x0, std::min(stripWidth, w - x0), r, div);
        }
    });
}

// One sweep over the picture in bands of rows: each band blurs its rows into a ring a few
// rows ahead of the column sums running down it and writes each finished row over the
// original, which the ring no longer needs. The picture is read and written once and the
// ring stays in the cache, where a row pass and then a column pass went through memory
// twice. A band's window reaches r rows above it and r + 1 below, into its neighbours,
// which overwrite them: those rows are blurred along the row into `edges` before the bands
// start (each band its own first r + 2 and last r rows, which it then reads from there
// too, so no row is blurred twice).
// The most a band's ring may take: about what stays in a core's second-level cache.
constexpr size_t kRingBytes = size_t(1) << 20;

// The bands of rows of a sweep and their saved edge rows, whole rows of the picture.
class BandEdges
{
public:
    BandEdges(int w, int h, int r, int bands)
        : mH(h), mBands(bands), mRowBytes(size_t(w) * 4), mEdgeRows(bands > 1 ? 2 * r + 2 : 0), mTop(r + 2),
          mBottom(r),
          // Left uninitialised: every saved row is written before it is read.
          mEdges(new uint8_t[std::max<size_t>(1, size_t(bands) * mEdgeRows * mRowBytes)])
    {
    }
    int bands() const { return mBands; }
    int bandStart(int b) const { return int(qint64(mH) * b / mBands); }
    // Rows [bandStart(b), topEnd(b)) and [bottomStart(b), bandStart(b + 1)) of a band are
    // saved, the rest go to its ring.
    int topEnd(int b) const { return mBands > 1 ? std::min(bandStart(b) + mTop, bandStart(b + 1)) : 0; }
    int bottomStart(int b) const
    {
        return mBands > 1 ? std::max(bandStart(b + 1) - mBottom, topEnd(b)) : mH;
    }
    // Saved row y of band b.
    uint8_t* savedRow(int b, int y) const
    {
        const int y0 = bandStart(b), y1 = bandStart(b + 1);
        const int slot = y - y0 < mTop ? y - y0 : mTop + y - (y1 - mBottom);
        return mEdges.get() + (size_t(b) * mEdgeRows + slot) * mRowBytes;
    }
    // Row y (within the picture), outside band b's ring rows, from the saved rows of b or
    // of a band next to it.
    const uint8_t* rowBeyond(int b, int y) const
    {
        return savedRow(y < bandStart(b) ? b - 1 : y >= bandStart(b + 1) ? b + 1 : b, y);
    }
    // The saved rows blurred along the row, in runs of a few rows shared out among the
    // threads: at large radii most of a band's rows may be saved ones, and a thread per band
    // left the other threads waiting.
    template <class Divisor>
    void save(uint8_t* bits, qsizetype stride, int w, int r, const Divisor div, PixelThreads threads) const
    {
        if (mBands <= 1)
            return;
        constexpr int kRun = 8 * kRowGroup;
        struct Run
        {
            int band, first, end;
        };
        std::vector<Run> runs;
        for (int b = 0; b < mBands; ++b) {
            for (auto [first, end] : {std::pair(bandStart(b), topEnd(b)), std::pair(bottomStart(b), bandStart(b + 1))})
                for (int y = first; y < end; y += kRun)
                    runs.push_back({b, y, std::min(y + kRun, end)});
        }
        forEachBand(int(runs.size()), threads, qint64(kRun) * mRowBytes * 2, [&](int first, int end) {
            RowScratch scratch(w, r);
            for (int i = first; i < end; ++i) {
                const Run run = runs[size_t(i)];
                blurRowRange(bits, stride, w, run.first, run.end, r, div, scratch,
                             [&](int y) { return savedRow(run.band, y); });
            }
        });
    }

private:
    int mH, mBands;
    size_t mRowBytes;
    int mEdgeRows, mTop, mBottom;
    std::unique_ptr<uint8_t[]> mEdges;
};

// One sweep down tiles, for rows too wide for a band's ring: bands of rows as above, each
// cut into strips of columns, each strip running down its band with a ring only as wide
// as itself, which stays in the cache at any width. The strips of a band start left to
// right, each kept behind the one to its left. A strip's row blur carries on with the sums
// its left neighbour ended each row with and reads the r original pixels before its first
// column from what that neighbour saved as it read them (it overwrites them with its
// results); the pixels after its last column are still the picture's, as no strip to its
// right has come down that far. Each pixel is read and written once, plus the saved r
// pixels of each row at each strip's edge and the bands' edge rows. Few bands, as their
// edge rows grow with the radius: the strips give the threads their work.
// Returns false, having done nothing, where the strips' saved pixels would come to more
// than half the picture: there the row pass, then the column pass, costs less.
template <class Divisor>
bool blurStrips(uint8_t* bits, qsizetype stride, int w, int h, int r, const Divisor div, PixelThreads threads)
{
    const int threadCount = resolvedThreadCount(threads);
    const int ringRows = std::min(2 * r + 3 + kRowGroup, h);
    // Strips of a whole number of the column pass's widest steps, as few as the ring
    // allows: a narrow strip's rows are short runs of memory far apart, slower to fetch,
    // and its edges cost a copy of r pixels a row. The threads get bands of such strips,
    // then, if the bands are too few, more strips; bands of at least r + 2 rows, so that
    // the rows beyond a band's edges are all in the saved edge rows of the bands next to
    // it.
    constexpr int step = 4 * kWidePixels;
    const int widest = std::max(step, int(kRingBytes / (size_t(ringRows) * 4)) / step * step);
    const int fewest = (w + widest - 1) / widest;
    const int bands = std::max(1, std::min(threadCount / fewest, h / (r + 2)));
    const int perThread = std::min((threadCount + bands - 1) / bands, std::max(1, w / kMinStripWidth));
    const int wanted = std::max(fewest, perThread);
    const int stripWidth = ((w + wanted - 1) / wanted + step - 1) / step * step;
    const int strips = (w + stripWidth - 1) / stripWidth;
    if (2 * qint64(strips - 1) * r > w)
        return false;
    const BandEdges edges(w, h, r, bands);
    edges.save(bits, stride, w, r, div, threads);

    // Per strip edge and picture row: the r original pixels before it and the row sums
    // there (s, then d). Rows go in the same groups in every strip of a band, each group's
    // pixels and sums as blurRowGroup lays them out, so a group's take the places of its
    // rows.
    const size_t contextBytes = size_t(r) * 4;
    constexpr size_t kSums = 8;
    const size_t seams = size_t(strips - 1);
    const std::unique_ptr<uint8_t[]> context(new uint8_t[std::max<size_t>(1, seams * h * contextBytes)]);
    const std::unique_ptr<int32_t[]> sums(new int32_t[std::max<size_t>(1, seams * h * kSums)]);
    // The rows each tile (band b, strip k: tile b strips + k) has blurred along the row, so
    // read: a strip blurs no row before its left neighbour has, and so writes none before
    // every strip to its left has read it. Tiles start in order, so the one waited for has
    // always started.
    struct alignas(64) Progress
    {
        std::atomic<int> rows{0};
    };
    const std::unique_ptr<Progress[]> progress(new Progress[size_t(bands) * strips]);
    // Set when a tile fails (out of memory for its buffers): the strips behind it stop.
    std::atomic<bool> abandoned{false};
    struct Abandoned
    {
    };
    auto waitFor = [&](int tile, int rows) {
        for (int spins = 0; progress[tile].rows.load(std::memory_order_acquire) < rows; ++spins) {
            if (abandoned.load(std::memory_order_relaxed))
                throw Abandoned{};
            if (spins < 256) {
#if defined(__SSE2__)
                _mm_pause();
#endif
            } else {
                std::this_thread::yield();
            }
        }
    };

    auto runTile = [&](int tile) {
        const int b = tile / strips, k = tile % strips;
        const int y0 = edges.bandStart(b), y1 = edges.bandStart(b + 1);
        const int c0 = edges.topEnd(b), c1 = edges.bottomStart(b);
        const int x0 = k * stripWidth, cw = std::min(stripWidth, w - x0), x1 = x0 + cw;
        const size_t rowBytes = size_t(cw) * 4;
        const int pad = r + 2;
        std::vector<uint8_t> padded(size_t(cw + 2 * pad) * 4 * kRowGroup);
        const std::unique_ptr<uint8_t[]> ring(new uint8_t[size_t(ringRows) * rowBytes]);
        auto ringRow = [&](int y) { return ring.get() + size_t(y % ringRows) * rowBytes; };
        std::vector<int32_t> s(rowBytes), d(rowBytes);
        std::vector<const uint8_t*> window(size_t(2 * r + 2));
        const uint8_t* contextIn = k > 0 ? context.get() + size_t(k - 1) * h * contextBytes : nullptr;
        uint8_t* contextOut = k < strips - 1 ? context.get() + size_t(k) * h * contextBytes : nullptr;
        const int32_t* sumsIn = k > 0 ? sums.get() + size_t(k - 1) * h * kSums : nullptr;
        int32_t* sumsOut = k < strips - 1 ? sums.get() + size_t(k) * h * kSums : nullptr;
        int next = c0;  // the next row to blur into the ring
        // Rows [next, next + n) of the strip blurred along the row into the ring.
        auto blurNext = [&] {
            const int n = next + kRowGroup <= c1 ? kRowGroup : 1;
            if (k > 0)
                waitFor(tile - 1, next + n);
            const size_t px = 4 * size_t(n);  // bytes of one column of the n rows
            uint8_t* centre = padded.data() + px * pad;
            uint8_t* rows[kRowGroup];
            for (int j = 0; j < n; ++j)
                rows[j] = bits + stride * (next + j) + 4 * x0;
            auto gather = [&](uint8_t* dst, int count) {
                if (n == kRowGroup)
                    interleaveRows(rows, dst, count);
                else
                    std::memcpy(dst, rows[0], size_t(count) * 4);
            };
            // A strip's rows are short runs far apart, which the hardware does not fetch
            // ahead: the rows two groups on are asked for now.
            const int after = std::min(pad, w - x1);
            for (int j = next + 2 * n; j < std::min(next + 3 * n, c1); ++j) {
                const uint8_t* ahead = bits + stride * j + 4 * x0;
                for (size_t i = 0; i < size_t(cw + after) * 4; i += 64) {
#if defined(__SSE2__)
                    _mm_prefetch(reinterpret_cast<const char*>(ahead + i), _MM_HINT_T0);
#else
                    __builtin_prefetch(ahead + i, 0, 3);
#endif
                }
            }
            gather(centre, cw);
            for (int j = 0; j < n; ++j)
                rows[j] += 4 * cw;
            gather(centre + px * cw, after);
            for (int i = after; i < pad; ++i)
                std::memcpy(centre + px * (cw + i), centre + px * (cw + after - 1), px);
            if (contextIn) {
                std::memcpy(centre - px * r, contextIn + size_t(next) * contextBytes, px * r);
            } else {
                for (int i = 1; i <= pad; ++i)
                    std::memcpy(centre - px * i, centre, px);
            }
            if (contextOut)
                std::memcpy(contextOut + size_t(next) * contextBytes, centre + ptrdiff_t(px) * (cw - r), px * r);
            const int32_t* in = sumsIn ? sumsIn + size_t(next) * kSums : nullptr;
            int32_t* out = sumsOut ? sumsOut + size_t(next) * kSums : nullptr;
            uint8_t* dest[kRowGroup];
            for (int j = 0; j < n; ++j)
                dest[j] = ringRow(next + j);
            if constexpr (kRowGroup > 1) {
                if (n == kRowGroup)
                    blurRowGroup(centre, dest, cw, r, div, in, out);
                else
                    blurRow(centre, dest[0], cw, r, div, in, out);
            } else {
                blurRow(centre, dest[0], cw, r, div, in, out);
            }
            next += n;
            progress[tile].rows.store(next, std::memory_order_release);
        };
        // Row y (edge rows repeat) blurred along the row.
        auto rowAt = [&](int y) -> const uint8_t* {
            y = std::clamp(y, 0, h - 1);
            if (y < c0 || y >= c1)
                return edges.rowBeyond(b, y) + 4 * x0;
            while (y >= next)
                blurNext();
            return ringRow(y);
        };
        sweepBand(s.data(), d.data(), cw, y0, y1, r, window.data(), rowAt,
                  [&](int y) { return bits + stride * y + 4 * x0; }, div);
    };
    forEachBand(bands * strips, threads, qint64(h / bands) * stripWidth * 4 * 3, [&](int first, int end) {
        for (int tile = first; tile < end; ++tile) {
            try {
                runTile(tile);
            } catch (const Abandoned&) {
                return;
            } catch (...) {
                abandoned.store(true);
                throw;
            }
        }
    });
    return true;
}

template <class Divisor>
void blur(uint8_t* bits, qsizetype stride, int w, int h, int r, const Divisor div, PixelThreads threads)
{
    const size_t rowBytes = size_t(w) * 4;
    if (size_t(2 * r + 3 + kRowGroup) * rowBytes > kRingBytes) {
        if (!blurStrips(bits, stride, w, h, r, div, threads))
            blurTwoPasses(bits, stride, w, h, r, div, threads);
        return;
    }
    // Bands of at least r + 2 rows, so that the rows beyond a band's edges are all in the
    // saved edge rows of the bands next to it.
    const BandEdges edges(w, h, r, std::max(1, std::min(resolvedThreadCount(threads), h / (r + 2))));
    edges.save(bits, stride, w, r, div, threads);
    const int bands = edges.bands();
    forEachBand(bands, threads, qint64(h / bands) * rowBytes * 3, [&](int first, int end) {
        RowScratch scratch(w, r);
        // The window's 2r + 2 rows, the row entering it and the rest of a group of rows; a
        // ring as tall as the picture never reuses a row.
        const int ringRows = std::min(2 * r + 3 + kRowGroup, h);
        const std::unique_ptr<uint8_t[]> ring(new uint8_t[size_t(ringRows) * rowBytes]);
        auto ringRow = [&](int y) { return ring.get() + size_t(y % ringRows) * rowBytes; };
        std::vector<int32_t> s(rowBytes), d(rowBytes);
        std::vector<const uint8_t*> window(size_t(2 * r + 2));
        for (int b = first; b < end; ++b) {
            const int y0 = edges.bandStart(b), y1 = edges.bandStart(b + 1);
            const int c0 = edges.topEnd(b), c1 = edges.bottomStart(b);
            int next = c0;  // the next row to blur into the ring
            // Row y (edge pixels repeat) blurred along the row.
            auto rowAt = [&](int y) -> const uint8_t* {
                y = std::clamp(y, 0, h - 1);
                if (y < c0 || y >= c1)
                    return edges.rowBeyond(b, y);
                if (y >= next) {
                    const int to = std::min(std::max(y + 1, next + kRowGroup), c1);
                    blurRowRange(bits, stride, w, next, to, r, div, scratch, ringRow);
                    next = to;
                }
                return ringRow(y);
            };
            sweepBand(s.data(), d.data(), w, y0, y1, r, window.data(), rowAt,
                      [&](int y) { return bits + stride * y; }, div);
        }
    });
}

}  // namespace

void stackBlurPixels(uint8_t* bits, qsizetype stride, int w, int h, int r, PixelThreads threads)
{
    const int32_t d = (r + 1) * (r + 1);
    if (d < kSingleDivisorLimit)
        blur(bits, stride, w, h, r, SingleDivisor(d), threads);
    else
        blur(bits, stride, w, h, r, DoubleDivisor(d), threads);
}

}  // namespace HWY_NAMESPACE
}  // namespace kv::pixels
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kv::pixels {
HWY_EXPORT(stackBlurPixels);

void StackBlur(Bitmap& bitmap, int radius, PixelThreads threads)
{
    if (bitmap.isEmpty() || radius < 1)
        return;
    const int r = std::min(radius, kMaxStackBlurRadius);
    uint8_t* bits = bitmap.scanLine(0);
    HWY_DYNAMIC_DISPATCH(stackBlurPixels)(bits, bitmap.bytesPerLine(), bitmap.width(),
                                          bitmap.height(), r, threads);
}

}  // namespace kv::pixels
#endif
