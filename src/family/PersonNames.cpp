/*
 * Turns names between "Surname, Given" and "Given Surname" order, splitting at the first comma one
 * way and the last blank the other.
 */
#include "family/PersonNames.h"

namespace kv::family {

QString DoNameFlip(const QString& name)
{
    QString s = name;
    QString mark;
    // The mark comes out before the split so it can follow the surname: "Smith, John [half-m]"
    // gives "John Smith [half-m]".
    for (const char* m : {"[half-f]", "[half-m]"}) {
        if (s.contains(QLatin1String(m))) {
            mark = QLatin1String(m);
            s.remove(QLatin1String(m));
        }
    }
    const qsizetype comma = s.indexOf(QLatin1Char(','));
    if (comma < 0)
        return mark.isEmpty() ? s : s + QLatin1Char(' ') + mark;
    QString surname = s.left(comma);
    const QString given = s.mid(comma + 1).trimmed();
    if (!mark.isEmpty())
        surname += QLatin1Char(' ') + mark;
    return given + QLatin1Char(' ') + surname;
}

QString DoNameUnFlip(const QString& name)
{
    // Only the last word moves to the front: "Anna Maria Smith" gives "Smith, Anna Maria".
    const qsizetype blank = name.lastIndexOf(QLatin1Char(' '));
    if (blank < 0)
        return name;
    return name.mid(blank + 1) + QStringLiteral(", ") + name.left(blank).trimmed();
}

}  // namespace kv::family
