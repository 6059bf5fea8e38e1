/*
 * Checks picture loading, pasting, transparency detection and JPEG header reading against small
 * files made on the spot. Helpers encode a plain JPEG in memory, build an EXIF segment byte by
 * byte and write the bytes into a temporary directory; the tests splice these pieces together and
 * pass the resulting paths to the readers. Unusable content must give a quiet fallback, while a
 * missing file makes the two JPEG readers throw.
 */
#include "pixels/PictureFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv::platform;
using namespace kv::pixels;

namespace {

TEST(Bitmaps, PasteBitmapAtLeavesTheSourcesLastRowAndColumnOut)
{
    QImage dest(30, 30, QImage::Format_ARGB32_Premultiplied);
    dest.fill(0xFF000000);
    QImage src(10, 10, QImage::Format_ARGB32_Premultiplied);
    src.fill(0xFFFFFFFF);
    // The 10 x 10 source placed at 5 would reach column 14, but only nine columns and rows are
    // drawn, so 13 is the last white one.
    PasteBitmapAt(dest, 5, 5, src, 1.0f);
    EXPECT_EQ(dest.pixel(5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(dest.pixel(13, 13), 0xFFFFFFFFu);
    EXPECT_EQ(dest.pixel(14, 14), 0xFF000000u);
    EXPECT_EQ(dest.pixel(14, 5), 0xFF000000u);
    EXPECT_EQ(dest.pixel(4, 4), 0xFF000000u);

    QImage half = dest;
    half.fill(0xFF000000);
    PasteBitmapAt(half, 0, 0, src, 0.5f);
    // Half of white over black is 127.5, so the tolerance admits either rounding.
    EXPECT_NEAR(qRed(half.pixel(2, 2)), 128, 2);
}

TEST(Bitmaps, TryLoadAndTransparency)
{
    QTemporaryDir dir;
    QImage img;
    EXPECT_FALSE(TryLoadBitmap(img, dir.filePath("missing.png")));
    QFile junk(dir.filePath("junk.png"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    EXPECT_FALSE(TryLoadBitmap(img, junk.fileName()));

    QImage opaque(4, 3, QImage::Format_ARGB32_Premultiplied);
    opaque.fill(0xFF102030);
    ASSERT_TRUE(opaque.save(dir.filePath("o.png")));
    ASSERT_TRUE(TryLoadBitmap(img, dir.filePath("o.png")));
    EXPECT_EQ(img.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_FALSE(HasTransparency(img));
    // A scan that stops one row or column short would miss this pixel.
    img.setPixel(3, 2, 0x00000000);  // the very last pixel
    EXPECT_TRUE(HasTransparency(img));
    EXPECT_FALSE(HasTransparency(QImage()));
}

QByteArray jpegBytes(int w, int h, int quality = 90, bool progressive = false)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    writer.write(img);
    return bytes;
}

// An APP1 EXIF segment holding one IFD entry: the orientation, in the given byte order.
QByteArray exifSegment(bool littleEndian, quint16 orientation)
{
    QByteArray tiff;
    auto u16 = [&](quint16 v) {
        if (littleEndian) { tiff += char(v & 0xFF); tiff += char(v >> 8); }
        else { tiff += char(v >> 8); tiff += char(v & 0xFF); }
    };
    // The order of the two halves must follow the byte order too, not just the bytes within each
    // half.
    auto u32 = [&](quint32 v) {
        if (littleEndian) { u16(v & 0xFFFF); u16(v >> 16); }
        else { u16(v >> 16); u16(v & 0xFFFF); }
    };
    tiff += littleEndian ? "II" : "MM";
    u16(42);
    // Offset of the IFD from the start of the TIFF header: 2 + 2 + 4 bytes, so it follows
    // directly.
    u32(8);
    u16(2);                           // two entries: something else first
    u16(0x010F); u16(2); u32(4); u32(0x00434241);  // Make = "ABC"
    // A 16-bit value fills the first two bytes of the four-byte value field in either byte order,
    // so the padding comes after it.
    u16(0x0112); u16(3); u32(1); u16(orientation); u16(0);
    u32(0);
    // The explicit length keeps the two zero bytes, which would otherwise end the string.
    QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray seg;
    seg += char(0xFF); seg += char(0xE1);
    // The segment length counts its own two bytes but not the marker: 38 bytes of TIFF and 6 of
    // prefix give 46. It is big-endian whatever the TIFF order.
    const int len = body.size() + 2;
    seg += char(len >> 8); seg += char(len & 0xFF);
    return seg + body;
}

// The file is closed when `f` goes out of scope, so the bytes are on disk before the caller opens
// the returned path.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return f.fileName();
}

TEST(Jpeg, DimensionsOfBaselineAndOtherFiles)
{
    QTemporaryDir dir;
    int w = -1, h = -1;
    GetJPEGDimensions(writeFile(dir, "a.jpg", jpegBytes(123, 45)), w, h);
    EXPECT_EQ(w, 123);
    EXPECT_EQ(h, 45);

    // A PNG and a progressive JPEG leave the callers' values as they were.
    QImage img(9, 9, QImage::Format_RGB32);
    img.save(dir.filePath("b.png"));
    w = h = -1;
    GetJPEGDimensions(dir.filePath("b.png"), w, h);
    EXPECT_EQ(w, -1);
    EXPECT_EQ(h, -1);
    GetJPEGDimensions(writeFile(dir, "p.jpg", jpegBytes(64, 32, 90, true)), w, h);
    EXPECT_EQ(w, -1);

    // Truncated inside the header: unchanged, no crash.
    GetJPEGDimensions(writeFile(dir, "t.jpg", jpegBytes(50, 50).left(30)), w, h);
    EXPECT_EQ(w, -1);
    EXPECT_THROW(GetJPEGDimensions(dir.filePath("none.jpg"), w, h), FileReadError);
}

TEST(Jpeg, OrientationCodeFromExifInBothByteOrders)
{
    QTemporaryDir dir;
    const QByteArray plain = jpegBytes(40, 30);
    ASSERT_EQ(quint8(plain[0]), 0xFF);
    // The EXIF block after the JFIF header, as cameras and editors write it.
    const int app0Length = (quint8(plain[4]) << 8) | quint8(plain[5]);
    // Two bytes of start marker and two of APP0 marker precede the length, which includes itself;
    // a length of 16 puts the splice at 20.
    const int afterApp0 = 4 + app0Length;
    struct Case { const char* name; QByteArray bytes; const char* want; };
    // The truncated case keeps 30 bytes, which end inside the first IFD entry, before the
    // orientation is reached.
    const Case cases[] = {
        {"little", plain.left(2) + exifSegment(true, 6) + plain.mid(2), "6"},
        {"big", plain.left(afterApp0) + exifSegment(false, 8) + plain.mid(afterApp0), "8"},
        {"three", plain.left(2) + exifSegment(false, 3) + plain.mid(2), "3"},
        {"no exif", plain, "1"},
        {"truncated in exif", (plain.left(2) + exifSegment(true, 6)).left(30), "1"},
        {"two bytes", plain.left(2), "1"},
        {"not a jpeg", QByteArray("GIF89a........................................................."), "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetImageOrientationCode(writeFile(dir, QString(c.name) + ".jpg", c.bytes)).toStdString(),
                  c.want) << c.name;

    EXPECT_THROW(GetImageOrientationCode(dir.filePath("missing.jpg")), FileReadError);
}

}  // namespace
