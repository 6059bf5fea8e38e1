#include "base/Numbers.h"

#include <QLocale>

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
