#pragma once

#include <QString>

#include <cmath>

namespace kv::base {

// Number rules shared by the whole system.
//
// "Nearest integer" rounds halves to the even neighbour (the default floating-point
// rounding mode), so 2.5 gives 2 and 3.5 gives 4. Never qRound or std::round, which
// round halves away from zero.
inline int NearestInt(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

// Decimal text in the general format with at most 15 significant digits, no trailing
// zeros, and the locale's decimal separator (as object corners and page ratios are
// written).
QString FormatGeneral15(double value);

// The value rounded to 15 significant digits: the number that FormatGeneral15's text
// reads back as. Corners the program computes are kept so, as they always were when the
// record held them as text, so that a page composes to the same pixels before and after
// it is saved.
double RoundTo15Digits(double value);

// The shortest decimal text that reads back to exactly `value`, in the general format
// with the locale's decimal separator (as object corners are written): FormatGeneral15's
// text wherever that reads back the same, else 16 or 17 significant digits.
QString FormatShortest(double value);

// The system locale's decimal separator.
QChar LocaleDecimalSeparator();

}  // namespace kv::base
