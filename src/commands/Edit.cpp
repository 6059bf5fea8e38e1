/*
 * Handles the menu rows that edit the selected object. A handler typically tests the object's kind
 * first, then opens a deeper list, starts an edit, or tells the user why it will not. The
 * selection is read from `app` at the moment of the choice, and the row's id is turned into an
 * aspect, angle, bevel, effect or blend mode by small tables and switches. Whether the panels
 * close is part of each handler's answer: several keep them open when the edit did not start, so
 * that another row can be chosen.
 */
#include "commands/Edit.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/PageOperations.h"
#include "base/Windows.h"
#include "base/MenuHost.h"
#include "base/MenuState.h"
#include "base/Preferences.h"
#include "commands/MenuCommand.h"
#include "commands/MenuListText.h"
#include "page/CanvasTools.h"
#include "page/ColorOpeners.h"
#include "page/Confirmations.h"
#include "page/DrawnLines.h"
#include "page/LayerStrip.h"
#include "page/ObjectCommands.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"
#include "page/PresetMenus.h"
#include "page/Selection.h"
#include "platform/Prompter.h"
#include "render/Compositor.h"
#include "editing/Cutout.h"
#include "editing/PictureEdits.h"
#include "editing/PanelPicture.h"
#include "render/TextToPicture.h"

#include <optional>
#include <utility>

using namespace kv::base;
using namespace kv::page;
using namespace kv::render;
using namespace kv::effects;
using namespace kv::editing;

namespace kv::commands {

namespace {

const char* const kNoSelection = "No object has been selected for this operation";
const char* const kNoObjectSelected = "No Object is selected for this operation";
const char* const kNotThisType = "This command does not apply to this type of object";
const char* const kImagesOnly = "This operation is only available for images";
const char* const kNotTextBoxes = "This command does not apply to Text Box objects";
const char* const kImageObjectsOnly = "This command only appies to image objects";
const char* const kTextAndPanelsOnly =
    "This operation is only available for text box and solid panel objects";
const char* const kNotForTextBoxes = "This operation does not apply to Text Boxes";

void info(AppContext& app, const char* message)
{
    ShowAlert(app, QString::fromLatin1(message), AlertKind::Information);
}

// The selected object's record; the empty record of index 0 without a selection, so that
// every kind test reads "no kind".
const TCollageGraphic& selectedGraphic(const Page& page)
{
    // Static because a reference to it is returned and must stay valid after the call.
    static const TCollageGraphic kNone;
    return page.isObjectIndex(page.currentGraphic) ? page.graphic(page.currentGraphic) : kNone;
}

bool isSelected(const AppContext& app)
{
    // Objects count from 1 here; an index of 0 or less means that nothing is selected.
    return app.page.currentGraphic > 0;
}

// Text boxes, the older holder kinds and drawn lines have no picture to work on.
bool isHolderOrTextOrLine(const TCollageGraphic& g)
{
    // A drawn line is known by its flag and not by its kind, so it needs a test of its own.
    return g.typeID == ObjectKind::TextBox || g.typeID == ObjectKind::OldKind5 || g.typeID == ObjectKind::OldPictureHolderA ||
           g.typeID == ObjectKind::OldPictureHolderB || g.typeID == ObjectKind::OldTextHolder || g.isLine;
}

// Shows the message, commits the selection if asked to, and closes the menu panels last. It
// returns nothing, so a void handler can refuse and leave in one `return` statement.
void refuse(AppContext& app, MenuHost& host, const char* message, bool commit = false)
{
    info(app, message);
    if (commit)
        app.doc.commitSelection();
    host.hideMenuPanels();
}

// The artistic lists serve pictures only; anything else is told so and the panels close.
bool pictureForEffect(AppContext& app, MenuHost& host, bool panelsToo)
{
    // A colour panel passes only with `panelsToo`. A refusal here calls hideAllPanels, where
    // refuse() calls hideMenuPanels.
    const ObjectKind type = selectedGraphic(app.page).typeID;
    if (type == ObjectKind::Picture || (panelsToo && type == ObjectKind::Panel))
        return true;
    info(app, kNotForTextBoxes);
    host.hideAllPanels();
    return false;
}

// The row's own label fills both text arguments, so one handler can open a different list for each
// row that runs it.
void openThird(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    OpenThirdDropdown(app, host, row.label(), row.label(), row.listWidth);
}

}  // namespace

// Serves as a condition: by the time it returns false the user has been told and the menu panels
// are closed, so the caller only has to stop.
bool HasPictureToEdit(AppContext& app, MenuHost& host)
{
    if (!isHolderOrTextOrLine(selectedGraphic(app.page)))
        return true;
    refuse(app, host, kNotThisType);
    return false;
}

bool PictureSelected(AppContext& app, MenuHost& host)
{
    return pictureForEffect(app, host, false);
}

bool PictureOrPanelSelected(AppContext& app, MenuHost& host)
{
    return pictureForEffect(app, host, true);
}

void OpenCrop(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    OpenSecondDropdown(app, host, QStringLiteral("Crop"), row.listWidth);
}

void OpenCutoutPanel(AppContext& app, MenuHost& host, const MenuCommand&)
{
    const TCollageGraphic& g = selectedGraphic(app.page);
    // The missing selection is tested before the kinds because the tests below look only at the
    // record and could not give it its own message. This exit also leaves the panels open.
    if (!isSelected(app))
        return info(app, kNoObjectSelected);
    if (g.isLine)
        return refuse(app, host, kNotThisType);
    // Kinds other than picture and panel have their selection committed on refusal; the drawn line
    // above is refused without that.
    if (g.typeID != ObjectKind::Picture && g.typeID != ObjectKind::Panel)
        return refuse(app, host, kNotThisType, true);
    host.hideMenuPanels();
    ShowCutoutPanel(app);
}

void OpenSetRotation(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    // Told, but the list still opens: its rows say nothing without a selection.
    if (!isSelected(app))
        ShowAlert(app, QString::fromLatin1(kNoSelection), AlertKind::Error);
    OpenSecondDropdown(app, host, QStringLiteral("Set Rotation"), row.listWidth);
}

void ApplyRotation(AppContext& app, MenuHost& host, const MenuCommand&)
{
    if (selectedGraphic(app.page).typeID != ObjectKind::Picture) {
        host.hideMenuPanels();
        return info(app, kImagesOnly);
    }
    // The namespace is needed: the plain name would find this handler first, which takes other
    // arguments. When the edit returns false the panels stay open.
    if (editing::ApplyRotation(app))
        host.hideMenuPanels();
}

void AdjustImage(AppContext& app, MenuHost& host, const MenuCommand&)
{
    // The two refusals differ: an object of the wrong kind is committed and the panels close,
    // while a missing selection only brings an alert and leaves the panels open.
    if (isSelected(app) && selectedGraphic(app.page).typeID != ObjectKind::Picture)
        return refuse(app, host, kNotThisType, true);
    if (!isSelected(app))
        return ShowAlert(app, QString::fromLatin1(kNoSelection), AlertKind::Error);
    host.hideMenuPanels();
    app.windows.showImageAdjust();
}

void OpenArtistic(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    // As in OpenSetRotation, the alert does not end the handler, and the list opens after it.
    if (!isSelected(app))
        ShowAlert(app, QString::fromLatin1(kNoSelection), AlertKind::Error);
    OpenSecondDropdown(app, host, QStringLiteral("Artistic"), row.listWidth);
}

void OpenFlipImage(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    // Bars a single kind, the text box; the other kinds go on to the list.
    if (selectedGraphic(app.page).typeID == ObjectKind::TextBox)
        return refuse(app, host, kNotTextBoxes, true);
    OpenSecondDropdown(app, host, QStringLiteral("Flip Image"), row.listWidth);
}

void OpenBevelImage(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    // Admits just two kinds, unlike OpenFlipImage, so a kind added later is refused here until it
    // is named.
    const ObjectKind type = selectedGraphic(app.page).typeID;
    if (type != ObjectKind::Picture && type != ObjectKind::Panel)
        return refuse(app, host, kImageObjectsOnly, true);
    OpenSecondDropdown(app, host, QStringLiteral("Bevel Image"), row.listWidth);
}

void ConvertToImage(AppContext& app, MenuHost& host, const MenuCommand&)
{
    // Three filters run before anything is changed: the old holders and drawn lines, then a
    // selected object that is no text box or panel, then the missing selection. What remains is a
    // text box or a plain panel, and each has its own path below.
    const TCollageGraphic& g = selectedGraphic(app.page);
    if (g.typeID == ObjectKind::OldKind5 || g.typeID == ObjectKind::OldPictureHolderA || g.typeID == ObjectKind::OldPictureHolderB ||
        g.typeID == ObjectKind::OldTextHolder || g.isLine)
        return refuse(app, host, kNotThisType);
    // The grid flag stands outside the inner pair of kind tests, so a panel that is a grid is
    // refused although its kind is allowed.
    if (isSelected(app) && ((g.typeID != ObjectKind::TextBox && g.typeID != ObjectKind::Panel) || g.isGrid))
        return refuse(app, host, kTextAndPanelsOnly);
    if (!isSelected(app))
        return ShowAlert(app, QString::fromLatin1(kNoSelection), AlertKind::Error);
    // The text box path ends here with its own conversion; everything below serves panels.
    if (g.typeID == ObjectKind::TextBox) {
        host.hideAllPanels();
        return ConvertSelectedTextToImage(app);
    }
    // Tested before the panels are hidden, the selection is committed or the page is marked as
    // changed, so a failure leaves through the alert with none of those steps done.
    if (!FitWorkingImageToWorkspace(app.doc))
        return ShowAlert(app, QString::fromLatin1(kImageLoadFailedMessage), AlertKind::Error);
    host.hideAllPanels();
    app.doc.commitSelection();
    app.lifecycle.pageChanged = true;
    ApplyGraphics(app);
}

void AllowSkewing(AppContext& app, MenuHost& host, const MenuCommand&)
{
    // Works on the live selection rectangle only; the object's record is not written here.
    app.view.canvas.live.selectionRect.proportional = false;
    host.hideMenuPanels();
}

void ChangeLineThickness(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    ChangeLineThicknessCommand(app);
}

void RestorePreviousImage(AppContext& app, MenuHost& host, const MenuCommand&)
{
    // This handler and the next two run the edit first and then close the panels whatever came of
    // it, since they read no result.
    editing::RestorePreviousImage(app);
    host.hideMenuPanels();
}

void RestoreOriginalImage(AppContext& app, MenuHost& host, const MenuCommand&)
{
    editing::RestoreOriginalImage(app);
    host.hideMenuPanels();
}

void KeepAsOriginalImage(AppContext& app, MenuHost& host, const MenuCommand&)
{
    editing::KeepAsOriginalImage(app.doc);
    host.hideMenuPanels();
}

void DuplicateImage(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    DuplicateSelection(app.doc, app.prompter, app.operations);
}

void SaveObjectRatio(AppContext& app, MenuHost& host, const MenuCommand&)
{
    // The ratio is width over height of the live selection rectangle: 300 by 200 gives 1.5. A
    // height of zero would mean a division by zero, so nothing is saved then, though the panels
    // still close.
    const QRectF frame = app.view.canvas.live.selectionRect.rect;
    if (frame.height() > 0)
        base::SaveObjectRatio(app.paths, float(frame.width() / frame.height()));
    host.hideMenuPanels();
}

void DeleteObject(AppContext& app, MenuHost& host, const MenuCommand&)
{
    // The selection, or every object of the multi-selection after one question.
    Page& page = app.page;
    host.hideMenuPanels();
    // A multi-selection is enough to go on even when the current index is below 1; the message
    // appears only if both are missing.
    if (page.currentGraphic < 1 && !app.view.canvas.hasMultiSelect) {
        app.prompter.message(QString::fromLatin1(kNoObjectSelected));
        return;
    }
    // The selection rectangle is hidden only when the deletion returns true; otherwise it keeps
    // its visibility.
    if (DeleteSelectedObjects(app.doc, app.prompter))
        app.view.canvas.live.selectionRect.visible = false;
}

void CropToAspect(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    // Random is the fallback as well as a choice: a row whose id has no case below keeps it and is
    // not rejected.
    CropAspect aspect = CropAspect::Random;
    switch (row.id) {
    case CommandId::CropKeepObjectAspect: aspect = CropAspect::KeepObject; break;
    case CommandId::CropPrevObjectAspect: aspect = CropAspect::PreviousObject; break;
    case CommandId::CropBackgroundAspect: aspect = CropAspect::Background; break;
    case CommandId::CropSquareAspect: aspect = CropAspect::Square; break;
    case CommandId::CropOvalRandom: aspect = CropAspect::OvalRandom; break;
    case CommandId::CropOvalFitPrevObject: aspect = CropAspect::OvalPreviousObject; break;
    default: break;
    }
    // The panels stay open when no crop frame could be started.
    if (StartCropFrame(app.doc, app.prompter, aspect))
        host.hideMenuPanels();
}

void OpenStandardAspects(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    // The list opens only when the preparation succeeds; on failure this handler does nothing more
    // and leaves the panels as they are.
    if (PrepareStandardAspects(app.doc, app.prompter))
        OpenThirdDropdown(app, host, QStringLiteral("Standard Aspects"),
                          QStringLiteral("Standard Aspects"), row.listWidth);
}

std::optional<PrintAspect> PrintAspectOf(CommandId id)
{
    using C = CommandId;
    using A = PrintAspect;
    // Rows of two lists share this table: StandardAspects5X7Portrait and
    // StandardBGAspects5X7Portrait both give Portrait5x7. The golden and 16 by 9 shapes have a
    // single row each. A new size offered in both lists needs two entries.
    static constexpr std::pair<C, A> kAspects[] = {
        {C::StandardAspects4X6Portrait, A::Portrait4x6},
        {C::StandardAspects4X6Landscape, A::Landscape4x6},
        {C::StandardAspects5X7Portrait, A::Portrait5x7},
        {C::StandardAspects5X7Landscape, A::Landscape5x7},
        {C::StandardAspects8X10Portrait, A::Portrait8x10},
        {C::StandardAspects8X10Landscape, A::Landscape8x10},
        {C::StandardAspects8X11Portrait, A::Portrait8x11},
        {C::StandardAspects8X11Landscape, A::Landscape8x11},
        {C::StandardBGAspects4X6Portrait, A::Portrait4x6},
        {C::StandardBGAspects4X6Landscape, A::Landscape4x6},
        {C::StandardBGAspects5X7Portrait, A::Portrait5x7},
        {C::StandardBGAspects5X7Landscape, A::Landscape5x7},
        {C::StandardBGAspects8X10Portrait, A::Portrait8x10},
        {C::StandardBGAspects8X10Landscape, A::Landscape8x10},
        {C::StandardBGAspects8X11Portrait, A::Portrait8x11},
        {C::StandardBGAspects8X11Landscape, A::Landscape8x11},
        {C::StandardAspectsGoldenPortrait, A::GoldenPortrait},
        {C::StandardAspectsGoldenLandscape, A::GoldenLandscape},
        {C::StandardAspects169Landscape, A::Landscape16x9},
    };
    for (const auto& [rowId, aspect] : kAspects)
        if (rowId == id)
            return aspect;
    // An empty result, not a default aspect, lets the caller tell that the row has none and do
    // nothing.
    return std::nullopt;
}

void CropToPrintAspect(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    // The panels close only if the row has a print aspect and its crop frame was started.
    if (const std::optional<PrintAspect> aspect = PrintAspectOf(row.id))
        if (StartStandardCropFrame(app.doc, *aspect))
            host.hideMenuPanels();
}

void FlipSelected(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    // Only the vertical id is tested, so any other row that runs this handler flips horizontally.
    FlipImage(app.doc, app.operations, row.id == CommandId::FlipImageVertical ? Flip::Vertical : Flip::Horizontal);
    host.hideAllPanels();
}

void RotateToPreset(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    using P = RotationPreset;
    // Zero is what a row without a case below applies; such a row is not ignored.
    P preset = P::Zero;
    switch (row.id) {
    case CommandId::SetRotationPlus5DegsCW: preset = P::FiveMoreClockwise; break;
    case CommandId::SetRotation45DegsCW: preset = P::Clockwise45; break;
    case CommandId::SetRotation90DegsCW: preset = P::Clockwise90; break;
    case CommandId::SetRotationPlus5DegsCCW: preset = P::FiveMoreCounterclockwise; break;
    case CommandId::SetRotation45DegsCCW: preset = P::Counterclockwise45; break;
    case CommandId::SetRotation90DegsCCW: preset = P::Counterclockwise90; break;
    case CommandId::SetRotation180Degs: preset = P::HalfTurn; break;
    case CommandId::SetRotationMatchToPrevious: preset = P::MatchPrevious; break;
    default: break;
    }
    // Only a successful MatchPrevious closes the panels. After the other presets the list stays
    // open, so a row such as the 5 degree step can be chosen several times in a row.
    if (ApplyRotationPreset(app.doc, preset) && preset == RotationPreset::MatchPrevious)
        host.hideMenuPanels();
}

void OpenBevelSizes(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    // Both branches admit the same two kinds and show the same message. They differ on refusal:
    // PictureOrPanelSelected also hides the panels.
    if (row.id == CommandId::BevelImageOval) {
        // The oval list is refused without closing the panels.
        const ObjectKind type = selectedGraphic(app.page).typeID;
        if (type != ObjectKind::Picture && type != ObjectKind::Panel)
            return info(app, kNotForTextBoxes);
    } else if (!PictureOrPanelSelected(app, host)) {
        return;
    }
    openThird(app, host, row);
}

void BevelSelected(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    using C = CommandId;
    // Splits an id into shape and size: OvalMedium reads as oval with BevelSize::Medium, so it
    // goes to BevelOval and not to BevelRectangular.
    static constexpr struct { C id; bool oval; BevelSize size; } kBevels[] = {
        {C::RectangularSmall, false, BevelSize::Small}, {C::RectangularMedium, false, BevelSize::Medium},
        {C::RectangularLarge, false, BevelSize::Large}, {C::OvalSmall, true, BevelSize::Small},
        {C::OvalMedium, true, BevelSize::Medium},       {C::OvalLarge, true, BevelSize::Large},
    };
    // An id that is not in the table matches nothing, and the panels then stay as they were.
    for (const auto& bevel : kBevels) {
        if (bevel.id != row.id)
            continue;
        host.hideAllPanels();
        if (!bevel.oval)
            BevelRectangular(app, bevel.size);
        else if (BevelOval(app, bevel.size))
            host.hideAllPanels();
    }
}

void OpenArtisticVariants(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    openThird(app, host, row);
}

void ColorImage(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    OpenColorImagePanel(app);
}

namespace {

// Each artistic-effect row: its effect and its variant (1 to 4, the rows' order).
struct ArtisticRow
{
    CommandId id;
    // A plain function pointer, which lets the table of rows be constexpr; it is called with the
    // application context and the variant.
    void (*effect)(AppContext&, int);
    int variant;
};

const ArtisticRow* artisticRow(CommandId id)
{
    using C = CommandId;
    // Static, because callers receive a pointer into it. ArtisticVariant and ApplyArtisticEffect
    // both read it, so an effect and its variant number are paired here alone.
    static constexpr ArtisticRow kRows[] = {
        {C::WatercolorWatercolor1, &ApplyWatercolor, 1},
        {C::WatercolorWatercolor2, &ApplyWatercolor, 2},
        {C::WatercolorWatercolor3, &ApplyWatercolor, 3},
        {C::WatercolorWatercolor4, &ApplyWatercolor, 4},
        {C::ChalkSketchCharcoalLight, &ApplyChalkSketch, 1},
        {C::ChalkSketchCharcoalDark, &ApplyChalkSketch, 2},
        {C::ChalkSketchColorPastelLight, &ApplyChalkSketch, 3},
        {C::ChalkSketchColorPastelDark, &ApplyChalkSketch, 4},
        {C::PencilSketchLightColor, &ApplyPencilSketch, 1},
        {C::PencilSketchHeavyColor, &ApplyPencilSketch, 2},
        {C::PencilSketchLightGray, &ApplyPencilSketch, 3},
        {C::PencilSketchHeavyGray, &ApplyPencilSketch, 4},
    };
    for (const ArtisticRow& row : kRows)
        if (row.id == id)
            return &row;
    return nullptr;
}

}  // namespace

int ArtisticVariant(CommandId id)
{
    // The 0 for an unknown id is the same value that RunArtisticEffect takes as "run nothing", so
    // the result can be passed on unchecked.
    const ArtisticRow* row = artisticRow(id);
    return row ? row->variant : 0;
}

void RunArtisticEffect(AppContext& app, MenuHost& host,
                       const std::function<void(AppContext&, int)>& effect, int variant)
{
    // Calling an empty std::function would throw, so it is tested along with the variant, before
    // any panel is hidden.
    if (variant == 0 || !effect)
        return;
    host.hideAllPanels();
    // The lambda supplies `app`, leaving a function of the variant alone. It holds `effect` by
    // reference, so it must not be kept or called after this function has returned.
    editing::RunArtisticEffect(app.prompter, [&app, &effect](int v) { effect(app, v); }, variant);
}

void ApplyArtisticEffect(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    // The table's function pointer becomes a std::function in this call. A row without an entry
    // runs nothing and leaves the panels open.
    if (const ArtisticRow* artistic = artisticRow(row.id))
        commands::RunArtisticEffect(app, host, artistic->effect, artistic->variant);
}

int BlendModeOf(CommandId id)
{
    using C = CommandId;
    // The place in this array is the value: TexturizeImageDark stands at index 2 and so gives mode
    // 3. Reordering the entries would change the numbers handed to SetTextureBlendMode.
    static constexpr C kModes[] = {C::TexturizeImageNormal, C::TexturizeImageLight,
                                   C::TexturizeImageDark, C::TexturizeImageBold};
    for (int mode = 1; mode <= 4; ++mode)
        if (kModes[mode - 1] == id)
            return mode;
    return 0;
}

void TexturizeImage(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    // A row that is neither the texture row nor a blend mode changes nothing here, but still
    // reaches the marking below.
    if (row.id == CommandId::TexturizeImageGetTexture) {
        host.hideMenuPanels();
        PickAndApplyTexture(app);
    } else if (const int mode = BlendModeOf(row.id); mode > 0) {
        host.hideMenuPanels();
        SetTextureBlendMode(app, mode);
    }
    // Read after the action, so that a blend mode just set is the one marked. Without a valid
    // object, or with an object that has no texture, the list's marks are left alone.
    const Page& page = app.page;
    if (page.isObjectIndex(page.currentGraphic) &&
        !page.graphic(page.currentGraphic).textureStr.isEmpty())
        MarkBlendModeLines(app.menus.ThirdDropdownItems, page.graphic(page.currentGraphic).blendMode);
}

}  // namespace kv::commands
