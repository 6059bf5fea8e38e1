#pragma once

#include "base/MenuHost.h"
#include "page/Page.h"
#include "support/RecordingMenuHost.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>

// A JPEG of `image` whose EXIF block carries `orientation` (0: no EXIF block), with the
// TIFF numbers in little-endian ("II") or big-endian ("MM") order.
inline bool WriteJpegWithOrientation(const QString& fileName, const QImage& image,
                                     int orientation, bool bigEndian, int quality = 90)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPG", quality))
        return false;
    if (orientation > 0) {
        auto put16 = [&](QByteArray& out, int v) {
            if (bigEndian) {
                out.append(char((v >> 8) & 0xFF)).append(char(v & 0xFF));
            } else {
                out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
            }
        };
        auto put32 = [&](QByteArray& out, quint32 v) {
            if (bigEndian) {
                put16(out, int(v >> 16));
                put16(out, int(v & 0xFFFF));
            } else {
                put16(out, int(v & 0xFFFF));
                put16(out, int(v >> 16));
            }
        };
        QByteArray tiff(bigEndian ? "MM" : "II");
        put16(tiff, 42);
        put32(tiff, 8);       // the first directory right after the header
        put16(tiff, 1);       // one entry
        put16(tiff, 0x0112);  // Orientation
        put16(tiff, 3);       // SHORT
        put32(tiff, 1);
        put16(tiff, orientation);
        put16(tiff, 0);
        put32(tiff, 0);  // no next directory
        QByteArray app1 = QByteArray("Exif\0\0", 6) + tiff;
        QByteArray segment;
        segment.append(char(0xFF)).append(char(0xE1));
        const int length = int(app1.size()) + 2;
        segment.append(char(length >> 8)).append(char(length & 0xFF));
        segment += app1;
        jpeg.insert(2, segment);  // right after the start-of-image marker
    }
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(jpeg) == jpeg.size();
}

// Fills the page with `count` bare objects that hold the lowest free slots.
inline void FillWithObjects(kv::page::Page& page, int count)
{
    for (int n = 0; n < count; ++n) {
        kv::page::PageObject o;
        o.graphic.pictureSlot = page.lowestFreePictureSlot();
        o.graphic.savedImageID = page.lowestFreeRenderSlot();
        o.graphic.visible = 1;
        page.appendObject(std::move(o));
    }
}
