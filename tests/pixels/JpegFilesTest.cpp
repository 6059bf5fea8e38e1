#include "pixels/JpegFiles.h"
#include "pixels/JpegReduced.h"
#include "platform/ImageClamp.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv::pixels;

namespace {

// A picture with detail in every channel (a JPEG of a flat colour would hide rounding and
// layout faults) and some translucent pixels, whose stored bytes the writer takes as they are.
QImage photoLike(int w, int h, QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    QRandomGenerator noise(7);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int a = (x + y) % 17 == 0 ? 128 : 255;
            const int r = std::min(a, int(x * 255 / w + noise.bounded(40)) % 256);
            const int g = std::min(a, int(y * 255 / h));
            const int b = std::min(a, int(noise.bounded(256)));
            row[x] = qRgba(r, g, b, a);
        }
    }
    return format == img.format() ? img : img.convertToFormat(format);
}

QByteArray qtJpeg(const QImage& img, int quality = -1, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(img));
    return bytes;
}

QByteArray ourJpeg(const QImage& img, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WriteJpeg(img, buffer, quality));
    return bytes;
}

// What the program read before: Qt's reader, no orientation applied, in the stored layout.
QImage qtRead(const QByteArray& bytes, QSize scaled = QSize())
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    if (scaled.isValid())
        reader.setScaledSize(scaled);
    QImage image = reader.read();
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

void expectSamePicture(const Bitmap& ours, const QImage& qt, const char* name)
{
    SCOPED_TRACE(name);
    ASSERT_FALSE(ours.isEmpty());
    ASSERT_EQ(ours.size(), qt.size());
    EXPECT_EQ(ours, Bitmap(qt));
    EXPECT_EQ(ours.image().dotsPerMeterX(), qt.dotsPerMeterX());
    EXPECT_EQ(ours.image().dotsPerMeterY(), qt.dotsPerMeterY());
    EXPECT_EQ(ours.image().textKeys(), qt.textKeys());
    for (const QString& key : qt.textKeys())
        EXPECT_EQ(ours.image().text(key), qt.text(key));
    EXPECT_EQ(ours.image().colorSpace(), qt.colorSpace());
}

TEST(JpegFiles, DecodesAsQtsReaderDoes)
{
    QImage withText = photoLike(64, 40);
    withText.setText("Description", "a photograph");
    withText.setText("Author", "someone: here");
    QImage dpcm = photoLike(30, 30);
    dpcm.setDotsPerMeterX(5000);
    dpcm.setDotsPerMeterY(5000);
    QImage profiled = photoLike(33, 21);
    profiled.setColorSpace(QColorSpace::SRgb);
    const struct
    {
        const char* name;
        QByteArray file;
    } cases[] = {
        {"odd size, 4:2:0", qtJpeg(photoLike(101, 67), 90)},
        {"best quality", qtJpeg(photoLike(48, 31), 100)},
        {"progressive", qtJpeg(photoLike(77, 50), 85, true)},
        {"grey", qtJpeg(photoLike(45, 46, QImage::Format_Grayscale8), 90)},
        {"comments", qtJpeg(withText, 80)},
        {"dots per centimetre", qtJpeg(dpcm)},
        {"colour profile", qtJpeg(profiled)},
        {"one pixel", qtJpeg(photoLike(1, 1))},
    };
    for (const auto& c : cases)
        expectSamePicture(ReadJpegData(c.file), qtRead(c.file), c.name);

    // The scaled reads of the holder and book pictures: reduced by the library, then Qt's
    // smooth scaling to the exact size.
    const QByteArray big = qtJpeg(photoLike(403, 301), 92);
    const QByteArray grey = qtJpeg(photoLike(160, 120, QImage::Format_Grayscale8));
    for (const QSize size : {QSize(200, 150), QSize(101, 75), QSize(51, 38), QSize(403, 301), QSize(17, 90)})
        expectSamePicture(ReadJpegData(big, size), qtRead(big, size), "scaled");
    expectSamePicture(ReadJpegData(grey, QSize(50, 37)), qtRead(grey, QSize(50, 37)), "grey scaled");
}

TEST(JpegFiles, LeavesToQtWhatItDoesNotTake)
{
    QTemporaryDir dir;
    const QByteArray file = qtJpeg(photoLike(64, 64), 90);
    // A damaged header is left to Qt, which refuses it too.
    EXPECT_TRUE(ReadJpegData(file.left(40)).isEmpty());
    EXPECT_TRUE(ReadJpegData("not a picture").isEmpty());

    const QString png = dir.filePath("p.png");
    ASSERT_TRUE(photoLike(9, 5).save(png));
    EXPECT_EQ(ReadPictureFile(png), Bitmap(photoLike(9, 5)));
    EXPECT_TRUE(ReadPictureFile(dir.filePath("missing.jpg")).isEmpty());

    // Over the reader's allocation limit: refused here too, not decoded behind Qt's back.
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);
    const QByteArray large = qtJpeg(photoLike(800, 400));
    EXPECT_TRUE(ReadJpegData(large).isEmpty());
    QImageReader::setAllocationLimit(limit);
    EXPECT_FALSE(ReadJpegData(large).isEmpty());
}

// A photograph whose data is cut off or corrupt is not read at all, whole or reduced, though
// the library (and Qt's reader after it) would give it with the missing part grey; bytes
// between markers that many cameras leave do not make a picture damaged.
TEST(JpegFiles, DamagedPhotographsAreRefused)
{
    QTemporaryDir dir;
    const QByteArray file = qtJpeg(photoLike(256, 256), 90);
    const qsizetype scan = file.lastIndexOf(QByteArray("\xFF\xDA", 2));
    ASSERT_GT(scan, 0);
    QByteArray corrupt = file;
    for (qsizetype i = scan + 400; i < scan + 440; ++i)
        corrupt[i] = char(0xFF);  // markers in the middle of the entropy-coded data
    QByteArray extra = file;
    extra.insert(file.size() - 2, QByteArray("\0\0\0", 3));  // before the end marker

    struct Case { const char* name; QByteArray bytes; bool damaged; };
    const Case cases[] = {
        {"cut off at a third", file.left(file.size() / 3), true},
        {"cut off before the end marker", file.left(file.size() - 200), true},
        {"corrupt data", corrupt, true},
        {"extra bytes before the end marker", extra, false},
        {"whole", file, false},
    };
    for (const Case& c : cases) {
        bool damaged = !c.damaged;
        const Bitmap read = ReadJpegData(c.bytes, QSize(), &damaged);
        EXPECT_EQ(damaged, c.damaged) << c.name;
        EXPECT_EQ(read.isEmpty(), c.damaged) << c.name;
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".jpg");
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.bytes);
        out.close();
        EXPECT_EQ(ReadPictureFile(path).isEmpty(), c.damaged) << c.name;
        EXPECT_EQ(ReadPictureFile(path, QSize(64, 64)).isEmpty(), c.damaged) << c.name;
        const ReducedJpeg reduced = DecodeJpegReduced(path, [](QSize) { return QSize(60, 60); });
        EXPECT_EQ(reduced.image.isNull(), c.damaged) << c.name;
    }
}

TEST(JpegFiles, WritesTheBytesOfQtsWriter)
{
    QImage text = photoLike(50, 20);
    text.setText("Comment", "made here");
    text.setText("", "no key");
    QImage dpcm = photoLike(20, 20, QImage::Format_RGB32);
    dpcm.setDotsPerMeterX(4000);
    dpcm.setDotsPerMeterY(1000);
    QImage profiled = photoLike(40, 24);
    profiled.setColorSpace(QColorSpace::DisplayP3);
    QImage indexed = photoLike(16, 16).convertToFormat(QImage::Format_Indexed8);
    const struct
    {
        const char* name;
        QImage image;
        int quality;
    } cases[] = {
        {"premultiplied, translucent pixels", photoLike(101, 67), 95},
        {"RGB32, default quality", photoLike(64, 48, QImage::Format_RGB32), -1},
        {"ARGB32", photoLike(33, 17, QImage::Format_ARGB32), 90},
        {"grey", photoLike(31, 29, QImage::Format_Grayscale8), 75},
        {"quality 100", photoLike(40, 40), 100},
        {"quality over 100", photoLike(8, 8), 250},
        {"texts", text, 80},
        {"dots per centimetre", dpcm, 90},
        {"colour profile", profiled, 90},
        {"indexed", indexed, 90},
        {"one pixel", photoLike(1, 1), 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ourJpeg(c.image, c.quality), qtJpeg(c.image, c.quality));
    }

    // Stored bytes above their alpha, as pixel operations may leave them: written as the
    // clamped copy Qt is handed, without making that copy.
    QImage overflowing = photoLike(37, 23);
    for (int x = 0; x < 37; ++x)
        reinterpret_cast<QRgb*>(overflowing.scanLine(5))[x] = qRgba(250, 10, 200, 100);
    QByteArray clamped;
    QBuffer buffer(&clamped);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WriteJpeg(overflowing, buffer, 90, true));
    EXPECT_EQ(clamped, qtJpeg(kv::platform::clampedForDrawing(overflowing), 90));
    EXPECT_NE(clamped, ourJpeg(overflowing, 90));

    // A device that refuses the data is a failed write, not a short file reported as saved.
    QFile closed;
    EXPECT_FALSE(WriteJpeg(photoLike(300, 300), closed, 90));
}

}  // namespace
