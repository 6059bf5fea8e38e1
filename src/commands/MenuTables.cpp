#include "commands/MenuTables.h"

#include "commands/CommandTable.h"

namespace kv::commands {

namespace {

// Appends the sections of a level as the lists read them: a header "[name], N", then the
// N row texts, and the closing "[End]".
void appendSections(QStringList& items, MenuLevel level)
{
    for (const MenuSectionCommands& section : MenuCommandTable()) {
        if (section.level != level)
            continue;
        items << QStringLiteral("[%1], %2").arg(QLatin1String(section.name)).arg(section.rows.size());
        for (const MenuCommand& row : section.rows)
            items << row.label();
    }
    items << QStringLiteral("[End]");
}

}  // namespace

void BuildMainDropdownItems(QStringList& items)
{
    items.clear();
    appendSections(items, MenuLevel::First);
}

void BuildSecondDropdownItems(QStringList& items)
{
    appendSections(items, MenuLevel::Second);
}

void BuildThirdDropdownItems(QStringList& items)
{
    appendSections(items, MenuLevel::Third);
}

}  // namespace kv::commands
