#pragma once

#include "page/CollageGraphic.h"

namespace kv::page {

// The kinds of object the adding commands make.
enum class NewObjectKind {
    Picture,      // a photo, mask, media button or content picture from a file
    Holder,       // a media holder or guide; its caller sets the holder type and aspect
    TextBox,
    ColorPanel,
    Line,
    LinkTag,
    GridOrFrame,  // a photo grid, or a photo frame when the caller sets isFrame
};

// Gives a record that a command has just added the fields its kind starts with, over the
// plain fields every new object has (SetPlainObjectFields). What depends on the command's
// own state (place, size, font, colour chosen, holder type) its caller sets afterwards.
void SetNewObjectFields(TCollageGraphic& g, NewObjectKind kind);

}  // namespace kv::page
