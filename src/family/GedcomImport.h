#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

struct AppContext;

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
// and sibling matching use hash maps, so the work grows linearly with the file.

inline const char* const kGedcomFilter = "GEDCOM File (*.ged)";
inline const char* const kGedcomReplaceQuestion =
    "The family database holds records. The import replaces all of them; the current file "
    "is kept as \"DBFile.sdb.bak\".  Proceed?";
inline const char* const kGedcomNoPersonMessage =
    "The GEDCOM file holds no person (no INDI record with a NAME). The family database was "
    "left unchanged.";

// Called now and then with the share of the work done (0 to 100); returning false cancels.
using GedcomProgress = std::function<bool(int percent)>;

struct GedcomImportResult
{
    QStringList dbLines;     // the whole database file, markers included
    int persons = 0;         // INDI records read
    int personsSkipped = 0;  // INDI records without a NAME line
    int families = 0;        // FAM records read
    int familiesSkipped = 0; // FAM records naming a partner that is not in the file
    bool cancelled = false;
};

// The text of a GEDCOM file, decoded as its byte-order mark or header says.
QString DecodeGedcom(const QByteArray& bytes);

// The database a GEDCOM file gives; `persons` is 0 when it holds no person.
GedcomImportResult GedcomToDatabase(const QByteArray& bytes, const GedcomProgress& progress = {});

// The "Extract GEDCOM" command after the file was chosen: reads and converts the file and
// replaces "DBFile.sdb" with the result. When the database holds records it asks first and
// keeps the old file as "DBFile.sdb.bak"; the new file is written through a temporary file,
// so a failed or cancelled import leaves "DBFile.sdb" as it was. The loaded lines are
// reloaded from the file in every case. Families that could not be read are reported once.
// `counts`, when given, receives the counts of the conversion (its lines are left out).
bool RunGedcomImport(AppContext& app, const QString& gedcomPath,
                     const GedcomProgress& progress = {}, GedcomImportResult* counts = nullptr);
