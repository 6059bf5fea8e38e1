#pragma once

#include "pixels/Bitmap.h"

namespace kv::base {
class PageOperations;
}  // namespace kv::base

namespace kv::page {

struct PageDocument;

// The stored version of an object's picture, which every picture edit reads and replaces:
// the edits work at full size, never on the working copy.

// The full picture of object i: its stored imgJPG_ file, else the working copy in memory.
pixels::Bitmap ObjectFullPicture(PageDocument& doc, int i);
// Stores `picture` as object i's new version (the old one becomes lastJPG_), marks the
// object to be rendered again, shows it in the selection and in the layer strip. false
// (nothing changed) for an empty picture or a failed store.
bool StoreChangedPicture(PageDocument& doc, base::PageOperations& operations, int i, const pixels::Bitmap& picture);

}  // namespace kv::page
