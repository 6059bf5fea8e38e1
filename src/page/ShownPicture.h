#pragma once

#include "pixels/Bitmap.h"

namespace kv::base {
class PageOperations;
}  // namespace kv::base

namespace kv::page {

struct Page;

// `picture` as the selection display shows object i: with the mask marker of a mask and
// the object's captions drawn over it. Every tool that puts a picture of the object on
// the display goes through here, so no edit hides the captions while it is under way.
pixels::Bitmap ShownPicture(const Page& page, base::PageOperations& operations, int i, pixels::Bitmap picture);

}  // namespace kv::page
