#pragma once

#include <optional>

struct AppContext;
class MenuHost;
struct MenuCommand;
enum class CommandId;
enum class PrintAspect;

// The [iEdit] menu and its lists: crop, cut-out, rotation, adjustments, artistic effects,
// flips, bevels, conversions and the picture versions of the selected object.
namespace kv::commands {

// Conditions shared by several rows; each tells the user why not.
// The selected object has a picture to work on (no text box, old holder or drawn line).
bool HasPictureToEdit(AppContext& app, MenuHost& host);
// The selected object is a picture (a colour panel too for `PicturesOrPanels`).
bool PictureSelected(AppContext& app, MenuHost& host);
bool PictureOrPanelSelected(AppContext& app, MenuHost& host);

void OpenCrop(AppContext& app, MenuHost& host, const MenuCommand& row);
void OpenCutoutPanel(AppContext& app, MenuHost& host, const MenuCommand& row);
void OpenSetRotation(AppContext& app, MenuHost& host, const MenuCommand& row);
void ApplyRotation(AppContext& app, MenuHost& host, const MenuCommand& row);
void AdjustImage(AppContext& app, MenuHost& host, const MenuCommand& row);
void OpenArtistic(AppContext& app, MenuHost& host, const MenuCommand& row);
void OpenFlipImage(AppContext& app, MenuHost& host, const MenuCommand& row);
void OpenBevelImage(AppContext& app, MenuHost& host, const MenuCommand& row);
void ConvertToImage(AppContext& app, MenuHost& host, const MenuCommand& row);
void AllowSkewing(AppContext& app, MenuHost& host, const MenuCommand& row);
void ChangeLineThickness(AppContext& app, MenuHost& host, const MenuCommand& row);
void RestorePreviousImage(AppContext& app, MenuHost& host, const MenuCommand& row);
void RestoreOriginalImage(AppContext& app, MenuHost& host, const MenuCommand& row);
void KeepAsOriginalImage(AppContext& app, MenuHost& host, const MenuCommand& row);
void DuplicateImage(AppContext& app, MenuHost& host, const MenuCommand& row);
void SaveObjectRatio(AppContext& app, MenuHost& host, const MenuCommand& row);
void DeleteObject(AppContext& app, MenuHost& host, const MenuCommand& row);

// [Crop]: the crop frame in the row's aspect; "Standard Aspects" opens the print aspects.
void CropToAspect(AppContext& app, MenuHost& host, const MenuCommand& row);
void OpenStandardAspects(AppContext& app, MenuHost& host, const MenuCommand& row);
// [Standard Aspects]: the crop frame in the row's print aspect.
void CropToPrintAspect(AppContext& app, MenuHost& host, const MenuCommand& row);
// The print aspect of a [Standard Aspects] or [Standard BG Aspects] row.
std::optional<PrintAspect> PrintAspectOf(CommandId id);

// [Flip Image]: "Vertical" or "Horizontal".
void FlipSelected(AppContext& app, MenuHost& host, const MenuCommand& row);

// [Set Rotation]: turns the selected object to the row's preset angle.
void RotateToPreset(AppContext& app, MenuHost& host, const MenuCommand& row);

// [Bevel Image] and [Artistic]: the rows that open a list of sizes or variants.
void OpenBevelSizes(AppContext& app, MenuHost& host, const MenuCommand& row);
// [Rectangular], [Oval]: the bevel of the row's shape and size on the selected picture.
void BevelSelected(AppContext& app, MenuHost& host, const MenuCommand& row);
void OpenArtisticVariants(AppContext& app, MenuHost& host, const MenuCommand& row);
// [Artistic] "Color Image": tints the selected picture with a colour from the colour panel.
void ColorImage(AppContext& app, MenuHost& host, const MenuCommand& row);
// [Watercolor], [Chalk Sketch], [Pencil Sketch]: the effect in the row's variant.
void ApplyArtisticEffect(AppContext& app, MenuHost& host, const MenuCommand& row);
// The variant (1 to 4) of an artistic-effect row, by its place in its list; 0 for others.
int ArtisticVariant(CommandId id);
// The blend mode (1 Normal, 2 Light, 3 Dark, 4 Bold) of a [Texturize Image] row; 0 for others.
int BlendModeOf(CommandId id);
// [Texturize Image]: "Get Texture" or a blend mode; the list's arrow then stands at the
// selected object's blend mode.
void TexturizeImage(AppContext& app, MenuHost& host, const MenuCommand& row);

}  // namespace kv::commands
