#include "family/FamilyMenu.h"

void DoFamilyTreeMenuItem(AppContext&, MenuHost&, const QString&)
{
    // The database window and the tree link buttons come with the family database.
}
