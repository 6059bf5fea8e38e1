/*
 * Reshapes an object's stored picture to the aspect of its frame and turns the object into an
 * image object. The aspect comes from the frame as displayed, the pixel size from the page image.
 * The object's kind changes last, once the file has been saved.
 */
#include "editing/PanelPicture.h"

#include "base/Numbers.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/Selection.h"
#include "page/WorkingFolder.h"
#include "editing/CropTool.h"
#include "pixels/Primitives.h"

#include <QFileInfo>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;

namespace kv::editing {

Bitmap PictureAtAspect(const Bitmap& source, double ratio, QSizeF bound)
{
    // Written as a negated test so that a NaN ratio is rejected along with zero and negative ones.
    if (source.isEmpty() || !(ratio > 0))
        return {};
    int w = 0;
    int h = 0;
    // In a bound of 800 x 600, ratio 2 gives 800 x 400 and ratio 0.5 gives 300 x 600.
    if (ratio > 1) {
        w = NearestInt(bound.width());
        h = NearestInt(w / ratio);
    } else {
        h = NearestInt(bound.height());
        w = NearestInt(ratio * h);
    }
    // An extreme ratio can round a side to 0, so each side is kept at 1 or more.
    Bitmap shaped(std::max(1, w), std::max(1, h));
    BMP_SmoothResize(shaped, source);
    return shaped;
}

bool FitWorkingImageToWorkspace(PageDocument& doc)
{
    Page& page = doc.page;
    const int c = page.currentGraphic;
    if (!page.isObjectIndex(c))
        return false;
    TCollageGraphic& g = page.graphic(c);
    const std::optional<QString> path = doc.folder.filePath(ImgJpgFileName(g.pictureSlot));
    if (!path || !QFileInfo::exists(*path))
        return false;
    const Bitmap stored = LoadPictureFile(*path);
    // The frame on the page image: the live one while the object is lifted.
    QSizeF frame = doc.view.canvas.liveObject == c ? doc.view.canvas.live.subImage.size() : QSizeF();
    // Without a usable live frame, the size comes from the object's stored geometry, whose reading
    // may throw.
    if (frame.isEmpty()) {
        try {
            frame = ObjectImageRect(doc.view, page, c).size();
        } catch (const std::exception&) {
            return false;
        }
    }
    if (stored.isEmpty() || frame.height() <= 0)
        return false;
    const Bitmap shaped =
        PictureAtAspect(stored, frame.width() / frame.height(), PageImageSize(doc.view, page));
    if (!SavePictureReplacing(shaped, *path, "PNG"))
        return false;
    g.typeID = ObjectKind::Picture;
    return true;
}

}  // namespace kv::editing
