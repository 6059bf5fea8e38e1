/*
 * Turns the text of a clicked [iEdit] row into an action, level by level. Most first-level rows
 * open a second list, and rows of the [Bevel Image] and [Artistic] lists lead on to a third. Rows
 * of the artistic third level are translated into a variant number and go through one runner,
 * which closes the panels, shows the busy panel and calls the effect, so the row handlers hold no
 * panel logic. Rows are matched as exact, case-sensitive text, except the blend-mode rows, so a
 * row renamed in a menu must be renamed here too.
 */
#include "render/EditMenu.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "page/ObjectCommands.h"
#include "page/PageDocument.h"

#include <array>

namespace {

const char* const kNoSelection = "No object has been selected for this operation";

}  // namespace

// The refusals by object kind (text boxes, lines, holders) read the object records; with
// no record to read, the checks here are those of the selection alone.

void DoEditMenuItem(AppContext& app, MenuHost& host, const QString& row)
{
    // The chain ends without an else: a row that matches no text is ignored and the open panels
    // stay as they are.
    if (row == QLatin1String("Crop")) {
        OpenSecondDropdown(app, host, QStringLiteral("Crop"), 142);
    } else if (row == QLatin1String("Set Rotation")) {
        // Told, but the list still opens: its rows say nothing without a selection.
        if (app.page.currentGraphic == 0)
            ShowAlert(app, QString::fromLatin1(kNoSelection), AlertKind::Error);
        OpenSecondDropdown(app, host, QStringLiteral("Set Rotation"), 120);
    } else if (row == QLatin1String("Artistic")) {
        // The alert does not end the branch here either, so the list opens after it with nothing
        // selected.
        if (app.page.currentGraphic == 0)
            ShowAlert(app, QString::fromLatin1(kNoSelection), AlertKind::Error);
        OpenSecondDropdown(app, host, QStringLiteral("Artistic"), 112);
    } else if (row == QLatin1String("Flip Image")) {
        OpenSecondDropdown(app, host, QStringLiteral("Flip Image"), 102);
    } else if (row == QLatin1String("Bevel Image")) {
        OpenSecondDropdown(app, host, QStringLiteral("Bevel Image"), 102);
    } else if (row == QLatin1String("Duplicate Image")) {
        // This row acts at once instead of opening a list, so the menu panels are closed first.
        host.hideMenuPanels();
        btnDuplicateImageClick(app, &host);
    }
    // The picture commands come with the object pictures.
}

void FlipImage(AppContext&, MenuHost&, const QString&) {}

void ShowRectangularBevelMenu(AppContext& app, MenuHost& host)
{
    OpenThirdDropdown(app, host, QStringLiteral("Rectangular"), QStringLiteral("Rectangular"), 110);
}

void ShowOvalBevelMenu(AppContext& app, MenuHost& host)
{
    OpenThirdDropdown(app, host, QStringLiteral("Oval"), QStringLiteral("Oval"), 110);
}

void ShowWatercolorMenu(AppContext& app, MenuHost& host)
{
    OpenThirdDropdown(app, host, QStringLiteral("Watercolor"), QStringLiteral("Watercolor"), 110);
}

void ShowChalkSketchMenu(AppContext& app, MenuHost& host)
{
    OpenThirdDropdown(app, host, QStringLiteral("Chalk Sketch"), QStringLiteral("Chalk Sketch"),
                      130);
}

void ShowPencilSketchMenu(AppContext& app, MenuHost& host)
{
    OpenThirdDropdown(app, host, QStringLiteral("Pencil Sketch"), QStringLiteral("Pencil Sketch"),
                      120);
}

void ShowTexturizeMenu(AppContext& app, MenuHost& host)
{
    OpenThirdDropdown(app, host, QStringLiteral("Texturize Image"),
                      QStringLiteral("Texturize Image"), 144);
}

void StartColorImage(AppContext&, MenuHost&) {}

void BevelRectangular(AppContext&, MenuHost&, const QString&) {}

void BevelOval(AppContext&, MenuHost&, const QString&) {}

void ApplyWatercolor(AppContext&, int) {}

void ApplyChalkSketch(AppContext&, int) {}

void ApplyPencilSketch(AppContext&, int) {}

void PickAndApplyTexture(AppContext&, MenuHost&) {}

void SetTextureBlendMode(AppContext&, MenuHost&, int) {}

void OpenBevelMenu(AppContext& app, MenuHost& host, const QString& row)
{
    if (row == QLatin1String("Rectangular"))
        ShowRectangularBevelMenu(app, host);
    else if (row == QLatin1String("Oval"))
        ShowOvalBevelMenu(app, host);
}

// "Color Image" is the one row here that starts an operation directly; the other four open a
// third-level list.
void OpenArtisticMenu(AppContext& app, MenuHost& host, const QString& row)
{
    if (row == QLatin1String("Watercolor"))
        ShowWatercolorMenu(app, host);
    else if (row == QLatin1String("Chalk Sketch"))
        ShowChalkSketchMenu(app, host);
    else if (row == QLatin1String("Pencil Sketch"))
        ShowPencilSketchMenu(app, host);
    else if (row == QLatin1String("Color Image"))
        StartColorImage(app, host);
    else if (row == QLatin1String("Texturize Image"))
        ShowTexturizeMenu(app, host);
}

// Looks the row up in the list named by dispatchName and returns its position counted from 1, or 0
// when the list or the row is unknown. "Chalk Sketch" with "Color Pastel - Light" matches at i = 2
// and gives 3.
int ArtisticVariant(const QString& dispatchName, const QString& row)
{
    struct Variants { const char* name; std::array<const char*, 4> rows; };
    // The order inside each list is the variant number handed to the effect, so moving a row
    // changes which variant it runs.
    static constexpr Variants kVariants[] = {
        {"Watercolor", {"Watercolor 1", "Watercolor 2", "Watercolor 3", "Watercolor 4"}},
        {"Chalk Sketch",
         {"Charcoal - Light", "Charcoal - Dark", "Color Pastel - Light", "Color Pastel - Dark"}},
        {"Pencil Sketch", {"Light Color", "Heavy Color", "Light Gray", "Heavy Gray"}},
    };
    for (const Variants& v : kVariants) {
        if (dispatchName != QLatin1String(v.name))
            continue;
        for (int i = 0; i < 4; ++i)
            if (row == QLatin1String(v.rows[size_t(i)]))
                return i + 1;
    }
    return 0;
}

namespace {

// Hides the busy panel when the effect returns or throws.
struct BusyPanelGuard
{
    AppContext& app;
    ~BusyPanelGuard() { ShowComputingPanel(app, QString(), false); }
};

}  // namespace

// Shared path of the three artistic lists. The effect runs synchronously, and the busy panel stays
// up until it returns or throws.
void RunArtisticEffect(AppContext& app, MenuHost& host,
                       const std::function<void(AppContext&, int)>& effect, int variant)
{
    // Checked before any panel is touched, so an unknown row (variant 0) leaves the menus open.
    if (variant == 0 || !effect)
        return;
    host.hideAllPanels();
    ShowComputingPanel(app, QStringLiteral("Computing"), true);
    // Created once the panel is up; its destructor hides the panel on leaving the function, so no
    // later exit path has to do it.
    BusyPanelGuard guard{app};
    effect(app, variant);
}

void WatercolorRow(AppContext& app, MenuHost& host, const QString& row)
{
    RunArtisticEffect(app, host, &ApplyWatercolor, ArtisticVariant(QStringLiteral("Watercolor"), row));
}

void ChalkSketchRow(AppContext& app, MenuHost& host, const QString& row)
{
    RunArtisticEffect(app, host, &ApplyChalkSketch,
                      ArtisticVariant(QStringLiteral("Chalk Sketch"), row));
}

void PencilSketchRow(AppContext& app, MenuHost& host, const QString& row)
{
    RunArtisticEffect(app, host, &ApplyPencilSketch,
                      ArtisticVariant(QStringLiteral("Pencil Sketch"), row));
}

// Finds the first blend-mode word contained in the row, so other text around the word does not
// matter. Modes count from 1 and the words from 0; a row with none of the words gives 0.
int BlendModeOfRow(const QString& row)
{
    for (int mode = 1; mode <= 4; ++mode)
        if (row.contains(QLatin1String(kBlendModeWords[mode - 1])))
            return mode;
    return 0;
}

void TexturizeImageRow(AppContext& app, MenuHost& host, const QString& row)
{
    // The exact row is tested first; any other text counts as a blend mode only if it contains one
    // of the mode words.
    if (row == QLatin1String("Get Texture"))
        PickAndApplyTexture(app, host);
    else if (const int mode = BlendModeOfRow(row); mode > 0)
        SetTextureBlendMode(app, host, mode);
}
