#pragma once

#include "effects/Bevels.h"

#include <QString>

#include <functional>

namespace kv::platform {
class Prompter;
}  // namespace kv::platform

namespace kv::page {
struct PageDocument;
}  // namespace kv::page

namespace kv::base {
struct AppContext;
class PageOperations;
}  // namespace kv::base

namespace kv::editing {

// The [iEdit] menu and the picture operations its lists reach.

// Flips the selected object upside down or left to right. A picture flips either way, a
// colour panel only left to right; the flipped picture is stored as the object's new
// version. The panels close after it.
enum class Flip { Vertical, Horizontal };
void FlipImage(page::PageDocument& doc, base::PageOperations& operations, Flip flip);

// [iEdit] "Apply Rotation": turns the selected picture's stored version by its rotation
// (the picture grows to the turned bounds), and the object, now unrotated, covers those
// bounds about the same centre. It keeps its stack place, its picture slot and its source
// file. Without any picture to turn it alerts and changes nothing. Returns false when
// there was nothing to turn (no selection, or no rotation, which it tells), true once it
// tried (the menus close then).
bool ApplyRotation(base::AppContext& app);
// [iEdit] "Keep as Original Image": the stored picture, in the shape of the object's
// frame, becomes savedOriginal_<pictureSlot>.png and the object's source file.
void KeepAsOriginalImage(page::PageDocument& doc);
// "Recall Prev": swaps the selected picture with its previous version (lastJPG_), so a
// second call returns to where the first started. The menus close after either.
void RestorePreviousImage(base::AppContext& app);
// "Recall Orig": reloads the selected picture from its source file (turned upright by
// the EXIF code for a .jpg file).
void RestoreOriginalImage(base::AppContext& app);

// [Rectangular], [Oval]: the bevel of a size on the selected picture; the panels close
// before either, and again after an oval bevel, which returns whether it bevelled.
void BevelRectangular(base::AppContext& app, effects::BevelSize size);
bool BevelOval(base::AppContext& app, effects::BevelSize size);
// The artistic effects on the selected picture, variant 1 to 4; the caller shows the busy
// panel around them.
void ApplyWatercolor(base::AppContext& app, int variant);
void ApplyChalkSketch(base::AppContext& app, int variant);
void ApplyPencilSketch(base::AppContext& app, int variant);
// Runs an artistic effect of a variant under the busy panel, which goes away even when the
// effect fails (the failure goes on to whoever reports it). The command hides the panels
// first; a variant of 0 runs nothing.
void RunArtisticEffect(platform::Prompter& prompter, const std::function<void(int)>& effect, int variant);
// The blend-mode words of the [Texturize Image] rows, mode 1 to 4.
inline const char* const kBlendModeWords[4] = {"Normal", "Light", "Dark", "Bold"};
// [Texturize Image] "Get Texture": blends a texture picture the user picks into the
// selected picture.
void PickAndApplyTexture(base::AppContext& app);
// [Texturize Image] blend-mode rows: blends the selected picture's texture again with the
// mode (1 Normal, 2 Light, 3 Dark, 4 Bold) and marks the mode in the menu.
void SetTextureBlendMode(base::AppContext& app, int blendMode);

}  // namespace kv::editing
