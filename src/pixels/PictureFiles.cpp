/*
 * Loads pictures, draws one onto another, tests for transparency, and reads a JPEG's frame size
 * and EXIF orientation from its marker segments without decoding pixels. The functions share no
 * state. Loading hands the decoding to ReadPictureFile, which does not turn the picture, so a
 * caller that wants it upright asks GetImageOrientationCode separately. The two header readers
 * walk the segments independently: one reads step by step from the file, the other holds the whole
 * file in memory and checks offsets against its size. Both raise FileReadError when the file
 * cannot be opened, but treat a file that is not a JPEG as having nothing to report.
 */
#include "pixels/PictureFiles.h"
#include "pixels/JpegFiles.h"

#include "platform/ImageClamp.h"

#include <QFile>
#include <QPainter>

#include <cstring>

using namespace kv::platform;

namespace kv::pixels {

void PasteBitmapAt(QImage& dest, int x, int y, const QImage& src, float opacity)
{
    // A side of 1 would leave an empty part once the last column and row are dropped.
    if (dest.isNull() || src.width() < 2 || src.height() < 2)
        return;
    QPainter painter(&dest);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setOpacity(opacity);
    // A 100 x 80 source gives a 99 x 79 part, and the target rectangle has the same size, so
    // nothing is scaled.
    const QRect part(0, 0, src.width() - 1, src.height() - 1);
    painter.drawImage(QRect(x, y, part.width(), part.height()), clampedForDrawing(src), part);
}

// `bitmap` is assigned only after a successful load, so on false the caller keeps its earlier
// picture.
bool TryLoadBitmap(QImage& bitmap, const QString& fileName)
{
    if (!QFile::exists(fileName))
        return false;
    const Bitmap loaded = ReadPictureFile(fileName);
    if (loaded.isEmpty())
        return false;
    bitmap = loaded.image();
    return true;
}

bool HasTransparency(const QImage& bitmap)
{
    if (!bitmap.hasAlphaChannel())
        return false;
    // The scan below steps four bytes a pixel and takes the fourth as alpha, so other layouts are
    // converted first.
    const QImage argb = bitmap.format() == QImage::Format_ARGB32_Premultiplied
                            ? bitmap
                            : bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    bool found = false;
    for (int y = 0; y < argb.height(); ++y) {
        const uchar* p = argb.constScanLine(y);
        for (int x = 0; x < argb.width(); ++x, p += 4)
            found = found || p[3] < 255;
    }
    return found;
}

quint16 ReadJPEGWord(QIODevice& stream)
{
    char bytes[2];
    if (stream.read(bytes, 2) != 2)
        throw FileReadError(QStringLiteral("(stream)"));
    // The uchar casts stop bytes from 0x80 up being sign-extended where char is signed. Bytes 01
    // 2C give 300.
    return static_cast<quint16>((uchar(bytes[0]) << 8) | uchar(bytes[1]));
}

// Callers should set both values beforehand, since a normal return does not tell whether a frame
// was found.
void GetJPEGDimensions(const QString& fileName, int& width, int& height)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw FileReadError(fileName);
    auto readByte = [&file](uchar& b) {
        char c;
        if (!file.getChar(&c))
            return false;
        b = uchar(c);
        return true;
    };
    uchar b0, b1;
    if (!readByte(b0) || !readByte(b1) || b0 != 0xFF || b1 != 0xD8)
        return;
    uchar b;
    if (!readByte(b))
        return;
    try {
        while (b == 0xFF) {
            uchar code;
            if (!readByte(code))
                return;
            if (code == 0xFF) {
                continue;  // fill byte: the next byte is the marker code
            }
            if (code == 0xC0 || code == 0xC1) {
                ReadJPEGWord(file);  // length
                uchar precision;
                if (!readByte(precision))
                    return;
                // The frame stores height before width. Both are read before either is assigned,
                // so a file that ends between them changes neither.
                const int h = ReadJPEGWord(file);
                const int w = ReadJPEGWord(file);
                height = h;
                width = w;
                return;
            }
            if (code == 0x01 || (code >= 0xD0 && code <= 0xD7)) {
                if (!readByte(b))
                    return;
                // Markers without a length are followed straight by the next marker.
                if (b == 0xFF)
                    continue;
                return;
            }
            // The length counts its own two bytes, already read here: a length of 16 skips 14
            // more.
            const int length = ReadJPEGWord(file);
            if (length < 2 || !file.seek(file.pos() + length - 2))
                return;
            if (!readByte(b))
                return;
        }
    } catch (const FileReadError&) {
        // A truncated file ends the scan with the sizes unchanged.
    }
}

QString GetImageOrientationCode(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw FileReadError(fileName);
    const QByteArray data = file.readAll();
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    const qsizetype size = data.size();
    const QString none = QStringLiteral("1");

    if (size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return none;
    // Walk the segments before the image data looking for the EXIF block (APP1).
    qsizetype pos = 2;
    while (pos + 4 <= size && bytes[pos] == 0xFF) {
        const uchar code = bytes[pos + 1];
        if (code == 0xD9 || code == 0xDA)
            break;  // end of image or start of scan: no EXIF before the pixels
        if (code == 0xFF) {
            ++pos;
            continue;
        }
        // Measured from just after the marker: at pos 2 a length of 16 puts the body at 6 and the
        // next segment at 20.
        const qsizetype length = (bytes[pos + 2] << 8) | bytes[pos + 3];
        if (length < 2 || pos + 2 + length > size)
            break;
        const qsizetype body = pos + 4;
        const qsizetype bodyEnd = pos + 2 + length;
        // The 14 bytes are the six of the identifier and the eight-byte TIFF header, so the reads
        // up to u32(4) stay inside the segment. An APP1 block with other contents is passed over
        // and the walk goes on.
        if (code == 0xE1 && bodyEnd - body >= 14 && std::memcmp(bytes + body, "Exif\0\0", 6) == 0) {
            const qsizetype tiff = body + 6;
            const qsizetype tiffSize = bodyEnd - tiff;
            const bool little = bytes[tiff] == 'I' && bytes[tiff + 1] == 'I';
            const bool big = bytes[tiff] == 'M' && bytes[tiff + 1] == 'M';
            if (!little && !big)
                return none;
            // Offsets count from the TIFF header, as those stored in the block do. Neither reader
            // checks bounds, so callers must do so first.
            auto u16 = [&](qsizetype off) -> int {
                const uchar* p = bytes + tiff + off;
                return little ? (p[0] | (p[1] << 8)) : ((p[0] << 8) | p[1]);
            };
            auto u32 = [&](qsizetype off) -> quint32 {
                const uchar* p = bytes + tiff + off;
                return little ? quint32(p[0] | (p[1] << 8) | (p[2] << 16) | (quint32(p[3]) << 24))
                              : quint32((quint32(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]);
            };
            if (u16(2) != 42)
                return none;
            const quint32 ifd = u32(4);
            if (ifd + 2 > quint64(tiffSize))
                return none;
            const int count = u16(ifd);
            for (int i = 0; i < count; ++i) {
                // Entries are 12 bytes each after the two-byte count: with the directory at 8,
                // entry 1 starts at 22.
                const quint64 entry = quint64(ifd) + 2 + quint64(i) * 12;
                if (entry + 12 > quint64(tiffSize))
                    return none;
                if (u16(entry) == 0x0112) {
                    const int type = u16(entry + 2);
                    // SHORT in the value field; tolerate LONG as some writers use it.
                    const quint32 value = type == 4 ? u32(entry + 8) : quint32(u16(entry + 8));
                    return QString::number(value);
                }
            }
            return none;
        }
        pos = bodyEnd;
    }
    return none;
}

}  // namespace kv::pixels
