// Photographs through libjpeg(-turbo): whole and scaled decodes straight into the stored
// layout, the reduced decode of pictures wanted much smaller, and the writer.
#include "pixels/JpegFiles.h"

#include "pixels/JpegReduced.h"
#include "pixels/PixelThreads.h"
#include "pixels/PngDecoder.h"
#include "platform/ImageClamp.h"

#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QMap>
#include <QtMath>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace kv::pixels {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back
// to the call that started the step. The steps below keep only plain data on their stack
// between the setjmp and the library's calls, so the jump skips no destructor.
struct JumpingErrors
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
    // The compressed data itself was damaged: the library went on, filling what it could not
    // read with grey, so the picture it gives is not the photograph.
    bool damaged = false;
};

void jumpBack(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JumpingErrors*>(info->err)->jump, 1);
}

void staySilent(j_common_ptr, int) {}

// Warnings that mean the picture's data is cut off or corrupt. Others (extra bytes between
// markers, which many cameras write; an unknown marker) leave the pixels whole.
void noteDamage(j_common_ptr info, int level)
{
    if (level >= 0)
        return;
    switch (info->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_BOGUS_PROGRESSION:
        reinterpret_cast<JumpingErrors*>(info->err)->damaged = true;
        break;
    default:
        break;
    }
}

// Each pixel as the 32-bit word 0xFFRRGGBB in memory, as the stored layout and RGB32 hold it.
constexpr J_COLOR_SPACE kWordOrder = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
constexpr J_COLOR_SPACE kWordOrderX = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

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

// Reads the header (keeping the comments and the colour profile when `markers`); false on a
// damaged file or one in CMYK, which the stored layout cannot take from the library.
bool readHeader(Decoder& d, const uchar* data, size_t size, bool markers)
{
    d.info.err = jpeg_std_error(&d.errors.base);
    d.errors.base.error_exit = jumpBack;
    d.errors.base.emit_message = noteDamage;
    if (setjmp(d.errors.jump))
        return false;
    jpeg_create_decompress(&d.info);
    d.created = true;
    jpeg_mem_src(&d.info, data, static_cast<unsigned long>(size));
    if (markers) {
        jpeg_save_markers(&d.info, JPEG_COM, 0xFFFF);
        jpeg_save_markers(&d.info, JPEG_APP0 + 2, 0xFFFF);
    }
    if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK)
        return false;
    return d.info.jpeg_color_space != JCS_CMYK && d.info.jpeg_color_space != JCS_YCCK;
}

// Sets the scale to num/denom and the output layout, and gives the size it decodes to.
bool outputSize(Decoder& d, unsigned num, unsigned denom, J_COLOR_SPACE space, JDIMENSION& width,
                JDIMENSION& height)
{
    if (setjmp(d.errors.jump))
        return false;
    d.info.scale_num = num;
    d.info.scale_denom = denom;
    d.info.out_color_space = space;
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

bool startDecode(Decoder& d)
{
    if (setjmp(d.errors.jump))
        return false;
    return jpeg_start_decompress(&d.info);
}

// Skips to row `to` in steps, stopping early once `give up` holds; false on a fatal error.
bool skipRows(Decoder& d, JDIMENSION to, JDIMENSION step, const std::atomic<bool>& giveUp)
{
    if (setjmp(d.errors.jump))
        return false;
    while (d.info.output_scanline < to && !giveUp) {
        const JDIMENSION n = std::min(step, to - d.info.output_scanline);
        if (jpeg_skip_scanlines(&d.info, n) != n)
            return false;
    }
    return true;
}

// Rows [first, end) into the picture, the rows from the decoder's place up to `first`
// skipped: their data is only read, not turned into pixels.
bool readRows(Decoder& d, JDIMENSION first, JDIMENSION end, uchar* bits, qsizetype stride)
{
    if (setjmp(d.errors.jump))
        return false;
    if (d.info.output_scanline < first) {
        const JDIMENSION skip = first - d.info.output_scanline;
        if (jpeg_skip_scanlines(&d.info, skip) != skip)
            return false;
    }
    while (d.info.output_scanline < end) {
        JSAMPROW row = bits + stride * qsizetype(d.info.output_scanline);
        if (jpeg_read_scanlines(&d.info, &row, 1) != 1)
            return false;
    }
    return true;
}

bool finishDecode(Decoder& d)
{
    if (setjmp(d.errors.jump))
        return false;
    jpeg_finish_decompress(&d.info);
    return true;
}

// A photograph of at least this many pixels, stored in one scan, is decoded in bands on
// several threads. Its data can only be read from the start, so a helper skips to its band
// (reading the data above it without making pixels, a little under half the work of
// decoding it) and then decodes the band, if the caller, decoding from the top, has not got
// there first: a band is decoded by whichever thread reaches its first row first. So a busy
// machine, whose helpers start late or not at all, gets the plain decode on the caller's
// thread, and a helper that falls behind gives up within a step of its skip.
constexpr qint64 kBandedFrom = 2'000'000;
constexpr int kDecodeBands = 4;

// Decodes the picture of `first` (header read, output set, not started) into `bits`; the
// damage any decoder saw is noted in `first`.
bool decodeRowsInBands(Decoder& first, const uchar* data, size_t size, uchar* bits, qsizetype stride)
{
    const JDIMENSION height = first.info.output_height;
    // Bands begin at whole rows of blocks, where the decoder's skipping is simplest.
    const JDIMENSION unit = JDIMENSION(first.info.max_v_samp_factor * DCTSIZE);
    auto bandStart = [&](int band) {
        if (band >= kDecodeBands)
            return height;
        return JDIMENSION(quint64(height) * quint64(band) / kDecodeBands / unit * unit);
    };
    const J_COLOR_SPACE space = first.info.out_color_space;
    const std::thread::id caller = std::this_thread::get_id();
    bool callerStarted = false;
    std::atomic<bool> claimed[kDecodeBands] = {};
    std::atomic<bool> failed{false};
    std::mutex lock;
    std::vector<std::unique_ptr<Decoder>> helpers;
    // Rows [bandStart(b), bandStart(b + 1)) by d, which is at or above them.
    auto decodeBand = [&](Decoder& d, int b) {
        const JDIMENSION end = bandStart(b + 1);
        if (!readRows(d, bandStart(b), end, bits, stride) || (end == height && !finishDecode(d)))
            failed = true;
    };
    const qint64 bandCost = qint64(first.info.output_width) * qint64(height) * 4 / kDecodeBands;
    // Job 0 decodes from the top every band no other thread has reached; job b > 0 skips
    // to band b and decodes it if it is still free. The caller's decoder is `first`; it
    // only goes on, as each thread's jobs come in increasing order.
    forEachBand(kDecodeBands, PixelThreads{}, bandCost, [&](int job, int) {
        if (failed)
            return;
        Decoder* d = &first;
        if (std::this_thread::get_id() == caller) {
            if (!callerStarted && !startDecode(first)) {
                failed = true;
                return;
            }
            callerStarted = true;
        } else {
            {
                std::lock_guard guard(lock);
                helpers.push_back(std::make_unique<Decoder>());
                d = helpers.back().get();
            }
            JDIMENSION w = 0, h = 0;
            if (!readHeader(*d, data, size, false) || !outputSize(*d, 1, 1, space, w, h) || h != height ||
                !startDecode(*d)) {
                failed = true;
                return;
            }
        }
        if (job == 0) {
            for (int b = 0; b < kDecodeBands && !failed; ++b)
                if (d->info.output_scanline <= bandStart(b) && !claimed[b].exchange(true))
                    decodeBand(*d, b);
            return;
        }
        if (d->info.output_scanline > bandStart(job) || claimed[job])
            return;
        if (!skipRows(*d, bandStart(job), 8 * unit, claimed[job])) {
            failed = true;
            return;
        }
        if (d->info.output_scanline == bandStart(job) && !claimed[job].exchange(true))
            decodeBand(*d, job);
    });
    for (const auto& helper : helpers)
        first.errors.damaged = first.errors.damaged || helper->errors.damaged;
    return !failed;
}

// Within QImageReader's allocation limit, as Qt's reader checks it before it decodes.
bool withinAllocationLimit(JDIMENSION width, JDIMENSION height, int bytesPerPixel)
{
    const int limitMB = QImageReader::allocationLimit();
    if (limitMB <= 0)
        return true;
    return quint64(width) * height * quint64(bytesPerPixel) <= quint64(limitMB) * 1024 * 1024;
}

// The colour profile the header carries, in memory the caller frees; null when there is none.
JOCTET* readProfile(Decoder& d, unsigned int& size)
{
    JOCTET* icc = nullptr;
    size = 0;
    if (setjmp(d.errors.jump))
        return nullptr;
    if (!jpeg_read_icc_profile(&d.info, &icc, &size))
        return nullptr;
    return icc;
}

// The resolution, comment texts and colour profile the header carries, as Qt's reader gives
// them to a picture; read before the decode, whose end frees the saved markers.
void copyMetadata(Decoder& d, QImage& image)
{
    const jpeg_decompress_struct& info = d.info;
    if (info.density_unit == 1) {
        image.setDotsPerMeterX(int(100. * info.X_density / 2.54));
        image.setDotsPerMeterY(int(100. * info.Y_density / 2.54));
    } else if (info.density_unit == 2) {
        image.setDotsPerMeterX(int(100. * info.X_density));
        image.setDotsPerMeterY(int(100. * info.Y_density));
    }
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
        if (marker->marker == JPEG_COM) {
            const QString s = QString::fromLatin1(reinterpret_cast<const char*>(marker->data),
                                                  qsizetype(marker->data_length));
            const qsizetype index = s.indexOf(QLatin1String(": "));
            if (index == -1 || s.indexOf(QLatin1Char(' ')) < index)
                image.setText(QStringLiteral("Description"), s);
            else
                image.setText(s.left(index), s.mid(index + 2));
        }
    }
    unsigned int iccSize = 0;
    if (JOCTET* icc = readProfile(d, iccSize)) {
        const QByteArray profile(reinterpret_cast<const char*>(icc), qsizetype(iccSize));
        std::free(icc);
        const QColorSpace space = QColorSpace::fromIccProfile(profile);
        if (space.isValid())
            image.setColorSpace(space);
    }
}

// The writer's output, handed to the device in blocks.
struct DeviceDestination
{
    jpeg_destination_mgr base;
    QIODevice* device;
    JOCTET buffer[64 * 1024];
};

void initDestination(j_compress_ptr) {}

boolean emptyBuffer(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<DeviceDestination*>(cinfo->dest);
    if (dest->device->write(reinterpret_cast<const char*>(dest->buffer), sizeof dest->buffer) != sizeof dest->buffer)
        (*cinfo->err->error_exit)(reinterpret_cast<j_common_ptr>(cinfo));
    dest->base.next_output_byte = dest->buffer;
    dest->base.free_in_buffer = sizeof dest->buffer;
    return TRUE;
}

void termDestination(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<DeviceDestination*>(cinfo->dest);
    const qint64 n = qint64(sizeof dest->buffer - dest->base.free_in_buffer);
    if (dest->device->write(reinterpret_cast<const char*>(dest->buffer), n) != n)
        (*cinfo->err->error_exit)(reinterpret_cast<j_common_ptr>(cinfo));
}

struct Encoder
{
    jpeg_compress_struct info{};
    JumpingErrors errors{};
    bool created = false;
    ~Encoder()
    {
        if (created)
            jpeg_destroy_compress(&info);
    }
};

// The comment markers Qt's writer gives a picture's texts, in the order of their keys.
QList<QByteArray> commentsOf(const QImage& image)
{
    QMap<QString, QString> text;
    for (const QString& key : image.textKeys()) {
        if (!key.isEmpty())
            text.insert(key, image.text(key));
    }
    QList<QByteArray> comments;
    for (auto it = text.constBegin(); it != text.constEnd(); ++it) {
        QByteArray comment = it.key().toLatin1();
        if (!comment.isEmpty())
            comment += ": ";
        comment += it.value().toLatin1();
        if (comment.size() > 65530)
            comment.truncate(65530);
        comments.append(comment);
    }
    return comments;
}

// The words 0xAARRGGBB with each colour at most its alpha (a loop the compiler vectorises).
void clampRowToAlpha(const quint32* __restrict in, quint32* __restrict out, int width)
{
    for (int x = 0; x < width; ++x) {
        const quint32 p = in[x];
        const quint32 a = p >> 24;
        const quint32 r = std::min((p >> 16) & 0xFF, a);
        const quint32 g = std::min((p >> 8) & 0xFF, a);
        const quint32 b = std::min(p & 0xFF, a);
        out[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
}

bool encode(Encoder& e, DeviceDestination& dest, const QImage& image, int quality,
            const QList<QByteArray>& comments, const QByteArray& profile, uchar* clampRow)
{
    e.info.err = jpeg_std_error(&e.errors.base);
    e.errors.base.error_exit = jumpBack;
    e.errors.base.emit_message = staySilent;
    if (setjmp(e.errors.jump))
        return false;
    jpeg_create_compress(&e.info);
    e.created = true;
    e.info.dest = &dest.base;
    e.info.image_width = JDIMENSION(image.width());
    e.info.image_height = JDIMENSION(image.height());
    const bool gray = image.format() == QImage::Format_Grayscale8;
    // Jpeg's defaults are chosen for RGB (or grey) input; the extended layout only says how
    // the library reads the rows, so the file is the one RGB rows would give.
    e.info.input_components = gray ? 1 : 3;
    e.info.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&e.info);
    if (!gray) {
        e.info.in_color_space = kWordOrderX;
        e.info.input_components = 4;
    }
    // The resolution as Qt's writer records it: in dots per inch or per centimetre,
    // whichever holds the picture's dots per metre more closely.
    const int dpmX = image.dotsPerMeterX();
    const int dpmY = image.dotsPerMeterY();
    const double diffInch = qAbs(dpmX * 2.54 / 100. - qRound(dpmX * 2.54 / 100.)) +
                            qAbs(dpmY * 2.54 / 100. - qRound(dpmY * 2.54 / 100.));
    const double diffCm = (qAbs(dpmX / 100. - qRound(dpmX / 100.)) + qAbs(dpmY / 100. - qRound(dpmY / 100.))) * 2.54;
    if (diffInch < diffCm) {
        e.info.density_unit = 1;
        e.info.X_density = UINT16(qRound(dpmX * 2.54 / 100.));
        e.info.Y_density = UINT16(qRound(dpmY * 2.54 / 100.));
    } else {
        e.info.density_unit = 2;
        e.info.X_density = UINT16((dpmX + 50) / 100);
        e.info.Y_density = UINT16((dpmY + 50) / 100);
    }
    jpeg_set_quality(&e.info, quality >= 0 ? std::min(quality, 100) : 75, TRUE);
    jpeg_start_compress(&e.info, TRUE);
    for (const QByteArray& comment : comments)
        jpeg_write_marker(&e.info, JPEG_COM, reinterpret_cast<const JOCTET*>(comment.constData()),
                          unsigned(comment.size()));
    if (!profile.isEmpty())
        jpeg_write_icc_profile(&e.info, reinterpret_cast<const JOCTET*>(profile.constData()), unsigned(profile.size()));
    const int width = image.width();
    while (e.info.next_scanline < e.info.image_height) {
        const uchar* stored = image.constScanLine(int(e.info.next_scanline));
        JSAMPROW row = const_cast<uchar*>(stored);
        if (clampRow) {
            // Each colour byte at most its alpha, as Qt's drawing and writers are handed a
            // bitmap, one row at a time instead of a clamped copy of the whole picture.
            clampRowToAlpha(reinterpret_cast<const quint32*>(stored), reinterpret_cast<quint32*>(clampRow), width);
            row = clampRow;
        }
        jpeg_write_scanlines(&e.info, &row, 1);
    }
    jpeg_finish_compress(&e.info);
    return true;
}

}  // namespace

bool IsJpegData(const QByteArray& start)
{
    return start.size() >= 2 && uchar(start[0]) == 0xFF && uchar(start[1]) == 0xD8;
}

bool IsJpegFormat(const QByteArray& format)
{
    return format.compare("jpg", Qt::CaseInsensitive) == 0 || format.compare("jpeg", Qt::CaseInsensitive) == 0;
}

Bitmap ReadJpegData(const QByteArray& bytes, QSize scaledSize, bool* damaged)
{
    if (damaged)
        *damaged = false;
    if (!IsJpegData(bytes))
        return {};
    Decoder d;
    if (!readHeader(d, reinterpret_cast<const uchar*>(bytes.constData()), size_t(bytes.size()), true))
        return {};
    const bool gray = d.info.jpeg_color_space == JCS_GRAYSCALE;
    unsigned num = 1;
    unsigned denom = 1;
    const bool scaling = scaledSize.isValid() && !scaledSize.isEmpty() && d.info.image_width && d.info.image_height;
    if (scaling) {
        // The library's reduction by M/8 that Qt's reader chooses for a scaled read.
        const double f = qMin(double(d.info.image_width) / scaledSize.width(),
                              double(d.info.image_height) / scaledSize.height());
        num = unsigned(qBound(1, qCeil(8 / f), 8));
        denom = 8;
    }
    JDIMENSION width = 0, height = 0;
    if (!outputSize(d, num, denom, gray && scaling ? JCS_GRAYSCALE : (scaling ? kWordOrderX : kWordOrder), width,
                    height))
        return {};
    if (width < 1 || height < 1 || width > 0x7FFFFFFF / 4 || !withinAllocationLimit(width, height, gray ? 1 : 4))
        return {};
    if (!scaling || QSize(int(width), int(height)) == scaledSize) {
        // The usual case: rows land in the picture's own memory (the bitmap's, which may be
        // backed by large pages), held alone here so that nothing copies it.
        QImage image = Bitmap::forOverwrite(int(width), int(height)).image();
        if (image.isNull())
            return {};
        copyMetadata(d, image);
        const bool banded = !d.info.progressive_mode && qint64(width) * height >= kBandedFrom &&
                            resolvedThreadCount(PixelThreads{}) > 1;
        const bool decoded = banded ? decodeRowsInBands(d, reinterpret_cast<const uchar*>(bytes.constData()),
                                                        size_t(bytes.size()), image.bits(), image.bytesPerLine())
                                    : decodeRows(d, image.bits(), image.bytesPerLine());
        if (damaged)
            *damaged = d.errors.damaged;
        if (!decoded || d.errors.damaged)
            return {};
        return Bitmap(image);
    }
    // A scaled read finishes as Qt's does: its smooth scaling from the reduced decode, grey
    // pictures scaled as grey.
    QImage decoded(int(width), int(height), gray ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (decoded.isNull())
        return {};
    copyMetadata(d, decoded);
    const bool whole = decodeRows(d, decoded.bits(), decoded.bytesPerLine());
    if (damaged)
        *damaged = d.errors.damaged;
    if (!whole || d.errors.damaged)
        return {};
    QImage scaled = decoded.scaled(scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (const QString& key : decoded.textKeys())
        scaled.setText(key, decoded.text(key));
    scaled.convertTo(QImage::Format_ARGB32_Premultiplied);
    return Bitmap(scaled);
}

Bitmap ReadJpegFile(const QString& fileName, QSize scaledSize, bool* damaged)
{
    if (damaged)
        *damaged = false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || !IsJpegData(file.peek(2)))
        return {};
    return ReadJpegData(file.readAll(), scaledSize, damaged);
}

Bitmap ReadPictureFile(const QString& fileName, QSize scaledSize)
{
    bool damaged = false;
    Bitmap picture = ReadJpegFile(fileName, scaledSize, &damaged);
    if (!picture.isEmpty())
        return picture;
    // Qt's reader would give the same grey-filled picture without a word: a photograph cut
    // off or corrupt is not read at all, so whoever asked says it failed to load.
    if (damaged)
        return {};
    // The working folder's own PNGs are read by the plain-PNG reader, at their full size.
    if (!scaledSize.isValid() || scaledSize.isEmpty()) {
        picture = DecodePlainPng(fileName);
        if (!picture.isEmpty())
            return picture;
    }
    QImageReader reader(fileName);
    reader.setAutoTransform(false);
    if (scaledSize.isValid() && !scaledSize.isEmpty())
        reader.setScaledSize(scaledSize);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // Converted in place where the layout allows, so a large picture is not held twice.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return Bitmap(image);
}

bool WriteJpeg(const QImage& image, QIODevice& device, int quality, bool clampToAlpha)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_Grayscale8:
        break;
    default: {
        // Rare layouts (indexed, 16-bit...) go through Qt's writer itself.
        QImageWriter writer(&device, "jpeg");
        writer.setQuality(quality);
        return writer.write(clampToAlpha ? kv::platform::clampedForDrawing(image) : image);
    }
    }
    if (image.isNull())
        return false;
    const QList<QByteArray> comments = commentsOf(image);
    const QByteArray profile = image.format() != QImage::Format_Grayscale8 && image.colorSpace().isValid()
                                   ? image.colorSpace().iccProfile()
                                   : QByteArray();
    auto dest = std::make_unique<DeviceDestination>();
    dest->base.init_destination = initDestination;
    dest->base.empty_output_buffer = emptyBuffer;
    dest->base.term_destination = termDestination;
    dest->base.next_output_byte = dest->buffer;
    dest->base.free_in_buffer = sizeof dest->buffer;
    dest->device = &device;
    std::vector<uchar> clampRow;
    if (clampToAlpha && image.format() == QImage::Format_ARGB32_Premultiplied)
        clampRow.resize(size_t(image.width()) * 4);
    Encoder e;
    return encode(e, *dest, image, quality, comments, profile, clampRow.empty() ? nullptr : clampRow.data());
}

bool WritePicture(const QImage& image, QIODevice& device, const QByteArray& format, int quality)
{
    if (IsJpegFormat(format))
        return WriteJpeg(image, device, quality);
    QImageWriter writer(&device, format);
    writer.setQuality(quality);
    return writer.write(image);
}

bool WritePictureFile(const QImage& image, const QString& fileName, const QByteArray& format, int quality)
{
    const QByteArray chosen = format.isEmpty() ? QFileInfo(fileName).suffix().toLower().toLatin1() : format;
    if (!IsJpegFormat(chosen)) {
        QImageWriter writer(fileName, format);
        writer.setQuality(quality);
        return writer.write(image);
    }
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && WriteJpeg(image, file, quality);
}

bool SaveBitmapFile(const Bitmap& picture, const QString& fileName, int quality)
{
    if (picture.isEmpty())
        return false;
    if (!IsJpegFormat(QFileInfo(fileName).suffix().toLower().toLatin1()))
        return WritePictureFile(picture.toImage(), fileName, {}, quality);
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && WriteJpeg(picture.image(), file, quality, true);
}

ReducedJpeg DecodeJpegReduced(const QString& fileName, const std::function<QSize(QSize)>& targetFor)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || !IsJpegData(file.peek(2)))
        return {};
    const QByteArray bytes = file.readAll();
    Decoder d;
    if (!readHeader(d, reinterpret_cast<const uchar*>(bytes.constData()), size_t(bytes.size()), false))
        return {};
    const QSize full(int(d.info.image_width), int(d.info.image_height));
    const QSize target = targetFor(full);
    if (target.isEmpty())
        return {};
    unsigned chosen = 0;
    JDIMENSION width = 0, height = 0;
    for (unsigned denominator = 8; denominator >= 2 && chosen == 0; denominator /= 2) {
        if (!outputSize(d, 1, denominator, kWordOrder, width, height))
            return {};
        if (qint64(width) >= target.width() && qint64(height) >= target.height())
            chosen = denominator;
    }
    if (chosen == 0)
        return {};
    if (!outputSize(d, 1, chosen, kWordOrder, width, height))
        return {};
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    // A damaged file is left to the caller's whole read, which refuses it.
    if (image.isNull() || !decodeRows(d, image.bits(), image.bytesPerLine()) || d.errors.damaged)
        return {};
    return {image, target};
}

}  // namespace kv::pixels
