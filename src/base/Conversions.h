#pragma once

#include "platform/Errors.h"

#include <QRgb>
#include <QString>
#include <QStringList>

namespace kv::base {

// Text and number conversions shared by every subsystem. The "Safe" ones never raise;
// the others raise ConversionError, as their callers expect.

// Text to number, never raising: digits only ("0".."9"), else 0; outside 32 bits, 0.
int StrToIntSafe(const QString& text);
// Text to number: "" gives 0; a character other than "+", "-" or a digit gives the
// sentinel -987654; a text of those characters that is no integer raises.
int StrToIntOrSentinel(const QString& text);
constexpr int kIntSentinel = -987654;
// Text to floating point with the locale's decimal separator; any failure gives 0.
double StrToFloatSafe(const QString& text);
// Text that may have been written under another locale: tries as written, then with ","
// read as ".", then with "." read as ","; raises when the last try fails.
double StrToFloatEitherSeparator(const QString& text);

inline bool IntToBool(int value) { return value != 0; }
inline int BoolToInt(bool value) { return value ? 1 : 0; }

// "#RRGGBB", "$AARRGGBB", "&RRGGBB" or bare hexadecimal to an alpha-red-green-blue
// colour; fewer than 8 digits are padded (zeros to 6, then "F" to 8). Raises on text
// that is no hexadecimal number.
QRgb HTMLColorToAlphaColor(const QString& text);

// 1-based position of the last occurrence of `sub` in `text` (overlaps count); 0 if none.
int LastPos(const QString& sub, const QString& text);

// Names (without folder) of the folder's entries longer than 3 characters; the list is
// left as it was when the folder does not exist.
void GetLocalDirectoryFiles(const QString& folder, QStringList& list);

}  // namespace kv::base
