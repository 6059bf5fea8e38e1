#include "page/ShownPicture.h"

#include "base/AppContext.h"
#include "base/PageOperations.h"
#include "page/Page.h"

using namespace kv::pixels;
using namespace kv::base;

namespace kv::page {

Bitmap ShownPicture(AppContext& app, int i, Bitmap picture)
{
    if (!app.page.isObjectIndex(i) || picture.isEmpty())
        return picture;
    const TCollageGraphic& g = app.page.graphic(i);
    if (g.isMask)
        app.operations.drawMaskMarker(picture);
    if (!g.captions.upper.isEmpty() || !g.captions.lower.isEmpty())
        app.operations.addCaptionsToImage(picture, g);
    return picture;
}

}  // namespace kv::page
