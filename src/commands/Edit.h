#pragma once

#include <functional>
#include <optional>

namespace kv::base {
struct AppContext;
class MenuHost;
}  // namespace kv::base
namespace kv::page {
enum class PrintAspect;
}  // namespace kv::page

namespace kv::commands {

struct MenuCommand;
enum class CommandId;

// The [iEdit] menu and its lists: crop, cut-out, rotation, adjustments, artistic effects,
// flips, bevels, conversions and the picture versions of the selected object.
// Conditions shared by several rows; each tells the user why not.
// The selected object has a picture to work on (no text box, old holder or drawn line).
bool HasPictureToEdit(base::AppContext& app, base::MenuHost& host);
// The selected object is a picture (a colour panel too for `PicturesOrPanels`).
bool PictureSelected(base::AppContext& app, base::MenuHost& host);
bool PictureOrPanelSelected(base::AppContext& app, base::MenuHost& host);

void OpenCrop(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void OpenCutoutPanel(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void OpenSetRotation(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void ApplyRotation(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void AdjustImage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void OpenArtistic(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void OpenFlipImage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void OpenBevelImage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void ConvertToImage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void AllowSkewing(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void ChangeLineThickness(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void RestorePreviousImage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void RestoreOriginalImage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void KeepAsOriginalImage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void DuplicateImage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void SaveObjectRatio(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void DeleteObject(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);

// [Crop]: the crop frame in the row's aspect; "Standard Aspects" opens the print aspects.
void CropToAspect(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void OpenStandardAspects(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// [Standard Aspects]: the crop frame in the row's print aspect.
void CropToPrintAspect(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// The print aspect of a [Standard Aspects] or [Standard BG Aspects] row.
std::optional<page::PrintAspect> PrintAspectOf(CommandId id);

// [Flip Image]: "Vertical" or "Horizontal".
void FlipSelected(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);

// [Set Rotation]: turns the selected object to the row's preset angle.
void RotateToPreset(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);

// [Bevel Image] and [Artistic]: the rows that open a list of sizes or variants.
void OpenBevelSizes(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// [Rectangular], [Oval]: the bevel of the row's shape and size on the selected picture.
void BevelSelected(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void OpenArtisticVariants(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// [Artistic] "Color Image": tints the selected picture with a colour from the colour panel.
void ColorImage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// [Watercolor], [Chalk Sketch], [Pencil Sketch]: the effect in the row's variant.
void ApplyArtisticEffect(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// The variant (1 to 4) of an artistic-effect row, by its place in its list; 0 for others.
int ArtisticVariant(CommandId id);
// Runs an artistic effect of a variant with the panels hidden and under the busy panel
// (editing::RunArtisticEffect); a variant of 0 runs nothing and hides nothing.
void RunArtisticEffect(base::AppContext& app, base::MenuHost& host,
                       const std::function<void(base::AppContext&, int)>& effect, int variant);
// The blend mode (1 Normal, 2 Light, 3 Dark, 4 Bold) of a [Texturize Image] row; 0 for others.
int BlendModeOf(CommandId id);
// [Texturize Image]: "Get Texture" or a blend mode; the list's arrow then stands at the
// selected object's blend mode.
void TexturizeImage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);

}  // namespace kv::commands
