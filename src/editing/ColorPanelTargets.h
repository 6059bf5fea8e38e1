#pragma once

#include "base/ColorTarget.h"

#include <QString>

namespace kv::platform {
class Prompter;
struct ProductPaths;
}  // namespace kv::platform
namespace kv::page {
struct PageDocument;
}  // namespace kv::page

namespace kv::base {
struct AppContext;
}  // namespace kv::base

namespace kv::editing {

// What the colour panel shows and does for the target its opener chose: the texture
// controls on opening and the texture buttons. The colour itself is handed to its target
// by ApplyColorPanelChoice.

// The texture controls of the panel: "Texturize" (TexturizeCB), "Std Texture", "Image
// Texture" and "Remove Texture".
struct TextureControls
{
    bool texturizeVisible = false;
    bool stdTextureVisible = true;
    bool imageTextureVisible = true;
    bool removeTextureVisible = true;
    bool texturizeChecked = false;
};

// The controls as the panel opens for `target`: "Std Texture" and "Image
// Texture" shown; for the page border every texture control hidden; for the page
// background or a new page "Texturize" ticked as the background is; for a frame "Image
// Texture" hidden and the tick the frame's; for a text box or a colour panel, line, grid
// or frame object the object's tick; for a photo being colourised "Texturize", "Std
// Texture" and "Remove Texture" shown and "Image Texture" hidden. A control no rule names
// keeps its state.
void TextureControlsOnOpening(const page::PageDocument& doc, base::ColorTarget target,
                              TextureControls& controls);

// Where a chosen texture file goes for `target`: the frame's texture for a frame, else the selected object's texture, else the page background's; the
// panel's last texture takes it too.
void StoreChosenTexture(page::PageDocument& doc, base::ColorTarget target, const QString& file);

// "Std Texture": the chooser opens in the textures folder (no filter). "Image Texture":
// it opens there for JPEG files. A chosen file is stored (StoreChosenTexture) and true is
// returned: the caller ticks "Texturize" and runs OK. Cancelled: false, nothing changes.
bool ChooseStdTexture(page::PageDocument& doc, platform::Prompter& prompter, const platform::ProductPaths& paths,
                      base::ColorTarget target);
bool ChooseImageTexture(page::PageDocument& doc, platform::Prompter& prompter, const platform::ProductPaths& paths,
                        base::ColorTarget target);
// "Remove Texture": the target's texture name becomes empty; nothing is redrawn
// and the panel stays open.
void RemoveTexture(page::PageDocument& doc, base::ColorTarget target);

inline constexpr const char* kImageTextureFilter = "JPEG (*.jpg *.jpeg)";

}  // namespace kv::editing
