/*
 * Blends a texture into the selected picture or panel and lets its blend mode be changed later.
 * After each successful store, the untextured base and a hash of the stored file are kept in the
 * render state under the object's picture slot. A mode change compares that hash with the file as
 * it is now and blends from the base, so modes do not stack on one another. The object's texture
 * name and mode are written only after the store has succeeded.
 */
#include "effects/Texturize.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/Selection.h"
#include "page/StoredPicture.h"
#include "page/WorkingFolder.h"
#include "render/RenderState.h"
#include "pixels/Blends.h"
#include "pixels/Primitives.h"

#include <QCryptographicHash>
#include <QFile>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;

namespace kv::effects {

namespace {

// The stored picture file's fingerprint; empty when it cannot be read.
QByteArray storedFingerprint(AppContext& app, int i)
{
    const auto path = app.doc.folder.filePath(ImgJpgFileName(app.page.graphic(i).pictureSlot));
    QFile file(path ? *path : QString());
    if (!path || !file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(&file);
    return hash.result();
}

bool textureTarget(const Page& page, int i)
{
    // The index test must come first, as the type is read through the same index.
    return page.isObjectIndex(i) && (page.graphic(i).typeID == ObjectKind::Picture ||
                                     page.graphic(i).typeID == ObjectKind::Panel);
}

// Blends and stores; the base and the fingerprint of the result are kept for the object.
bool blendAndStore(AppContext& app, int i, const Bitmap& base, const Bitmap& texture, int mode)
{
    Bitmap picture = base;
    BlendTexture(picture, texture, mode);
    if (!StoreChangedPicture(app.doc, app.operations, i, picture))
        return false;
    // The hash is taken after the store so that it describes the new file; taken earlier, it would
    // make the next mode change look like a foreign edit. The slot is also read after the store.
    app.render.textureBases[app.page.graphic(i).pictureSlot] = {base, storedFingerprint(app, i)};
    return true;
}

}  // namespace

void BlendTexture(Bitmap& picture, const Bitmap& texture, int blendMode)
{
    if (picture.isEmpty() || texture.isEmpty())
        return;
    // The texture does not keep its own ratio: a 100 x 100 texture is stretched to 800 x 400 for a
    // picture of that size.
    const Bitmap t = stretchedBitmap(texture, picture.size());
    switch (blendMode) {
    case 0:
    case 1: Img_Overlay(picture, t, 1); break;
    case 2: Img_Screen(picture, t); break;
    case 3: Img_Multiply(picture, t, 1); break;
    case 4: Img_ColorBlend(picture, t); break;
    default: break;  // no blend is defined for it: the picture stays untextured
    }
}

bool ApplyTextureFile(AppContext& app, const QString& textureFile)
{
    Page& page = app.page;
    const int i = page.currentGraphic;
    if (!textureTarget(page, i))
        return false;
    const Bitmap base = ObjectFullPicture(app.doc, i);
    const Bitmap texture = LoadPictureFile(textureFile);
    if (texture.isEmpty()) {
        ShowImageLoadFailed(app.prompter, textureFile);
        return false;
    }
    // A failure here leaves the object's former texture name and mode in place, matching the
    // picture that is still stored.
    if (base.isEmpty() || !blendAndStore(app, i, base, texture, 1))
        return false;
    page.graphic(i).textureStr = textureFile;
    page.graphic(i).blendMode = 1;
    return true;
}

bool SwitchTextureBlendMode(AppContext& app, int blendMode)
{
    Page& page = app.page;
    const int i = page.currentGraphic;
    if (!textureTarget(page, i))
        return false;
    TCollageGraphic& g = page.graphic(i);
    if (g.textureStr.isEmpty()) {
        ShowAlert(app, QString::fromLatin1(kNoTextureMessage), AlertKind::Error);
        return false;
    }
    // Any other change of the picture since the texture went on makes the base stale:
    // starting from it would undo that change without a word.
    const auto found = app.render.textureBases.find(g.pictureSlot);
    if (found == app.render.textureBases.end() ||
        found->second.storedFingerprint != storedFingerprint(app, i)) {
        // Dropping the stale entry means further mode changes are refused until ApplyTextureFile
        // has stored a new base.
        app.render.textureBases.erase(g.pictureSlot);
        ShowAlert(app, QString::fromLatin1(kNoUntexturedPictureMessage), AlertKind::Error);
        return false;
    }
    const Bitmap texture = LoadPictureFile(g.textureStr);
    if (texture.isEmpty()) {
        ShowImageLoadFailed(app.prompter, g.textureStr);
        return false;
    }
    // The base is copied out of the entry because blendAndStore writes to the same map while it
    // still needs the picture.
    const Bitmap base = found->second.picture;
    if (!blendAndStore(app, i, base, texture, blendMode))
        return false;
    page.graphic(i).blendMode = blendMode;
    return true;
}

}  // namespace kv::effects
