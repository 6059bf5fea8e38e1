#pragma once

#include "platform/Errors.h"

#include <QIODevice>
#include <QImage>
#include <QString>

namespace kv::pixels {

// Picture files and whole-picture checks: loading, pasting, transparency, and the size
// and EXIF orientation read from a JPEG's header without decoding it.

// Draws `src` unscaled at (x, y) into `dest` with the opacity (0..1), smoothly. The
// source's last column and last row are not drawn.
void PasteBitmapAt(QImage& dest, int x, int y, const QImage& src, float opacity);

// Loads a picture file into `bitmap`; false when the file is missing or unreadable.
bool TryLoadBitmap(QImage& bitmap, const QString& fileName);

// True when any pixel's alpha is below 255.
bool HasTransparency(const QImage& bitmap);

// Two bytes, the first the high byte; raises at the end of the stream.
quint16 ReadJPEGWord(QIODevice& stream);
// Reads the frame size of a baseline or extended JPEG; other files leave both values
// unchanged. Raises when the file cannot be opened.
void GetJPEGDimensions(const QString& fileName, int& width, int& height);
// The EXIF orientation of a JPEG as decimal text ("1" to "8"); "1" when the file has no
// orientation tag. Raises when the file cannot be read.
QString GetImageOrientationCode(const QString& fileName);

}  // namespace kv::pixels
