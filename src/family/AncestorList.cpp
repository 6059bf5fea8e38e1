/*
 * Builds ancestor lists by looking up each person's record and writing the parents' names at the
 * positions computed from the person's own. Both builders start from a list filled with the
 * unknown name, set the starting persons, and let fillFrom work upwards from there.
 */
#include "family/AncestorList.h"

#include "family/FamilyDatabase.h"

namespace kv::family {

namespace {

struct Parents
{
    QString father = QString::fromLatin1(kUnknownPerson);
    QString mother = QString::fromLatin1(kUnknownPerson);
};

QString parentName(const QString& value)
{
    const QString name = value.trimmed();
    return name.isEmpty() ? QString::fromLatin1(kUnknownPerson) : name;
}

Parents parentsOf(const DBLines& db, const QString& person)
{
    Parents parents;
    // Unknown ancestors need no look-up, and their own parents come out unknown as well.
    if (person == QLatin1String(kUnknownPerson))
        return parents;
    const DBRecordRange range = FindDBRecord(db, person.trimmed());
    if (!range.found())
        return parents;
    // The flags, not the names, mark a parent as read: a first "Father:" line with no value still
    // counts, and a later one is ignored.
    bool father = false;
    bool mother = false;
    for (int i = range.start + 1; i < range.end && !(father && mother); ++i) {
        const QString line = db.line(i).trimmed();
        if (!father && line.startsWith(QLatin1String("Father:"))) {
            // Seven is the length of "Father:" and of "Mother:".
            parents.father = parentName(line.mid(7));
            father = true;
        } else if (!mother && line.startsWith(QLatin1String("Mother:"))) {
            parents.mother = parentName(line.mid(7));
            mother = true;
        }
    }
    return parents;
}

// Fills entries 2n and 2n + 1 for every n from `from` on, generation by generation, up to
// entry 63.
void fillFrom(const DBLines& db, QStringList& list, int from)
{
    // Ascending order matters: entry n is filled before its turn because 2n is greater than n. The
    // last pass is n = 31, which writes 62 and 63.
    for (int n = from; 2 * n + 1 < kAncestorListSize - 1; ++n) {
        const Parents p = parentsOf(db, list[n]);
        list[2 * n] = p.father;
        list[2 * n + 1] = p.mother;
    }
}

QStringList unknownList()
{
    QStringList list;
    list.reserve(kAncestorListSize);
    for (int i = 0; i < kAncestorListSize; ++i)
        list << QString::fromLatin1(kUnknownPerson);
    list[0] = QString();
    return list;
}

}  // namespace

QStringList BuildAncestorList(const DBLines& db, const QString& person)
{
    QStringList list = unknownList();
    list[1] = person;
    fillFrom(db, list, 1);
    return list;
}

QStringList BuildCoupleAncestorList(const DBLines& db, const QString& first,
                                    const QString& second)
{
    QStringList list = unknownList();
    list[1] = QStringLiteral("dummy");
    list[2] = first;
    list[3] = second;
    // Starting at 2 keeps the couple in place; starting at 1 would look up "dummy" and overwrite
    // both names.
    fillFrom(db, list, 2);
    return list;
}

}  // namespace kv::family
