/*
 * Supplies the building blocks that the picture makers share. Jobs run on a small pool of threads
 * and hand finished images to one Output, which creates folders under a lock and keeps atomic
 * totals, so a failed write is recorded instead of thrown. Noise and random values come from
 * integer mixing of a caller's seed, with no clock or global state. A Field gathers float grey
 * levels, can be blurred, and is clamped to 8 bits only when it becomes an image.
 */
#include "Gen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

namespace gen {

Output::Output(QString root) : mRoot(std::move(root)) {}

// Runs outside the folder lock, so it touches only the atomics. One failure clears mOk for good;
// later successes still raise the count but do not set it back.
void Output::made(bool ok, const QString& path)
{
    if (ok) {
        ++mCount;
        return;
    }
    std::fprintf(stderr, "contentgen: cannot write %s\n", qPrintable(path));
    mOk = false;
}

void Output::save(const QString& relative, const QImage& image)
{
    const QString path = mRoot + "/" + relative;
    {
        std::lock_guard lock(mFolders);
        // Only folder creation is serialised. Encoding happens after the lock is released, so
        // threads can compress pictures at the same time.
        QDir().mkpath(QFileInfo(path).path());
    }
    // The test is case-sensitive: a name ending in ".JPG" would be written as PNG data. Quality -1
    // leaves the choice to Qt.
    const bool jpeg = relative.endsWith(".jpg");
    made(image.save(path, jpeg ? "JPEG" : "PNG", jpeg ? 92 : -1), path);
}

void Output::saveBytes(const QString& relative, const QByteArray& bytes)
{
    const QString path = mRoot + "/" + relative;
    {
        std::lock_guard lock(mFolders);
        QDir().mkpath(QFileInfo(path).path());
    }
    QFile file(path);
    // If open fails, write is skipped. A failed write returns -1 and a short one returns less than
    // the size, so both count as failures.
    made(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
         path);
}

// Returns only after every worker has been joined, so jobs may hold references to the caller's
// objects. A job must not throw, because an exception leaving a std::thread function ends the
// program.
void runParallel(const std::vector<std::function<void()>>& jobs)
{
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1,
    // and 16 into 4.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::atomic<size_t> next = 0;
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            // The atomic increment hands each index to one worker. Each worker stops at its first
            // index past the end, so 10 jobs on 4 threads leave the counter at 14.
            for (size_t i = next++; i < jobs.size(); i = next++)
                jobs[i]();
        });
    for (std::thread& thread : pool)
        thread.join();
}

uint64_t Rng::next()
{
    uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::uniform()
{
    // Keeps the top 53 bits, which a double holds exactly, and divides by 2^53. The largest result
    // is therefore just below 1.
    return double(next() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::range(double lo, double hi)
{
    return lo + (hi - lo) * uniform();
}

int Rng::below(int n)
{
    // Truncation gives the range: for n = 6, a draw of 0.99 becomes 5.94 and then 5.
    return int(uniform() * n);
}

double Rng::gauss()
{
    // Sum of four uniforms: mean 2, variance 1/3; scaled to unit variance.
    double s = 0;
    for (int i = 0; i < 4; ++i)
        s += uniform();
    // The result is bounded at about -3.46 to 3.46, and each call uses up four draws of the
    // sequence.
    return (s - 2.0) * std::sqrt(3.0);
}

namespace {

// The rotation between mixing in x and y keeps the two from being interchangeable. Negative
// coordinates wrap to unsigned values, which is well defined.
inline uint32_t hash2(int32_t x, int32_t y, uint32_t seed)
{
    uint32_t h = seed * 0x9E3779B1u;
    h ^= uint32_t(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= uint32_t(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

inline double unit(uint32_t h)
{
    return double(h) * (1.0 / 4294967295.0);
}

// The slope is zero at 0 and 1, so neighbouring lattice cells join without a crease. For example,
// 0.25 becomes 0.15625.
inline double smooth(double t)
{
    return t * t * (3.0 - 2.0 * t);
}

}  // namespace

double valueNoise(double x, double y, uint32_t seed)
{
    // For x = -0.3 the cast gives 0 and the correction -1, leaving a fraction of 0.7. An exact -2
    // gives -3 with fraction 1, which still selects the lattice value at -2. Coordinates must fit
    // in 32 bits.
    const int32_t ix = int32_t(x) - (x < 0 ? 1 : 0);  // floor, without the library call
    const int32_t iy = int32_t(y) - (y < 0 ? 1 : 0);
    const double tx = smooth(x - ix);
    const double ty = smooth(y - iy);
    const double a = unit(hash2(ix, iy, seed));
    const double b = unit(hash2(ix + 1, iy, seed));
    const double c = unit(hash2(ix, iy + 1, seed));
    const double d = unit(hash2(ix + 1, iy + 1, seed));
    const double top = a + (b - a) * tx;
    const double bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

// Dividing by the summed amplitudes keeps the result in the range of one octave: with gain 0.5 and
// three octaves the total is 1.75. At least one octave is needed, or the division is 0 / 0.
double fbm(double x, double y, uint32_t seed, int octaves, double gain)
{
    double sum = 0;
    double amplitude = 1;
    double total = 0;
    double frequency = 1;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * valueNoise(x * frequency, y * frequency, seed + uint32_t(o) * 131u);
        total += amplitude;
        amplitude *= gain;
        // A factor of exactly 2 would put every lattice point of one octave on a lattice point of
        // the next.
        frequency *= 2.03;
    }
    return sum / total;
}

// Each cell owns one point placed by its hash, and only the nine cells around (x, y) are searched.
// Squared distances are compared, so roots are taken just twice, at the end.
void cellDistances(double x, double y, uint32_t seed, double& f1, double& f2)
{
    const int32_t cx = int32_t(std::floor(x));
    const int32_t cy = int32_t(std::floor(y));
    f1 = f2 = 1e9;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const uint32_t h = hash2(cx + dx, cy + dy, seed);
            const double px = cx + dx + unit(h);
            // A second seed gives the vertical offset its own value; reusing h would put every
            // point on its cell's diagonal.
            const double py = cy + dy + unit(hash2(cx + dx, cy + dy, seed ^ 0x5bd1e995u));
            const double d = (px - x) * (px - x) + (py - y) * (py - y);
            if (d < f1) {
                // The old nearest point becomes the second nearest, so it must be moved before f1
                // is overwritten.
                f2 = f1;
                f1 = d;
            } else if (d < f2) {
                f2 = d;
            }
        }
    }
    f1 = std::sqrt(f1);
    f2 = std::sqrt(f2);
}

Field::Field(int width, int height, float value)
    : mW(width), mH(height), mData(size_t(width) * height, value)
{}

Field Field::fromImage(const QImage& image)
{
    // The conversion guarantees 32-bit pixels, which the QRgb cast below relies on.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Field f(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            f.at(x, y) = float(qRed(line[x]));
    }
    return f;
}

// Blurs rows into tmp, then columns back into mData, with a running sum so the cost does not grow
// with the radius. For the row 10, 20, 30 and radius 1 the sums are 40, 60 and 80, each divided by
// 3; the border sample is repeated outside the edge.
void Field::boxBlur(int radius)
{
    if (radius <= 0)
        return;
    std::vector<float> tmp(mData.size());
    const float scale = 1.0f / float(2 * radius + 1);
    for (int y = 0; y < mH; ++y) {
        const float* row = &mData[size_t(y) * mW];
        float* out = &tmp[size_t(y) * mW];
        double sum = 0;
        for (int k = -radius; k <= radius; ++k)
            sum += row[std::clamp(k, 0, mW - 1)];
        for (int x = 0; x < mW; ++x) {
            out[x] = float(sum) * scale;
            sum += row[std::min(x + radius + 1, mW - 1)] - row[std::max(x - radius, 0)];
        }
    }
    for (int x = 0; x < mW; ++x) {
        double sum = 0;
        for (int k = -radius; k <= radius; ++k)
            sum += tmp[size_t(std::clamp(k, 0, mH - 1)) * mW + x];
        for (int y = 0; y < mH; ++y) {
            mData[size_t(y) * mW + x] = float(sum) * scale;
            sum += tmp[size_t(std::min(y + radius + 1, mH - 1)) * mW + x] -
                   tmp[size_t(std::max(y - radius, 0)) * mW + x];
        }
    }
}

// Each pass uses half the radius, so blur(10) runs three passes of radius 5. The minimum of 1
// means that blur(0) still softens.
void Field::blur(int radius)
{
    for (int pass = 0; pass < 3; ++pass)
        boxBlur(std::max(1, radius / 2));
}

QImage Field::toImage() const
{
    return toTinted(Qt::black, Qt::white);
}

QImage Field::toTinted(QColor dark, QColor light) const
{
    QImage image(mW, mH, QImage::Format_RGB32);
    for (int y = 0; y < mH; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < mW; ++x) {
            // Values may leave 0..255 while a field is worked on, so they are clamped here.
            const double t = std::clamp(double(at(x, y)), 0.0, 255.0) / 255.0;
            const auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
            line[x] = qRgb(mix(dark.red(), light.red()), mix(dark.green(), light.green()),
                           mix(dark.blue(), light.blue()));
        }
    }
    return image;
}

QImage opaque(int width, int height, QColor fill)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

QImage transparent(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so it must be cleared before anything is blended onto
    // it.
    image.fill(Qt::transparent);
    return image;
}

QPainterPath heartPath(const QRectF& box)
{
    // Drawn in a 100 x 100 box, then mapped.
    QPainterPath p;
    p.moveTo(50, 96);
    p.cubicTo(20, 74, 2, 54, 2, 31);
    p.cubicTo(2, 13, 15, 3, 28, 3);
    p.cubicTo(39, 3, 47, 10, 50, 20);
    p.cubicTo(53, 10, 61, 3, 72, 3);
    p.cubicTo(85, 3, 98, 13, 98, 31);
    p.cubicTo(98, 54, 80, 74, 50, 96);
    p.closeSubpath();
    QTransform t;
    // Qt applies the later call first: points are scaled, then moved. In a box at (10, 20) of 200
    // x 100, the tip (50, 96) lands on (110, 116).
    t.translate(box.x(), box.y());
    t.scale(box.width() / 100.0, box.height() / 100.0);
    return t.map(p);
}

QPainterPath starPath(const QRectF& box, int points, double innerRatio)
{
    QPainterPath p;
    const QPointF c = box.center();
    const double rx = box.width() / 2;
    const double ry = box.height() / 2;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top, since y grows downward, and steps half a point at a time: 36 degrees
        // for five points. Even corners are outer and odd ones inner.
        const double a = -M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? 1.0 : innerRatio;
        const QPointF pt(c.x() + std::cos(a) * rx * r, c.y() + std::sin(a) * ry * r);
        if (i == 0)
            p.moveTo(pt);
        else
            p.lineTo(pt);
    }
    p.closeSubpath();
    return p;
}

// Corners lie on the ellipse inscribed in the box. Rotation 0 puts the first corner at the right;
// four sides at 90 degrees give a diamond.
QPainterPath polygonPath(const QRectF& box, int sides, double rotationDeg)
{
    QPainterPath p;
    const QPointF c = box.center();
    for (int i = 0; i < sides; ++i) {
        const double a = (rotationDeg * M_PI / 180.0) + i * 2 * M_PI / sides;
        const QPointF pt(c.x() + std::cos(a) * box.width() / 2,
                         c.y() + std::sin(a) * box.height() / 2);
        if (i == 0)
            p.moveTo(pt);
        else
            p.lineTo(pt);
    }
    p.closeSubpath();
    return p;
}

void drawFittedText(QPainter& painter, const QRectF& box, const QString& text, QColor color,
                    bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(bold);
    double size = box.height() * 0.62;
    font.setPixelSize(std::max(6, int(size)));
    // Shrinks until the text takes at most 92% of the width. It stops once size is no longer above
    // 6, even if the text is still too wide.
    while (size > 6 && QFontMetricsF(font).horizontalAdvance(text) > box.width() * 0.92) {
        size -= 1;
        font.setPixelSize(int(size));
    }
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

QImage raggedOpening(int width, int height, const std::vector<double>& left,
                     const std::vector<double>& right, const std::vector<double>& top,
                     const std::vector<double>& bottom)
{
    Field f(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Signed distance to the closest border, positive inside. The ramp below maps -1, 0
            // and 1 to 8, 128 and 248. left and right need an entry per row, top and bottom one
            // per column.
            const double inside =
                std::min({x - left[y], width - right[y] - x, y - top[x], height - bottom[x] - y});
            f.at(x, y) = float(std::clamp(128 + inside * 120, 0.0, 255.0));
        }
    f.boxBlur(1);
    return f.toImage();
}

}  // namespace gen
