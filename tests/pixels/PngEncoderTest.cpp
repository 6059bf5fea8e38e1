/*
 * Checks WritePng by reading its output back in three independent ways: Qt decodes the pixels, a
 * small chunk walker counts and joins the IDAT data, and zlib inflates the joined stream. Pictures
 * are encoded into memory first, so the same bytes can go through each reader and be compared
 * between thread counts. One test varies size, alpha and band height, another recomputes the
 * expected row filters by hand, and the last covers input that must be refused.
 */
#include "pixels/PngEncoder.h"

#include "PixelFixtures.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

using namespace kv::pixels;

namespace {

// Reads through unsigned bytes because plain char may be signed: a byte such as 0x80 would
// otherwise widen to a negative value and spoil the upper bits.
quint32 bigEndian(const char* p)
{
    const auto* u = reinterpret_cast<const uchar*>(p);
    return (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | u[3];
}

struct Chunks
{
    QByteArray idat;  // the IDAT chunks' data joined: the zlib stream
    int idatCount = 0;
    bool ended = false;
};

Chunks readChunks(const QByteArray& png)
{
    Chunks c;
    // Chunks start after the 8-byte PNG signature.
    qsizetype at = 8;
    // A chunk with no data still takes 12 bytes (length, type and CRC), so a shorter remainder
    // holds no whole chunk.
    while (at + 12 <= png.size()) {
        const quint32 length = bigEndian(png.constData() + at);
        const QByteArray type = png.mid(at + 4, 4);
        if (type == "IDAT") {
            c.idat += png.mid(at + 8, length);
            ++c.idatCount;
        }
        // Overwritten for each chunk, so it ends true only when IEND is the last one.
        c.ended = type == "IEND";
        at += 12 + length;
    }
    return c;
}

// zlib's own inflate over the stream, checking its header and Adler-32.
struct Inflated
{
    int status = Z_DATA_ERROR;
    qint64 bytes = 0;
};

// Only the byte count matters, so every round reuses the same 64 KiB of output. A truncated stream
// stops the loop too: with no input left, inflate returns Z_BUF_ERROR rather than Z_OK.
Inflated inflateAll(const QByteArray& stream)
{
    z_stream z{};
    inflateInit(&z);
    std::vector<uchar> out(1 << 16);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.constData()));
    z.avail_in = uInt(stream.size());
    Inflated r;
    do {
        z.next_out = out.data();
        z.avail_out = uInt(out.size());
        r.status = inflate(&z, Z_NO_FLUSH);
    } while (r.status == Z_OK);
    r.bytes = qint64(z.total_out);
    inflateEnd(&z);
    return r;
}

QByteArray encoded(const QImage& image, const PngEncoding& encoding)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WritePng(buffer, image, encoding));
    return buffer.data();
}

// With alpha at 255, premultiplied and straight colours are equal, so a picture written without
// alpha can still be compared exactly.
Bitmap opaqueNoise(int width, int height, uint32_t seed)
{
    Bitmap b = noiseBitmap(width, height, seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.setPixel(x, y, b.pixel(x, y) | 0xFF000000u);
    return b;
}

TEST(PngEncoder, BandsJoinIntoOneStreamThatReadsBackExactly)
{
    struct Case
    {
        const char* name;
        int width, height;
        bool alpha;
        int bandRows;
        // The height divided by bandRows, rounded up: 23 rows in bands of 4 give 6. A bandRows of
        // 0 expects a single band.
        int bands;
    };
    const Case cases[] = {
        {"opaque, odd size, bands of 4 rows", 37, 23, false, 4, 6},
        {"straight alpha, a band per row", 41, 19, true, 1, 19},
        {"one band", 17, 5, true, 0, 1},
        {"one pixel", 1, 1, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bitmap source = c.alpha ? premultipliedNoise(c.width, c.height, 7)
                                      : opaqueNoise(c.width, c.height, 7);
        PngEncoding encoding;
        encoding.alpha = c.alpha;
        encoding.bandRows = c.bandRows;
        encoding.threads = PixelThreads{4};
        const QByteArray png = encoded(source.image(), encoding);

        const QImage read = QImage::fromData(png, "PNG");
        ASSERT_FALSE(read.isNull());
        EXPECT_EQ(read.hasAlphaChannel(), c.alpha);
        EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32_Premultiplied), source.image());

        const Chunks chunks = readChunks(png);
        EXPECT_TRUE(chunks.ended);
        EXPECT_EQ(chunks.idatCount, c.bands);
        const Inflated stream = inflateAll(chunks.idat);
        EXPECT_EQ(stream.status, Z_STREAM_END);
        // Each row is one filter byte plus 3 or 4 bytes a pixel: 37 x 23 opaque gives 23 * (1 +
        // 111) = 2576.
        EXPECT_EQ(stream.bytes, qint64(c.height) * (1 + c.width * (c.alpha ? 4 : 3)));

        encoding.threads = kOneThread;
        EXPECT_EQ(encoded(source.image(), encoding), png) << "the same bytes on one thread";
    }
}

// Each row's filter is the one of least sum of absolute filtered bytes (the first on a tie),
// whether or not the row repeats the one above: checked against that rule written out.
TEST(PngEncoder, EachRowTakesTheFilterOfLeastCostRepeatedRowsToo)
{
    const int w = 23, h = 14, bpp = 4;
    QImage image(w, h, QImage::Format_RGBA8888);
    image.fill(0);
    const QImage noise = premultipliedNoise(w, 2, 11).image().convertToFormat(QImage::Format_RGBA8888);
    for (int y = 3; y < 6; ++y)  // flat colour, then its repeats
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgba(200, 40, 90, 255));
    for (int y : {6, 7, 12})  // noise, a repeat of it, and noise after zeros
        std::memcpy(image.scanLine(y), noise.constScanLine(y == 12 ? 1 : 0), size_t(w * bpp));
    for (int x = 0; x < w; ++x)  // one pixel from the flat colour: not a repeat
        image.setPixel(x, 10, qRgba(200, 40, x == 5 ? 91 : 90, 255));
    image.setPixel(4, 11, qRgba(200, 40, 90, 255));

    // Neighbours left of the first pixel or above the first row count as zero, as PNG filtering
    // defines.
    auto bytesAt = [&](int y, int i) { return y < 0 || i < 0 ? 0 : int(image.constScanLine(y)[i]); };
    auto paeth = [](int a, int b, int c) {
        const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
        return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    };
    std::vector<int> want;
    for (int y = 0; y < h; ++y) {
        qint64 sums[5] = {};
        for (int i = 0; i < w * bpp; ++i) {
            const int x = bytesAt(y, i), a = bytesAt(y, i - bpp), b = bytesAt(y - 1, i), c = bytesAt(y - 1, i - bpp);
            const int predicted[5] = {0, a, b, (a + b) / 2, paeth(a, b, c)};
            // The difference wraps to a byte and is then read as signed: 2 - 255 = -253 becomes 3
            // and costs 3, not 253.
            for (int f = 0; f < 5; ++f)
                sums[f] += std::abs(int(qint8(uchar(x - predicted[f]))));
        }
        // min_element returns the first of equal sums, which gives ties to the lower filter
        // number.
        want.push_back(int(std::min_element(sums, sums + 5) - sums));
    }

    // Bands of 5 start at rows 5 and 10. Row 5 repeats row 4, so the expected filters hold only if
    // a band's first row is still predicted from the row above it.
    for (int bandRows : {0, 5}) {
        SCOPED_TRACE(bandRows);
        PngEncoding encoding;
        encoding.alpha = true;
        encoding.bandRows = bandRows;
        const QByteArray png = encoded(image, encoding);
        EXPECT_EQ(QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGBA8888), image);
        const QByteArray stream = readChunks(png).idat;
        QByteArray raw(h * (1 + w * bpp), 0);
        uLongf size = uLongf(raw.size());
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                             reinterpret_cast<const Bytef*>(stream.constData()), uLong(stream.size())),
                  Z_OK);
        std::vector<int> got;
        // The filter number is the first byte of each row in the inflated data.
        for (int y = 0; y < h; ++y)
            got.push_back(raw[y * (1 + w * bpp)]);
        EXPECT_EQ(got, want);
    }
}

TEST(PngEncoder, AnEmptyPictureOrAFullDeviceIsRefused)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(WritePng(buffer, QImage()));

    // Never opened, so the device cannot be written; the picture itself is valid and cannot be the
    // reason for the refusal.
    QBuffer closed;
    EXPECT_FALSE(WritePng(closed, opaqueNoise(8, 8, 1).image()));
}

}  // namespace
