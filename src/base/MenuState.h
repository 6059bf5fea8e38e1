#pragma once

#include <QString>
#include <QStringList>

namespace kv::base {

// The three menu tables and the state of the open menus, with the choices made in them
// for the commands that follow. The shell fills the tables; the menu commands of every
// subsystem read and set the rest.
struct MenuState
{
    QStringList MainDropdownItems;
    QStringList SecondDropdownItems;
    QStringList ThirdDropdownItems;
    int topMenuIndex = 0;
    QString sendingDropdownText;
    QString secondSendingDropdownText;
    bool pickPointMode = false;
    // The orientation of a video holder (0 horizontal, 1 vertical) and the fold of a
    // greeting card (1 side, 2 top).
    int videoOrientation = 0;
    int cardType = 0;
};

}  // namespace kv::base
