#pragma once

#include <QString>

struct AppContext;
class MenuHost;

// The handler of the first-level [Layer] menu; the row's exact text is the command.
void DoLayerMenuItem(AppContext& app, MenuHost& host, const QString& row);
// [Reorder Layer]: moves the selected object in the stacking order.
void ReorderLayer(AppContext& app, MenuHost& host, const QString& row);
