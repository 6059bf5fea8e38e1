#pragma once

#include "family/DBLines.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>


namespace kv::platform {
class Prompter;
struct ProductPaths;
}  // namespace kv::platform
namespace kv::family {

struct FamilyData;

// GEDCOM import: a genealogy file exported by any program becomes a whole new family
// database, one record per person (see FamilyDatabase.h for the file), holding sex, birth
// and death dates and places, spouses with their children, marriage dates and places,
// parents, full and half siblings, notes and web links.
//
// The file is decoded (byte-order mark, else the header's CHAR line: UTF-8, ASCII, ANSI,
// ANSEL, UNICODE), split into lines at CR, LF or CRLF, each line tokenised into level,
// optional cross-reference id, tag and value, and the lines built into records with their
// sub-lines. Facts are read by tag among the sub-lines of their own record and event, in
// any order; records are found by their tag whatever their ids look like. Look-ups by id
// and sibling matching use hash maps, so the work grows linearly with the file. Facts are
// kept as views into the decoded text rather than copies.

inline const char* const kGedcomFilter = "GEDCOM File (*.ged)";
inline const char* const kGedcomReplaceQuestion =
    "The family database holds records. The import replaces all of them; the current file "
    "is kept as \"DBFile.sdb.bak\".  Proceed?";
inline const char* const kGedcomNoPersonMessage =
    "The GEDCOM file holds no person (no INDI record with a NAME). The family database was "
    "left unchanged.";
inline const char* const kGedcomOutOfMemoryMessage =
    "The GEDCOM import ran out of memory and was stopped. The family database was left "
    "unchanged.";

// Called now and then with the share of the work done (0 to 100); returning false cancels.
using GedcomProgress = std::function<bool(int percent)>;

// Every child of a family lists all its brothers and sisters, so a family of k children
// writes k squared lines: a damaged or generated file with a family of thousands would
// give a database of many gigabytes. Beyond `maxSiblings` a person's list is cut short
// (and the import says so). Real families stay far below it.
inline constexpr int kGedcomMaxSiblings = 200;
struct GedcomLimits
{
    int maxSiblings = kGedcomMaxSiblings;
};

struct GedcomImportResult
{
    DBLines dbLines;         // the whole database file, markers included (in-memory form only)
    int persons = 0;         // INDI records read
    int personsSkipped = 0;  // INDI records without a NAME line
    int families = 0;        // FAM records read
    int familiesSkipped = 0; // FAM records naming a partner that is not in the file
    int siblingListsShortened = 0;  // persons whose sibling list was cut at maxSiblings
    bool cancelled = false;
    bool writeFailed = false;  // the output device refused a write
};

// The text of a GEDCOM file, decoded as its byte-order mark or header says.
QString DecodeGedcom(const QByteArray& bytes);

// Converts a GEDCOM file into the family database and writes the database file (UTF-8, each
// line ended by a line feed) to `out`. The file's bytes are let go once decoded, so the
// caller moves them in; the text is then read record by record and the database written as
// it is made, so the memory held is about twice the file whatever the output's size.
// Nothing is written when the file holds no person or the work is cancelled before writing
// starts; a later cancel or failure leaves `out` holding part of a file.
GedcomImportResult WriteGedcomDatabase(QByteArray bytes, QIODevice& out,
                                       const GedcomProgress& progress = {},
                                       const GedcomLimits& limits = {});

// The same conversion with the database's lines in `dbLines`; `persons` is 0 when the file
// holds no person (and the lines are then empty).
GedcomImportResult GedcomToDatabase(const QByteArray& bytes, const GedcomProgress& progress = {},
                                    const GedcomLimits& limits = {});

// The "Extract GEDCOM" command after the file was chosen: reads and converts the file and
// replaces "DBFile.sdb" with the result. When the database holds records it asks first and
// keeps the old file as "DBFile.sdb.bak"; the new file is written through a temporary file,
// so a failed or cancelled import leaves "DBFile.sdb" as it was, and so does an import that
// runs out of memory (it stops with a message). The loaded lines are reloaded from the file
// in every case. Families that could not be read and shortened sibling lists are reported
// once. `counts`, when given, receives the counts of the conversion.
bool RunGedcomImport(FamilyData& family, const platform::ProductPaths& paths, platform::Prompter& prompter,
                     const QString& gedcomPath, const GedcomProgress& progress = {},
                     GedcomImportResult* counts = nullptr, const GedcomLimits& limits = {});

}  // namespace kv::family
