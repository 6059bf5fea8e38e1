#include "pixels/TextFaces.h"

#include <QFontDatabase>

#include <array>

namespace kv::pixels {

namespace {

struct FaceSubstitute
{
    const char* family;
    // Tried in order; the first installed one wins.
    std::array<const char*, 2> faces;
};

// Liberation Serif and Sans share the letter widths of the Times and Arial faces;
// Tahoma has no metric-compatible free face, and DejaVu Sans is the nearest in shape and
// width among the installed ones.
constexpr FaceSubstitute kSubstitutes[] = {
    {"Times Roman", {"Liberation Serif", "DejaVu Serif"}},
    {"Times New Roman", {"Liberation Serif", "DejaVu Serif"}},
    {"Arial", {"Liberation Sans", "DejaVu Sans"}},
    {"Tahoma", {"DejaVu Sans", "Liberation Sans"}},
};

}  // namespace

QString InstalledFaceFor(const QString& family)
{
    if (family.isEmpty() || QFontDatabase::hasFamily(family))
        return family;
    for (const FaceSubstitute& s : kSubstitutes) {
        if (family.compare(QLatin1String(s.family), Qt::CaseInsensitive) != 0)
            continue;
        for (const char* face : s.faces) {
            if (QFontDatabase::hasFamily(QLatin1String(face)))
                return QLatin1String(face);
        }
    }
    return family;
}

QFont TextFace(const QString& family)
{
    return QFont(InstalledFaceFor(family));
}

}  // namespace kv::pixels
