#include "pixels/Bitmap.h"

#include "platform/ImageClamp.h"

#include <QImageReader>
#include <QImageWriter>

#include <cstring>

using namespace kv::platform;

namespace kv::pixels {

Bitmap::Bitmap(int width, int height)
{
    setSize(width, height);
}

Bitmap::Bitmap(int width, int height, QRgb word)
{
    if (width < 1 || height < 1)
        return;
    mImage = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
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
        b.mImage = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    return b;
}

Bitmap Bitmap::load(const QString& fileName)
{
    QImageReader reader(fileName);
    return Bitmap(reader.read());
}

bool Bitmap::save(const QString& fileName, int quality) const
{
    if (isEmpty())
        return false;
    QImageWriter writer(fileName);
    writer.setQuality(quality);
    return writer.write(toImage());
}

QImage Bitmap::toImage() const
{
    return clampedForDrawing(mImage);
}

void Bitmap::fill(QRgb word)
{
    if (isEmpty())
        return;
    // QImage::fill(uint) stores the word as it is, with no conversion.
    mImage.fill(static_cast<uint>(word));
}

void Bitmap::setSize(int width, int height)
{
    if (width < 1 || height < 1) {
        mImage = QImage();
        return;
    }
    mImage = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    if (!mImage.isNull())
        mImage.fill(0u);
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
