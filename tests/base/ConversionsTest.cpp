/*
 * Checks the conversions between text and numbers or colours, mostly as tables of input and
 * expected result, and the listing of a folder's files. Results that depend on the decimal
 * separator are tested under a comma and a point locale, which LocaleScope sets for one block at a
 * time. The converters fall into two groups: some answer bad text with a fixed value, others throw
 * ConversionError, and the tables fix which text leads to which.
 */
#include "base/Conversions.h"
#include "base/Numbers.h"
#include "support/TestApp.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv::platform;
using namespace kv::base;

namespace {

// Runs the test body under a locale whose decimal separator is "," or ".".
class LocaleScope
{
public:
    // The old default is stored by the initializer, before the body replaces it; the destructor
    // puts it back even when an assertion leaves the test early.
    explicit LocaleScope(QLocale locale) : mOld(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(mOld); }

private:
    QLocale mOld;
};

const QLocale kCommaLocale(QLocale::German, QLocale::Germany);
const QLocale kPointLocale(QLocale::English, QLocale::UnitedStates);

TEST(Conversions, StrToIntSafe)
{
    struct Case { const char* text; int want; };
    // Only plain digits count: a sign, blank or fraction gives 0, and so does 3000000000, which is
    // above the int limit 2147483647.
    const Case cases[] = {{"", 0},       {"42", 42},         {"007", 7},      {"-5", 0},
                          {" 7", 0},     {"12a", 0},         {"3000000000", 0}, {"2147483647", 2147483647},
                          {"1.5", 0},    {"+3", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(StrToIntSafe(c.text), c.want) << c.text;
}

TEST(Conversions, StrToIntOrSentinel)
{
    struct Case { const char* text; int want; };
    // Here a sign is accepted and empty text is still 0, but a character that is neither digit nor
    // sign gives the sentinel.
    const Case cases[] = {{"", 0},          {"-12", -12},         {"+5", 5},
                          {"12.5", kIntSentinel}, {"abc", kIntSentinel}, {" 1", kIntSentinel}};
    for (const Case& c : cases)
        EXPECT_EQ(StrToIntOrSentinel(c.text), c.want) << c.text;
    // These consist of digits and signs only, yet form no int: misplaced signs or too large a
    // number. They throw instead of giving the sentinel.
    for (const char* raises : {"+", "1-2", "--3", "99999999999"})
        EXPECT_THROW(StrToIntOrSentinel(raises), ConversionError) << raises;
}

// Each row is read under both locales; "raises" marks texts that must reach the caller.
struct FloatCase { const char* text; double comma; double point; bool raisesComma; bool raisesPoint; };
constexpr FloatCase kEitherCases[] = {
    {"", 0, 0, false, false},
    {"0.25", 0.25, 0.25, false, false},     // second try under ","
    {"1,5", 1.5, 1.5, false, false},        // first try under ","
    {"7", 7, 7, false, false},
    {"-0,125", -0.125, -0.125, false, false},
    {"1e-5", 1e-5, 1e-5, false, false},
    {"1,000.5", 0, 0, true, true},           // never a group separator
    {"abc", 0, 0, true, true},
    {"1.2.3", 0, 0, true, true},
};

TEST(Conversions, StrToFloatEitherSeparatorUnderBothLocales)
{
    for (const FloatCase& c : kEitherCases) {
        {
            // The inner braces end this scope before the next locale is set, so the two never
            // overlap.
            LocaleScope scope(kCommaLocale);
            if (c.raisesComma)
                EXPECT_THROW(StrToFloatEitherSeparator(c.text), ConversionError) << c.text;
            else
                EXPECT_DOUBLE_EQ(StrToFloatEitherSeparator(c.text), c.comma) << c.text;
        }
        {
            LocaleScope scope(kPointLocale);
            if (c.raisesPoint)
                EXPECT_THROW(StrToFloatEitherSeparator(c.text), ConversionError) << c.text;
            else
                EXPECT_DOUBLE_EQ(StrToFloatEitherSeparator(c.text), c.point) << c.text;
        }
    }
}

TEST(Conversions, StrToFloatSafeUsesOnlyTheLocaleSeparator)
{
    struct Case { const char* text; double comma; double point; };
    // No second try with the other separator: "1,5" is 1.5 under the comma locale but 0 under the
    // point locale, without an exception.
    const Case cases[] = {{"1,5", 1.5, 0}, {"1.5", 0, 1.5}, {"", 0, 0}, {"x", 0, 0}, {"12", 12, 12}};
    for (const Case& c : cases) {
        {
            LocaleScope scope(kCommaLocale);
            EXPECT_DOUBLE_EQ(StrToFloatSafe(c.text), c.comma) << c.text;
        }
        {
            LocaleScope scope(kPointLocale);
            EXPECT_DOUBLE_EQ(StrToFloatSafe(c.text), c.point) << c.text;
        }
    }
}

TEST(Conversions, FormatGeneral15WritesTheLocaleSeparator)
{
    struct Case { double value; const char* comma; const char* point; };
    const Case cases[] = {{0.25, "0,25", "0.25"},
                          {1.0 / 3.0, "0,333333333333333", "0.333333333333333"},
                          {2, "2", "2"},
                          {-1.5, "-1,5", "-1.5"}};
    for (const Case& c : cases) {
        {
            LocaleScope scope(kCommaLocale);
            EXPECT_EQ(FormatGeneral15(c.value).toStdString(), c.comma);
            // Compares with the written 15 digits and not with c.value, because 1/3 loses digits
            // when it is formatted.
            EXPECT_DOUBLE_EQ(StrToFloatEitherSeparator(FormatGeneral15(c.value)),
                             std::stod(c.point));
        }
        {
            LocaleScope scope(kPointLocale);
            EXPECT_EQ(FormatGeneral15(c.value).toStdString(), c.point);
        }
    }
}

// Text of at most 15 significant digits, as the general format writes it, reads and is
// written back the same; a value the program computes, kept to 15 digits, is written as
// FormatGeneral15 writes it.
TEST(Conversions, ShortestTextReadsBackTheSameValue)
{
    // Holds both notations and the change between them: 0.0001 is written plainly, 1e-05 with an
    // exponent.
    const char* texts[] = {"0",       "0.1",   "-0.5",       "0.333333333333333", "1",
                           "1e-05",   "0.0001", "100000",    "123456789012345",   "0.875",
                           "-1.0625", "2.5e-07", "0.999999999999999"};
    for (const char* text : texts) {
        {
            LocaleScope scope(kPointLocale);
            EXPECT_EQ(FormatShortest(StrToFloatEitherSeparator(text)).toStdString(), text);
        }
        LocaleScope scope(kCommaLocale);
        EXPECT_EQ(FormatShortest(StrToFloatEitherSeparator(text)),
                  QString::fromLatin1(text).replace('.', ','));
    }
    LocaleScope scope(kPointLocale);
    for (double v : {1.0 / 3.0, 0.1 + 0.2, 2.0 / 3.0 * 1e-6, 1234.5678901234567, -7.0 / 9.0}) {
        // Exact comparison on purpose: rounding to 15 digits must give the very double that the
        // 15-digit text reads as.
        EXPECT_EQ(RoundTo15Digits(v), StrToFloatEitherSeparator(FormatGeneral15(v))) << v;
        EXPECT_EQ(FormatShortest(RoundTo15Digits(v)), FormatGeneral15(v)) << v;
    }
    // A value that 15 digits do not hold keeps every digit it needs.
    EXPECT_EQ(FormatShortest(0.1 + 0.2), "0.30000000000000004");
    // The full third needs more than 15 digits, so this holds only because FormatShortest does not
    // stop there.
    EXPECT_EQ(StrToFloatEitherSeparator(FormatShortest(1.0 / 3.0)), 1.0 / 3.0);
}

TEST(Conversions, NearestIntRoundsHalvesToEven)
{
    // Rounding halves away from zero would give 3 and -3 for 2.5 and -2.5; 3.5 gives 4 under
    // either rule.
    EXPECT_EQ(NearestInt(2.5), 2);
    EXPECT_EQ(NearestInt(3.5), 4);
    EXPECT_EQ(NearestInt(-2.5), -2);
    EXPECT_EQ(NearestInt(10.2), 10);
}

TEST(Conversions, HTMLColorToAlphaColor)
{
    struct Case { const char* text; QRgb want; };
    // Up to six digits are the colour's low bits with alpha FF added, so "#123" is 0x000123 and
    // not the short web form of #112233. Eight digits bring their own alpha.
    const Case cases[] = {{"", 0xFF000000},        {"#FF0000", 0xFFFF0000}, {"#123", 0xFF000123},
                          {"80FF0000", 0x80FF0000}, {"&00FF00", 0xFF00FF00}, {"$ff", 0xFF0000FF}};
    for (const Case& c : cases)
        EXPECT_EQ(HTMLColorToAlphaColor(c.text), c.want) << c.text;
    EXPECT_THROW(HTMLColorToAlphaColor("#GG0000"), ConversionError);
    // "-12345" would pass as a signed hexadecimal number, so the sign has to be refused
    // separately.
    EXPECT_THROW(HTMLColorToAlphaColor("#-12345"), ConversionError);
}

TEST(Conversions, LastPos)
{
    // Positions count from 1 and 0 means not found. Matches may overlap: the last "aa" in "aaa"
    // starts at 2.
    EXPECT_EQ(LastPos("/", "a/b/c"), 4);
    EXPECT_EQ(LastPos("x", "abc"), 0);
    EXPECT_EQ(LastPos("aa", "aaa"), 2);
    EXPECT_EQ(LastPos("", "abc"), 0);
}
// Returns the full path; the file is flushed and closed when `f` goes out of scope.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return f.fileName();
}

TEST(Folders, GetLocalDirectoryFilesSkipsShortNames)
{
    QTemporaryDir dir;
    // Names of three characters are the ones skipped: "abc" must be missing from the result,
    // "abcd" present.
    for (const char* name : {"abc", "abcd", "x.png", "Masks"})
        writeFile(dir, name, "x");
    QStringList list{"keep"};
    // A missing folder leaves the list untouched, while the existing folder below replaces it, so
    // "keep" is gone afterwards.
    GetLocalDirectoryFiles(dir.filePath("missing"), list);
    EXPECT_EQ(list, QStringList{"keep"});
    GetLocalDirectoryFiles(dir.path(), list);
    // Sorted so that the check does not depend on the listing order; capitals sort before small
    // letters, which puts "Masks" first.
    list.sort();
    EXPECT_EQ(list, (QStringList{"Masks", "abcd", "x.png"}));
}

}  // namespace
