/*
 * Turns the lines of a popup text file into a small web page and writes it to a folder.
 * WritePopupTextPage reads the lines, PopupTextPageLines turns them into HTML in one pass, and the
 * result goes out under the name PopupTextPageName derives from the text file's. During the pass a
 * current size and colour are carried from line to line: directive lines change them and put
 * nothing out, text lines take them as they stand. BirthYearOf reads the same kind of lines but
 * has no part in writing the page.
 */
#include "web/PopupTextPage.h"

#include "base/Conversions.h"
#include "base/TextFiles.h"
#include "page/Page.h"
#include "platform/Prompter.h"
#include "web/Escape.h"
#include "web/PopupText.h"

#include <QFileInfo>
#include <QDir>

#include <algorithm>
#include <array>
#include <cmath>

using namespace kv::base;
using namespace kv::page;
using namespace kv::platform;

namespace kv::web {

namespace {

constexpr int kBaseSize = 18;

// Script 0 and numbers outside the list both fall to Arial, so a stored setting cannot leave the
// page without a font.
QString fontOf(int script)
{
    switch (script) {
    case 1:
        return QStringLiteral("Comic Sans MS, cursive, sans-serif");
    case 2:
        return QStringLiteral("Brush Script MT, cursive, sans-serif");
    default:
        return QStringLiteral("Arial");
    }
}

QString colourOf(int colorID)
{
    static const std::array<const char*, 5> kColours = {"000000", "FFFFFF", "FF0000", "0000FF",
                                                         "00FF00"};
    if (colorID >= 0 && colorID < int(kColours.size()))
        return QLatin1String(kColours[size_t(colorID)]);
    return QStringLiteral("black");
}

// factor × n rounded, halves to even, as a single-precision product.
int scaledSize(double factor, int n)
{
    // In the default rounding mode 18 × 1.25 = 22.5 gives 22 and 18 × 1.75 = 31.5 gives 32. The
    // clamp comes before the cast because converting a float beyond the range of int is undefined.
    const float size = std::nearbyint(float(factor) * float(n));
    return int(std::clamp(size, -1.0e6f, 1.0e6f));
}

// Blanks and control characters at both ends go.
QString trimmedLine(const QString& line)
{
    qsizetype from = 0;
    qsizetype to = line.size();
    while (from < to && line[from].unicode() <= ' ')
        ++from;
    while (to > from && line[to - 1].unicode() <= ' ')
        --to;
    return line.mid(from, to - from);
}

// The address of a line holding "http": from there to the first ")", ";" or blank.
QString addressIn(const QString& line)
{
    QString address = line.mid(line.indexOf(QLatin1String("http")));
    // Each pass cuts what the one before left, so the address ends at whichever of the three comes
    // first, whatever their order here.
    for (QChar end : {QLatin1Char(')'), QLatin1Char(';'), QLatin1Char(' ')}) {
        const qsizetype at = address.indexOf(end);
        if (at >= 0)
            address.truncate(at);
    }
    return address;
}

// The line as page text: each leading blank a fixed space, the rest escaped.
QString lineText(const QString& line)
{
    // A browser folds a run of ordinary blanks into one, so the indent is kept with fixed spaces.
    // A leading tab does not count and goes to htmlText with the rest.
    qsizetype blanks = 0;
    while (blanks < line.size() && line[blanks] == QLatin1Char(' '))
        ++blanks;
    return QStringLiteral("&nbsp;").repeated(blanks) + htmlText(line.mid(blanks));
}

}  // namespace

PopupTextStyle PopupTextStyleOf(const PageWebSettings& web)
{
    return PopupTextStyle{.script = web.popupTextScript,
                          .sizeMultiplier = web.popupTextSizeMultiplier,
                          .colorID = web.popupTextDefaultColorID,
                          .bold = web.popupTextBold != 0};
}

QString PopupTextPageName(const QString& textFileName)
{
    QString name = textFileName;
    // One ending is removed at most: "a.txt.txt" gives "a.txt.html".
    if (name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        name.chop(4);
    return name + QStringLiteral(".html");
}

double PopupTextSizeFactor(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 1.0;
    try {
        const double f = StrToFloatEitherSeparator(text);
        // An infinite or NaN result counts as no number, since no pixel size could be made of it.
        return std::isfinite(f) ? f : 1.0;
    } catch (const ConversionError&) {
        return 1.0;
    }
}

QStringList PopupTextPageLines(const QStringList& textLines, const PopupTextStyle& style)
{
    const QString font = fontOf(style.script);
    const double factor = PopupTextSizeFactor(style.sizeMultiplier);
    // Size and colour are the running state of the pass: both hold until a later directive
    // replaces them.
    int size = scaledSize(factor, kBaseSize);
    QString colour = colourOf(style.colorID);

    // The character set first: a popup text opened on its own shows its accents too.
    QStringList out{QStringLiteral("<!DOCTYPE html>"), QStringLiteral("<html>"), QStringLiteral("<head>"),
                    QStringLiteral("<meta charset=\"utf-8\">"), QStringLiteral("<title>Popup Text</title>"),
                    QStringLiteral("</head>"), QStringLiteral("<body>")};
    if (style.bold)
        out << QStringLiteral("<b>");
    out << QStringLiteral("<script>")
        << QStringLiteral("var isNotAndroid = /iPhone|iPad|Win32|MacOS/i.test("
                          "navigator.platform.toLowerCase());")
        << QStringLiteral("</script>") << QStringLiteral("<style>body {color: #FFFFFF}</style>");

    static const std::array<std::pair<const char*, const char*>, 5> kColourWords = {{
        {"@red", "FF0000"},
        {"@blue", "0000FF"},
        {"@green", "00FF00"},
        {"@black", "000000"},
        {"@white", "FFFFFF"},
    }};

    for (QString line : textLines) {
        // Trimming happens only when the line has an "@", so a directive may be indented while
        // other lines keep their leading blanks for lineText.
        if (!line.isEmpty() && line.contains(QLatin1Char('@'))) {
            line = trimmedLine(line);
            if (line.startsWith(QLatin1Char('@'))) {
                if (line.size() > 1 && line[1] >= QLatin1Char('1') && line[1] <= QLatin1Char('9')) {
                    // At most eight characters after the "@" are read. With factor 1.5, "@24"
                    // gives 36: the number takes the place of the base 18 and does not build on
                    // the current size.
                    size = scaledSize(factor, StrToIntSafe(line.mid(1, 8)));
                    continue;
                }
                // The whole line must equal the word in lower case; "@Red" or "@red text" falls
                // through and is shown as text.
                const auto word = std::find_if(
                    kColourWords.begin(), kColourWords.end(),
                    [&line](const auto& w) { return line == QLatin1String(w.first); });
                if (word != kColourWords.end()) {
                    colour = QLatin1String(word->second);
                    continue;
                }
            }
        }
        if (line.isEmpty()) {
            out << QStringLiteral("<p style=\"font-family: %1; font-size:%2px;\"></p>")
                       .arg(font)
                       .arg(size);
            continue;
        }
        if (line.contains(QLatin1String("http"))) {
            const QString address = addressIn(line);
            // An accepted address takes the place of the whole line, so words around it are not
            // shown. A line that merely contains "http" goes on to the text below.
            if (isWebUrl(address)) {
                out << QStringLiteral("<p><a href=\"") + htmlAttr(address) +
                           QStringLiteral("\" target=\"_blank\">Info Link</a></p>");
                continue;
            }
        }
        // The line's own text is joined on after the arg calls, so a "%1" typed in it is not taken
        // for a placeholder.
        out << QStringLiteral("<span style=\"color: #%1; font-family: %2; font-size: %3px; "
                              "line-height: %3px; display:block\">")
                       .arg(colour, font)
                       .arg(size) +
                   lineText(line) + QStringLiteral("</span>");
    }
    if (style.bold)
        out << QStringLiteral("</b>");
    out << QStringLiteral("</body>") << QStringLiteral("</html>");
    return out;
}

QString BirthYearOf(const QStringList& textLines)
{
    QString year;
    // There is no break, so a later match replaces the year found. The cut starts at a fixed
    // position, not after the word, and the four characters are not checked to be digits.
    for (const QString& line : textLines)
        if (!line.isEmpty() && line.contains(QStringLiteral("Born")))
            year = line.mid(5, 32).trimmed().right(4);
    return year;
}

bool WritePopupTextPage(Prompter& prompter, const QString& textPath, const QString& folder,
                        const PopupTextStyle& style)
{
    // The text is read first, so an unreadable file leaves an older page untouched.
    const std::optional<QStringList> lines = ReadPopupTextFile(textPath);
    if (!lines ||
        !WriteTextLines(QDir(folder).filePath(PopupTextPageName(QFileInfo(textPath).fileName())),
                        PopupTextPageLines(*lines, style))) {
        prompter.message(QStringLiteral("Error in Convert to HTML routine"));
        return false;
    }
    return true;
}

bool ConvertTextFileToHTML(Prompter& prompter, const QString& textPath,
                           const PopupTextStyle& style)
{
    return WritePopupTextPage(prompter, textPath, QFileInfo(textPath).path(), style);
}

}  // namespace kv::web
