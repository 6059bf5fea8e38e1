#pragma once

#include "pixels/Bitmap.h"

#include <QString>

namespace kv::base {
struct AppContext;
}  // namespace kv::base

namespace kv::effects {

// Blends `texture`, stretched to the picture's size, into the picture by blend mode:
// 0 or 1 Normal (overlay), 2 Light (screen), 3 Dark (multiply), 4 Bold (colour blend).
// Any other mode, an empty picture or an empty texture leaves the picture as it is.
void BlendTexture(pixels::Bitmap& picture, const pixels::Bitmap& texture, int blendMode);

inline constexpr const char* kNoTextureMessage = "No texture has been assigned to this image";
inline constexpr const char* kNoUntexturedPictureMessage =
    "The image has changed since its texture was applied.  Use Get Texture to texturize it again.";
inline constexpr const char* kTextureFileFilter = "Texture Images (*.jpg *.jpeg *.png *.bmp)";

// Blends the texture file into the selected picture (or panel) in the Normal mode; the
// picture it was blended into is kept as the untextured base for later mode changes.
// false when nothing was changed.
bool ApplyTextureFile(base::AppContext& app, const QString& textureFile);
// Blends the selected object's texture again into its untextured base with `blendMode`.
// Alerts and changes nothing when the object has no texture, or when its picture was
// changed otherwise since the texture was applied (the base is gone then).
bool SwitchTextureBlendMode(base::AppContext& app, int blendMode);

}  // namespace kv::effects
