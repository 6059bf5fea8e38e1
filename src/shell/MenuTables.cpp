#include "shell/MenuTables.h"

void BuildMainDropdownItems(QStringList& items)
{
    items << "[End]";
}

void BuildSecondDropdownItems(QStringList& items)
{
    items << "[End]";
}

void BuildThirdDropdownItems(QStringList& items)
{
    items << "[End]";
}
