/*
 * Turns single lines and values of preference text into typed values. Every parser reports bad
 * text as an empty optional, so callers can assign only what was well formed.
 */
#include "base/PrefValues.h"

#include "base/Conversions.h"

#include <cmath>

using namespace kv::platform;

namespace kv::base {

std::optional<PrefKeyValue> SplitPrefLine(const QString& line)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return std::nullopt;
    // Later "=" signs stay in the value: "JPGS=C:/a=b" gives the key "JPGS" and the value
    // "C:/a=b".
    return PrefKeyValue{line.left(eq), line.mid(eq + 1)};
}

QString PrefValueOf(const QString& line)
{
    const qsizetype eq = line.indexOf('=');
    return eq < 0 ? line : line.mid(eq + 1);
}

std::optional<int> ParsePrefInt(const QString& text, int minValue, int maxValue)
{
    bool ok = false;
    // Parsing in 64 bits lets the range check refuse 3000000000, which would not fit the int
    // returned below.
    const qlonglong v = text.trimmed().toLongLong(&ok, 10);
    if (!ok || v < minValue || v > maxValue)
        return std::nullopt;
    return static_cast<int>(v);
}

std::optional<QRgb> ParsePrefColor(const QString& text)
{
    const QString t = text.trimmed();
    // toULongLong takes a leading "-" and wraps it; a colour is never negative.
    if (t.startsWith('-'))
        return std::nullopt;
    bool ok = false;
    const qulonglong v = t.toULongLong(&ok, 10);
    if (!ok || v > 0xFFFFFFFFull)
        return std::nullopt;
    return static_cast<QRgb>(v);
}

std::optional<double> ParsePrefDecimal(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    // The conversion reports bad text by throwing; the exception ends here and becomes "no value".
    try {
        const double v = StrToFloatEitherSeparator(text);
        if (std::isfinite(v))
            return v;
    } catch (const ConversionError&) {
    }
    return std::nullopt;
}

}  // namespace kv::base
