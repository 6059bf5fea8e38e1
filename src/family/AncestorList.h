#pragma once

#include "family/DBLines.h"

#include <QString>
#include <QStringList>

namespace kv::family {

// Ancestor lists in Ahnentafel order, read from the loaded database lines: entry 1 is the
// person, the father of entry n is entry 2n and the mother entry 2n + 1. A list has 65
// entries (0 to 64): entry 0 is empty, entries up to 63 hold the person and five
// generations of ancestors, entry 64 is never filled; nobody known is "Unknown".
inline constexpr int kAncestorListSize = 65;
inline const char* const kUnknownPerson = "Unknown";

// The ancestors of one person. A record's parents are its first line beginning "Father:"
// and its first beginning "Mother:" (after leading blanks); an empty value, a missing line
// or a parent without a record continues as "Unknown".
QStringList BuildAncestorList(const DBLines& db, const QString& person);

// The same for a couple: entry 1 is "dummy", entries 2 and 3 the two persons, so their
// ancestors keep the same numbering.
QStringList BuildCoupleAncestorList(const DBLines& db, const QString& first,
                                    const QString& second);

}  // namespace kv::family
