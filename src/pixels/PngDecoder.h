#pragma once

#include "pixels/Bitmap.h"

#include <QString>

#include <cstddef>
#include <memory>

namespace kv::pixels {

// A reader of the plain PNGs the working folder is made of (8-bit RGB or RGBA, not
// interlaced, as our own writer and most others write them): the whole stream inflated
// in one call of libdeflate and the rows unfiltered straight into the bitmap, about twice
// as fast as the general reader. The bitmap holds the bytes that reading the file through
// Qt and converting it to the stored layout gives (an RGBA file is premultiplied by Qt's
// own conversion): PNG is lossless and the pixels are taken as stored.
//
// The empty bitmap when the file is anything else: another kind of file, another bit depth
// or colour type, a palette, transparency or colour chunks, interlacing, a checksum that
// does not match, a short or damaged stream. The caller then reads it as it always did,
// so every file reads as before, only the plain ones faster.
//
// `reuse`: a bitmap whose memory the picture may take when it has the picture's size and
// no other bitmap shares it, so that a helper reading many pictures of one size faults in
// one picture's memory, not one for every picture.
//
// `buffer`: memory for the file's compressed stream, lent from one file to the next the
// same way (it grows to the largest file read and is never cleared). It is mapped apart
// from the heap, so that its pages go back to the system when it goes, not into a free
// block of the heap that the process keeps.
struct PngStreamRelease
{
    size_t bytes = 0;
    void operator()(uchar* memory) const;
};
struct PngStreamBuffer
{
    std::unique_ptr<uchar, PngStreamRelease> bytes;
    size_t capacity = 0;
};
Bitmap DecodePlainPng(const QString& fileName, Bitmap reuse = {}, PngStreamBuffer* buffer = nullptr);
Bitmap DecodePlainPng(const uchar* bytes, qsizetype size, Bitmap reuse = {});

}  // namespace kv::pixels
