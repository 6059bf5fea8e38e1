#pragma once

#include "pixels/Bitmap.h"
#include "pixels/PixelThreads.h"

#include <QString>

namespace kv::effects {

// Textures of colour fills: a picture file laid over a colour fill so that a colour
// panel, a frame, a colourised photo or the page background looks like paper, fabric or
// stone in that colour.

// The file a stored texture name stands for: the name itself when that file exists, else
// the file of the same name in the textures folder, and `spec` is rewritten to it (a page
// made on another computer finds its texture in the local Textures folder). The rewritten
// name is returned whether or not that file exists.
QString ResolveTextureFile(QString& spec, const QString& texturesDir);

// Lays the texture named by `spec` over the colour fill in place: the texture is
// stretched once over the whole fill (never tiled) and overlaid on it (the fill is the
// base, its alpha kept). `spec` may be rewritten as ResolveTextureFile does. A texture
// that cannot be read under either name is a blank (all bytes 0) layer, which darkens
// the fill as the overlay prescribes.
void TextureFill(pixels::Bitmap& fill, QString& spec, const QString& texturesDir, pixels::PixelThreads threads = {});

}  // namespace kv::effects
