#pragma once

#include <QImage>
#include <QRgb>
#include <QSize>
#include <QString>

namespace kv::pixels {

// The one bitmap type of the program: a QImage that is always
// QImage::Format_ARGB32_Premultiplied. A pixel is four bytes in memory, blue, green, red,
// alpha, and the 32-bit word 0xAARRGGBB; colour bytes are premultiplied by alpha. Row 0
// is the top row.
//
// The pixel operations read and write these stored bytes as they are, and several of them
// may leave a colour byte above its alpha on a translucent pixel. Such a pixel is kept as
// it is; only the hand-over to Qt's drawing, scaling, codecs or the clipboard clamps it
// (toImage(), SaveBitmapFile() in pixels/JpegFiles.h, Canvas). Files are read and written
// there too (ReadPictureFile, SaveBitmapFile), so the bitmap knows no codec.
//
// The empty (0 x 0) bitmap stands for a bitmap that was never sized or could not be made;
// every operation on it returns without harm. A Bitmap is shared until it is written,
// like the QImage beneath it.
class Bitmap
{
public:
    Bitmap() = default;
    // width x height pixels of transparent black; a side below 1 gives the empty bitmap.
    Bitmap(int width, int height);
    // width x height pixels that all hold the stored word `word`.
    Bitmap(int width, int height, QRgb word);
    // Any QImage, converted to the stored layout (no copy when it already has it).
    explicit Bitmap(const QImage& image);

    // width x height pixels whose bytes are undefined until written: for operations that
    // write every pixel of their result.
    static Bitmap forOverwrite(int width, int height);

    int width() const { return mImage.width(); }
    int height() const { return mImage.height(); }
    QSize size() const { return mImage.size(); }
    bool isEmpty() const { return mImage.isNull(); }

    // The stored bytes as they are (a colour may exceed its alpha): for pixel code only.
    const QImage& image() const { return mImage; }
    // The picture ready for Qt's drawing and codecs: every colour byte at most its alpha.
    QImage toImage() const;

    // Row access; scanLine() makes the bitmap's pixels its own first.
    const uchar* constScanLine(int y) const { return mImage.constScanLine(y); }
    uchar* scanLine(int y)
    {
        mDrawable = false;
        return mImage.scanLine(y);
    }
    qsizetype bytesPerLine() const { return mImage.bytesPerLine(); }

    // The stored word at (x, y); the caller keeps (x, y) inside the bitmap.
    QRgb pixel(int x, int y) const
    {
        return reinterpret_cast<const QRgb*>(mImage.constScanLine(y))[x];
    }
    void setPixel(int x, int y, QRgb word)
    {
        mDrawable = false;
        reinterpret_cast<QRgb*>(mImage.scanLine(y))[x] = word;
    }

    // Every pixel becomes the stored word.
    void fill(QRgb word);
    // Gives the bitmap a new size with transparent black pixels (the old ones are dropped).
    void setSize(int width, int height);

    // Same size and the same stored bytes.
    bool operator==(const Bitmap& other) const;
    bool operator!=(const Bitmap& other) const { return !(*this == other); }

private:
    friend class Canvas;
    QImage mImage;
    // The pixels are known to hold no colour byte above its alpha (checked when a Canvas
    // opened, or made or drawn only by Qt since), so the hand-over to Qt needs no scan of
    // the picture. Any write through scanLine() or setPixel() drops it.
    bool mDrawable = false;
};

}  // namespace kv::pixels
