#pragma once

#include <QString>

struct AppContext;
class MenuHost;

// Media holders and guides as the menus reach them.

// Adds one holder or guide of the kind (holderType), or says why not.
void AddMediaHolder(AppContext& app, MenuHost& host, int holderType);
// [Media Holder Guide]: adds the guide that matches a holder on the page.
void AddHolderGuide(AppContext& app, MenuHost& host, const QString& row);
