#pragma once

#include <QString>

namespace kv::base {
class PageOperations;
}  // namespace kv::base

namespace kv::platform {
class Prompter;
}  // namespace kv::platform
namespace kv::page {

struct PageDocument;

// Restacking: an object moves to another place in the stack with everything that belongs
// to it; the objects between close up.

// Where the selected object goes: the top or the bottom of the stack, one place up or
// down, or just behind or in front of the previous object.
enum class Restack { BringToFront, SendToBack, ForwardOne, BackOne, BehindPrevObject, FrontOfPrevObject };

// Moves the selected object as asked; the object keeps its history. A caller with menus
// closes them first for the moves to an end or by the previous object
// (RestackClosesMenus).
void ReorderLayer(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations, Restack move);
// Whether a move closes the menus: the top, the bottom and the moves by the previous object
// do; one place up or down leaves them open.
bool RestackClosesMenus(Restack move);

}  // namespace kv::page
