#include "pixels/PngDecoder.h"
#include "pixels/JpegFiles.h"
#include "pixels/PngEncoder.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

using namespace kv::pixels;

namespace {

QByteArray bigEndian(quint32 v)
{
    QByteArray b(4, 0);
    b[0] = char(v >> 24);
    b[1] = char(v >> 16);
    b[2] = char(v >> 8);
    b[3] = char(v);
    return b;
}

QByteArray chunk(const char* type, const QByteArray& data)
{
    const QByteArray body = QByteArray(type, 4) + data;
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size())));
    return bigEndian(quint32(data.size())) + body + bigEndian(crc);
}

struct RawPng
{
    int width = 1;
    int height = 1;
    int depth = 8;
    int colourType = 6;          // 2 RGB, 6 RGBA
    int idatParts = 1;           // the stream cut into this many IDAT chunks
    int firstFilter = 0;         // the filter of the first row; each next row the next one
    QByteArray extraChunkType;   // a chunk after IHDR, when set
};

// A PNG whose rows carry filters 0, 1, 2, 3, 4, 0, ... (from `firstFilter`) over random bytes: whatever a row
// holds, unfiltering it gives some picture, and both readers must agree on which.
QByteArray makePng(const RawPng& p, unsigned seed = 1)
{
    const int channels = p.colourType == 6 ? 4 : 3;
    std::mt19937 rng(seed);
    QByteArray raw;
    for (int y = 0; y < p.height; ++y) {
        raw += char((y + p.firstFilter) % 5);
        for (int i = 0; i < p.width * channels; ++i)
            raw += char(rng() & 0xFF);
    }
    QByteArray stream(int(compressBound(uLong(raw.size()))), 0);
    uLongf size = uLongf(stream.size());
    compress(reinterpret_cast<Bytef*>(stream.data()), &size,
             reinterpret_cast<const Bytef*>(raw.constData()), uLong(raw.size()));
    stream.resize(qsizetype(size));

    QByteArray header = bigEndian(quint32(p.width)) + bigEndian(quint32(p.height));
    header += char(p.depth);
    header += char(p.colourType);
    header += QByteArray(3, 0);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += chunk("IHDR", header);
    if (!p.extraChunkType.isEmpty())
        png += chunk(p.extraChunkType.constData(), QByteArray("Title\0x", 7));
    const qsizetype part = (stream.size() + p.idatParts - 1) / p.idatParts;
    for (qsizetype at = 0; at < stream.size(); at += part)
        png += chunk("IDAT", stream.mid(at, part));
    png += chunk("IEND", {});
    return png;
}

Bitmap decoded(const QByteArray& png)
{
    return DecodePlainPng(reinterpret_cast<const uchar*>(png.constData()), png.size());
}

// What Qt's reader and the stored layout make of the file.
Bitmap readByQt(const QByteArray& png)
{
    QByteArray bytes = png;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "png");
    return Bitmap(reader.read());
}

// Every filter, on the first row too (where the row above is zeros), both colour types,
// every width from one pixel to past four blocks of four (the rows are widened and the
// filters undone a block at a time, the rest a pixel a step) and a wide one, the stream in
// one IDAT or several: the same bytes as Qt's reader, from memory and from a file, the
// file reader lending its stream buffer and picture from one file to the next.
TEST(PngDecoder, PlainFilesDecodeToTheBytesOfQtsReader)
{
    std::vector<QSize> sizes{QSize(1, 1), QSize(5, 11), QSize(67, 23)};
    for (int width = 1; width <= 17; ++width)
        sizes.push_back(QSize(width, 7));
    QTemporaryDir dir;
    const QString file = dir.filePath("plain.png");
    PngStreamBuffer buffer;
    Bitmap lent;
    for (const int colourType : {2, 6})
        for (const QSize size : sizes)
            for (const int parts : {1, 3})
                for (const int first : {0, 2, 3, 4}) {
                    RawPng p;
                    p.width = size.width();
                    p.height = size.height();
                    p.colourType = colourType;
                    p.idatParts = parts;
                    p.firstFilter = first;
                    const QByteArray png = makePng(p, unsigned(size.width() * 7 + parts + first));
                    const Bitmap qt = readByQt(png);
                    ASSERT_FALSE(qt.isEmpty());
                    const Bitmap ours = decoded(png);
                    ASSERT_FALSE(ours.isEmpty()) << colourType << " " << size.width();
                    EXPECT_EQ(ours, qt) << colourType << " " << size.width() << "x" << size.height()
                                        << " parts " << parts << " first filter " << first;
                    QFile out(file);
                    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
                    out.write(png);
                    out.close();
                    lent = DecodePlainPng(file, std::move(lent), &buffer);
                    EXPECT_EQ(lent, qt) << "from a file: " << colourType << " " << size.width() << "x"
                                        << size.height() << " parts " << parts << " first filter " << first;
                }
}

// Our own writer's files, opaque and translucent, read as Qt reads them, and through
// ReadPictureFile from a file.
TEST(PngDecoder, OurWritersFilesReadAsQtReadsThem)
{
    QTemporaryDir dir;
    std::mt19937 rng(5);
    for (const bool alpha : {false, true}) {
        Bitmap picture(301, 97);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const int a = alpha ? int(rng() & 0xFF) : 255;
                const int v = (x * 3 + y + int(rng() & 15)) & 0xFF;
                picture.setPixel(x, y, qPremultiply(qRgba(v, 255 - v, (v * 7) & 0xFF, a)));
            }
        const QString file = dir.filePath(alpha ? "rgba.png" : "rgb.png");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_TRUE(WritePng(out, picture.toImage(), PngEncoding{.level = 1, .alpha = alpha, .threads = {}, .bandRows = 16}));
        out.close();
        const Bitmap qt(QImageReader(file).read());
        EXPECT_EQ(DecodePlainPng(file), qt) << alpha;
        EXPECT_EQ(ReadPictureFile(file), qt) << alpha;
    }
}

// Files the fast reader leaves to the general one: it gives the empty bitmap, and
// ReadPictureFile still reads what Qt reads.
TEST(PngDecoder, OtherFilesAreLeftToTheGeneralReader)
{
    RawPng plain;
    plain.width = 9;
    plain.height = 4;
    const QByteArray good = makePng(plain);
    ASSERT_FALSE(decoded(good).isEmpty());

    struct Case
    {
        const char* name;
        QByteArray png;
    };
    RawPng text = plain;
    text.extraChunkType = "tEXt";
    RawPng sixteen = plain;
    sixteen.depth = 16;
    RawPng grey = plain;
    grey.colourType = 0;
    QByteArray badCrc = good;
    badCrc[badCrc.size() - 20] = char(badCrc[badCrc.size() - 20] ^ 1);  // inside the IDAT
    const std::vector<Case> cases = {
        {"a text chunk", makePng(text)},
        {"16 bits", makePng(sixteen)},
        {"grey", makePng(grey)},
        {"a damaged chunk", badCrc},
        {"cut short", good.left(good.size() - 30)},
        {"no end chunk", good.left(good.size() - 12)},
        {"cut in the end chunk's checksum", good.left(good.size() - 2)},
        {"not a PNG", QByteArray("GIF89a and more bytes than a header has at all")},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        EXPECT_TRUE(decoded(c.png).isEmpty()) << c.name;
        const QString file = dir.filePath("case.png");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.png);
        out.close();
        EXPECT_TRUE(DecodePlainPng(file).isEmpty()) << c.name;
        EXPECT_EQ(ReadPictureFile(file), Bitmap(QImageReader(file).read())) << c.name;
    }
}

}  // namespace
