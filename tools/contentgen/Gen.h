#pragma once

// Shared pieces of the content generator: the output folder, a seeded random source,
// value noise, a grey-level field with blur, and small drawing helpers. Everything is
// deterministic: the same program draws the same pixels on every run.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace gen {

// Where the pictures go: the resources folder of the build tree.
class Output
{
public:
    explicit Output(QString root);
    // Saves below the root ("Masks/Oval.jpg"); the extension picks the format.
    void save(const QString& relative, const QImage& image);
    void saveBytes(const QString& relative, const QByteArray& bytes);
    int count() const { return mCount; }
    bool ok() const { return mOk; }

private:
    void made(bool ok, const QString& path);

    QString mRoot;
    std::mutex mFolders;  // QDir::mkpath from several threads
    std::atomic<int> mCount = 0;
    std::atomic<bool> mOk = true;
};

// Runs independent jobs on a few threads (each job draws and saves its own files, so
// the output does not depend on the order they run in).
void runParallel(const std::vector<std::function<void()>>& jobs);

// SplitMix64: small, fast and the same everywhere.
class Rng
{
public:
    explicit Rng(uint64_t seed) : mState(seed) {}
    uint64_t next();
    double uniform();                    // [0, 1)
    double range(double lo, double hi);  // [lo, hi)
    int below(int n);                    // 0 .. n-1
    double gauss();                      // about N(0, 1)

private:
    uint64_t mState;
};

// Smooth value noise in [0, 1] on an integer lattice, and its sum over octaves.
double valueNoise(double x, double y, uint32_t seed);
double fbm(double x, double y, uint32_t seed, int octaves, double gain = 0.5);
// Distance to the nearest and second-nearest jittered cell point (cells of size 1).
void cellDistances(double x, double y, uint32_t seed, double& f1, double& f2);

// A grey-level picture held as floats in 0..255 while it is being made.
class Field
{
public:
    Field(int width, int height, float value = 0);
    static Field fromImage(const QImage& image);  // the red channel

    int width() const { return mW; }
    int height() const { return mH; }
    float& at(int x, int y) { return mData[size_t(y) * mW + x]; }
    float at(int x, int y) const { return mData[size_t(y) * mW + x]; }

    void boxBlur(int radius);                          // one pass, edges clamped
    void blur(int radius);                             // three box passes, close to a Gaussian
    QImage toImage() const;                            // opaque grey RGB picture
    QImage toTinted(QColor dark, QColor light) const;  // grey mapped between two colours

private:
    int mW;
    int mH;
    std::vector<float> mData;
};

// A soft-edged opening: 255 well inside, 0 well outside, with a ramp of about two pixels
// at the borders. left[y] and right[y] are the depths of the side borders on row y,
// top[x] and bottom[x] those of the top and bottom borders on column x.
QImage raggedOpening(int width, int height, const std::vector<double>& left,
                     const std::vector<double>& right, const std::vector<double>& top,
                     const std::vector<double>& bottom);

// Blank pictures to draw on.
QImage opaque(int width, int height, QColor fill);
QImage transparent(int width, int height);

// Shapes in a unit box scaled to `box`.
QPainterPath heartPath(const QRectF& box);
QPainterPath starPath(const QRectF& box, int points, double innerRatio);
QPainterPath polygonPath(const QRectF& box, int sides, double rotationDeg);

// Text in Liberation Sans, centred in `box`, sized to fit.
void drawFittedText(QPainter& painter, const QRectF& box, const QString& text, QColor color,
                    bool bold = true);

// Simple icon shapes of our own, drawn in `color` inside `box` (a square works best).
enum class Glyph {
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,
    Home,
    Close,
    Play,
    Pause,
    Info,
    Music,
    People,
    VideoCamera,
    Speech,
    Briefcase,
    Pin,
    Camera,
    Globe,
    Envelope,
    Link,
    Star,
    Tree,
    Descendants,
    Page,
    Speaker,
    Menu,
    Book
};
void drawGlyph(QPainter& painter, Glyph glyph, const QRectF& box, QColor color);

// A rounded, lit button body: a pill (radius = half the height) or a rounded box.
void drawGlossyBody(QPainter& painter, const QRectF& box, QColor base, double radius);

// The libraries; each adds one job per file (or per set of files) to `jobs`.
using Jobs = std::vector<std::function<void()>>;
void makeTextures(Output& out, Jobs& jobs);
void makeMasks(Output& out, Jobs& jobs);
void makeGrids(Output& out, Jobs& jobs);
void makeFrames(Output& out, Jobs& jobs);
void makeButtons(Output& out, Jobs& jobs);
void makeMediaButtons(Output& out, Jobs& jobs);
void makeBookThemes(Output& out, Jobs& jobs);
void makeSupportPictures(Output& out, Jobs& jobs);

}  // namespace gen
