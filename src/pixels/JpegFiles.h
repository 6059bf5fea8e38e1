#pragma once

#include "pixels/Bitmap.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QString>

namespace kv::pixels {

// Photographs read and written by the JPEG library itself, straight between the file and the
// bitmap's own layout (blue, green, red, alpha in memory): no RGB rows converted into the
// picture afterwards, and no premultiplying pass over it. The pixels, the resolution, the
// comment texts and the colour profile come out as Qt's own JPEG reader gives them, and a
// file written here has the bytes Qt's writer gives the same picture at the same quality,
// so every stored picture and every result stays as it was. EXIF orientation is not applied
// here (each caller turns a photograph from its own reading of the tag, as before).

// True when the data begins as a JPEG does (FF D8).
bool IsJpegData(const QByteArray& start);

// Decodes a whole JPEG. `scaledSize`, when valid, asks for the picture at that size the way
// Qt's reader gives it (the library's M/8 reduction, then Qt's smooth scaling to the exact
// size). The empty bitmap when this reader does not take the file (not a JPEG, CMYK, damaged,
// larger than QImageReader's allocation limit): the caller reads it with Qt as before, so a
// file Qt reads is never lost. A file whose compressed data is cut off or corrupt (the
// library would fill the missing part with grey) also gives the empty bitmap, and sets
// `damaged` when asked.
Bitmap ReadJpegData(const QByteArray& bytes, QSize scaledSize = QSize(), bool* damaged = nullptr);
Bitmap ReadJpegFile(const QString& fileName, QSize scaledSize = QSize(), bool* damaged = nullptr);

// A picture file in the stored layout: JPEGs through ReadJpegFile, any other format (and a
// JPEG that reader leaves) through QImageReader, without applying EXIF orientation. The empty
// bitmap when the file cannot be read, and for a damaged JPEG.
Bitmap ReadPictureFile(const QString& fileName, QSize scaledSize = QSize());

// Writes `image` as a baseline JPEG at `quality` (0..100; below 0 means Qt's default, 75)
// with the bytes QImageWriter would write for it. False when the device refused the data.
// `clampToAlpha` writes a premultiplied picture as clampedForDrawing() of it would be.
bool WriteJpeg(const QImage& image, QIODevice& device, int quality, bool clampToAlpha = false);

// True for a format name that means JPEG ("jpg", "JPEG", any case).
bool IsJpegFormat(const QByteArray& format);

// Writes `image` in `format` at `quality` (below 0: the format's default): JPEG through
// WriteJpeg, any other format through QImageWriter. False when nothing complete was written.
bool WritePicture(const QImage& image, QIODevice& device, const QByteArray& format, int quality = -1);
// The same to a file; an empty `format` takes it from the name's extension, as QImageWriter does.
bool WritePictureFile(const QImage& image, const QString& fileName, const QByteArray& format = {},
                      int quality = -1);
// Writes a bitmap to a file, the format from the name's extension (below 0 `quality` is the
// format's default), the colours clamped to alpha; a JPEG is clamped row by row as it is
// written. False when the file was not written.
bool SaveBitmapFile(const Bitmap& picture, const QString& fileName, int quality = -1);

}  // namespace kv::pixels
