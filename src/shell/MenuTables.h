#pragma once

#include <QStringList>

// The three menu tables of the main window (filled at start-up and at the first
// activation).
void BuildMainDropdownItems(QStringList& items);
void BuildSecondDropdownItems(QStringList& items);
void BuildThirdDropdownItems(QStringList& items);
