#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

namespace kv::pixels {

// A photograph that is only wanted much smaller than it is stored, decoded at a half, a
// quarter or an eighth of its size by the JPEG library's scaled inverse DCT: that costs a
// fraction of a full decode and of its memory, and the rest of the reduction is left to a
// smooth resize as before.

struct ReducedJpeg
{
    QImage image;  // Format_ARGB32_Premultiplied, opaque; null when not decoded here
    QSize target;  // the size the caller asked to reduce to, from the file's full size
};

// Decodes `fileName` at the smallest of 1/2, 1/4 and 1/8 of its size that is at least
// `targetFor(full size)` on both sides. A null image (and the caller reads the file as it
// always did) when no such reduction exists, when the file is not a JPEG, holds CMYK, or
// cannot be decoded.
ReducedJpeg DecodeJpegReduced(const QString& fileName, const std::function<QSize(QSize)>& targetFor);

}  // namespace kv::pixels
