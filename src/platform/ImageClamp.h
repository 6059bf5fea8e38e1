#pragma once

#include <QImage>

namespace kv::platform {

// Pixel operations work on the stored premultiplied bytes and may leave a colour channel
// above alpha on a translucent pixel. Qt's drawing, scaling and codecs assume valid
// premultiplied data, so a bitmap is clamped (c := min(c, alpha)) whenever it is handed
// to them; the operations themselves never clamp.
QImage clampedForDrawing(const QImage& image);

}  // namespace kv::platform
