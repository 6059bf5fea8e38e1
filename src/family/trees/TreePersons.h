#pragma once

#include "family/DBLines.h"
#include "family/FamilyData.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kv::family {

struct DBRecordRange;

// What a tree shows of a person: the label in its box, the popup text made from the
// record, and the names a tree page is known by.

// The year a person's age is reckoned against. Trees take it from a clock the caller can
// replace (tests pin a year).
using YearClock = std::function<int()>;
YearClock SystemYearClock();

// The label of a stored name: its display form, and after a line feed the life years for
// every "Died:" line of its record: "1890-1960", "1950-..." (born less than 111 years before
// `currentYear`), "1890- ?", "? - ?". A birth year is the last four characters of the
// "Born:" line when they are a number that starts with 1..9 ("ABT 1890" reads 1890); any
// other birth text ("1890s", "1890?", no date) counts as unknown. "Unknown", an empty name
// and a name without a record give the display form alone.
QString PersonLabel(const DBLines& db, const QString& storedName, int currentYear);

// The display form of one record line in a popup text: "Spouse:", "Father:" and "Mother:"
// lines turn the name after the label, indented lines (four or two blanks) the name after
// the indent; lines of dates, places and section heads come back unchanged.
QString FormatRecordLine(const QString& line);

// The popup text of a person from the record: the display name (after "@36" for the tall
// tree kinds 4, 5 and 7), then the record's lines turned by FormatRecordLine, each group
// set apart by an empty line, the size marker "@16" ("@28" for the tall kinds) before the
// "Sex" line. A name without a record gives the display name alone.
QStringList PersonPopupText(const DBLines& db, const QString& storedName, TreeKind treeKind);

// The siblings of a record: for each line that reads "Siblings:", the lines right after it
// that begin with a blank, trimmed. The first line that does not begin with a blank ends
// them, so the notes that follow ("NOTES", "Notes:") are never taken for siblings.
QStringList RecordSiblings(const DBLines& db, const DBRecordRange& record);

// The children of spouse s in the tagged list of GetAllSpousesAndChildren: the entries
// whose leading tag is "[s]", without the tag, trimmed.
QStringList ChildrenOfSpouse(const QStringList& taggedChildren, int s);

// The tree's name: the display form with every blank turned into "-", then the suffix
// ("-Tree", "-Descendants").
QString TreeName(const QString& storedName, const QString& suffix);
// The page name made from a tree name, safe as a file name and in an address: lowered,
// accents dropped, every character outside a-z, 0-9, ".", "_" and "-" turned into "-";
// never empty, "." or "..". "John-Smith-Tree" gives "john-smith-tree".
QString PageNameLower(const QString& treeName);

}  // namespace kv::family
