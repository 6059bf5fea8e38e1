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

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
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

// The file's pixels of one row as 32-bit words blue, green, red, alpha (an RGB pixel under
// an alpha of 0 for now), before any filter is undone: the filters work on each channel
// alone, so they can be undone on the pixels in the picture's own order. Every pixel is read
// before a write reaches it, so `in` may lie inside the picture's own rows further on.
template <int Bpp>
void expandRow(const uchar* in, uint32_t* out, int width)
{
    for (int i = 0; i < width; ++i, in += Bpp) {
        if constexpr (Bpp == 3)
            out[i] = uint32_t(in[2]) | (uint32_t(in[1]) << 8) | (uint32_t(in[0]) << 16);
        else
            out[i] = uint32_t(in[2]) | (uint32_t(in[1]) << 8) | (uint32_t(in[0]) << 16) | (uint32_t(in[3]) << 24);
    }
}

#if defined(__x86_64__) || defined(__i386__)
// Sixteen bytes in, four pixels out at a time, by one byte shuffle. A block reads at most the
// sixteen bytes from its first pixel on while they lie within the row, and writes its pixels
// only after reading them.
template <int Bpp>
__attribute__((target("ssse3"))) void expandRowSsse3(const uchar* in, uint32_t* out, int width)
{
    const __m128i order = Bpp == 3 ? _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1)
                                   : _mm_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    int i = 0;
    // A block of four pixels of three bytes reads sixteen bytes: the row must hold the
    // four bytes after them.
    for (; i + 4 + (Bpp == 3 ? 2 : 0) <= width; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + size_t(i) * Bpp));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_shuffle_epi8(v, order));
    }
    expandRow<Bpp>(in + size_t(i) * Bpp, out + i, width - i);
}

bool hasSsse3()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

#if !defined(__SSE2__)
// The predictors channel by channel, for machines without SSE2.
uint32_t perChannel(uint32_t x, uint32_t a, uint32_t b, uint32_t c, int filter)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int xa = int(a >> shift) & 0xFF, xb = int(b >> shift) & 0xFF, xc = int(c >> shift) & 0xFF;
        int pred = 0;
        if (filter == 1)
            pred = xa;
        else if (filter == 2)
            pred = xb;
        else if (filter == 3)
            pred = (xa + xb) >> 1;
        else if (filter == 4) {
            const int pa = std::abs(xb - xc), pb = std::abs(xa - xc), pc = std::abs(xa + xb - 2 * xc);
            pred = (pa <= pb && pa <= pc) ? xa : (pb <= pc ? xb : xc);
        }
        out |= uint32_t((int(x >> shift) + pred) & 0xFF) << shift;
    }
    return out;
}
#endif

// Undoes the filter of one row of expanded pixels in place. `up` is the row above as
// finished (nullptr for the first row). `alpha` is or-ed into every pixel written: 255 for
// an RGB file, whose alpha channel the filters may fill with anything meanwhile, as it
// never reaches the colours. false for an unknown filter.
bool unfilterRow(int filter, uint32_t* row, const uint32_t* up, int width, uint32_t alpha)
{
    if (filter < 0 || filter > 4)
        return false;
    // Above the first row is a row of zeros: "up" adds nothing, Paeth predicts the pixel
    // on the left as "sub" does, and the mean is half the pixel on the left.
    if (!up && (filter == 2 || filter == 4))
        filter = filter == 2 ? 0 : 1;
#if defined(__SSE2__)
    const __m128i alphas = _mm_set1_epi32(int(alpha));
    auto load = [](const uint32_t* p) { return _mm_cvtsi32_si128(int(*p)); };
    auto store = [&](uint32_t* p, __m128i v) { *p = uint32_t(_mm_cvtsi128_si32(_mm_or_si128(v, alphas))); };
    switch (filter) {
    case 0:
    case 2: {
        // No chain from pixel to pixel: four at a time.
        int i = 0;
        for (; i + 4 <= width; i += 4) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
            if (filter == 2)
                v = _mm_add_epi8(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(up + i)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_or_si128(v, alphas));
        }
        for (; i < width; ++i)
            store(row + i, filter == 2 ? _mm_add_epi8(load(row + i), load(up + i)) : load(row + i));
        return true;
    }
    case 1: {
        // A running sum of each channel, four pixels at a time: each pixel gets the one on
        // its left, then the pair on its left, then the last pixel of the block before,
        // which is carried in every lane.
        __m128i a = _mm_setzero_si128();
        int i = 0;
        for (; i + 4 <= width; i += 4) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
            v = _mm_add_epi8(v, _mm_slli_si128(v, 4));
            v = _mm_add_epi8(v, _mm_slli_si128(v, 8));
            v = _mm_add_epi8(v, a);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_or_si128(v, alphas));
            a = _mm_shuffle_epi32(v, 0xFF);
        }
        // The rest one pixel a step, in the lowest lane.
        for (; i < width; ++i) {
            a = _mm_add_epi8(a, load(row + i));
            store(row + i, a);
        }
        return true;
    }
    case 3: {
        // The mean rounded down is the complement of pavgb's mean (rounded up) of the
        // complements, so the pixel on the left is carried complemented: its complement is
        // pavgb(~left, ~up) - x, two steps from one pixel to the next where the mean and its
        // odd bit took four.
        const __m128i ones = _mm_set1_epi8(-1);
        __m128i notLeft = ones;
        for (int i = 0; i < width; ++i) {
            const __m128i notUp = up ? _mm_xor_si128(load(up + i), ones) : ones;
            notLeft = _mm_sub_epi8(_mm_avg_epu8(notLeft, notUp), load(row + i));
            store(row + i, _mm_xor_si128(notLeft, ones));
        }
        return true;
    }
    default: {
        // One pixel at a time in 16-bit lanes: the predictor of every channel at once.
        const __m128i zero = _mm_setzero_si128();
        const __m128i ones = _mm_set1_epi16(-1);
        auto absolute = [&](__m128i d) { return _mm_max_epi16(d, _mm_sub_epi16(zero, d)); };
        __m128i a = zero, c = zero;
        for (int i = 0; i < width; ++i) {
            const __m128i b = _mm_unpacklo_epi8(load(up + i), zero);
            const __m128i pa = absolute(_mm_sub_epi16(b, c));
            const __m128i pb = absolute(_mm_sub_epi16(a, c));
            const __m128i pc = absolute(_mm_sub_epi16(_mm_add_epi16(a, b), _mm_add_epi16(c, c)));
            // a when pa <= pb and pa <= pc; else b when pb <= pc; else c.
            const __m128i useA = _mm_andnot_si128(_mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc)), ones);
            const __m128i useB = _mm_andnot_si128(_mm_cmpgt_epi16(pb, pc), ones);
            const __m128i bc = _mm_or_si128(_mm_and_si128(useB, b), _mm_andnot_si128(useB, c));
            const __m128i pred = _mm_or_si128(_mm_and_si128(useA, a), _mm_andnot_si128(useA, bc));
            a = _mm_and_si128(_mm_add_epi16(_mm_unpacklo_epi8(load(row + i), zero), pred), _mm_set1_epi16(0xFF));
            store(row + i, _mm_packus_epi16(a, zero));
            c = b;
        }
        return true;
    }
    }
#else
    uint32_t a = 0, c = 0;
    for (int i = 0; i < width; ++i) {
        const uint32_t b = up ? up[i] : 0;
        a = perChannel(row[i], a, b, c, filter);
        row[i] = a | alpha;
        c = b;
    }
    return true;
#endif
}

// Unfilters the rows of `raw` (each a filter byte and width x Bpp bytes) into `rows`, the
// picture's rows of 32-bit pixels `stride` bytes apart.
template <int Bpp>
bool unfilterInto(const uchar* raw, uchar* rows, qsizetype stride, int width, int height)
{
    const size_t rowBytes = size_t(width) * Bpp + 1;
    const uint32_t* up = nullptr;
#if defined(__x86_64__) || defined(__i386__)
    const bool ssse3 = hasSsse3();
#endif
    for (int y = 0; y < height; ++y) {
        const uchar* in = raw + size_t(y) * rowBytes;
        auto* out = reinterpret_cast<uint32_t*>(rows + stride * y);
        // The filter byte is read before the row's pixels may overwrite it.
        const int filter = in[0];
#if defined(__x86_64__) || defined(__i386__)
        if (ssse3)
            expandRowSsse3<Bpp>(in + 1, out, width);
        else
#endif
            expandRow<Bpp>(in + 1, out, width);
        if (!unfilterRow(filter, out, up, width, Bpp == 3 ? 0xFF000000u : 0u))
            return false;
        up = out;
    }
    return true;
}

}  // namespace

namespace {

const uchar kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Stream buffers from this size up are mapped apart from the heap (PngStreamBuffer).
constexpr size_t kMappedStreamFrom = size_t(1) << 20;

struct PngHeader
{
    int width = 0;
    int height = 0;
    int channels = 0;
};

// The picture's size and channels from the IHDR chunk: false unless it is first, 8-bit, RGB
// (2) or RGBA (6), deflate, standard filters, no interlace, within the reader's limit.
bool readHeader(const uchar* type, const uchar* data, uint32_t length, PngHeader& header)
{
    if (std::memcmp(type, "IHDR", 4) != 0 || length != 13 || data[8] != 8 || (data[9] != 2 && data[9] != 6)
        || data[10] != 0 || data[11] != 0 || data[12] != 0)
        return false;
    const uint32_t w = bigEndian32(data), h = bigEndian32(data + 4);
    if (w < 1 || h < 1 || w > 0x7FFFFFFF || h > 0x7FFFFFFF)
        return false;
    // The limit the general reader would refuse a picture at.
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (limit > 0 && qint64(w) * qint64(h) * 4 > limit)
        return false;
    header.width = int(w);
    header.height = int(h);
    header.channels = data[9] == 6 ? 4 : 3;
    return true;
}

// The picture of a checked header and its whole zlib stream.
Bitmap decodeStream(const PngHeader& header, const uchar* stream, size_t streamBytes, Bitmap reuse)
{
    const int width = header.width, height = header.height;
    const size_t rowBytes = size_t(width) * size_t(header.channels) + 1;
    const size_t rawBytes = rowBytes * size_t(height);
    libdeflate_decompressor* d = decompressor();
    if (!d)
        return Bitmap();
    auto inflate = [&](uchar* out) {
        size_t produced = 0;
        return libdeflate_zlib_decompress(d, stream, streamBytes, out, rawBytes, &produced) == LIBDEFLATE_SUCCESS
               && produced == rawBytes;
    };

    if (header.channels == 3) {
        // Opaque: the stored layout is the file's colours under an alpha of 255. The rows
        // of three-byte pixels and their filter bytes take less room than the picture's
        // rows of four: the stream is inflated into the end of the picture itself, and the
        // rows unfiltered from there into their places, each pixel read before any write
        // reaches it. No second buffer of the picture's size is made and faulted in.
        Bitmap picture = reuse.size() == QSize(width, height) && reuse.image().isDetached()
                             ? std::move(reuse)
                             : Bitmap::forOverwrite(width, height);
        if (picture.isEmpty() || picture.bytesPerLine() != qsizetype(width) * 4)
            return Bitmap();
        uchar* bits = picture.scanLine(0);
        uchar* raw = bits + (size_t(width) * 4 * size_t(height) - rawBytes);
        if (!inflate(raw) || !unfilterInto<3>(raw, bits, picture.bytesPerLine(), width, height))
            return Bitmap();
        return picture;
    }
    std::unique_ptr<uchar[]> raw(new (std::nothrow) uchar[rawBytes]);
    if (!raw || !inflate(raw.get()))
        return Bitmap();
    // Straight alpha, premultiplied in place by the conversion the general path uses.
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull() || !unfilterInto<4>(raw.get(), image.bits(), image.bytesPerLine(), width, height))
        return Bitmap();
    raw.reset();
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return Bitmap(image);
}

// `buffer` holding at least `bytes`, its old contents not kept. Not cleared: every byte the
// reader looks at is read into it first.
uchar* reserved(PngStreamBuffer& buffer, size_t bytes)
{
    if (buffer.capacity < bytes) {
        buffer.bytes.reset();
        buffer.capacity = 0;
        uchar* memory = nullptr;
#if defined(__linux__)
        if (bytes >= kMappedStreamFrom) {
            void* mapped = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            memory = mapped == MAP_FAILED ? nullptr : static_cast<uchar*>(mapped);
        } else
#endif
            memory = new (std::nothrow) uchar[bytes];
        if (memory) {
            buffer.bytes = std::unique_ptr<uchar, PngStreamRelease>(memory, {bytes});
            buffer.capacity = bytes;
        }
    }
    return buffer.bytes.get();
}

}  // namespace

void PngStreamRelease::operator()(uchar* memory) const
{
#if defined(__linux__)
    if (bytes >= kMappedStreamFrom) {
        ::munmap(memory, bytes);
        return;
    }
#endif
    delete[] memory;
}

Bitmap DecodePlainPng(const uchar* bytes, qsizetype size, Bitmap reuse)
{
    if (size < 8 + 25 || std::memcmp(bytes, kSignature, 8) != 0)
        return Bitmap();
    const uchar* end = bytes + size;
    const uchar* p = bytes + 8;
    PngHeader header;
    bool headed = false, ended = false;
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
        if (!headed) {
            if (!readHeader(type, data, length, header))
                return Bitmap();
            headed = true;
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
    if (parts.size() == 1)
        return decodeStream(header, parts.front().first, streamBytes, std::move(reuse));
    // Our writer compresses a picture's bands apart, one IDAT each: they are joined into
    // memory that is not cleared first, as every byte is copied over.
    PngStreamBuffer joined;
    uchar* stream = reserved(joined, streamBytes);
    if (!stream)
        return Bitmap();
    size_t at = 0;
    for (const auto& [part, length] : parts) {
        std::memcpy(stream + at, part, length);
        at += length;
    }
    return decodeStream(header, stream, streamBytes, std::move(reuse));
}

Bitmap DecodePlainPng(const QString& fileName, Bitmap reuse, PngStreamBuffer* buffer)
{
    // The file is read chunk by chunk, each IDAT's data straight after the one before in
    // `buffer`, so that the stream comes out whole from the reads themselves: no mapping of
    // the file to fault in page by page and unmap, and no second copy to join the parts.
    // Each read takes a chunk's data, its checksum and the next chunk's length and type,
    // which are set aside before the next data lands over them.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Bitmap();
    const qint64 size = file.size();
    if (size < 8 + 25)
        return Bitmap();
    PngStreamBuffer own;
    PngStreamBuffer& room = buffer ? *buffer : own;
    // The stream is shorter than the file; the last read may also take the 12 bytes of the
    // chunk after it.
    uchar* stream = reserved(room, size_t(size) + 12);
    if (!stream)
        return Bitmap();
    auto readFully = [&file](uchar* to, qint64 bytes) { return file.read(reinterpret_cast<char*>(to), bytes) == bytes; };
    uchar head[16];
    if (!readFully(head, 16) || std::memcmp(head, kSignature, 8) != 0)
        return Bitmap();
    qint64 left = size - 16;       // bytes of the file not read yet
    uchar next[8];                 // the length and type of the chunk to read
    std::memcpy(next, head + 8, 8);
    PngHeader header;
    bool headed = false, ended = false, anyIdat = false, idatDone = false;
    size_t streamBytes = 0;
    uchar small[13 + 12];
    while (!ended) {
        const uint32_t length = bigEndian32(next);
        uchar type[4];
        std::memcpy(type, next + 4, 4);
        // The chunk's data and checksum are in the file; the next chunk's header too unless
        // this is the last.
        if (length > uint64_t(left) || uint64_t(left) - length < 4)
            return Bitmap();
        const bool idat = std::memcmp(type, "IDAT", 4) == 0;
        const qint64 want = std::min<qint64>(qint64(length) + 12, left);
        uchar* data;
        if (idat && headed) {
            if (idatDone)
                return Bitmap();  // IDAT chunks apart from each other
            data = stream + streamBytes;
        } else if (length <= 13) {
            data = small;
        } else {
            return Bitmap();  // a header of another length, or a chunk we do not read
        }
        if (!readFully(data, want))
            return Bitmap();
        left -= want;
        const uint32_t crc = bigEndian32(data + length);
        if (libdeflate_crc32(libdeflate_crc32(0, type, 4), data, length) != crc)
            return Bitmap();
        const bool more = want == qint64(length) + 12;
        if (more)
            std::memcpy(next, data + length + 4, 8);
        if (!headed) {
            if (!readHeader(type, data, length, header))
                return Bitmap();
            headed = true;
        } else if (idat) {
            streamBytes += length;
            anyIdat = true;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        } else {
            // Any other chunk may change what the general reader makes of the file.
            return Bitmap();
        }
        if (!idat && anyIdat)
            idatDone = true;
        if (!ended && !more)
            return Bitmap();  // cut short
    }
    if (!anyIdat)
        return Bitmap();
    file.close();
    return decodeStream(header, stream, streamBytes, std::move(reuse));
}

}  // namespace kv::pixels
