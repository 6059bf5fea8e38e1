// RGBToHexStr: red, green, blue as upper-case hexadecimal, at least two digits each, red
// first, no prefix: (255, 128, 0) gives "FF8000".
#include "pixels/ColorModels.h"

namespace kv::pixels {

QString RGBToHexStr(int r, int g, int b)
{
    auto hex = [](int v) { return QString::number(v, 16).toUpper().rightJustified(2, u'0'); };
    return hex(r) + hex(g) + hex(b);
}

}  // namespace kv::pixels
