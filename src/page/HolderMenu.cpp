#include "page/HolderMenu.h"

// Holders and guides are page objects; these wait for the object records.

void AddMediaHolder(AppContext&, MenuHost&, int) {}

void AddHolderGuide(AppContext&, MenuHost&, const QString&) {}
