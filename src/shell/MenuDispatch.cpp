#include "shell/MenuDispatch.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "shell/MenuRoutes.h"
#include "shell/MenuTables.h"
#include "page/PageDocument.h"

#include <array>

namespace {

void call(const MenuRoutes::RowHandler& f, AppContext& app, MenuHost& host, const QString& row)
{
    if (f)
        f(app, host, row);
}

void call(const MenuRoutes::Action& f, AppContext& app, MenuHost& host)
{
    if (f)
        f(app, host);
}

// Hides the busy panel when the effect returns or throws; the failure itself goes on to
// whoever reports it.
struct BusyPanelGuard
{
    AppContext& app;
    ~BusyPanelGuard() { ShowComputingPanel(app, QString(), false); }
};

void runArtisticEffect(AppContext& app, MenuHost& host, const MenuRoutes::Effect& effect,
                       int variant)
{
    host.hideAllPanels();
    ShowComputingPanel(app, QStringLiteral("Computing"), true);
    BusyPanelGuard guard{app};
    if (effect)
        effect(app, variant);
}

}  // namespace

void MainDropdownMenuItemClick(AppContext& app, MenuHost& host, const MenuRoutes& r,
                               const QString& row)
{
    // The menu is read once: a handler that pumps the event loop may see a toolbar click
    // change it, and the row must still reach only the menu it was chosen from.
    switch (app.menus.topMenuIndex) {
    case 1: call(r.DoNewMenuItem, app, host, row); break;
    case 2: call(r.DoAddMenuItem, app, host, row); break;
    case 9: call(r.DoEditMenuItem, app, host, row); break;
    case 10: call(r.DoLayerMenuItem, app, host, row); break;
    case 14: call(r.DoLinkMenuItem, app, host, row); break;
    case 11: call(r.DoActionMenuItem, app, host, row); break;
    case 16: call(r.DoFamilyTreeMenuItem, app, host, row); break;
    case 12: call(r.DoInternetMenuItem, app, host, row); break;
    case 17: call(r.DoTemplateMenuItem, app, host, row); break;
    case 13: call(r.DoHelpMenuItem, app, host, row); break;
    case 15: call(r.DoCopyMediaGuideMenuItem, app, host, row); break;
    default: break;
    }
}

void SecondDropdownMenuItemClick(AppContext& app, MenuHost& host, const MenuRoutes& r,
                                 const QString& row)
{
    // Read once, for the same reason as the first-level menu.
    const QString section = app.menus.sendingDropdownText;
    if (section == QLatin1String("Color Background")) {
        call(r.SelectNewProjectSize, app, host, row);
    } else if (section == QLatin1String("Greeting Card")) {
        call(r.SelectCardFold, app, host, row);
    } else if (section == QLatin1String("Matched Object Page")) {
        call(r.NewHolderPage, app, host, row);
    } else if (section == QLatin1String("Save As JPEG")) {
        call(r.SaveAsJPEG, app, host, row);
    } else if (section == QLatin1String("Set Rotation")) {
        call(r.SetRotationPreset, app, host, row);
    } else if (section == QLatin1String("Crop")) {
        call(r.SetCropAspect, app, host, row);
    } else if (section == QLatin1String("Flip Image")) {
        call(r.FlipImage, app, host, row);
    } else if (section == QLatin1String("Media Holder Guide")) {
        // The guide is matched to the page as committed, so the selection goes in first,
        // even for the caption row.
        if (app.page.currentGraphic > 0 && app.services.registerSelectedGraphic)
            app.services.registerSelectedGraphic(app);
        call(r.AddHolderGuide, app, host, row);
    } else if (section == QLatin1String("Bevel Image")) {
        if (row == QLatin1String("Rectangular"))
            call(r.ShowRectangularBevelMenu, app, host);
        else if (row == QLatin1String("Oval"))
            call(r.ShowOvalBevelMenu, app, host);
    } else if (section == QLatin1String("MergePrev")) {
        call(r.MergeLayersCommand, app, host, row);
    } else if (section == QLatin1String("Artistic")) {
        if (row == QLatin1String("Watercolor"))
            call(r.ShowWatercolorMenu, app, host);
        else if (row == QLatin1String("Chalk Sketch"))
            call(r.ShowChalkSketchMenu, app, host);
        else if (row == QLatin1String("Pencil Sketch"))
            call(r.ShowPencilSketchMenu, app, host);
        else if (row == QLatin1String("Color Image"))
            call(r.StartColorImage, app, host);
        else if (row == QLatin1String("Texturize Image"))
            call(r.ShowTexturizeMenu, app, host);
    } else if (section == QLatin1String("Guide Lines")) {
        call(r.SelectGuideLines, app, host, row);
    } else if (section == QLatin1String("Slideshow Control")) {
        call(r.SetSlideshowControlLink, app, host, row);
    } else if (section == QLatin1String("Reorder Layer")) {
        call(r.ReorderLayer, app, host, row);
    } else if (section == QLatin1String("Crop Full Page")) {
        call(r.SetPageCropAspect, app, host, row);
    } else if (section == QLatin1String("Border")) {
        call(r.SelectPageBorder, app, host, row);
    }

    // The holder rows of [Media Holders]. They are tested whatever the section; the rows of
    // other sections that name holders begin with two blanks and never match.
    struct HolderRow { const char* row; int holderType; int videoOrientation; };
    static constexpr HolderRow kHolderRows[] = {
        {"Slideshow Holder", 1, -1},     {"Photo Holder", 2, -1},
        {"Menu Photo Holder", 16, -1},   {"PDF Holder", 5, -1},
        {"Popup Text Holder", 3, -1},    {"Horiz. Video Holder", 4, 0},
        {"Vert. Video Holder", 4, 1},    {"Embedded Page Holder", 12, -1},
        {"Graphic Message Holder", 6, -1}, {"Book Holder", 7, -1},
    };
    for (const HolderRow& h : kHolderRows) {
        if (row != QLatin1String(h.row))
            continue;
        if (h.videoOrientation >= 0)
            app.menus.videoOrientation = h.videoOrientation;
        if (r.AddMediaHolder)
            r.AddMediaHolder(app, host, h.holderType);
        break;
    }
}

int ArtisticVariant(const QString& dispatchName, const QString& row)
{
    struct Variants { const char* name; std::array<const char*, 4> rows; };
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
            if (row == QLatin1String(v.rows[i]))
                return i + 1;
    }
    return 0;
}

int BlendModeOfRow(const QString& row)
{
    for (int mode = 1; mode <= 4; ++mode)
        if (row.contains(QLatin1String(kBlendModeWords[mode - 1])))
            return mode;
    return 0;
}

void ThirdDropdownMenuItemClick(AppContext& app, MenuHost& host, const MenuRoutes& r,
                                const QString& row)
{
    const QString name = app.menus.secondSendingDropdownText;
    if (name == QLatin1String("Card Size")) {
        call(r.SetCardPageSize, app, host, row);
    } else if (name == QLatin1String("Orientation")) {
        call(r.SetNewPageOrientation, app, host, row);
    } else if (name == QLatin1String("User Selected Guide")) {
        call(r.SetUserGuideKind, app, host, row);
    } else if (name == QLatin1String("Book Page Guide")) {
        if (!r.AddMediaHolder)
            return;
        if (row == QLatin1String("Standard Book"))
            r.AddMediaHolder(app, host, 8);
        else if (row == QLatin1String("Open Up/Dn Book"))
            r.AddMediaHolder(app, host, 9);
    } else if (name == QLatin1String("Book Holder Page")) {
        call(r.SetBookHolderPageKind, app, host, row);
    } else if (name == QLatin1String("Standard Aspects")) {
        call(r.SetStandardCropAspect, app, host, row);
    } else if (name == QLatin1String("Standard BG Aspects")) {
        call(r.SetStandardPageAspect, app, host, row);
    } else if (name == QLatin1String("Rectangular")) {
        call(r.BevelRectangular, app, host, row);
    } else if (name == QLatin1String("Oval")) {
        call(r.BevelOval, app, host, row);
    } else if (name == QLatin1String("Watercolor") || name == QLatin1String("Chalk Sketch")
               || name == QLatin1String("Pencil Sketch")) {
        const int variant = ArtisticVariant(name, row);
        if (variant == 0)
            return;
        const MenuRoutes::Effect& effect = name == QLatin1String("Watercolor")
                                               ? r.ApplyWatercolor
                                               : name == QLatin1String("Chalk Sketch")
                                                     ? r.ApplyChalkSketch
                                                     : r.ApplyPencilSketch;
        runArtisticEffect(app, host, effect, variant);
    } else if (name == QLatin1String("Texturize Image")) {
        if (row == QLatin1String("Get Texture")) {
            call(r.PickAndApplyTexture, app, host);
        } else if (const int mode = BlendModeOfRow(row); mode > 0 && r.SetTextureBlendMode) {
            r.SetTextureBlendMode(app, host, mode);
        }
    }
}
