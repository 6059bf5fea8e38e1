// A popup text becomes a small web page: its lines styled by the page's settings and by
// "@" command lines, addresses turned into links, everything else kept as plain text.
#include "platform/Errors.h"
#include "support/ScriptedPrompter.h"
#include "web/PopupTextPage.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv::web;

namespace {

// The two-argument arg() fills %1 and %2 at once and the next arg() fills both places of %3, so
// the size is also the line height. The text is added after that, so a "%1" in it stays untouched;
// callers pass it already escaped.
QString span(const char* colour, int size, const QString& text, const char* font = "Arial")
{
    return QStringLiteral("<span style=\"color: #%1; font-family: %2; font-size: %3px; "
                          "line-height: %3px; display:block\">")
               .arg(QLatin1String(colour), QLatin1String(font))
               .arg(size) +
           text + "</span>";
}

QString infoLink(const QString& href)
{
    return "<p><a href=\"" + href + "\" target=\"_blank\">Info Link</a></p>";
}

// The page's lines between its fixed head and its end.
QStringList bodyOf(const QStringList& text, const PopupTextStyle& style)
{
    QStringList page = PopupTextPageLines(text, style);
    // A plain page has 11 fixed lines before its text and 2 after it; bold adds one to each. An
    // empty plain text gives 13 lines, so 13 - 11 - 2 = 0 remain. A change to the page's frame
    // must be counted here too.
    const int head = style.bold ? 12 : 11;
    const int tail = style.bold ? 3 : 2;
    return page.mid(head, page.size() - head - tail);
}

struct LineCase {
    const char* name;
    const char* factor;
    QStringList text;
    QStringList want;
};

TEST(PopupTextPage, LinesBecomeStyledTextLinksAndCommands)
{
    const LineCase cases[] = {
        {"size_command_scales_by_the_factor", "1.5", {"a", "@24", "b"},
         {span("000000", 27, "a"), span("000000", 36, "b")}},
        {"factor_with_a_comma", "1,5", {"@24", "b"}, {span("000000", 36, "b")}},
        {"factor_not_a_number_is_1", "big", {"@24", "b"}, {span("000000", 24, "b")}},
        {"size_rounds_halves_to_even", "0.5", {"@5", "b", "@7", "c"},
         {span("000000", 2, "b"), span("000000", 4, "c")}},
        {"size_command_not_a_whole_number_is_0", "1", {"@2x", "b"}, {span("000000", 0, "b")}},
        {"at_zero_and_wrong_case_are_text", "1", {"@0", "@Red"},
         {span("000000", 18, "@0"), span("000000", 18, "@Red")}},
        {"colour_words", "1", {"@red", "r", "@white", "w"},
         {span("FF0000", 18, "r"), span("FFFFFF", 18, "w")}},
        {"command_line_trimmed", "1", {"  @blue \t", "b"}, {span("0000FF", 18, "b")}},
        {"a_line_with_at_is_trimmed", "1", {"  mail me @ home  "}, {span("000000", 18, "mail me @ home")}},
        {"leading_blanks_kept", "1", {"  Hello", "   "},
         {span("000000", 18, "&nbsp;&nbsp;Hello"), span("000000", 18, "&nbsp;&nbsp;&nbsp;")}},
        {"empty_line", "1", {""}, {"<p style=\"font-family: Arial; font-size:18px;\"></p>"}},
        {"address_becomes_a_link", "1", {"See https://a.example/x?p=1&q=2 (info)"},
         {infoLink("https://a.example/x?p=1&amp;q=2")}},
        {"address_cut_at_semicolon", "1", {"http://a.example/b;c"}, {infoLink("http://a.example/b")}},
        {"other_schemes_are_text", "1", {"javascript:alert(1)//http", "go to httpd"},
         {span("000000", 18, "javascript:alert(1)//http"), span("000000", 18, "go to httpd")}},
        {"markup_is_text", "1", {"<script>alert('x')</script> & <b>"},
         {span("000000", 18, "&lt;script&gt;alert('x')&lt;/script&gt; &amp; &lt;b&gt;")}},
    };
    for (const LineCase& c : cases) {
        PopupTextStyle style;
        style.sizeMultiplier = QLatin1String(c.factor);
        EXPECT_EQ(bodyOf(c.text, style), c.want) << c.name;
    }
}

// Whatever a line holds, it ends up as the text of one span or as the address of one link:
// nothing of it can open an element or leave its attribute.
TEST(PopupTextPage, AHostileTextStaysInert)
{
    // The lines try different ways out: a quote that ends the address, a bracket that opens an
    // element, blanks or "@" before markup, and "http" somewhere in a line that is no web address.
    const QStringList hostile = {
        "http://a.example/\"onmouseover=\"alert(1)",
        "https://a.example/'><script>alert(1)</script>",
        "</span><img src=x onerror=alert(1)>",
        "  <iframe src=\"javascript:alert(1)\">",
        "@<b>",
        "data:text/html,<script>alert(1)</script> http",
    };
    // A raw "<" in the text or a raw quote in the address breaks the match, while an escaped
    // "&lt;" passes. The anchors make the one element the whole line, so nothing may stand before
    // or after it.
    const QRegularExpression inert(QStringLiteral(
        "^(<span style=\"[^\"<>]*\">[^<>]*</span>|"
        "<p><a href=\"https?://[^\"<>']*\" target=\"_blank\">Info Link</a></p>)$"));
    for (const QString& line : hostile) {
        const QStringList body = bodyOf({line}, PopupTextStyle{});
        // Stops here if the line vanished or was split, before body[0] is read.
        ASSERT_EQ(body.size(), 1) << line.toStdString();
        EXPECT_TRUE(inert.match(body[0]).hasMatch()) << body[0].toStdString();
    }
}

TEST(PopupTextPage, NamesAndFactors)
{
    // Just the last extension is exchanged, whatever its letter case, and a name without one gets
    // ".html" added.
    EXPECT_EQ(PopupTextPageName("text4821.txt"), "text4821.html");
    EXPECT_EQ(PopupTextPageName("my.notes.txt"), "my.notes.html");
    EXPECT_EQ(PopupTextPageName("NOTES.TXT"), "NOTES.html");
    EXPECT_EQ(PopupTextPageName("notes"), "notes.html");
    EXPECT_EQ(PopupTextSizeFactor("2"), 2.0);
    // Text that gives no finite number falls back to 1. Qt parses "inf" as a valid double, so
    // parsing alone would not turn it away.
    EXPECT_EQ(PopupTextSizeFactor(""), 1.0);
    EXPECT_EQ(PopupTextSizeFactor("1.2.3"), 1.0);
    EXPECT_EQ(PopupTextSizeFactor("inf"), 1.0);
}

TEST(PopupTextPage, BirthYearIsTheEndOfTheLastBornLine)
{
    struct Case { QStringList lines; const char* want; };
    // The result is the last four characters kept after the word, with no check that they are
    // digits. In the "hills" row the 32 characters counted from just after "Born:" are " somewhere
    // far away in the hills", so the year is cut off and "ills" remains.
    const Case cases[] = {
        {{"Anna Berg", "Born: 12 May 1901", "Died: 1980"}, "1901"},
        {{"Born 1850", "Born: 1 June 1852"}, "1852"},         // the last such line wins
        {{"Born:", "Died: 1980"}, ""},                        // nothing after the word
        {{"born 1850", "Reborn 1990"}, ""},                   // the word's letter case counts
        {{"He was Born in a field in 1888"}, "1888"},         // anywhere on the line
        {{"Born: somewhere far away in the hills of 1777"}, "ills"},  // 32 characters at most
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BirthYearOf(c.lines), QString(c.want)) << c.lines.join('|').toStdString();
}

// The whole page of a styled text against the file kept under tests/data.
TEST(PopupTextPage, AStyledTextFileBecomesItsPage)
{
    QTemporaryDir dir;
    const QString data = QStringLiteral(KOLVANE_TEST_DATA_DIR) + "/web/popup-text/";
    // The page is written beside its text, so the text is copied first and the data folder stays
    // unchanged.
    ASSERT_TRUE(QFile::copy(data + "my.notes.txt", dir.filePath("my.notes.txt")));
    // A page of that name already exists, so the conversion has to replace it: old bytes left in
    // the file would fail the comparison below.
    QFile stale(dir.filePath("my.notes.html"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("an older page, longer than the new one ............................");
    stale.close();

    ScriptedPrompter prompter;
    const PopupTextStyle style{.script = 1, .sizeMultiplier = "1,5", .colorID = 2, .bold = true};
    ASSERT_TRUE(ConvertTextFileToHTML(prompter, dir.filePath("my.notes.txt"), style));
    QFile written(dir.filePath("my.notes.html"));
    QFile want(data + "my.notes.html");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    ASSERT_TRUE(want.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), want.readAll());

    const QString empty = dir.filePath("text1.txt");
    // The unnamed QFile creates the file and closes it at the end of the statement. With no lines
    // to show, the page is just its 11 opening and 2 closing lines.
    QFile(empty).open(QIODevice::WriteOnly);
    ASSERT_TRUE(ConvertTextFileToHTML(prompter, empty, PopupTextStyle{}));
    QFile emptyPage(dir.filePath("text1.html"));
    ASSERT_TRUE(emptyPage.open(QIODevice::ReadOnly));
    EXPECT_EQ(emptyPage.readAll(),
              "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Popup Text</title>\n</head>\n"
              "<body>\n<script>\nvar isNotAndroid = "
              "/iPhone|iPad|Win32|MacOS/i.test(navigator.platform.toLowerCase());\n</script>\n"
              "<style>body {color: #FFFFFF}</style>\n</body>\n</html>\n");

    prompter.expectMessage("Error in Convert to HTML routine");
    EXPECT_FALSE(ConvertTextFileToHTML(prompter, dir.filePath("missing.txt"), style));
    EXPECT_TRUE(prompter.allShown());
}

}  // namespace
