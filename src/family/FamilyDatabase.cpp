/*
 * Reads, searches and edits the family database file, which has an index section of names followed
 * by a content section of tagged records. Every edit reloads the file, checks the request, changes
 * DBList in memory and writes the whole list back; a failed write reloads the lists from the file.
 * FindDBRecord supplies the line range that updating, deleting and memo building work on.
 * IndexList is a copy of the index section, rebuilt by FillDBIndex after a record is added or
 * deleted.
 */
#include "family/FamilyDatabase.h"

#include "base/Alerts.h"
#include "family/FamilyData.h"
#include "family/PersonNames.h"
#include "family/TextDecoding.h"
#include "platform/ProductPaths.h"
#include "platform/Prompter.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <span>

using namespace kv::base;
using namespace kv::platform;

namespace kv::family {

namespace {

const QString kIndexStart = QString::fromLatin1(kDBIndexStart);
const QString kIndexEnd = QString::fromLatin1(kDBIndexEnd);
const QString kContentStart = QString::fromLatin1(kDBContentStart);
const QString kContentEnd = QString::fromLatin1(kDBContentEnd);
const QString kRecordStart = QString::fromLatin1(kDBRecordStart);
const QString kRecordEnd = QString::fromLatin1(kDBRecordEnd);

// The trim of the database readers: characters of code 32 and below at both ends.
QString trimControl(const QString& s)
{
    qsizetype a = 0;
    qsizetype b = s.size();
    while (a < b && s[a].unicode() <= 32)
        ++a;
    while (b > a && s[b - 1].unicode() <= 32)
        --b;
    return s.mid(a, b - a);
}

// Equal ignoring the case of ASCII letters only, as the name comparison has always been
// (UTF-8 bytes of other characters never fall in the ASCII range).
bool equalUpperAscii(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    // The two cases of an ASCII letter lie 32 apart, so 'a' (97) becomes 'A' (65).
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; };
    for (qsizetype i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i]))
            return false;
    return true;
}

// The end of the index section, or the lines' end when the marker is missing.
int indexEnd(const DBLines& db)
{
    const int at = db.indexOf(kIndexEnd, 1);
    return at < 0 ? int(db.size()) : at;
}

// A line that a reader would take for a section marker or a record tag.
bool readsAsMarker(const QString& line)
{
    // Trimmed first because the tag index trims too, so an indented tag would still be found as
    // one. Record tags are matched by their beginning, since a name follows them.
    const QString t = trimControl(line);
    return t == kIndexStart || t == kIndexEnd || t == kContentStart || t == kContentEnd
           || t.startsWith(kRecordStart) || t.startsWith(kRecordEnd);
}

// Reloads the file into `DBList`; reports a damaged or unreadable file.
bool reloadForEdit(FamilyData& family, const ProductPaths& paths, Prompter& prompter)
{
    bool ok = false;
    // Edits are made on the file's present contents, not on what was loaded earlier. A failure
    // leaves DBList as this read returned it, while IndexList is untouched.
    family.DBList = ReadDBLines(DBFilePath(paths.programDataDir), &ok);
    if (!ok) {
        ShowAlert(prompter, QStringLiteral("The family database \"%1\" could not be read.")
                                .arg(DBFilePath(paths.programDataDir)), AlertKind::Error);
        return false;
    }
    if (!DBMarkersInOrder(family.DBList)) {
        ShowAlert(prompter,
                  QStringLiteral("The family database is damaged: its [index] and [content] "
                                 "sections are missing or out of order. It was left unchanged."), AlertKind::Error);
        return false;
    }
    return true;
}

bool writeOrReport(FamilyData& family, const ProductPaths& paths, Prompter& prompter)
{
    if (WriteDBLines(DBFilePath(paths.programDataDir), family.DBList))
        return true;
    ShowAlert(prompter, QStringLiteral("The family database \"%1\" could not be written.")
                            .arg(DBFilePath(paths.programDataDir)), AlertKind::Error);
    // The list may hold a change the file lacks: read the file again.
    FillDBIndex(family, paths.programDataDir);
    return false;
}

// Refuses an empty name and lines that would break the file's structure.
bool acceptableRecord(Prompter& prompter, const QString& name, const QStringList& lines)
{
    // A name of blanks alone counts as empty.
    if (trimControl(name).isEmpty()) {
        prompter.message(QString::fromLatin1(kDBEmptyNameMessage));
        return false;
    }
    // A line end inside the name would split its tag and its index entry over two lines of the
    // file.
    if (readsAsMarker(name) || name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r'))) {
        ShowAlert(prompter, QStringLiteral("\"%1\" cannot be used as a name.").arg(name), AlertKind::Error);
        return false;
    }
    for (const QString& line : lines) {
        if (readsAsMarker(line)) {
            ShowAlert(prompter,
                      QStringLiteral("The record cannot hold the line \"%1\": the database "
                                     "uses it as a marker.")
                          .arg(line), AlertKind::Error);
            return false;
        }
    }
    return true;
}

}  // namespace

QString DBFilePath(const QString& programDataDir)
{
    // No separator is put between the two parts here.
    return programDataDir + QLatin1String(kDBFileName);
}

DBLines EmptyDBLines()
{
    return QStringList{kIndexStart, kIndexEnd, kContentStart, kContentEnd};
}

DBLines ReadDBLines(const QString& path, bool* ok)
{
    // An unreadable file and an empty one both give no lines; only ok tells them apart, and it may
    // be null.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    return DBLines::fromFileBytes(file.readAll());
}

bool DBMarkersInOrder(const DBLines& lines)
{
    const int a = lines.indexOf(kIndexStart);
    const int b = lines.indexOf(kIndexEnd);
    const int c = lines.indexOf(kContentStart);
    const int d = lines.indexOf(kContentEnd);
    // A missing marker has position -1. With the first at 0 or above and each next one larger, all
    // four must be present.
    return a >= 0 && a < b && b < c && c < d;
}

bool WriteDBLines(const QString& path, const DBLines& lines)
{
    // Refuses before the file is opened, so a damaged list cannot replace a good database.
    if (!DBMarkersInOrder(lines))
        return false;
    const QByteArray& bytes = lines.utf8();
    // QSaveFile writes to a temporary file that takes the target's place on commit, so a write
    // that fails halfway leaves the old database intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool CreateDB(FamilyData& family, const QString& programDataDir)
{
    const QString path = DBFilePath(programDataDir);
    // An existing file is neither read nor checked here, and the lists stay as they are; loading
    // is FillDBIndex's part.
    if (QFile::exists(path))
        return true;
    family.DBList = EmptyDBLines();
    family.IndexList.clear();
    return WriteDBLines(path, family.DBList);
}

void FillDBIndex(FamilyData& family, const QString& programDataDir)
{
    // If the file cannot be read, DBList becomes empty and so does IndexList.
    family.DBList = ReadDBLines(DBFilePath(programDataDir));
    family.IndexList.clear();
    const int start = family.DBList.indexOf(kIndexStart);
    if (start < 0)
        return;
    int end = family.DBList.indexOf(kIndexEnd, start + 1);
    // Without an end marker, every line after the start marker counts as an index entry.
    if (end < 0)
        end = int(family.DBList.size());
    for (int i = start + 1; i < end; ++i)
        family.IndexList << family.DBList.line(i);
}

DBRecordRange FindDBRecord(const DBLines& db, const QString& name)
{
    // The lines are looked up in the index of tag lines, not visited: the first end tag of
    // the name ends the search, unless "[content:end]" comes before it, and the record
    // starts at the last start tag of the name before that end.
    if (db.contentStart() < 0)
        return {};
    // The tag lines are trimmed but the name is not, so a name with trailing blanks finds nothing.
    // Unlike DBNameExists, the match respects case.
    const std::span<const int> ends = db.tagLines((kRecordEnd + name).toUtf8());
    if (ends.empty())
        return {};
    const int end = ends.front();
    const std::span<const int> contentEnds = db.tagLines(kDBContentEnd);
    if (!contentEnds.empty() && contentEnds.front() < end)
        return {};
    const std::span<const int> starts = db.tagLines((kRecordStart + name).toUtf8());
    const auto after = std::lower_bound(starts.begin(), starts.end(), end);
    // No start tag lies before the end tag, so there is no complete record.
    if (after == starts.begin())
        return {};
    return DBRecordRange{*(after - 1), end};
}

bool DBNameExists(const DBLines& db, const QString& name)
{
    // Compares encoded bytes, so a large index is searched without making a string for each line.
    const QByteArray wanted = name.toUtf8();
    const int end = indexEnd(db);
    for (int i = 1; i < end; ++i)
        if (equalUpperAscii(db.utf8Line(i), wanted))
            return true;
    return false;
}

int FindIndexLineByPrefix(const DBLines& db, const QString& prefix)
{
    const int end = indexEnd(db);
    for (int i = 0; i < end; ++i)
        if (db.line(i).startsWith(prefix, Qt::CaseInsensitive))
            return i;
    return -1;
}

void GetAllSpousesAndChildren(const DBLines& db, int first, int last, QStringList& spouses,
                              QStringList& children, QStringList& family)
{
    // The range first to last is inclusive, and results are appended: the three lists are not
    // emptied here.
    if (first < 0)
        return;
    last = std::min<int>(last, int(db.size()) - 1);
    int spouseCount = 0;
    for (int i = first; i <= last; ++i) {
        const QString line = db.line(i);
        const qsizetype at = line.indexOf(QLatin1String("Spouse:"));
        if (at < 0)
            continue;
        ++spouseCount;
        // Seven is the length of "Spouse:", which may stand anywhere in the line.
        const QString spouse = line.mid(at + 7).trimmed();
        spouses << spouse;
        family << spouse;
        // Children are read only when their heading directly follows the spouse's line.
        if (i + 1 > last || db.line(i + 1).trimmed() != QLatin1String("Children:"))
            continue;
        for (int k = i + 2; k <= last; ++k) {
            const QString child = db.line(k);
            const QString trimmed = child.trimmed();
            // The child list ends at the first line without a leading blank, or at an indented
            // NOTE or LINKS heading.
            if (!child.startsWith(QLatin1Char(' ')) || trimmed == QLatin1String("NOTE")
                || trimmed == QLatin1String("LINKS"))
                break;
            // The number ties a child to its spouse, and the leading blanks are kept: "  Ann"
            // under the second spouse becomes "[2]  Ann". The family list gets the plain name, so
            // each spouse there is followed by the children.
            children << QStringLiteral("[%1]").arg(spouseCount) + child;
            family << trimmed;
        }
    }
}

QStringList NewEntryTemplate()
{
    // "Spouse:", "Children:", "Father:" and "Mother:" are the labels the record readers search
    // for, so changing them here would yield records whose relatives are not found.
    return {QStringLiteral("[Last name][,] [Given Name] [Given Name2] [etc.]"),
            QStringLiteral("Sex: [Male/Female]"),
            QStringLiteral("Born: [Date of birth]"),
            QStringLiteral("Place: [Place of Birth]"),
            QStringLiteral("Died: [Date of Death]"),
            QStringLiteral("Place of Death: [Pace of Death]"),
            QStringLiteral("Spouse: [LastName][, ][Given Name(s)]"),
            QStringLiteral(" Children:"),
            QStringLiteral("[2 spaces][LastName][, ][Given Name(s)]"),
            QStringLiteral("Repeat as necessary"),
            QStringLiteral("Marriage Date: [Date]"),
            QStringLiteral("Married at: [Location]"),
            QStringLiteral("Father: [LastName][, ][Given Name(s)]"),
            QStringLiteral("Mother: [LastName][, ][Given Name(s)]"),
            QStringLiteral("Siblings:"),
            QStringLiteral("[2 spaces][LastName][, ][Given Name(s)]"),
            QStringLiteral("Repeat as necessary"),
            QStringLiteral("Notes:"),
            QStringLiteral("[Enter notes text]")};
}

bool SaveNewDBRecord(FamilyData& family, const ProductPaths& paths, Prompter& prompter, const QString& name,
                     const QStringList& memoLines)
{
    if (!reloadForEdit(family, paths, prompter))
        return false;
    if (!acceptableRecord(prompter, name, memoLines))
        return false;
    DBLines& db = family.DBList;
    // Checked after the reload, so a name that reached the file in the meantime is noticed as
    // well.
    if (DBNameExists(db, name)) {
        prompter.message(QString::fromLatin1(kDBDuplicateNameMessage));
        return false;
    }
    const int indexAt = db.indexOf(kIndexStart);
    // New names go to the top of the index, right below its marker.
    db.insert(indexAt + 1, {name});
    const int at = db.indexOf(kContentStart, indexAt + 2) + 1;
    db.insert(at, QStringList{kRecordStart + name} + memoLines + QStringList{kRecordEnd + name});
    if (!writeOrReport(family, paths, prompter))
        return false;
    FillDBIndex(family, paths.programDataDir);
    return true;
}

bool UpdateDBRecord(FamilyData& family, const ProductPaths& paths, Prompter& prompter, const QString& name,
                    const QStringList& bodyLines)
{
    if (!reloadForEdit(family, paths, prompter))
        return false;
    if (!acceptableRecord(prompter, name, bodyLines))
        return false;
    DBLines& db = family.DBList;
    const DBRecordRange range = FindDBRecord(db, name);
    if (range.found())
        db.remove(range.start, range.end - range.start + 1);
    // Found only after the removal, which shifts the marker. The new version becomes the last
    // record, and a name without a record simply gets one. The index section is not touched, so
    // IndexList needs no refill.
    const int at = db.indexOf(kContentEnd, db.indexOf(kContentStart));
    db.insert(at, QStringList{kRecordStart + name} + bodyLines + QStringList{kRecordEnd + name});
    return writeOrReport(family, paths, prompter);
}

bool DeleteDBRecord(FamilyData& family, const ProductPaths& paths, Prompter& prompter, const QString& indexEntry)
{
    // Asked before anything is read, so a refusal leaves the lists and the file alone.
    if (!AskYesNo(prompter, QString::fromLatin1(kDBDeleteQuestion)))
        return false;
    if (!reloadForEdit(family, paths, prompter))
        return false;
    DBLines& db = family.DBList;
    const int end = indexEnd(db);
    for (int i = db.indexOf(kIndexStart) + 1; i < end; ++i) {
        if (db.line(i) == indexEntry) {
            db.remove(i, 1);
            // Only the first equal entry is removed; the loop must stop here because end no longer
            // fits the shortened list.
            break;
        }
    }
    // The index entry may carry blanks that the trimmed tags lack. The look-up follows the removal
    // above, so its positions are current, and an entry without a record still loses its index
    // line.
    const DBRecordRange range = FindDBRecord(db, trimControl(indexEntry));
    if (range.found())
        db.remove(range.start, range.end - range.start + 1);
    if (!writeOrReport(family, paths, prompter))
        return false;
    FillDBIndex(family, paths.programDataDir);
    return true;
}

QStringList DBRecordMemoLines(const DBLines& db, const QString& name)
{
    QStringList memo{name};
    const DBRecordRange range = FindDBRecord(db, name);
    if (range.found())
        memo += db.mid(range.start + 1, range.end - range.start - 1);
    return memo;
}

QStringList SearchDBIndex(const QStringList& indexList, const QString& prompt)
{
    QStringList found;
    // Every entry begins with an empty prompt, so without this test the whole index would be
    // returned.
    if (prompt.isEmpty())
        return found;
    for (const QString& entry : indexList)
        if (entry.startsWith(prompt, Qt::CaseInsensitive))
            found << entry;
    return found;
}

QString FormattedRecordText(const QString& name, const QStringList& memoLines)
{
    static const char* const kSpaced[] = {"Sex", "Born", "Died", "Spouse", "Father", "NOTE"};
    QString text = QStringLiteral("@24\n") + DoNameFlip(name) + QStringLiteral("\n@18\n");
    for (int i = 1; i < memoLines.size(); ++i) {
        const QString& line = memoLines[i];
        bool spaced = false;
        // Labels must stand at the very start of the line and match in case, so indented lines
        // such as children get no gap.
        for (const char* label : kSpaced)
            spaced = spaced || line.startsWith(QLatin1String(label));
        if (spaced)
            text += QLatin1Char('\n');
        text += line + QLatin1Char('\n');
        // A note heading is set off on both sides: "NOTE" comes out as "\nNOTE\n\n".
        if (line.startsWith(QLatin1String("NOTE")))
            text += QLatin1Char('\n');
    }
    return text;
}

bool BackupDatabase(const ProductPaths& paths, Prompter& prompter, const QString& target)
{
    QFile source(DBFilePath(paths.programDataDir));
    bool ok = source.open(QIODevice::ReadOnly);
    if (ok) {
        // The copy is taken from the file, not from DBList, byte for byte.
        const QByteArray bytes = source.readAll();
        QSaveFile out(target);
        // The chain stops at the first failure, so commit is reached only after a full write and
        // an earlier backup at the target is otherwise kept.
        ok = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
    }
    if (!ok)
        ShowAlert(prompter, QStringLiteral("The family database could not be copied to \"%1\".").arg(target), AlertKind::Error);
    return ok;
}

void PrepareFamilyDatabase(FamilyData& family, const ProductPaths& paths, Prompter& prompter)
{
    if (!CreateDB(family, paths.programDataDir))
        ShowAlert(prompter, QStringLiteral("The family database \"%1\" could not be created.")
                                .arg(DBFilePath(paths.programDataDir)), AlertKind::Error);
    // Runs even when creation failed, so that both lists reflect what can be read from the file.
    FillDBIndex(family, paths.programDataDir);
}

}  // namespace kv::family
