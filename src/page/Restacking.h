#pragma once

#include <QString>

namespace kv::base {
struct AppContext;
class MenuHost;
}  // namespace kv::base

namespace kv::page {

// Restacking: an object moves to another place in the stack with everything that belongs
// to it; the objects between close up.

// Where the selected object goes: the top or the bottom of the stack, one place up or
// down, or just behind or in front of the previous object.
enum class Restack { BringToFront, SendToBack, ForwardOne, BackOne, BehindPrevObject, FrontOfPrevObject };

// Moves the selected object as asked; the object keeps its history.
void ReorderLayer(base::AppContext& app, Restack move, base::MenuHost* host = nullptr);

}  // namespace kv::page
