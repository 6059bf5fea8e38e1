// kvprobe menus [main|second|third] [section]: the menu tables as the program builds them.
// Without a section it lists each table's sections with the count of their headers; with
// one it prints the rows of that section as the menu list would show them (the section
// found as the list fill finds it), each row quoted so that leading blanks show.
#include "Probe.h"

#include "commands/MenuTables.h"

using namespace kv::commands;

namespace {

QStringList buildTable(const QString& which)
{
    QStringList table;
    if (which == QLatin1String("main"))
        BuildMainDropdownItems(table);
    else if (which == QLatin1String("second"))
        BuildSecondDropdownItems(table);
    else if (which == QLatin1String("third"))
        BuildThirdDropdownItems(table);
    return table;
}

QString kindOf(const QString& row)
{
    if (IsMenuSeparator(row))
        return QStringLiteral("  (separator)");
    if (IsMenuCaption(row))
        return QStringLiteral("  (caption)");
    return QString();
}

}  // namespace

static ProbeCommand reg(
    "menus", "[main|second|third] [section]: list the menu sections, or the rows of one",
    [](const QStringList& args, QTextStream& out) {
        const QStringList tables = {QStringLiteral("main"), QStringLiteral("second"),
                                    QStringLiteral("third")};
        if (args.size() > 2 || (!args.isEmpty() && !tables.contains(args.first()))) {
            out << "usage: kvprobe menus [main|second|third] [section]\n";
            return 2;
        }
        if (args.size() == 2) {
            QString section = args.at(1);
            if (!section.startsWith(QLatin1Char('[')))
                section = QLatin1Char('[') + section + QLatin1Char(']');
            const QStringList rows = MenuSectionLines(buildTable(args.first()), section);
            if (rows.isEmpty()) {
                out << "kvprobe menus: no section " << section << " in the " << args.first()
                    << " table\n";
                return 1;
            }
            out << section << " (" << rows.size() << " rows)\n";
            for (int i = 0; i < rows.size(); ++i)
                out << QString::number(i + 1).rightJustified(3) << " \"" << rows.at(i) << "\""
                    << kindOf(rows.at(i)) << "\n";
            return 0;
        }
        for (const QString& which : args.isEmpty() ? tables : QStringList{args.first()}) {
            const QList<MenuSection> sections = MenuSections(buildTable(which));
            out << which << " (" << sections.size() << " sections)\n";
            for (const MenuSection& s : sections)
                out << "  [" << s.name << "] " << s.count << "\n";
        }
        return 0;
    });
