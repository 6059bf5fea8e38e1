#pragma once

#include <QString>

struct AppContext;
class MenuHost;

// Restacking: an object moves to another place in the stack with everything that belongs
// to it; the objects between close up.

// "Bring To Front", "Send To Back", "Forward One", "Back One", "Behind Prev Object" and
// "Front of Prev Object" on the selected object; the object keeps its history.
void ReorderLayer(AppContext& app, const QString& command, MenuHost* host = nullptr);
