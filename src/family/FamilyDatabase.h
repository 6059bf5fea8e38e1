#pragma once

#include "family/DBLines.h"

#include <QString>
#include <QStringList>

namespace kv::platform {
class Prompter;
struct ProductPaths;
}  // namespace kv::platform

namespace kv::family {

struct FamilyData;

// The family database "DBFile.sdb" in the program-data folder: one text file of
//     [index]
//     one person name per line (stored as "Surname, Given Names")
//     [index:end]
//     [content]
//     records "[ID]" + name, free body lines, "[ID:END]" + name; empty lines between them
//     [content:end]
// Links between records are by exact name text. Readers look for labels ("Father:",
// "Spouse:", ...) inside lines, so a record entered by hand and one written by the GEDCOM
// import read alike. The whole file is rewritten on every change.

inline const char* const kDBFileName = "DBFile.sdb";
inline const char* const kDBIndexStart = "[index]";
inline const char* const kDBIndexEnd = "[index:end]";
inline const char* const kDBContentStart = "[content]";
inline const char* const kDBContentEnd = "[content:end]";
inline const char* const kDBRecordStart = "[ID]";
inline const char* const kDBRecordEnd = "[ID:END]";

// The messages of the database operations, where tests and windows share them.
inline const char* const kDBDuplicateNameMessage =
    "A record of this name already exists. Use a different identifying name";
inline const char* const kDBNoNameSelectedMessage = "No name have been selected for this operation.";
inline const char* const kDBEmptyNameMessage = "Enter the person's name in the Index Item field first.";
inline const char* const kDBDeleteQuestion = "This operation is not reversible.  Proceed?";

QString DBFilePath(const QString& programDataDir);

// The four marker lines of an empty database.
DBLines EmptyDBLines();

// The lines of a database (or any text) file, without their line ends, decoded as
// DBLines::fromFileBytes decodes. `ok` is false when the file is missing or unreadable
// (there are then no lines).
DBLines ReadDBLines(const QString& path, bool* ok = nullptr);

// True when the four section markers are present (their first occurrences) in the order
// "[index]", "[index:end]", "[content]", "[content:end]".
bool DBMarkersInOrder(const DBLines& lines);

// Writes the lines (UTF-8, each ended by a line feed) through a temporary file that
// replaces the old one only when complete. Lines without their four markers in order are
// never written (false): an update on broken lines must not destroy the file.
bool WriteDBLines(const QString& path, const DBLines& lines);

// Creates "DBFile.sdb" with the four markers when it is missing (and sets `DBList` to them,
// clearing `IndexList`); an existing file is never touched. False when it could not be made.
bool CreateDB(FamilyData& family, const QString& programDataDir);

// Reloads `DBList` from "DBFile.sdb" and refills `IndexList` with the lines between
// "[index]" and "[index:end]" (up to the end when the end marker is missing).
void FillDBIndex(FamilyData& family, const QString& programDataDir);

// The lines of a record: `start` is its "[ID]" line, `end` its "[ID:END]" line.
struct DBRecordRange
{
    int start = -1;
    int end = -1;
    bool found() const { return start >= 0 && end > start; }
};

// The record locator. Lines after "[content]" are trimmed and compared, case-sensitively,
// with "[ID]" + name and "[ID:END]" + name; the search ends at the first matching end
// tag, and start is the last matching "[ID]" line before it. The range is returned only
// when both lie in order inside the content section; otherwise nothing is found.
DBRecordRange FindDBRecord(const DBLines& db, const QString& name);

// True when an index line equals the name ignoring letter case (no trimming).
bool DBNameExists(const DBLines& db, const QString& name);

// Position in the list of the first index line that begins with the prefix, ignoring
// case ("[index]" is position 0); -1 when none.
int FindIndexLineByPrefix(const DBLines& db, const QString& prefix);

// Spouses and children of a record's lines first..last: every "Spouse:" line gives a spouse
// (trimmed name, into `spouses` and `family`); when the next line, trimmed, is "Children:",
// the following lines that begin with a blank (and are not "NOTE" or "LINKS") are its
// children, added to `children` as "[" + spouse number + "]" + the line as stored and to
// `family` trimmed.
void GetAllSpousesAndChildren(const DBLines& db, int first, int last, QStringList& spouses,
                              QStringList& children, QStringList& family);

// --- The operations of the database window. Each reports its own refusals and failures
// through the prompter and returns whether the file was changed.

// The nineteen lines of the "New Entry" template.
QStringList NewEntryTemplate();

// Stores a new record: reloads the file, refuses an empty name, a name already indexed (any
// letter case) and lines that would read as markers, then inserts the name as the first
// index line and the record ("[ID]" + name, every memo line, "[ID:END]" + name) right
// after "[content]". The name is used exactly as typed.
bool SaveNewDBRecord(FamilyData& family, const platform::ProductPaths& paths, platform::Prompter& prompter,
                     const QString& name, const QStringList& memoLines);

// Replaces a record: reloads the file, removes the record's lines when found and puts the
// record, with the given body lines, just before "[content:end]". The index is unchanged.
bool UpdateDBRecord(FamilyData& family, const platform::ProductPaths& paths, platform::Prompter& prompter,
                    const QString& name, const QStringList& bodyLines);

// Deletes a person after asking: reloads the file, removes the first index line equal to
// `indexEntry` and the record of the trimmed entry.
bool DeleteDBRecord(FamilyData& family, const platform::ProductPaths& paths, platform::Prompter& prompter,
                    const QString& indexEntry);

// The memo text of a record: the name, then every line strictly between its tags (none when
// it has no record).
QStringList DBRecordMemoLines(const DBLines& db, const QString& name);

// The index entries that begin with the prompt ignoring case, in index order; none for an
// empty prompt.
QStringList SearchDBIndex(const QStringList& indexList, const QString& prompt);

// The record as popup-text markup: "@24", the display name, "@18", then the memo lines from
// line 1 on with an empty line before each "Sex", "Born", "Died", "Spouse", "Father" and
// "NOTE" line and one after each "NOTE" line; every line ended by a line feed.
QString FormattedRecordText(const QString& name, const QStringList& memoLines);

// Copies "DBFile.sdb" to the chosen file, replacing it when it exists (the save chooser has
// asked), through a temporary file. Reports a failure.
bool BackupDatabase(const platform::ProductPaths& paths, platform::Prompter& prompter, const QString& target);

// What the menu rows do before showing the database window: create the file when it is
// missing and reload it.
void PrepareFamilyDatabase(FamilyData& family, const platform::ProductPaths& paths, platform::Prompter& prompter);

}  // namespace kv::family
