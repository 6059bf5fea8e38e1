/*
 * Turns user and file text into numbers and colours, and lists folder entries. Both floating-point
 * readers go through parseDecimal, which knows one separator at a time; they differ in what they
 * do when it refuses. Failures come back as 0, as a sentinel or as a ConversionError, so the
 * choice of function decides what a caller must handle.
 */
#include "base/Conversions.h"

#include "base/Numbers.h"

#include <QDir>
#include <QRegularExpression>

#include <limits>

using namespace kv::platform;

namespace kv::base {

namespace {

// Strict decimal parse with the given separator: an optional sign, digits with at most
// one separator, an optional exponent; no group separators, no blanks, no "inf"/"nan".
bool parseDecimal(const QString& text, QChar separator, double& value)
{
    static const QRegularExpression shape(
        QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
    QString normal = text;
    if (separator != '.') {
        // Under a comma locale a point is refused before the comma becomes one; otherwise "1.5"
        // and "1,5" would both pass.
        if (normal.contains('.'))
            return false;
        normal.replace(separator, '.');
    }
    if (!shape.match(normal).hasMatch())
        return false;
    bool ok = false;
    value = normal.toLatin1().toDouble(&ok);
    return ok;
}

}  // namespace

int StrToIntSafe(const QString& text)
{
    if (text.isEmpty())
        return 0;
    for (QChar c : text)
        if (c < '0' || c > '9')
            return 0;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    // The 64-bit parse lets "2147483648" be seen as too large and give 0 instead of wrapping.
    if (!ok || value > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(value);
}

int StrToIntOrSentinel(const QString& text)
{
    if (text.isEmpty())
        return 0;
    // This scan comes first, so "12a" gives the sentinel, while "1-2" or a lone "-" passes it and
    // raises below.
    for (QChar c : text)
        if (c != '+' && c != '-' && (c < '0' || c > '9'))
            return kIntSentinel;
    static const QRegularExpression integer(QStringLiteral("^[+-]?\\d+$"));
    if (!integer.match(text).hasMatch())
        throw ConversionError(text);
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw ConversionError(text);
    return value;
}

double StrToFloatSafe(const QString& text)
{
    double value = 0;
    return parseDecimal(text.trimmed(), LocaleDecimalSeparator(), value) ? value : 0.0;
}

double StrToFloatEitherSeparator(const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QChar sep = LocaleDecimalSeparator();
    const QString trimmed = text.trimmed();
    double value = 0;
    // Without a separator the swaps below would change nothing, so one try decides. Blanks alone
    // end here and raise, unlike "".
    if (!trimmed.contains('.') && !trimmed.contains(',')) {
        if (parseDecimal(trimmed, sep, value))
            return value;
        throw ConversionError(text);
    }
    if (parseDecimal(trimmed, sep, value))
        return value;
    QString commaAsPoint = trimmed;
    commaAsPoint.replace(',', '.');
    if (parseDecimal(commaAsPoint, sep, value))
        return value;
    // Under a comma locale "1.5" fails twice and succeeds here as "1,5". "1,234.5" fails every
    // try, since each swap leaves two separators.
    QString pointAsComma = trimmed;
    pointAsComma.replace('.', ',');
    if (parseDecimal(pointAsComma, sep, value))
        return value;
    throw ConversionError(text);
}

QRgb HTMLColorToAlphaColor(const QString& text)
{
    if (text.isEmpty())
        return 0xFF000000;
    QString hex = text;
    if (hex.startsWith('#') || hex.startsWith('$') || hex.startsWith('&'))
        hex.remove(0, 1);
    // Sixteen hexadecimal digits are the most that fit the 64-bit parse.
    hex = hex.left(16);
    while (hex.size() < 6)
        hex.prepend('0');
    // "#FF8000" becomes FFFF8000, opaque. "F00" is first padded to 000F00, so it is not read as
    // shorthand for red.
    while (hex.size() < 8)
        hex.prepend('F');
    bool ok = false;
    const qulonglong value = hex.toULongLong(&ok, 16);
    if (!ok || hex.startsWith('+') || hex.startsWith('-'))
        throw ConversionError(text);
    // A colour is 32 bits; longer texts keep their low 32 bits.
    return static_cast<QRgb>(value & 0xFFFFFFFFu);
}

int LastPos(const QString& sub, const QString& text)
{
    if (sub.isEmpty())
        return 0;
    // lastIndexOf gives -1 when nothing is found, so adding 1 yields 0; "ab" in "abab" gives 3.
    return text.lastIndexOf(sub) + 1;
}

void GetLocalDirectoryFiles(const QString& folder, QStringList& list)
{
    QDir dir(folder);
    if (!dir.exists())
        return;
    // Cleared only once the folder is known to exist. The entries come unsorted and include
    // subfolders.
    list.clear();
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDir::NoSort);
    for (const QString& name : entries)
        if (name.size() > 3)
            list << name;
}

}  // namespace kv::base
