#pragma once

#include <QRgb>
#include <QString>

#include <optional>

namespace kv::base {

// What a line of a preference or state file is made of, and the values it may hold. Every
// parser gives no value for text that is not a well-formed value of its kind, so that the
// caller keeps its default: a damaged file never stops the program from starting.

struct PrefKeyValue
{
    QString key;    // the text before the first "="
    QString value;  // the text after it, unchanged
};

// Splits a line at its first "="; nothing for a line without one. Only the text before
// the "=" is the key, so a value (a folder path, an address) can never pass for a key.
std::optional<PrefKeyValue> SplitPrefLine(const QString& line);

// The text after the first "=" of a line, or the whole line when it has none.
QString PrefValueOf(const QString& line);

// A decimal integer in [minValue, maxValue]; blanks around it are allowed.
std::optional<int> ParsePrefInt(const QString& text, int minValue, int maxValue);

// A colour written as the unsigned decimal value of its 32-bit alpha-red-green-blue word.
std::optional<QRgb> ParsePrefColor(const QString& text);

// A finite decimal number written with either decimal separator ("1.5" or "1,5"), so a
// file written under one locale reads under another.
std::optional<double> ParsePrefDecimal(const QString& text);

}  // namespace kv::base
