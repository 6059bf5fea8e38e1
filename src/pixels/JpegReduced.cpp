#include "pixels/JpegReduced.h"

#include <QFile>
#include <QtEndian>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace kv::pixels {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back
// to the call that started the step. The steps below keep only plain data on their stack,
// so the jump skips no destructor.
struct JumpingErrors
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void jumpBack(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JumpingErrors*>(info->err)->jump, 1);
}

void staySilent(j_common_ptr, int) {}

struct Decoder
{
    jpeg_decompress_struct info{};
    JumpingErrors errors{};
    bool created = false;
    ~Decoder()
    {
        if (created)
            jpeg_destroy_decompress(&info);
    }
};

// Reads the header; false on a damaged file or one in CMYK (the library gives no RGB from it).
bool readHeader(Decoder& d, const uchar* data, size_t size)
{
    d.info.err = jpeg_std_error(&d.errors.base);
    d.errors.base.error_exit = jumpBack;
    d.errors.base.emit_message = staySilent;
    if (setjmp(d.errors.jump))
        return false;
    jpeg_create_decompress(&d.info);
    d.created = true;
    jpeg_mem_src(&d.info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK)
        return false;
    return d.info.jpeg_color_space != JCS_CMYK && d.info.jpeg_color_space != JCS_YCCK;
}

// Sets the scale to 1/denominator and gives the size it decodes to.
bool scaledSize(Decoder& d, unsigned denominator, JDIMENSION& width, JDIMENSION& height)
{
    if (setjmp(d.errors.jump))
        return false;
    d.info.scale_num = 1;
    d.info.scale_denom = denominator;
    // Each pixel as the 32-bit word 0xFFRRGGBB in memory, as a premultiplied QImage holds it.
    d.info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_calc_output_dimensions(&d.info);
    width = d.info.output_width;
    height = d.info.output_height;
    return true;
}

bool decodeRows(Decoder& d, uchar* bits, qsizetype stride)
{
    if (setjmp(d.errors.jump))
        return false;
    if (!jpeg_start_decompress(&d.info))
        return false;
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW row = bits + stride * qsizetype(d.info.output_scanline);
        if (jpeg_read_scanlines(&d.info, &row, 1) != 1)
            return false;
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

}  // namespace

ReducedJpeg DecodeJpegReduced(const QString& fileName, const std::function<QSize(QSize)>& targetFor)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray start = file.peek(2);
    if (start.size() < 2 || uchar(start[0]) != 0xFF || uchar(start[1]) != 0xD8)
        return {};
    const QByteArray bytes = file.readAll();
    Decoder d;
    if (!readHeader(d, reinterpret_cast<const uchar*>(bytes.constData()), size_t(bytes.size())))
        return {};
    const QSize full(int(d.info.image_width), int(d.info.image_height));
    const QSize target = targetFor(full);
    if (target.isEmpty())
        return {};
    unsigned chosen = 0;
    JDIMENSION width = 0, height = 0;
    for (unsigned denominator = 8; denominator >= 2 && chosen == 0; denominator /= 2) {
        if (!scaledSize(d, denominator, width, height))
            return {};
        if (qint64(width) >= target.width() && qint64(height) >= target.height())
            chosen = denominator;
    }
    if (chosen == 0)
        return {};
    if (!scaledSize(d, chosen, width, height))
        return {};
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || !decodeRows(d, image.bits(), image.bytesPerLine()))
        return {};
    return {image, target};
}

}  // namespace kv::pixels
