#include "pixels/PngEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace kv::pixels {

namespace {

// About this many bytes of pixels per band: large enough that the empty block ending each
// band and the dictionary every band starts without cost nothing worth measuring, small
// enough that a 24-megapixel picture gives several bands per core.
constexpr qint64 kBandBytes = 1 << 20;

void putUint32(std::vector<uchar>& out, quint32 v)
{
    out.push_back(uchar(v >> 24));
    out.push_back(uchar(v >> 16));
    out.push_back(uchar(v >> 8));
    out.push_back(uchar(v));
}

bool writeChunk(QIODevice& device, const char type[4], const uchar* data, size_t size)
{
    std::vector<uchar> head;
    putUint32(head, quint32(size));
    head.insert(head.end(), type, type + 4);
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
    // crc32 takes a 32-bit length: long chunks are summed in parts.
    for (size_t done = 0; done < size;) {
        const uInt part = uInt(std::min<size_t>(size - done, 1u << 30));
        crc = crc32(crc, data + done, part);
        done += part;
    }
    std::vector<uchar> tail;
    putUint32(tail, quint32(crc));
    return device.write(reinterpret_cast<const char*>(head.data()), qint64(head.size())) == qint64(head.size())
           && device.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size)
           && device.write(reinterpret_cast<const char*>(tail.data()), qint64(tail.size())) == qint64(tail.size());
}

// The cost of a filtered byte: its distance from zero as a signed byte.
inline int cost(uchar v)
{
    return v < 128 ? v : 256 - v;
}

inline uchar paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return uchar(a);
    return pb <= pc ? uchar(b) : uchar(c);
}

// Filters one row of `n` bytes into out[0] (the filter type) and out[1..n]. `above` is the
// unfiltered row before it, or all zeros for the first row of the picture. The five costs
// are summed in one pass without storing anything; only the winner is written.
void filterRow(const uchar* row, const uchar* above, int n, int bpp, uchar* out)
{
    // A row that repeats the one above (most rows of a drawn picture: empty space, flat
    // boxes and placeholders) costs nothing under Up, and the choice is known without the
    // sums: None for a row of zeros (every filter costs nothing there, and None comes
    // first), else Up, as None and Sub cost nothing only on a row of zeros. Either way every
    // filtered byte is zero.
    if (std::memcmp(row, above, size_t(n)) == 0) {
        const bool zeros = n == 0 || (row[0] == 0 && std::memcmp(row, row + 1, size_t(n) - 1) == 0);
        out[0] = zeros ? 0 : 2;
        std::memset(out + 1, 0, size_t(n));
        return;
    }
    qint64 sums[5] = {0, 0, 0, 0, 0};
    auto add = [&](uchar x, int a, int b, int c) {
        sums[0] += cost(x);
        sums[1] += cost(uchar(x - a));
        sums[2] += cost(uchar(x - b));
        sums[3] += cost(uchar(x - ((a + b) >> 1)));
        sums[4] += cost(uchar(x - paeth(a, b, c)));
    };
    const int head = std::min(bpp, n);
    for (int i = 0; i < head; ++i)
        add(row[i], 0, above[i], 0);
    // The first pixel has no left neighbour; the rest run without a test per byte.
    qint64 s0 = 0, s1 = 0, s2 = 0, s3 = 0, s4 = 0;
    for (int i = head; i < n; ++i) {
        const int a = row[i - bpp];
        const int b = above[i];
        const int c = above[i - bpp];
        const uchar x = row[i];
        s0 += cost(x);
        s1 += cost(uchar(x - a));
        s2 += cost(uchar(x - b));
        s3 += cost(uchar(x - ((a + b) >> 1)));
        s4 += cost(uchar(x - paeth(a, b, c)));
    }
    sums[0] += s0;
    sums[1] += s1;
    sums[2] += s2;
    sums[3] += s3;
    sums[4] += s4;
    int best = 0;
    for (int f = 1; f < 5; ++f)
        if (sums[f] < sums[best])
            best = f;
    out[0] = uchar(best);
    uchar* o = out + 1;
    switch (best) {
    case 0:
        std::memcpy(o, row, size_t(n));
        break;
    case 1:
        for (int i = 0; i < n; ++i)
            o[i] = uchar(row[i] - (i >= bpp ? row[i - bpp] : 0));
        break;
    case 2:
        for (int i = 0; i < n; ++i)
            o[i] = uchar(row[i] - above[i]);
        break;
    case 3:
        for (int i = 0; i < n; ++i)
            o[i] = uchar(row[i] - (((i >= bpp ? row[i - bpp] : 0) + above[i]) >> 1));
        break;
    default:
        for (int i = 0; i < n; ++i) {
            const int a = i >= bpp ? row[i - bpp] : 0;
            const int c = i >= bpp ? above[i - bpp] : 0;
            o[i] = uchar(row[i] - paeth(a, above[i], c));
        }
        break;
    }
}

struct Band
{
    std::vector<uchar> deflated;
    uLong adler = 1;
    qint64 length = 0;  // filtered bytes in
    bool done = false;
};

struct Job
{
    const QImage* image = nullptr;
    QImage::Format target = QImage::Format_RGB888;
    int bpp = 3;
    int level = 1;
    int bandRows = 1;
    int bands = 0;
};

// Rows [first, end) of the picture in the file's byte layout.
QImage convertedRows(const Job& job, int first, int end)
{
    const QImage& image = *job.image;
    const QImage view(image.constScanLine(first), image.width(), end - first, image.bytesPerLine(),
                      image.format());
    QImage rows = view.convertToFormat(job.target);
    if (rows.isNull())
        throw std::bad_alloc();
    return rows;
}

void deflateBand(const Job& job, int index, Band& band)
{
    const QImage& image = *job.image;
    const int first = index * job.bandRows;
    const int end = std::min(image.height(), first + job.bandRows);
    const bool last = index == job.bands - 1;
    // The row above the band is filtered against but belongs to the band before.
    const int from = first > 0 ? first - 1 : 0;
    const QImage rows = convertedRows(job, from, end);
    const int n = image.width() * job.bpp;

    z_stream z{};
    if (deflateInit2(&z, job.level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    struct End
    {
        z_stream& z;
        ~End() { deflateEnd(&z); }
    } ender{z};

    std::vector<uchar> filtered(size_t(n) + 1);
    const std::vector<uchar> zeros(first == 0 ? size_t(n) : 0);
    std::vector<uchar>& out = band.deflated;
    out.resize(size_t(deflateBound(&z, uLong(qint64(end - first) * (n + 1)))) + 64);
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    uLong adler = adler32(0L, nullptr, 0);
    for (int y = first; y < end; ++y) {
        const uchar* row = rows.constScanLine(y - from);
        const uchar* above = y > 0 ? rows.constScanLine(y - 1 - from) : zeros.data();
        filterRow(row, above, n, job.bpp, filtered.data());
        adler = adler32(adler, filtered.data(), uInt(filtered.size()));
        z.next_in = filtered.data();
        z.avail_in = uInt(filtered.size());
        const int flush = y + 1 < end ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
        for (;;) {
            if (z.avail_out == 0) {
                const size_t used = out.size();
                out.resize(used * 2);
                z.next_out = out.data() + used;
                z.avail_out = uInt(out.size() - used);
            }
            const int status = deflate(&z, flush);
            if (status == Z_STREAM_ERROR)
                throw std::bad_alloc();
            if (z.avail_in == 0 && z.avail_out > 0 && (flush != Z_FINISH || status == Z_STREAM_END))
                break;
        }
    }
    out.resize(size_t(z.total_out));
    band.adler = adler;
    band.length = qint64(end - first) * (n + 1);
}

}  // namespace

bool WritePng(QIODevice& device, const QImage& source, const PngEncoding& encoding)
{
    if (source.isNull() || source.width() < 1 || source.height() < 1)
        return false;
    // Palette pictures carry their colours outside the pixels: made direct once.
    QImage direct;
    const bool indexed = source.format() == QImage::Format_Indexed8
                         || source.format() == QImage::Format_Mono
                         || source.format() == QImage::Format_MonoLSB;
    if (indexed)
        direct = source.convertToFormat(QImage::Format_ARGB32);
    const QImage& image = indexed ? direct : source;

    Job job;
    job.image = &image;
    job.target = encoding.alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888;
    job.bpp = encoding.alpha ? 4 : 3;
    job.level = std::clamp(encoding.level, 1, 9);
    const qint64 rowBytes = qint64(image.width()) * job.bpp;
    job.bandRows = encoding.bandRows > 0 ? encoding.bandRows
                                         : int(std::max<qint64>(1, kBandBytes / rowBytes));
    job.bands = (image.height() + job.bandRows - 1) / job.bandRows;

    static const uchar signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (device.write(reinterpret_cast<const char*>(signature), 8) != 8)
        return false;
    std::vector<uchar> header;
    putUint32(header, quint32(image.width()));
    putUint32(header, quint32(image.height()));
    header.push_back(8);                        // bits per sample
    header.push_back(encoding.alpha ? 6 : 2);  // RGBA or RGB
    header.push_back(0);                        // deflate
    header.push_back(0);                        // the five row filters
    header.push_back(0);                        // not interlaced
    if (!writeChunk(device, "IHDR", header.data(), header.size()))
        return false;

    std::vector<Band> bands(size_t(job.bands));
    const int workers = std::min(resolvedThreadCount(encoding.threads), job.bands);
    // Bands are written in order as they finish; at most this many wait in memory.
    const int window = std::max(2, workers * 2);
    std::mutex lock;
    std::condition_variable changed;
    int nextBand = 0;
    int writtenBands = 0;
    bool stop = false;
    std::exception_ptr failure;

    auto work = [&] {
        for (;;) {
            int index;
            {
                std::unique_lock guard(lock);
                changed.wait(guard, [&] { return stop || nextBand - writtenBands < window; });
                if (stop || nextBand >= job.bands)
                    return;
                index = nextBand++;
            }
            try {
                deflateBand(job, index, bands[size_t(index)]);
            } catch (...) {
                std::lock_guard guard(lock);
                if (!failure)
                    failure = std::current_exception();
                stop = true;
                changed.notify_all();
                return;
            }
            std::lock_guard guard(lock);
            bands[size_t(index)].done = true;
            changed.notify_all();
        }
    };

    std::vector<std::thread> pool;
    if (workers > 1) {
        pool.reserve(size_t(workers));
        for (int i = 0; i < workers; ++i)
            pool.emplace_back(work);
    }
    auto finish = [&] {
        {
            std::lock_guard guard(lock);
            stop = true;
            changed.notify_all();
        }
        for (std::thread& t : pool)
            t.join();
    };

    bool ok = true;
    uLong adler = adler32(0L, nullptr, 0);
    for (int i = 0; i < job.bands && ok; ++i) {
        Band& band = bands[size_t(i)];
        if (workers > 1) {
            std::unique_lock guard(lock);
            changed.wait(guard, [&] { return band.done || failure; });
            if (!band.done)
                break;
        } else {
            try {
                deflateBand(job, i, band);
            } catch (...) {
                failure = std::current_exception();
                break;
            }
        }
        adler = i == 0 ? band.adler : adler32_combine(adler, band.adler, z_off_t(band.length));
        std::vector<uchar>& data = band.deflated;
        // The zlib wrapper: a two-byte header (deflate, 32 KiB window, fastest) before the
        // first band and the combined checksum after the last.
        if (i == 0)
            data.insert(data.begin(), {0x78, 0x01});
        if (i == job.bands - 1)
            putUint32(data, quint32(adler));
        ok = writeChunk(device, "IDAT", data.data(), data.size());
        std::vector<uchar>().swap(data);
        std::lock_guard guard(lock);
        writtenBands = i + 1;
        changed.notify_all();
    }
    finish();
    if (failure)
        std::rethrow_exception(failure);
    return ok && writeChunk(device, "IEND", nullptr, 0);
}

}  // namespace kv::pixels
