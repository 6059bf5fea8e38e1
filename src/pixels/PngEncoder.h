#pragma once

#include "pixels/PixelThreads.h"

#include <QIODevice>
#include <QImage>

namespace kv::pixels {

// A PNG writer that compresses on every core. The picture is cut into bands of rows; each
// band is filtered and deflated on its own, ended by a sync flush (an empty stored block
// that byte-aligns it) so that the bands joined in order are one deflate stream, and the
// Adler-32 sums of the bands are combined into the stream's one checksum. The file is a
// plain 8-bit RGB or RGBA PNG, not interlaced, that any reader decodes as one stream.
//
// Rows are filtered as the usual writers do: of the five filters, the one whose output has
// the least sum of absolute values (as signed bytes) wins, ties to the lower number. The
// bands are fixed by the size and `bandRows` alone, so the file is the same bytes for any
// number of threads.

struct PngEncoding
{
    int level = 1;          // zlib level, 1 (fastest) to 9
    bool alpha = true;      // false writes RGB and drops the alpha channel
    PixelThreads threads;   // how many bands are compressed at once
    int bandRows = 0;       // rows per band; 0 picks about 1 MiB of pixels per band
};

// Writes `image` (any format; premultiplied pictures are written with straight alpha, as
// Qt's writer does) to `device`. false when the picture is empty or the device refused a
// write; the device may then hold part of a file.
bool WritePng(QIODevice& device, const QImage& image, const PngEncoding& encoding = {});

}  // namespace kv::pixels
