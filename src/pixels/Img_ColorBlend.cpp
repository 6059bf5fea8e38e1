// Img_ColorBlend: each pixel takes the hue and saturation of A and the lightness of S
// (RGBToHSL of both, HSLToRGB(hA, sA, lS)), each channel rounded and stored as its low
// byte; a grey pixel of A becomes the grey round(255 lS). Alpha trunc(A.a S.a / 255). Over
// the common area. No table: the result depends on all three channels of A.
//
// The colour model of ColorModelCore.h is evaluated on a vector of pixels at once (two on
// SSE2, four on AVX2, eight on AVX-512; compiled per instruction set and dispatched at run
// time): every branch is computed on every lane and the lane's own branch selected, with
// the same double operations in the same order as the scalar conversions, so the results
// are the same bits. S's lightness comes from its largest and smallest byte alone, and the
// rounding is done without a library call (nearestHalfEven).
#include "pixels/InstructionSets.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pixels/Img_ColorBlend.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include "pixels/BlendLoop.h"
#include "pixels/ColorModelCore.h"
#include "pixels/SimdWide-inl.h"

HWY_BEFORE_NAMESPACE();
namespace kv::pixels {
namespace HWY_NAMESPACE {
namespace {

typedef double WideF64 __attribute__((vector_size(kWideBytes)));
typedef int64_t WideI64 __attribute__((vector_size(kWideBytes)));
constexpr int kLanes = kWideBytes / 8;

inline WideF64 loadF64(const double* p)
{
    WideF64 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// std::max and std::min as they are written: (a < b) ? b : a and (b < a) ? b : a.
inline WideF64 maxOf(WideF64 a, WideF64 b)
{
    return a < b ? b : a;
}

inline WideF64 minOf(WideF64 a, WideF64 b)
{
    return b < a ? b : a;
}

// hsl_detail::channel on every lane.
inline WideF64 channelOf(WideF64 p, WideF64 q, WideF64 x)
{
    x = x < 0.0 ? x + 1.0 : x;
    x = x > 1.0 ? x - 1.0 : x;
    const WideF64 rising = p + (q - p) * 6.0 * x;
    const WideF64 falling = p + (q - p) * (2.0 / 3.0 - x) * 6.0;
    return x < 1.0 / 6.0 ? rising : x < 0.5 ? q : x < 2.0 / 3.0 ? falling : p;
}

// kLanes pixels: A's channels divided by 255 and S's lightness in, the three rounded
// channels' low bytes out.
void blendLanes(const double* rA, const double* gA, const double* bA, const double* lightness, int64_t* out)
{
    const WideF64 r = loadF64(rA), g = loadF64(gA), b = loadF64(bA), l = loadF64(lightness);
    // hslFromFractions, lightness aside.
    const WideF64 mx = maxOf(r, maxOf(g, b));
    const WideF64 mn = minOf(r, minOf(g, b));
    const WideF64 lA = (mx + mn) / 2.0;
    WideF64 s = lA <= 0.5 ? (mx - mn) / (mx + mn) : (mx - mn) / (2.0 - mx - mn);
    s = (lA == 0.0) | (mx == mn) ? WideF64{} : s;
    s = s > 1.0 ? WideF64{} + 1.0 : s;
    const WideF64 d = mx - mn;
    const WideF64 fromRed = 60.0 * (g - b) / d;
    WideF64 h = r == mx ? (g >= b ? fromRed : fromRed + 360.0)
                        : (g == mx ? 60.0 * (b - r) / d + 120.0 : 60.0 * (r - g) / d + 240.0);
    h = h < 0.0 ? h + 360.0 : h;
    // rgbFromHsl(h, s, l).
    const WideF64 q = l < 0.5 ? l * (1.0 + s) : l + s - l * s;
    const WideF64 p = 2.0 * l - q;
    const WideF64 t = h / 360.0;
    const WideI64 grey = s == 0.0;
    const WideF64 channels[3] = {grey ? l : channelOf(p, q, t + 1.0 / 3.0), grey ? l : channelOf(p, q, t),
                                 grey ? l : channelOf(p, q, t - 1.0 / 3.0)};
    constexpr double kShift = 6755399441055744.0;  // as nearestHalfEven
    for (int c = 0; c < 3; ++c) {
        const WideF64 rounded = (channels[c] * 255.0 + kShift) - kShift;
        const WideI64 bytes = __builtin_convertvector(rounded, WideI64) & 0xFF;
        std::memcpy(out + c * kLanes, &bytes, sizeof bytes);
    }
}

}  // namespace

void colorBlendRows(Bitmap& a, const Bitmap& s, PixelThreads threads)
{
    const uint8_t* alpha = blendTable(BlendChannel::ProductTruncated).data();
    const double* f = byteFractions().data();
    forEachRowPair(a, s, threads, [&](uint8_t* pa, const uint8_t* ps, int width) {
        alignas(64) double rA[kLanes], gA[kLanes], bA[kLanes], lS[kLanes];
        alignas(64) int64_t out[3 * kLanes];
        for (int x0 = 0; x0 < width; x0 += kLanes) {
            const int n = std::min(kLanes, width - x0);
            for (int i = 0; i < kLanes; ++i) {
                // Lanes past the row's end repeat its last pixel and are not stored.
                const uint8_t* p = pa + 4 * (x0 + std::min(i, n - 1));
                const uint8_t* q = ps + 4 * (x0 + std::min(i, n - 1));
                rA[i] = f[p[2]];
                gA[i] = f[p[1]];
                bA[i] = f[p[0]];
                const uint8_t mx = std::max(q[0], std::max(q[1], q[2]));
                const uint8_t mn = std::min(q[0], std::min(q[1], q[2]));
                lS[i] = (f[mx] + f[mn]) / 2.0;
            }
            blendLanes(rA, gA, bA, lS, out);
            for (int i = 0; i < n; ++i) {
                uint8_t* p = pa + 4 * (x0 + i);
                p[2] = uint8_t(out[i]);
                p[1] = uint8_t(out[kLanes + i]);
                p[0] = uint8_t(out[2 * kLanes + i]);
                p[3] = alpha[ps[4 * (x0 + i) + 3] << 8 | p[3]];
            }
        }
    });
}

}  // namespace HWY_NAMESPACE
}  // namespace kv::pixels
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kv::pixels {
HWY_EXPORT(colorBlendRows);

void Img_ColorBlend(Bitmap& a, const Bitmap& s, PixelThreads threads)
{
    HWY_DYNAMIC_DISPATCH(colorBlendRows)(a, s, threads);
}

}  // namespace kv::pixels
#endif
