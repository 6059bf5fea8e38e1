/*
 * Pins down the exact results of the text, number and colour conversions, the bitmap helpers, the
 * JPEG header readers and the folder listing. The conversion tests are mostly tables of input and
 * expected value, with the separator-dependent ones repeated under a comma and a point locale. The
 * JPEG tests build their files in memory, splice in hand-made EXIF data or cut them short, and
 * write them to a temporary folder before reading them back.
 */
#include "shell/SupportProcs.h"
#include "shell/Numbers.h"
#include "support/TestApp.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the test body under a locale whose decimal separator is "," or ".".
class LocaleScope
{
public:
    // The old default is saved in the initialiser, before the body replaces it. The default locale
    // is process-wide, so without the destructor's restore one test would change the number
    // parsing of the next.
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
    // Only plain digits that fit an int are accepted: 2147483647 is the largest that passes, and
    // 3000000000 overflows to 0. Signs, spaces and separators also give 0, so callers cannot tell
    // a bad text from a real zero.
    const Case cases[] = {{"", 0},       {"42", 42},         {"007", 7},      {"-5", 0},
                          {" 7", 0},     {"12a", 0},         {"3000000000", 0}, {"2147483647", 2147483647},
                          {"1.5", 0},    {"+3", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(StrToIntSafe(c.text), c.want) << c.text;
}

TEST(Conversions, StrToIntOrSentinel)
{
    struct Case { const char* text; int want; };
    // Unlike StrToIntSafe, signs are accepted here, and a text with a foreign character gives the
    // sentinel instead of 0. Empty text is still 0.
    const Case cases[] = {{"", 0},          {"-12", -12},         {"+5", 5},
                          {"12.5", kIntSentinel}, {"abc", kIntSentinel}, {" 1", kIntSentinel}};
    for (const Case& c : cases)
        EXPECT_EQ(StrToIntOrSentinel(c.text), c.want) << c.text;
    // These hold nothing but digits and signs, so they pass the character check, yet they form no
    // valid int. That case throws instead of returning the sentinel.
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
            // The inner block ends this locale's scope before the next one begins, so the two
            // settings never overlap.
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
    // There is no second attempt with the other separator: "1,5" under a point locale is 0,
    // neither 1.5 nor 15.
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
            // The round trip is compared with the 15-digit text, not with the original value,
            // because 1/3 loses its further digits when written. std::stod does not consult the Qt
            // locale, so the point form suits it here.
            EXPECT_DOUBLE_EQ(StrToFloatEitherSeparator(FormatGeneral15(c.value)),
                             std::stod(c.point));
        }
        {
            LocaleScope scope(kPointLocale);
            EXPECT_EQ(FormatGeneral15(c.value).toStdString(), c.point);
        }
    }
}

TEST(Conversions, NearestIntRoundsHalvesToEven)
{
    // Rounding halves upward would give 3 here; 3.5 goes to 4 under either rule, so the pair is
    // needed to tell them apart.
    EXPECT_EQ(NearestInt(2.5), 2);
    EXPECT_EQ(NearestInt(3.5), 4);
    EXPECT_EQ(NearestInt(-2.5), -2);
    EXPECT_EQ(NearestInt(10.2), 10);
}

TEST(Conversions, HTMLColorToAlphaColor)
{
    struct Case { const char* text; QRgb want; };
    // A leading #, & or $ is dropped and the rest is read as one hexadecimal number. Up to six
    // digits get full alpha, while eight carry their own. Short forms are not expanded as in CSS:
    // "#123" is 0x000123, not 0x112233.
    const Case cases[] = {{"", 0xFF000000},        {"#FF0000", 0xFFFF0000}, {"#123", 0xFF000123},
                          {"80FF0000", 0x80FF0000}, {"&00FF00", 0xFF00FF00}, {"$ff", 0xFF0000FF}};
    for (const Case& c : cases)
        EXPECT_EQ(HTMLColorToAlphaColor(c.text), c.want) << c.text;
    EXPECT_THROW(HTMLColorToAlphaColor("#GG0000"), ConversionError);
    // A general number parser could take the minus sign as valid, so this text needs its own
    // check.
    EXPECT_THROW(HTMLColorToAlphaColor("#-12345"), ConversionError);
}

TEST(Conversions, LastPos)
{
    EXPECT_EQ(LastPos("/", "a/b/c"), 4);
    EXPECT_EQ(LastPos("x", "abc"), 0);
    // Positions count from 1 and 0 means not found. Matches may overlap: "aa" occurs in "aaa" at 1
    // and 2, and the later one wins.
    EXPECT_EQ(LastPos("aa", "aaa"), 2);
    EXPECT_EQ(LastPos("", "abc"), 0);
}

TEST(Bitmaps, PasteBitmapAtLeavesTheSourcesLastRowAndColumnOut)
{
    QImage dest(30, 30, QImage::Format_ARGB32_Premultiplied);
    dest.fill(0xFF000000);
    QImage src(10, 10, QImage::Format_ARGB32_Premultiplied);
    src.fill(0xFFFFFFFF);
    PasteBitmapAt(dest, 5, 5, src, 1.0f);
    EXPECT_EQ(dest.pixel(5, 5), 0xFFFFFFFFu);
    // A 10 x 10 source placed at 5 would normally reach 14, but with the last row and column left
    // out it ends at 13.
    EXPECT_EQ(dest.pixel(13, 13), 0xFFFFFFFFu);
    EXPECT_EQ(dest.pixel(14, 14), 0xFF000000u);
    EXPECT_EQ(dest.pixel(14, 5), 0xFF000000u);
    EXPECT_EQ(dest.pixel(4, 4), 0xFF000000u);

    QImage half = dest;
    half.fill(0xFF000000);
    PasteBitmapAt(half, 0, 0, src, 0.5f);
    // Half-opaque white over black is about 127.5, so the tolerance allows for either rounding.
    EXPECT_NEAR(qRed(half.pixel(2, 2)), 128, 2);
}

TEST(Bitmaps, TryLoadAndTransparency)
{
    QTemporaryDir dir;
    QImage img;
    EXPECT_FALSE(TryLoadBitmap(img, dir.filePath("missing.png")));
    QFile junk(dir.filePath("junk.png"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    EXPECT_FALSE(TryLoadBitmap(img, junk.fileName()));

    QImage opaque(4, 3, QImage::Format_ARGB32_Premultiplied);
    opaque.fill(0xFF102030);
    ASSERT_TRUE(opaque.save(dir.filePath("o.png")));
    ASSERT_TRUE(TryLoadBitmap(img, dir.filePath("o.png")));
    EXPECT_EQ(img.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_FALSE(HasTransparency(img));
    img.setPixel(3, 2, 0x00000000);  // the very last pixel
    EXPECT_TRUE(HasTransparency(img));
    // A null image has no pixels to examine and must count as opaque.
    EXPECT_FALSE(HasTransparency(QImage()));
}

// Encodes a plain one-colour picture to JPEG in memory. The progressive switch yields a file with
// a different frame type from the baseline one, which the dimension test relies on.
QByteArray jpegBytes(int w, int h, int quality = 90, bool progressive = false)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    writer.write(img);
    return bytes;
}

// An APP1 EXIF segment holding one IFD entry: the orientation, in the given byte order.
QByteArray exifSegment(bool littleEndian, quint16 orientation)
{
    QByteArray tiff;
    auto u16 = [&](quint16 v) {
        if (littleEndian) { tiff += char(v & 0xFF); tiff += char(v >> 8); }
        else { tiff += char(v >> 8); tiff += char(v & 0xFF); }
    };
    auto u32 = [&](quint32 v) {
        if (littleEndian) { u16(v & 0xFFFF); u16(v >> 16); }
        else { u16(v >> 16); u16(v & 0xFFFF); }
    };
    // The byte order mark reads the same either way; the numbers after it follow the chosen order
    // through u16 and u32.
    tiff += littleEndian ? "II" : "MM";
    u16(42);
    // The first directory starts 8 bytes into the TIFF data, directly after this header.
    u32(8);
    u16(2);                           // two entries: something else first
    u16(0x010F); u16(2); u32(4); u32(0x00434241);  // Make = "ABC"
    // A 16-bit value sits in the first half of the four-byte value field in both byte orders,
    // hence the padding after it.
    u16(0x0112); u16(3); u32(1); u16(orientation); u16(0);
    u32(0);
    // The explicit length keeps the two zero bytes, which a plain C string conversion would cut
    // off.
    QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray seg;
    seg += char(0xFF); seg += char(0xE1);
    // The length counts its own two bytes but not the marker: 6 + 38 + 2 = 46. It is written high
    // byte first whatever order the TIFF data uses.
    const int len = body.size() + 2;
    seg += char(len >> 8); seg += char(len & 0xFF);
    return seg + body;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return f.fileName();
}

TEST(Jpeg, DimensionsOfBaselineAndOtherFiles)
{
    QTemporaryDir dir;
    int w = -1, h = -1;
    GetJPEGDimensions(writeFile(dir, "a.jpg", jpegBytes(123, 45)), w, h);
    EXPECT_EQ(w, 123);
    EXPECT_EQ(h, 45);

    // A PNG and a progressive JPEG leave the callers' values as they were.
    QImage img(9, 9, QImage::Format_RGB32);
    img.save(dir.filePath("b.png"));
    // The earlier call stored 123 and 45, so both are reset to a value no picture can have.
    w = h = -1;
    GetJPEGDimensions(dir.filePath("b.png"), w, h);
    EXPECT_EQ(w, -1);
    EXPECT_EQ(h, -1);
    GetJPEGDimensions(writeFile(dir, "p.jpg", jpegBytes(64, 32, 90, true)), w, h);
    EXPECT_EQ(w, -1);

    // Truncated inside the header: unchanged, no crash.
    GetJPEGDimensions(writeFile(dir, "t.jpg", jpegBytes(50, 50).left(30)), w, h);
    EXPECT_EQ(w, -1);
    // A file that cannot be opened throws, whereas an unsuitable one merely leaves the values
    // alone.
    EXPECT_THROW(GetJPEGDimensions(dir.filePath("none.jpg"), w, h), FileReadError);
}

TEST(Jpeg, OrientationCodeFromExifInBothByteOrders)
{
    QTemporaryDir dir;
    const QByteArray plain = jpegBytes(40, 30);
    ASSERT_EQ(quint8(plain[0]), 0xFF);
    // The EXIF block after the JFIF header, as cameras and editors write it.
    const int app0Length = (quint8(plain[4]) << 8) | quint8(plain[5]);
    // The segment length starts at offset 4 and includes itself, so a usual length of 16 puts the
    // next segment at 20.
    const int afterApp0 = 4 + app0Length;
    struct Case { const char* name; QByteArray bytes; const char* want; };
    // Every file without a readable orientation falls back to "1". The cut at 30 bytes ends within
    // the first directory entry, before the orientation is reached.
    const Case cases[] = {
        {"little", plain.left(2) + exifSegment(true, 6) + plain.mid(2), "6"},
        {"big", plain.left(afterApp0) + exifSegment(false, 8) + plain.mid(afterApp0), "8"},
        {"three", plain.left(2) + exifSegment(false, 3) + plain.mid(2), "3"},
        {"no exif", plain, "1"},
        {"truncated in exif", (plain.left(2) + exifSegment(true, 6)).left(30), "1"},
        {"two bytes", plain.left(2), "1"},
        {"not a jpeg", QByteArray("GIF89a........................................................."), "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetImageOrientationCode(writeFile(dir, QString(c.name) + ".jpg", c.bytes)).toStdString(),
                  c.want) << c.name;

    EXPECT_THROW(GetImageOrientationCode(dir.filePath("missing.jpg")), FileReadError);
}

TEST(Folders, GetLocalDirectoryFilesSkipsShortNames)
{
    QTemporaryDir dir;
    // All four are files, even "Masks"; only "abc", with three characters, is too short to be
    // listed.
    for (const char* name : {"abc", "abcd", "x.png", "Masks"})
        writeFile(dir, name, "x");
    QStringList list{"keep"};
    GetLocalDirectoryFiles(dir.filePath("missing"), list);
    EXPECT_EQ(list, QStringList{"keep"});
    // A folder that exists replaces the list's contents, so "keep" disappears, while the missing
    // folder above left it in place.
    GetLocalDirectoryFiles(dir.path(), list);
    list.sort();
    EXPECT_EQ(list, (QStringList{"Masks", "abcd", "x.png"}));
}

}  // namespace
