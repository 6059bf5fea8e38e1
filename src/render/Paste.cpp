/*
 * Lays one premultiplied 32-bit bitmap over another with integer arithmetic on the stored rows,
 * and holds the rounding, bounds and tinting helpers around it. The paste functions differ only in
 * the rectangle, clip and black flag they hand to blendRect, which turns the opacity into 0..255,
 * cuts the area to the destination and passes each row to blendRow. blendRow takes four pixels at
 * a time where SSE2 is compiled in and the rest singly. Both ways must round alike, or a pixel
 * would come out differently depending on its place in the row.
 */
#include "render/Paste.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace kv::pixels;

namespace kv::render {

namespace {

// x / 255 rounded, for x in 0..65025.
inline uint32_t div255(uint32_t x)
{
    // Adding x / 256 back before the second shift corrects dividing by 256 instead of 255. For 128
    // * 128 = 16384: 16512, plus 64 is 16576, and 16576 >> 8 is 64 (exactly 64.25).
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// One pixel of the paste: the source's colours held at its alpha, scaled by the opacity k
// (0..255), over the destination. A source alpha of 0 leaves the destination as it is, and
// an opaque source replaces it, both of which the one formula gives: inv is 255 or 0 then.
inline uint32_t blendPixel(uint32_t sp, uint32_t dp, uint32_t k)
{
    const uint32_t a0 = sp >> 24;
    uint32_t sa = a0;
    // Holding the colours at the alpha also bounds the sums below: a colour is at most sa and the
    // destination's share at most inv, together 255.
    uint32_t sr = std::min((sp >> 16) & 0xFF, a0);
    uint32_t sg = std::min((sp >> 8) & 0xFF, a0);
    uint32_t sb = std::min(sp & 0xFF, a0);
    // Scaling by 255 would give back the same values, so full opacity skips it. With k 128, alpha
    // 200 and red 100 become 100 and 50; over opaque red 255, inv is 155 and the result is red
    // 205, alpha 255.
    if (k != 255) {
        sa = div255(sa * k);
        sr = div255(sr * k);
        sg = div255(sg * k);
        sb = div255(sb * k);
    }
    const uint32_t inv = 255 - sa;
    const uint32_t a = sa + div255((dp >> 24) * inv);
    const uint32_t r = sr + div255(((dp >> 16) & 0xFF) * inv);
    const uint32_t g = sg + div255(((dp >> 8) & 0xFF) * inv);
    const uint32_t b = sb + div255((dp & 0xFF) * inv);
    return (std::min(a, 255u) << 24) | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
}

#if defined(__SSE2__)
// x / 255 rounded in each 16-bit lane, for x in 0..65025 (as div255).
inline __m128i div255x8(__m128i x)
{
    // The largest sum, 65025 + 128 + 254 = 65407, still fits an unsigned 16-bit lane. The shifts
    // must be the logical ones, since lanes above 32767 would count as negative in an arithmetic
    // shift.
    const __m128i t = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Two pixels widened to 16-bit lanes (blue, green, red, alpha, blue, ...), blended as
// blendPixel does.
inline __m128i blendPair(__m128i s, __m128i d, __m128i k, bool scaled)
{
    // The shuffles copy lane 3 of each half, the alpha, over that pixel's four lanes, so one
    // minimum clamps its three colours and leaves the alpha itself unchanged.
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    s = _mm_min_epi16(s, alpha);
    if (scaled)
        s = div255x8(_mm_mullo_epi16(s, k));
    // The alpha is spread again because s may have been scaled since; inv has to come from the
    // scaled alpha, as in blendPixel.
    const __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), sa);
    return _mm_add_epi16(s, div255x8(_mm_mullo_epi16(d, inv)));
}
#endif

// A run of n pixels of one row: four at a time where the processor allows, skipping four
// wholly transparent ones and copying four opaque ones at full opacity without arithmetic.
// With `black`, the source counts as black at its own alpha (its colour bytes unread).
void blendRow(const uint32_t* s, uint32_t* d, int n, uint32_t k, bool black)
{
    int x = 0;
    const uint32_t keep = black ? 0xFF000000u : 0xFFFFFFFFu;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(int(0xFF000000u));
    const __m128i keepMask = _mm_set1_epi32(int(keep));
    const __m128i kk = _mm_set1_epi16(short(k));
    const bool scaled = k != 255;
    for (; x + 4 <= n; x += 4) {
        // The mask is applied before the tests below, so the copying shortcut stores opaque black
        // too when black is set.
        const __m128i sp = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x)), keepMask);
        const __m128i a = _mm_and_si128(sp, alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF)
            continue;
        // All four must be opaque and k must be 255; at a lower opacity even an opaque source lets
        // the destination through.
        if (!scaled && _mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaMask)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sp);
            continue;
        }
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        const __m128i lo = blendPair(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero), kk, scaled);
        const __m128i hi = blendPair(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero), kk, scaled);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(lo, hi));
    }
#endif
    // x carries on from the block loop: up to three pixels are left here, or the whole row without
    // SSE2.
    for (; x < n; ++x) {
        if (s[x] >> 24)
            d[x] = blendPixel(s[x] & keep, d[x], k);
    }
}

// Draws the top-left sw x sh pixels of the source. Callers keep sw and sh within the source's
// size, as only the destination's edges are checked here. An invalid clip, the default, means no
// clip.
void blendRect(Bitmap& dest, const Bitmap& source, int x, int y, int sw, int sh, double opacity,
               bool black = false, const QRect& clip = QRect())
{
    // Written as a negated comparison so that a NaN opacity draws nothing as well.
    if (dest.isEmpty() || source.isEmpty() || sw < 1 || sh < 1 || !(opacity > 0))
        return;
    // Opacities above 1 are held at 255, and one that rounds to 0, such as 0.001, draws nothing.
    const uint32_t k = uint32_t(std::clamp(RoundHalfEven(opacity * 255.0), 0, 255));
    if (k == 0)
        return;
    // The area is half open, x0..x1 and y0..y1. A 50-pixel-wide source at x = -10 on a wider
    // destination gives x0 = 0 and x1 = 40, and reading starts at source column 10.
    int x0 = std::max(0, x);
    int y0 = std::max(0, y);
    int x1 = std::min(dest.width(), x + sw);
    int y1 = std::min(dest.height(), y + sh);
    if (clip.isValid()) {
        x0 = std::max(x0, clip.left());
        y0 = std::max(y0, clip.top());
        // QRect's right and bottom are the last pixels inside it, hence the + 1 for an exclusive
        // end.
        x1 = std::min(x1, clip.right() + 1);
        y1 = std::min(y1, clip.bottom() + 1);
    }
    if (x0 >= x1 || y0 >= y1)
        return;
    // Row pointers from one detach: scanLine() on every row would check the sharing again.
    uchar* destBits = dest.scanLine(0);
    const qsizetype destStride = dest.bytesPerLine();
    const uchar* sourceBits = source.constScanLine(0);
    const qsizetype sourceStride = source.bytesPerLine();
    for (int dy = y0; dy < y1; ++dy) {
        const uint32_t* s = reinterpret_cast<const uint32_t*>(sourceBits + sourceStride * (dy - y)) + (x0 - x);
        uint32_t* d = reinterpret_cast<uint32_t*>(destBits + destStride * dy) + x0;
        blendRow(s, d, x1 - x0, k, black);
    }
}

}  // namespace

int RoundHalfEven(double value)
{
    // NaN and both infinities give 0, so an infinite value is not held at an end of the range.
    if (!std::isfinite(value))
        return 0;
    // Relies on the default floating-point rounding mode: 2.5 gives 2, 3.5 gives 4.
    const double r = std::nearbyint(value);
    // The ends are tested before the cast, because converting a double outside the int range is
    // undefined.
    if (r >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(r);
}

int SideLength(double value)
{
    // 0.3 rounds to 0 and becomes 1; a NaN, rounded to 0, becomes 1 too.
    return std::clamp(RoundHalfEven(value), 1, 32000);
}

void BlendBitmapOnto(Bitmap& dest, const Bitmap& source, int x, int y, double opacity)
{
    blendRect(dest, source, x, y, source.width(), source.height(), opacity);
}

void PasteBitmapAt(Bitmap& dest, int x, int y, const Bitmap& source, float opacity)
{
    // Taking one off each side needs at least 2 pixels to leave something: a 10 x 10 source draws
    // 9 x 9.
    if (source.width() < 2 || source.height() < 2)
        return;
    blendRect(dest, source, x, y, source.width() - 1, source.height() - 1, opacity);
}

void PasteBitmapAt(Bitmap& dest, int x, int y, const Bitmap& source, float opacity, const QRect& clip)
{
    // An invalid clip must stop here: blendRect would read it as no clip and draw the whole
    // source.
    if (source.width() < 2 || source.height() < 2 || !clip.isValid())
        return;
    blendRect(dest, source, x, y, source.width() - 1, source.height() - 1, opacity, false, clip);
}

void PasteSilhouetteAt(Bitmap& dest, int x, int y, const Bitmap& source, float opacity)
{
    if (source.width() < 2 || source.height() < 2)
        return;
    // The black flag masks the colour bytes off, so the source's colours need not be cleared
    // first.
    blendRect(dest, source, x, y, source.width() - 1, source.height() - 1, opacity, true);
}

void AsPastedOnTransparent(Bitmap& bitmap)
{
    const int w = bitmap.width(), h = bitmap.height();
    if (bitmap.isEmpty())
        return;
    for (int y = 0; y < h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(bitmap.scanLine(y));
        // The last row is cleared whole, and so is every row of a picture too small for
        // PasteBitmapAt to draw.
        if (y == h - 1 || w < 2 || h < 2) {
            std::fill(row, row + w, 0u);
            continue;
        }
        for (int x = 0; x < w - 1; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            // An opaque pixel cannot hold a colour above its alpha, so it stays as it is.
            if (a == 255)
                continue;
            row[x] = a == 0 ? 0u
                            : (a << 24) | (std::min((p >> 16) & 0xFF, a) << 16) | (std::min((p >> 8) & 0xFF, a) << 8)
                                  | std::min(p & 0xFF, a);
        }
        row[w - 1] = 0;
    }
}

QRect InkBounds(const Bitmap& bitmap)
{
    // The starting values lie outside the bitmap, so the first inked row replaces them; right
    // still at -1 at the end means no ink was found.
    int left = bitmap.width(), right = -1, top = bitmap.height(), bottom = -1;
    for (int y = 0; y < bitmap.height(); ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(bitmap.constScanLine(y));
        int first = -1, last = -1;
        for (int x = 0; x < bitmap.width(); ++x) {
            if (row[x] >> 24) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        if (first < 0)
            continue;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0)
        return QRect();
    // The two-corner constructor counts both corners as inside: left 3 and right 7 make a width of
    // 5.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

Bitmap TintedCoverage(const Bitmap& coverage, QRgb colour)
{
    if (coverage.isEmpty())
        return Bitmap();
    // Each pixel is written below, transparent ones as 0, so nothing depends on what the new
    // bitmap holds.
    Bitmap out = Bitmap::forOverwrite(coverage.width(), coverage.height());
    const uint32_t ca = qAlpha(colour);
    // The colour is premultiplied once here, then scaled per pixel by the coverage. Red 255 at
    // alpha 128 becomes 128; under coverage 128 both red and alpha end at 64, so no colour exceeds
    // its alpha.
    const uint32_t cr = div255(qRed(colour) * ca);
    const uint32_t cg = div255(qGreen(colour) * ca);
    const uint32_t cb = div255(qBlue(colour) * ca);
    for (int y = 0; y < coverage.height(); ++y) {
        const uint32_t* s = reinterpret_cast<const uint32_t*>(coverage.constScanLine(y));
        uint32_t* d = reinterpret_cast<uint32_t*>(out.scanLine(y));
        for (int x = 0; x < coverage.width(); ++x) {
            const uint32_t a = s[x] >> 24;
            d[x] = a == 0 ? 0u
                          : (div255(ca * a) << 24) | (div255(cr * a) << 16) | (div255(cg * a) << 8)
                                | div255(cb * a);
        }
    }
    return out;
}

}  // namespace kv::render
