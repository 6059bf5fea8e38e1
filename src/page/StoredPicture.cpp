/*
 * Reads an object's picture at full size from the file of its slot and replaces it with an edited
 * one. Both routines find the file through the record's pictureSlot, and the flag, the display and
 * the strip follow only after a successful store.
 */
#include "page/StoredPicture.h"

#include "page/LayerStrip.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/ShownPicture.h"
#include "page/WorkingFolder.h"

#include <QFileInfo>

#include <optional>

using namespace kv::pixels;
using namespace kv::base;

namespace kv::page {

Bitmap ObjectFullPicture(PageDocument& doc, int i)
{
    if (!doc.page.isObjectIndex(i))
        return {};
    const WorkingFolder folder = doc.folder;
    if (const std::optional<QString> path = folder.filePath(ImgJpgFileName(doc.page.graphic(i).pictureSlot));
        path && QFileInfo::exists(*path)) {
        // A file that exists but loads as an empty bitmap also falls through to the working copy.
        if (Bitmap stored = LoadPictureFile(*path); !stored.isEmpty())
            return stored;
    }
    return doc.page.object(i).picture;
}

bool StoreChangedPicture(PageDocument& doc, base::PageOperations& operations, int i, const Bitmap& picture)
{
    Page& page = doc.page;
    if (!page.isObjectIndex(i) || picture.isEmpty())
        return false;
    if (!SaveObjectImage(page, doc.folder, picture, page.graphic(i).pictureSlot))
        return false;
    page.object(i).graphicChanged = true;
    // The display takes the object's working copy, not `picture`, so this has to follow
    // SaveObjectImage.
    if (page.currentGraphic == i)
        doc.view.canvas.live.subImagePicture = ShownPicture(page, operations, i, page.object(i).picture);
    LoadThumbnailImages(doc);
    return true;
}

}  // namespace kv::page
