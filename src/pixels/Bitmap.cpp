#include "pixels/Bitmap.h"

#include "platform/ImageClamp.h"


#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

using namespace kv::platform;

namespace kv::pixels {

namespace {

#if defined(__linux__)
// Large pictures get memory the kernel may back with 2 MiB pages: touching a fresh 24-
// megapixel picture otherwise takes some 23,000 page faults, which on a virtual machine
// cost more than the work done on the pixels. From one huge page up, so a decoded
// photograph of 2 megapixels (8.0 MB, just under 8 MiB) is backed too; a working copy of
// 800 x 533 (1.7 MB) stays on small pages, where rounding up would waste a fifth of it.
constexpr size_t kHugePage = size_t(2) << 20;
constexpr size_t kHugeFrom = kHugePage;

// Below a huge page, a picture from this size up has its pages made in one call before its
// pixels are written (every new picture is written whole: filled, or overwritten by its
// maker), which on this kind of machine costs a third less than faulting them in one by
// one as the pixels are written (425 faults for a fresh working copy of 1.7 MB).
constexpr size_t kPopulateFrom = size_t(256) << 10;

// The memory of a large picture: its own allocation, rounded up to whole huge pages.
struct PixelBlock
{
    void* pixels;
    size_t bytes;
};

// Memory of large pictures that were let go, kept for the next picture of the same size.
// Fresh memory is cleared by the kernel as it is first touched, which on a virtual machine
// whose host took the freed pages back costs more than most operations on the pixels (a
// blur at half size spent a fifth of its time there on its one 12 MB picture); and an
// operation's working pictures, and a slider that repeats it, ask for the same sizes again.
// Kept only up to a bound, the oldest given back first, and only until a picture of another
// size is asked for.
class KeptPixels
{
public:
    // The block of that size given back last, whose pixels may still be in the caches. When
    // none is kept, every kept block goes before the caller makes a new one: kept memory
    // never adds to the memory of a picture of another size, and what an operation let go
    // does not stay beside the next one's.
    void* take(size_t bytes)
    {
        std::vector<PixelBlock> released;
        {
            std::lock_guard guard(mLock);
            for (auto it = mKept.rbegin(); it != mKept.rend(); ++it)
                if (it->bytes == bytes) {
                    void* pixels = it->pixels;
                    mKeptBytes -= bytes;
                    mKept.erase(std::next(it).base());
                    return pixels;
                }
            released.swap(mKept);
            mKeptBytes = 0;
        }
        for (const PixelBlock& block : released)
            std::free(block.pixels);
        return nullptr;
    }

    void give(void* pixels, size_t bytes)
    {
        std::vector<void*> released;
        {
            std::lock_guard guard(mLock);
            if (bytes > kKeepBytes) {
                released.push_back(pixels);
            } else {
                while (!mKept.empty() && (mKept.size() >= kKeepBlocks || mKeptBytes + bytes > kKeepBytes)) {
                    released.push_back(mKept.front().pixels);
                    mKeptBytes -= mKept.front().bytes;
                    mKept.erase(mKept.begin());
                }
                mKept.push_back({pixels, bytes});
                mKeptBytes += bytes;
            }
        }
        for (void* p : released)
            std::free(p);
    }

private:
    // Enough for the working pictures of a blur of a 12-megapixel photograph.
    static constexpr size_t kKeepBytes = size_t(128) << 20;
    static constexpr size_t kKeepBlocks = 4;

    std::mutex mLock;
    std::vector<PixelBlock> mKept;  // oldest first
    size_t mKeptBytes = 0;
};

KeptPixels& keptPixels()
{
    // Never destroyed: pictures may be let go by static objects as the process ends.
    static KeptPixels* kept = new KeptPixels;
    return *kept;
}

void releasePixels(void* info)
{
    const auto* block = static_cast<PixelBlock*>(info);
    keptPixels().give(block->pixels, block->bytes);
    delete block;
}

void populate(uchar* pixels, size_t bytes)
{
#if defined(MADV_POPULATE_WRITE)
    const uintptr_t first = (uintptr_t(pixels) + 4095) & ~uintptr_t(4095);
    const uintptr_t end = (uintptr_t(pixels) + bytes) & ~uintptr_t(4095);
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);  // a hint: failure changes nothing
#else
    (void)pixels;
    (void)bytes;
#endif
}
#endif

// Uninitialised pixels of a premultiplied picture; null when it cannot be had.
QImage newPicture(int width, int height)
{
#if defined(__linux__)
    const size_t bytes = size_t(width) * size_t(height) * 4;
    if (bytes >= kHugeFrom) {
        const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* pixels = keptPixels().take(rounded);
        if (pixels == nullptr) {
            pixels = std::aligned_alloc(kHugePage, rounded);
            if (pixels == nullptr)
                return QImage();
            madvise(pixels, rounded, MADV_HUGEPAGE);
        }
        auto* block = new PixelBlock{pixels, rounded};
        return QImage(static_cast<uchar*>(pixels), width, height, qsizetype(width) * 4,
                      QImage::Format_ARGB32_Premultiplied, releasePixels, block);
    }
    if (bytes >= kPopulateFrom) {
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        if (!image.isNull())
            populate(image.bits(), size_t(image.sizeInBytes()));
        return image;
    }
#endif
    return QImage(width, height, QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

Bitmap::Bitmap(int width, int height)
{
    setSize(width, height);
}

Bitmap::Bitmap(int width, int height, QRgb word)
{
    if (width < 1 || height < 1)
        return;
    mImage = newPicture(width, height);
    if (!mImage.isNull())
        fill(word);
}

Bitmap::Bitmap(const QImage& image)
{
    if (image.isNull())
        return;
    mImage = image.format() == QImage::Format_ARGB32_Premultiplied
                 ? image
                 : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

Bitmap Bitmap::forOverwrite(int width, int height)
{
    Bitmap b;
    if (width >= 1 && height >= 1)
        b.mImage = newPicture(width, height);
    return b;
}

QImage Bitmap::toImage() const
{
    return mDrawable ? mImage : clampedForDrawing(mImage);
}

void Bitmap::fill(QRgb word)
{
    if (isEmpty())
        return;
    // QImage::fill(uint) stores the word as it is, with no conversion.
    mImage.fill(static_cast<uint>(word));
    const int alpha = qAlpha(word);
    mDrawable = qRed(word) <= alpha && qGreen(word) <= alpha && qBlue(word) <= alpha;
}

void Bitmap::setSize(int width, int height)
{
    if (width < 1 || height < 1) {
        mImage = QImage();
        return;
    }
    mImage = newPicture(width, height);
    if (!mImage.isNull())
        mImage.fill(0u);
    mDrawable = true;
}

bool Bitmap::operator==(const Bitmap& other) const
{
    if (size() != other.size())
        return false;
    const size_t rowBytes = size_t(width()) * 4;
    for (int y = 0; y < height(); ++y) {
        if (std::memcmp(constScanLine(y), other.constScanLine(y), rowBytes) != 0)
            return false;
    }
    return true;
}

}  // namespace kv::pixels
