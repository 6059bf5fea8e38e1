#pragma once

#include <QByteArray>
#include <QString>

namespace kv::family {

// Decoders for the text files the family history reads: the database itself and GEDCOM
// files from other programs, which come in UTF-8, UTF-16, the Windows single-byte
// encoding or ANSEL.

// Windows code page 1252 ("ANSI"): Latin-1 with printable characters in 0x80..0x9F; the
// five unassigned bytes stay as the control characters of the same value.
QString DecodeCp1252(QByteArrayView bytes);

// ANSEL (ANSI Z39.47), as GEDCOM uses it: ASCII below 0x80, special letters and signs in
// 0xA1..0xCF, and combining marks in 0xE0..0xFE that stand *before* the letter they mark.
// The marks are moved after their letter and the result is composed (NFC), so "E2 65"
// gives "é". Bytes without a meaning become U+FFFD.
QString DecodeAnsel(QByteArrayView bytes);

// True when the bytes are UTF-8 that DecodeUtf8OrCp1252 would take as such; checked a slice
// at a time, so a large file is not decoded whole.
bool IsValidUtf8(QByteArrayView bytes);

// UTF-8 when the bytes are valid UTF-8 (a UTF-8 byte-order mark is dropped), else CP1252.
QString DecodeUtf8OrCp1252(QByteArrayView bytes);

// Decodes by byte-order mark (UTF-8, UTF-16 LE/BE), else as UTF-16 when the text starts
// with a zero byte beside an ASCII one; returns false when there is no such sign.
bool DecodeByByteOrder(QByteArrayView bytes, QString& out);

}  // namespace kv::family
