#pragma once

#include <QString>
#include <QStringList>

// The family database as loaded: its lines and index entries, and the person a tree is
// waiting to be built for.
struct FamilyData
{
    QStringList DBList;
    QStringList IndexList;
    QString pendingTreePerson;
};
