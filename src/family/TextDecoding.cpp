/*
 * Turns raw bytes from text files into QString, and also tests or detects their encoding.
 * DecodeUtf8OrCp1252 tries strict UTF-8 first and hands the same bytes to DecodeCp1252 when that
 * reports an error. DecodeByByteOrder decides by the first bytes alone and leaves the choice to
 * its caller when they say nothing. DecodeAnsel works byte by byte from two tables, in which 0
 * means that there is no character. The functions keep no state between calls.
 */
#include "family/TextDecoding.h"

#include <QStringDecoder>

#include <algorithm>
#include <vector>

namespace kv::family {

namespace {

// 0x80..0x9F of code page 1252; 0 marks the unassigned bytes.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// ANSEL spacing characters 0xA1..0xCF (0 = no character).
constexpr char16_t kAnselSpacing[0xD0 - 0xA1] = {
    0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9,  // A1..A7
    0x00B7, 0x266D, 0x00AE, 0x00B1, 0x01A0, 0x01AF, 0x02BC,  // A8..AE
    0,                                                       // AF
    0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE, 0x00E6, 0x0153,  // B0..B6
    0x02BA, 0x0131, 0x00A3, 0x00F0, 0,      0x01A1, 0x01B0,  // B7..BD
    0x25A1, 0x25A0,                                          // BE..BF
    0x00B0, 0x2113, 0x2117, 0x00A9, 0x266F, 0x00BF, 0x00A1,  // C0..C6
    0x00DF, 0x20AC, 0,      0,      0,      0,      0x0065,  // C7..CD (CD: midline e)
    0x006F, 0x00DF};                                         // CE..CF

// ANSEL combining marks 0xE0..0xFE.
constexpr char16_t kAnselCombining[0xFF - 0xE0] = {
    0x0309, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307,  // E0..E7
    0x0308, 0x030C, 0x030A, 0xFE20, 0xFE21, 0x0315, 0x030B, 0x0310,  // E8..EF
    0x0327, 0x0328, 0x0323, 0x0324, 0x0325, 0x0333, 0x0332, 0x0326,  // F0..F7
    0x031C, 0x032E, 0xFE22, 0xFE23, 0,      0,      0x0313};         // F8..FE

}  // namespace

QString DecodeCp1252(QByteArrayView bytes)
{
    // Each byte gives exactly one QChar, so the text gets its full length first and is filled by
    // index. 0x80 takes table entry 0 (U+20AC), 0x81 has a 0 entry and stays U+0081, and 0xE9 lies
    // outside the table and becomes U+00E9.
    QString out;
    out.resize(bytes.size());
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80 && b < 0xA0 && kCp1252High[b - 0x80] != 0)
            d[i] = QChar(kCp1252High[b - 0x80]);
        else
            d[i] = QChar(char16_t(b));
    }
    return out;
}

QString DecodeAnsel(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    QString marks;  // combining marks waiting for their letter
    bool anyMark = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // The 0 entries for 0xFC and 0xFD fail this test and fall through to U+FFFD below. Several
        // marks in a row collect in their order and all go behind the next character.
        if (b >= 0xE0 && b <= 0xFE && kAnselCombining[b - 0xE0] != 0) {
            marks += QChar(kAnselCombining[b - 0xE0]);
            anyMark = true;
            continue;
        }
        QChar c;
        if (b < 0x80)
            c = QChar(char16_t(b));
        else if (b >= 0xA1 && b <= 0xCF && kAnselSpacing[b - 0xA1] != 0)
            c = QChar(kAnselSpacing[b - 0xA1]);
        else
            c = QChar(char16_t(0xFFFD));
        out += c;
        if (!marks.isEmpty()) {
            // A mark before a line end has no letter: it stays where it stood.
            if (b == '\n' || b == '\r') {
                // The line break has just been appended, so inserting at size - 1 puts the marks
                // before it and keeps them on their own line.
                out.insert(out.size() - 1, marks);
            } else {
                out += marks;
            }
            marks.clear();
        }
    }
    // Marks at the very end of the input have no character to follow and are kept as they are.
    out += marks;
    return anyMark ? out.normalized(QString::NormalizationForm_C) : out;
}

bool IsValidUtf8(QByteArrayView bytes)
{
    constexpr qsizetype kSlice = qsizetype(1) << 16;
    std::vector<QChar> scratch;
    qsizetype from = 0;
    while (from < bytes.size()) {
        // A slice ends after an ASCII byte, which never stands inside a multi-byte sequence.
        qsizetype to = std::min(from + kSlice, bytes.size());
        // If the cut falls after the first byte of a two-byte letter, the slice grows past the
        // second byte and on to the next ASCII byte, or to the end of the input when none follows.
        while (to < bytes.size() && static_cast<unsigned char>(bytes[to - 1]) >= 0x80)
            ++to;
        const QByteArrayView slice = bytes.sliced(from, to - from);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The decoded characters are thrown away, since only the error flag counts; the buffer is
        // reused from slice to slice.
        scratch.resize(size_t(utf8.requiredSpace(slice.size())));
        utf8.appendToBuffer(scratch.data(), slice);
        if (utf8.hasError())
            return false;
        from = to;
    }
    return true;
}

QString DecodeUtf8OrCp1252(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // The mark is already gone here, so the CP1252 fallback cannot show it as three letters.
    // Stateless makes a sequence cut off at the end count as an error.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return DecodeCp1252(bytes);
}

bool DecodeByByteOrder(QByteArrayView bytes, QString& out)
{
    auto decode = [&](QStringDecoder::Encoding encoding, qsizetype skip) {
        QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
        out = decoder(bytes.sliced(skip));
        return true;
    };
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decode(QStringDecoder::Utf8, 3);
    if (bytes.startsWith("\xFF\xFE"))
        return decode(QStringDecoder::Utf16LE, 2);
    if (bytes.startsWith("\xFE\xFF"))
        return decode(QStringDecoder::Utf16BE, 2);
    // Without a mark, "41 00" is read as little endian and "00 41" as big endian. Two zero bytes,
    // two non-zero bytes or fewer than two bytes give false, and `out` is then left untouched.
    if (bytes.size() >= 2) {
        if (bytes[0] != 0 && bytes[1] == 0)
            return decode(QStringDecoder::Utf16LE, 0);
        if (bytes[0] == 0 && bytes[1] != 0)
            return decode(QStringDecoder::Utf16BE, 0);
    }
    return false;
}

}  // namespace kv::family
