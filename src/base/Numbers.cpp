#include "base/Numbers.h"

#include <QLocale>

#include <charconv>
#include <cmath>

namespace kv::base {

QChar LocaleDecimalSeparator()
{
    const QString sep = QLocale().decimalPoint();
    return sep.isEmpty() ? QChar('.') : sep.front();
}

QString FormatGeneral15(double value)
{
    // 'g' with 15 significant digits drops trailing zeros; the C locale gives "."
    // which is then swapped for the locale's separator. Exponents appear only for very
    // large or small values, as with the general format everywhere.
    QString text = QString::number(value, 'g', 15);
    const QChar sep = LocaleDecimalSeparator();
    if (sep != '.')
        text.replace('.', sep);
    return text;
}

double RoundTo15Digits(double value)
{
    if (!std::isfinite(value))
        return value;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value,
                                       std::chars_format::general, 15);
    double rounded = value;
    std::from_chars(text, written.ptr, rounded);
    return rounded;
}

QString FormatShortest(double value)
{
    // The general format at 15 digits drops trailing zeros, so it is already the shortest
    // text for every value that 15 digits hold, and it chooses between plain and exponent
    // form as FormatGeneral15 does; only values that need more take 16 or 17 digits.
    QString text;
    for (int digits = 15; digits <= 17; ++digits) {
        text = QString::number(value, 'g', digits);
        bool ok = false;
        if (text.toDouble(&ok) == value && ok)
            break;
    }
    const QChar sep = LocaleDecimalSeparator();
    if (sep != '.')
        text.replace('.', sep);
    return text;
}

}  // namespace kv::base
