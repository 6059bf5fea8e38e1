/*
 * Draws the mask marker first and the captions after it over a picture and returns the result, so
 * the captions lie on top.
 */
#include "page/ShownPicture.h"

#include "base/PageOperations.h"
#include "page/Page.h"

using namespace kv::pixels;
using namespace kv::base;

namespace kv::page {

Bitmap ShownPicture(const Page& page, base::PageOperations& operations, int i, Bitmap picture)
{
    // An index of no object or an empty picture comes back undrawn.
    if (!page.isObjectIndex(i) || picture.isEmpty())
        return picture;
    const TCollageGraphic& g = page.graphic(i);
    if (g.isMask)
        operations.drawMaskMarker(picture);
    if (!g.captions.upper.isEmpty() || !g.captions.lower.isEmpty())
        operations.addCaptionsToImage(picture, g);
    return picture;
}

}  // namespace kv::page
