/*
 * Parses the line lists that hold the menu sections and rewrites the blend-mode marker in one of
 * them. The count in a header decides where its section ends, so the functions that walk a table
 * share MenuHeaderCount and stop at the table's end when the count runs past it. The separator and
 * caption tests look at a single line alone.
 */
#include "commands/MenuListText.h"

#include "editing/PictureEdits.h"

using namespace kv::editing;

namespace kv::commands {

int MenuHeaderCount(const QString& header)
{
    const int comma = header.indexOf(QLatin1Char(','));
    const QString tail = comma < 0 ? header : header.mid(comma + 1, 16);
    bool ok = false;
    // toInt refuses trailing text and values beyond int, so these count as 0 too: "[Crop], 5"
    // gives 5, "[Crop], 5x" gives 0.
    const int n = tail.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

QStringList MenuSectionLines(const QStringList& table, const QString& bracketedName)
{
    QStringList rows;
    // Every string contains the empty one, so without this test the first line would pass as the
    // header.
    if (bracketedName.isEmpty())
        return rows;
    for (int i = 0; i < table.size(); ++i) {
        const QString& line = table.at(i);
        if (line == QLatin1String("[End]"))
            return rows;
        if (!line.contains(bracketedName))
            continue;
        const int n = MenuHeaderCount(line);
        for (int k = i + 1; k <= i + n && k < table.size(); ++k)
            rows << table.at(k);
        return rows;
    }
    return rows;
}

QList<MenuSection> MenuSections(const QStringList& table)
{
    QList<MenuSection> sections;
    int i = 0;
    while (i < table.size()) {
        const QString& line = table.at(i);
        if (line == QLatin1String("[End]") || !line.startsWith(QLatin1Char('[')))
            break;
        MenuSection section;
        const int close = line.indexOf(QLatin1Char(']'));
        // For "[Crop], 5" the closing bracket is at 5 and mid(1, 4) gives "Crop"; with no closing
        // bracket the rest of the line is the name.
        section.name = line.mid(1, close > 0 ? close - 1 : -1);
        section.count = MenuHeaderCount(line);
        section.lines = table.mid(i + 1, section.count);
        sections << section;
        // Stepping over the counted rows keeps a row that begins with a bracket from being read as
        // a header.
        i += 1 + section.count;
    }
    return sections;
}

void MarkBlendModeLines(QStringList& thirdTable, int blendMode)
{
    // The same header search as the menu fill, so that the marked rows are the shown rows.
    int header = -1;
    for (int i = 0; i < thirdTable.size() && thirdTable.at(i) != QLatin1String("[End]"); ++i) {
        if (thirdTable.at(i).contains(QLatin1String("[Texturize Image]"))) {
            header = i;
            break;
        }
    }
    if (header < 0)
        return;
    const int end = int(qMin<qsizetype>(thirdTable.size(),
                                        header + 1 + MenuHeaderCount(thirdTable.at(header))));
    for (int i = header + 1; i < end; ++i) {
        QString& line = thirdTable[i];
        for (int mode = 1; mode <= 4; ++mode) {
            if (!line.contains(QLatin1String(kBlendModeWords[mode - 1])))
                continue;
            // Taking the old marker off first makes repeated calls harmless: "  -->Light" becomes
            // "Light" and then gets a prefix, five characters long in both cases.
            QString word = line.trimmed();
            if (word.startsWith(QLatin1String("-->")))
                word = word.mid(3);
            line = (mode == blendMode ? QStringLiteral("  -->") : QStringLiteral("     ")) + word;
            break;
        }
    }
}

bool IsMenuSeparator(const QString& line)
{
    // The loop below would let an empty line through as a separator.
    if (line.isEmpty())
        return false;
    for (QChar c : line)
        if (c != QLatin1Char('-'))
            return false;
    return true;
}

bool IsMenuCaption(const QString& line)
{
    static const char* const kCaptions[] = {
        "New Page . . .",        "Special . . .",    "---- Active Items ----",
        "Match to...",           "Add Link Button to:", "Copy Guide for...",
        "-- KFT Action Pages --", "** Set Blend Mode **"};
    for (const char* caption : kCaptions)
        if (line == QLatin1String(caption))
            return true;
    return false;
}

}  // namespace kv::commands
