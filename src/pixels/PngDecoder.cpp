// DecodePlainPng: 8-bit RGB and RGBA PNGs without ancillary chunks, inflated by
// libdeflate in one call and unfiltered row by row into the picture. Anything else, and
// anything that does not add up (chunk checksums, the stream's length and checksum, the
// filter bytes), gives the empty bitmap so that the general reader decides.
#include "pixels/PngDecoder.h"

#include <QFile>
#include <QImageReader>

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kv::pixels {

namespace {

uint32_t bigEndian32(const uchar* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

struct DecompressorDeleter
{
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

libdeflate_decompressor* decompressor()
{
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> d(
        libdeflate_alloc_decompressor());
    return d.get();
}

// The filters of one row in place; `up` is the row above, already unfiltered (zeros for
// the first row). n bytes, bpp bytes per pixel. false for an unknown filter.
template <int Bpp>
bool unfilterRow(int filter, uchar* row, const uchar* up, size_t n)
{
    switch (filter) {
    case 0:
        return true;
    case 1:
        for (size_t i = Bpp; i < n; ++i)
            row[i] = uchar(row[i] + row[i - Bpp]);
        return true;
    case 2:
        for (size_t i = 0; i < n; ++i)
            row[i] = uchar(row[i] + up[i]);
        return true;
    case 3:
        for (size_t i = 0; i < Bpp; ++i)
            row[i] = uchar(row[i] + (up[i] >> 1));
        for (size_t i = Bpp; i < n; ++i)
            row[i] = uchar(row[i] + ((unsigned(row[i - Bpp]) + unsigned(up[i])) >> 1));
        return true;
    case 4: {
#if defined(__SSE2__)
        // One pixel at a time in 16-bit lanes: the predictor of every channel at once.
        const __m128i zero = _mm_setzero_si128();
        __m128i a = zero, c = zero;
        auto load = [](const uchar* p) {
            uint32_t v = 0;
            std::memcpy(&v, p, Bpp);
            return _mm_cvtsi32_si128(int(v));
        };
        for (size_t i = 0; i < n; i += Bpp) {
            const __m128i b = _mm_unpacklo_epi8(load(up + i), zero);
            const __m128i x = _mm_unpacklo_epi8(load(row + i), zero);
            const __m128i pa = [&] {
                const __m128i d = _mm_sub_epi16(b, c);
                return _mm_max_epi16(d, _mm_sub_epi16(zero, d));
            }();
            const __m128i pb = [&] {
                const __m128i d = _mm_sub_epi16(a, c);
                return _mm_max_epi16(d, _mm_sub_epi16(zero, d));
            }();
            const __m128i pc = [&] {
                const __m128i d = _mm_sub_epi16(_mm_add_epi16(a, b), _mm_add_epi16(c, c));
                return _mm_max_epi16(d, _mm_sub_epi16(zero, d));
            }();
            // a when pa <= pb and pa <= pc; else b when pb <= pc; else c.
            const __m128i useA = _mm_andnot_si128(_mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc)),
                                                  _mm_set1_epi16(-1));
            const __m128i useB = _mm_andnot_si128(_mm_cmpgt_epi16(pb, pc), _mm_set1_epi16(-1));
            const __m128i bc = _mm_or_si128(_mm_and_si128(useB, b), _mm_andnot_si128(useB, c));
            const __m128i pred = _mm_or_si128(_mm_and_si128(useA, a), _mm_andnot_si128(useA, bc));
            const __m128i value = _mm_and_si128(_mm_add_epi16(x, pred), _mm_set1_epi16(0xFF));
            const uint32_t out = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(value, zero)));
            std::memcpy(row + i, &out, Bpp);
            a = value;
            c = b;
        }
#else
        for (size_t i = 0; i < n; ++i) {
            const int a = i >= Bpp ? row[i - Bpp] : 0;
            const int b = up[i];
            const int c = i >= Bpp ? up[i - Bpp] : 0;
            const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
            const int pred = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
            row[i] = uchar(row[i] + pred);
        }
#endif
        return true;
    }
    default:
        return false;
    }
}

// Unfilters every row of `raw` (each a filter byte and n bytes) and writes it as 32-bit
// pixels, blue, green, red, alpha, into `image` (an opaque alpha for RGB).
template <int Bpp, typename Picture>
bool unfilterInto(uchar* raw, Picture& image)
{
    const int width = image.width(), height = image.height();
    const size_t n = size_t(width) * Bpp;
    const std::vector<uchar> zeros(n, 0);
    const uchar* up = zeros.data();
    for (int y = 0; y < height; ++y) {
        uchar* row = raw + size_t(y) * (n + 1);
        if (!unfilterRow<Bpp>(row[0], row + 1, up, n))
            return false;
        const uchar* s = row + 1;
        uchar* d = image.scanLine(y);
        for (int x = 0; x < width; ++x, s += Bpp, d += 4) {
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
            d[3] = Bpp == 4 ? s[3] : 0xFF;
        }
        up = row + 1;
    }
    return true;
}

}  // namespace

Bitmap DecodePlainPng(const uchar* bytes, qsizetype size)
{
    static const uchar kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 + 25 || std::memcmp(bytes, kSignature, 8) != 0)
        return Bitmap();
    const uchar* end = bytes + size;
    const uchar* p = bytes + 8;
    int width = 0, height = 0, channels = 0;
    bool header = false, ended = false;
    // The stream's parts in file order: IDAT chunks follow one another.
    std::vector<std::pair<const uchar*, size_t>> parts;
    size_t streamBytes = 0;
    while (!ended) {
        if (end - p < 12)
            return Bitmap();
        const uint32_t length = bigEndian32(p);
        if (length > uint32_t(end - p - 12))
            return Bitmap();
        const uchar* type = p + 4;
        const uchar* data = p + 8;
        const uint32_t crc = bigEndian32(data + length);
        if (libdeflate_crc32(0, type, size_t(length) + 4) != crc)
            return Bitmap();
        if (!header) {
            // IHDR first: 8-bit, RGB (2) or RGBA (6), deflate, standard filters, no interlace.
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13 || data[8] != 8
                || (data[9] != 2 && data[9] != 6) || data[10] != 0 || data[11] != 0 || data[12] != 0)
                return Bitmap();
            const uint32_t w = bigEndian32(data), h = bigEndian32(data + 4);
            if (w < 1 || h < 1 || w > 0x7FFFFFFF || h > 0x7FFFFFFF)
                return Bitmap();
            // The limit the general reader would refuse a picture at.
            const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
            if (limit > 0 && qint64(w) * qint64(h) * 4 > limit)
                return Bitmap();
            width = int(w);
            height = int(h);
            channels = data[9] == 6 ? 4 : 3;
            header = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            if (!parts.empty() && parts.back().first + parts.back().second + 12 != data)
                return Bitmap();  // IDAT chunks apart from each other
            parts.emplace_back(data, length);
            streamBytes += length;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        } else {
            // Any other chunk may change what the general reader makes of the file.
            return Bitmap();
        }
        p = data + length + 4;
    }
    if (parts.empty())
        return Bitmap();

    std::vector<uchar> joined;
    const uchar* stream = parts.front().first;
    if (parts.size() > 1) {
        joined.resize(streamBytes);
        size_t at = 0;
        for (const auto& [part, length] : parts) {
            std::memcpy(joined.data() + at, part, length);
            at += length;
        }
        stream = joined.data();
    }
    const size_t rowBytes = size_t(width) * size_t(channels) + 1;
    const size_t rawBytes = rowBytes * size_t(height);
    std::unique_ptr<uchar[]> raw(new (std::nothrow) uchar[rawBytes]);
    if (!raw)
        return Bitmap();
    size_t produced = 0;
    libdeflate_decompressor* d = decompressor();
    if (!d || libdeflate_zlib_decompress(d, stream, streamBytes, raw.get(), rawBytes, &produced)
                  != LIBDEFLATE_SUCCESS
        || produced != rawBytes)
        return Bitmap();
    joined = {};

    if (channels == 3) {
        // Opaque: the stored layout is the file's colours under an alpha of 255.
        Bitmap picture = Bitmap::forOverwrite(width, height);
        if (picture.isEmpty() || !unfilterInto<3>(raw.get(), picture))
            return Bitmap();
        return picture;
    }
    // Straight alpha, premultiplied in place by the conversion the general path uses.
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull() || !unfilterInto<4>(raw.get(), image))
        return Bitmap();
    raw.reset();
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return Bitmap(image);
}

Bitmap DecodePlainPng(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 8)
        return Bitmap();
    if (const uchar* mapped = file.map(0, file.size()))
        return DecodePlainPng(mapped, file.size());
    const QByteArray bytes = file.readAll();
    return DecodePlainPng(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
}

}  // namespace kv::pixels
