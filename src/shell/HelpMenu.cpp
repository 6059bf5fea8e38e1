#include "shell/HelpMenu.h"

// The help document, the tutorials and the about window come with the help settings.

void DoTemplateMenuItem(AppContext&, MenuHost&, const QString&) {}

void DoHelpMenuItem(AppContext&, MenuHost&, const QString&) {}
