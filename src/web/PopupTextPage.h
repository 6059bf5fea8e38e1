#pragma once

#include <QString>
#include <QStringList>

namespace kv::platform {
class Prompter;
}  // namespace kv::platform
namespace kv::page {
struct PageWebSettings;
}  // namespace kv::page

namespace kv::web {

// How a popup text looks in its web page: the page's popup text settings.
struct PopupTextStyle
{
    int script = 0;                              // 0 Arial, 1 Comic Sans, 2 Brush Script
    QString sizeMultiplier = QStringLiteral("1");  // the size factor, as typed
    int colorID = 0;                             // 0 black, 1 white, 2 red, 3 blue, 4 green
    bool bold = false;
};

PopupTextStyle PopupTextStyleOf(const page::PageWebSettings& web);

// The name of a text file's web page: the name without a final ".txt" (any letter case),
// and ".html" ("my.notes.txt" gives "my.notes.html"). The web page links to this name.
QString PopupTextPageName(const QString& textFileName);

// The size factor as typed: either decimal separator; 1 when it is no number.
double PopupTextSizeFactor(const QString& text);

// The web page of a popup text's lines. The text size starts at 18 times the factor and
// the colour at the page's default; a line "@<n>" (n starting with a digit 1 to 9) sets
// the size of the lines after it to n times the factor, a line "@red", "@blue",
// "@green", "@black" or "@white" their colour. A line holding a web address
// (http or https) becomes an "Info Link" to it; every other line is text, shown as
// typed: its characters are written as text of the page, never as markup.
QStringList PopupTextPageLines(const QStringList& textLines, const PopupTextStyle& style);

// The year a popup text gives for a birth, which the page's history-events button looks
// up: on the last non-empty line that holds "Born", the 32 characters from the sixth on,
// trimmed, and of them the last four ("Born: 12 May 1901" gives "1901"); empty when no
// line holds "Born".
QString BirthYearOf(const QStringList& textLines);

// Writes the web page of the text file at `textPath` into `folder` under its page name
// (PopupTextPageName), replacing an older one. A file that cannot be read or written
// gives the message "Error in Convert to HTML routine"; false then.
bool WritePopupTextPage(platform::Prompter& prompter, const QString& textPath, const QString& folder,
                        const PopupTextStyle& style);
// The same, beside the text file (the working folder, when the web page is built).
bool ConvertTextFileToHTML(platform::Prompter& prompter, const QString& textPath,
                           const PopupTextStyle& style);

}  // namespace kv::web
