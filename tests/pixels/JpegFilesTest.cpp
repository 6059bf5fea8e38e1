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

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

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

// A JPEG written by the library with the luminance sampled `h` x `v` times the chroma (or
// grey), restart markers every `restartRows` rows of blocks when not 0.
QByteArray libraryJpeg(const QImage& picture, int h, int v, bool grey, int restartRows = 0)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 88, TRUE);
    if (!grey) {
        info.comp_info[0].h_samp_factor = h;
        info.comp_info[0].v_samp_factor = v;
    }
    info.restart_in_rows = restartRows;
    jpeg_start_compress(&info, TRUE);
    std::vector<uchar> greyRow(size_t(rgb.width()));
    while (info.next_scanline < info.image_height) {
        const uchar* line = rgb.constScanLine(int(info.next_scanline));
        if (grey) {
            for (int x = 0; x < rgb.width(); ++x)
                greyRow[size_t(x)] = line[3 * x + 1];
            line = greyRow.data();
        }
        JSAMPROW row = const_cast<uchar*>(line);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    return bytes;
}

// The library's plain decode, row after row, in the stored layout.
Bitmap libraryDecode(const QByteArray& bytes)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    QImage image(int(info.output_width), int(info.output_height), QImage::Format_ARGB32_Premultiplied);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return Bitmap(image);
}

TEST(JpegFiles, LargePhotographsDecodeAsInOnePass)
{
    // Large enough to be decoded in bands on several threads; heights that are no multiple
    // of a band or of a row of blocks, every chroma sampling a camera writes.
    const QImage picture = photoLike(1999, 1043);
    const QImage tall = photoLike(1203, 1711);
    struct Case { const char* name; QByteArray file; };
    const Case cases[] = {
        {"4:2:0", libraryJpeg(picture, 2, 2, false)},
        {"4:2:2", libraryJpeg(tall, 2, 1, false)},
        {"4:4:4", libraryJpeg(picture, 1, 1, false)},
        {"4:4:0", libraryJpeg(tall, 1, 2, false)},
        {"grey", libraryJpeg(picture, 1, 1, true)},
        {"restart markers", libraryJpeg(tall, 2, 2, false, 1)},
        {"Qt's writer", qtJpeg(picture, 95)},
    };
    for (const Case& c : cases) {
        const Bitmap want = libraryDecode(c.file);
        // Several times: which bands the helper threads take depends on how soon they wake.
        for (int run = 0; run < 3; ++run)
            EXPECT_EQ(ReadJpegData(c.file), want) << c.name;
    }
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
    // A photograph large enough to be decoded in bands, damaged where only the last bands'
    // decoders read it.
    const QByteArray large = qtJpeg(photoLike(1999, 1043), 90);
    QByteArray lateCorrupt = large;
    for (qsizetype i = large.size() * 7 / 8; i < large.size() * 7 / 8 + 40; ++i)
        lateCorrupt[i] = char(0xFF);

    struct Case { const char* name; QByteArray bytes; bool damaged; };
    const Case cases[] = {
        {"cut off at a third", file.left(file.size() / 3), true},
        {"cut off before the end marker", file.left(file.size() - 200), true},
        {"corrupt data", corrupt, true},
        {"extra bytes before the end marker", extra, false},
        {"whole", file, false},
        {"large, cut off at two thirds", large.left(large.size() * 2 / 3), true},
        {"large, corrupt near the end", lateCorrupt, true},
        {"large, whole", large, false},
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
