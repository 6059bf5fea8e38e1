/*
 * Finds the picture file for a stored texture name, stretches it to the size of a colour fill and
 * overlays it at full strength on the fill.
 */
#include "effects/TextureFill.h"

#include "pixels/Blends.h"
#include "pixels/JpegFiles.h"
#include "pixels/Primitives.h"

#include <QDir>
#include <QFileInfo>

using namespace kv::pixels;

namespace kv::effects {

QString ResolveTextureFile(QString& spec, const QString& texturesDir)
{
    if (QFileInfo(spec).isFile())
        return spec;
    // Only the bare file name is kept, so D:/Art/wood.jpg is looked for as wood.jpg in the
    // textures folder.
    const QString name = QFileInfo(spec).fileName();
    spec = QDir(texturesDir).filePath(name);
    return spec;
}

void TextureFill(Bitmap& fill, QString& spec, const QString& texturesDir, PixelThreads threads)
{
    if (fill.isEmpty())
        return;
    const QString file = ResolveTextureFile(spec, texturesDir);
    Bitmap texture = QFileInfo(file).isFile() ? ReadPictureFile(file) : Bitmap();
    if (texture.isEmpty())
        texture = Bitmap(10, 10);
    Bitmap layer(fill.width(), fill.height());
    BMP_StretchDraw(layer, texture, threads);
    Img_Overlay(fill, layer, 1.0, threads);
}

}  // namespace kv::effects
