/*
 * Turns the line-based records of the family database into the texts a tree shows: box labels,
 * popup texts, sibling and child lists, and the names of tree and page. The record readers walk a
 * range of lines from start to end and recognise a line by its label text, not by its position.
 * PersonLabel and PersonPopupText look the record up themselves and fall back to the display name
 * when there is none, while RecordSiblings takes a range already found. Nothing is kept between
 * calls; the current year is passed in as a plain number, which SystemYearClock can supply.
 */
#include "family/trees/TreePersons.h"

#include "family/AncestorList.h"
#include "family/FamilyDatabase.h"
#include "family/PersonNames.h"

#include <QDate>

namespace kv::family {

YearClock SystemYearClock()
{
    return [] { return QDate::currentDate().year(); };
}

namespace {

// The trailing blank is part of the result: with "- ?" added it reads "? - ?", whereas a known
// year gives "1890- ?".
const QString kUnknownYears = QStringLiteral("? ");

// The last four characters of a line, trimmed.
QString lastFour(const QString& line)
{
    return line.right(4).trimmed();
}

bool startsWithDigit1To9(const QString& s)
{
    return !s.isEmpty() && s[0] >= QLatin1Char('1') && s[0] <= QLatin1Char('9');
}

}  // namespace

QString PersonLabel(const DBLines& db, const QString& storedName, int currentYear)
{
    // The years are added only at a "Died:" line, so a record without one gives the name alone
    // even when a birth year is known.
    QString label = DoNameFlip(storedName);
    if (storedName.isEmpty() || storedName.contains(QLatin1String(kUnknownPerson)))
        return label;
    const DBRecordRange record = FindDBRecord(db, storedName);
    if (!record.found())
        return label;
    QString years;
    int birthYear = 0;
    for (int i = record.start; i <= record.end; ++i) {
        const QString line = db.line(i);
        if (line.contains(QLatin1String("Born:"))) {
            // A birth text that is no plain year ("1890s", "1890?") is an unknown year,
            // not an error to report for every person of the tree.
            const QString four = lastFour(line);
            // All three tests are needed: "1890s" leaves "890s", which starts with a digit but is
            // no number, and "Born: 890" trims to "890", a number of only three characters.
            bool number = false;
            const int year = four.toInt(&number);
            if (startsWithDigit1To9(four) && number && four.size() == 4) {
                years = four;
                birthYear = year;
            } else {
                years = kUnknownYears;
                birthYear = 0;
            }
        }
        if (line.contains(QLatin1String("Died:"))) {
            const QString died = lastFour(line);
            // With 2020 as the current year, a birth in 1950 and no death year gives 70, below
            // 111, so "1950-..."; a birth in 1890 gives 130, so "1890- ?".
            if (years.isEmpty())
                years = kUnknownYears;
            if (startsWithDigit1To9(died))
                years += QLatin1Char('-') + died;
            else if (years == kUnknownYears || birthYear == 0)
                years += QStringLiteral("- ?");
            else if (currentYear - birthYear < 111)
                years += QStringLiteral("-...");
            else
                years += QStringLiteral("- ?");
            label += QLatin1Char('\n') + years;
        }
    }
    return label;
}

QString FormatRecordLine(const QString& line)
{
    for (const char* kept : {"Born:", "Died:", "Place:", "Children:", "Marriage Date:", "Married at:",
                             "Siblings:"})
        if (line.contains(QLatin1String(kept)))
            return line;
    // The three labels are seven characters long each, hence the cut at 7; at most 256 characters
    // after it are taken as the name.
    for (const char* named : {"Spouse:", "Father:", "Mother:"})
        if (line.contains(QLatin1String(named)))
            return line.left(7) + QLatin1Char(' ') + DoNameFlip(line.mid(7, 256).trimmed());
    // Four blanks must be tested before two, because a line with four also contains two and would
    // lose the wrong indent.
    if (line.contains(QLatin1String("    ")))
        return QStringLiteral("    ") + DoNameFlip(line.mid(4).trimmed());
    if (line.contains(QLatin1String("  ")))
        return QStringLiteral("  ") + DoNameFlip(line.mid(2).trimmed());
    return line;
}

QStringList PersonPopupText(const DBLines& db, const QString& storedName, TreeKind treeKind)
{
    const bool tall = treeKind == TreeKind::Vertical || treeKind == TreeKind::OtherTall ||
                      treeKind == TreeKind::NarrowSideToSide;
    QStringList text;
    if (tall)
        text << QStringLiteral("@36");
    text << DoNameFlip(storedName);
    const DBRecordRange record = FindDBRecord(db, storedName);
    if (!record.found())
        return text;
    auto startsWithAny = [](const QString& line, std::initializer_list<const char*> heads) {
        for (const char* h : heads)
            if (line.startsWith(QLatin1String(h)))
                return true;
        return false;
    };
    // The first and last lines of the range are not shown; the first only serves as the line
    // before the second.
    QString previous = db.line(record.start);
    for (int i = record.start + 1; i < record.end; ++i) {
        const QString raw = db.line(i);
        // A date or note line keeps its text as written.
        const QString line =
            startsWithAny(previous, {"Sex", "Born", "Died", "NOTE"}) ? raw : FormatRecordLine(raw);
        if (line.startsWith(QLatin1String("Sex")))
            text << (tall ? QStringLiteral("@28") : QStringLiteral("@16")) << QString();
        else if (startsWithAny(line, {"Born", "Died", "Spouse", "Marriage Date", "Father", "Siblings",
                                      "NOTE"}))
            text << QString();
        text << line;
        if (line.startsWith(QLatin1String("NOTE")))
            text << QString();
        // The unformatted line is remembered, so the test above sees the record's own text and
        // exempts only the one line directly after such a head.
        previous = raw;
    }
    return text;
}

QStringList RecordSiblings(const DBLines& db, const DBRecordRange& record)
{
    QStringList siblings;
    if (!record.found())
        return siblings;
    for (int i = record.start + 1; i < record.end; ++i) {
        if (db.line(i).trimmed() != QLatin1String("Siblings:"))
            continue;
        // A second "Siblings:" section adds to the same list; a line of blanks alone also ends a
        // section.
        for (int k = i + 1; k < record.end; ++k) {
            const QString line = db.line(k);
            const QString trimmed = line.trimmed();
            if (!line.startsWith(QLatin1Char(' ')) || trimmed.isEmpty())
                break;
            siblings << trimmed;
        }
    }
    return siblings;
}

QStringList ChildrenOfSpouse(const QStringList& taggedChildren, int s)
{
    // The closing bracket belongs to the tag, so spouse 1 does not pick up entries tagged "[10]".
    const QString tag = QStringLiteral("[%1]").arg(s);
    QStringList children;
    for (const QString& entry : taggedChildren)
        if (entry.startsWith(tag))
            children << entry.mid(tag.size()).trimmed();
    return children;
}

QString TreeName(const QString& storedName, const QString& suffix)
{
    return DoNameFlip(storedName).replace(QLatin1Char(' '), QLatin1Char('-')) + suffix;
}

QString PageNameLower(const QString& treeName)
{
    // Compatibility decomposition splits an accented letter into base letter and mark, so "José"
    // becomes "jose". A letter that has no decomposition, such as "ø", turns into "-".
    const QString decomposed = treeName.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;  // the accent of a decomposed letter
        const QChar lower = c.toLower();
        const bool kept = (lower >= QLatin1Char('a') && lower <= QLatin1Char('z'))
                          || (lower >= QLatin1Char('0') && lower <= QLatin1Char('9'))
                          || lower == QLatin1Char('.') || lower == QLatin1Char('_')
                          || lower == QLatin1Char('-');
        out += kept ? lower : QLatin1Char('-');
    }
    if (out.isEmpty() || out == QLatin1String(".") || out == QLatin1String(".."))
        return QStringLiteral("tree");
    return out;
}

}  // namespace kv::family
