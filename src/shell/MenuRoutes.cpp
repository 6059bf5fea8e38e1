/*
 * Holds the routing table that ties a menu level and section name to the function that takes the
 * section's rows, with the lookup and the handler swap that work on it. DefaultMenuRoutes fills a
 * fresh table; the dispatchers in MenuDispatch.cpp then call find and run the handler it gives.
 * The table knows nothing of which menu is open, so the caller must supply the section name.
 */
#include "shell/MenuRoutes.h"

#include "base/AppContext.h"
#include "family/FamilyMenu.h"
#include "page/AddMenu.h"
#include "page/HolderMenu.h"
#include "page/LayerMenu.h"
#include "page/PageDocument.h"
#include "page/PresetMenus.h"
#include "pagefile/NewMenu.h"
#include "pagefile/NewPages.h"
#include "pagefile/PictureExport.h"
#include "editing/ActionMenu.h"
#include "editing/EditMenu.h"
#include "shell/HelpMenu.h"
#include "shell/MenuCommands.h"
#include "shell/MenuTables.h"
#include "web/LinkMenu.h"

// The pointer leads into `commands` and holds only until that vector changes size or is destroyed.
const MenuCommand* MenuRoutes::find(MenuLevel level, const QString& section) const
{
    // The first match wins, so of two rows with the same level and section the later would never
    // run. The text must match exactly, case and brackets included; "*" is plain text here and is
    // found only by a caller that asks for it.
    for (const MenuCommand& c : commands)
        if (c.level == level && c.section == section)
            return &c;
    return nullptr;
}

bool MenuRoutes::replace(const QString& operation, MenuRowHandler run)
{
    bool found = false;
    // There is no early exit: several rows may share one operation name and each gets the handler,
    // which is therefore copied and not moved.
    for (MenuCommand& c : commands) {
        if (c.operation == operation) {
            c.run = run;
            found = true;
        }
    }
    return found;
}

namespace {

// A [Texturize Image] row, after which the list's arrow stands at the selected object's
// blend mode.
void texturizeRowWithMarker(AppContext& app, MenuHost& host, const QString& row)
{
    // The row runs first because the blend mode is read afterwards; marking earlier could show the
    // mode from before the choice. With no object selected, or no texture on it, the arrow stays
    // where it was.
    TexturizeImageRow(app, host, row);
    const PageDocument& page = app.page;
    if (page.isObjectIndex(page.currentGraphic) &&
        !page.graphic(page.currentGraphic).textureStr.isEmpty())
        MarkBlendModeLines(app.menus.ThirdDropdownItems, page.graphic(page.currentGraphic).blendMode);
}

}  // namespace

// The operation name is made from the function's own name. A row where the two differ, such as
// "DoNewMenuItem" running NewMenuRow, is written out in full.
#define KV_ROUTE(level, section, handler) \
    MenuCommand { MenuLevel::level, QStringLiteral(section), QStringLiteral(#handler), &handler }

MenuRoutes DefaultMenuRoutes()
{
    // Each call builds its own table, so a replace on one leaves the others alone.
    return MenuRoutes{{
        // First level, by the toolbar menu that is open.
        MenuCommand{MenuLevel::First, QStringLiteral("[New]"), QStringLiteral("DoNewMenuItem"), &NewMenuRow},
        KV_ROUTE(First, "[Add]", DoAddMenuItem),
        KV_ROUTE(First, "[iEdit]", DoEditMenuItem),
        KV_ROUTE(First, "[Layer]", DoLayerMenuItem),
        KV_ROUTE(First, "[Link]", DoLinkMenuItem),
        KV_ROUTE(First, "[Action]", DoActionMenuItem),
        KV_ROUTE(First, "[KFT]", DoFamilyTreeMenuItem),
        KV_ROUTE(First, "[Internet]", DoInternetMenuItem),
        KV_ROUTE(First, "[Template]", DoTemplateMenuItem),
        KV_ROUTE(First, "[Help]", DoHelpMenuItem),
        KV_ROUTE(First, "[Copy Media Guide]", DoCopyMediaGuideMenuItem),

        // Second level, by sendingDropdownText.
        KV_ROUTE(Second, "Color Background", SelectNewProjectSize),
        KV_ROUTE(Second, "Greeting Card", SelectCardFold),
        KV_ROUTE(Second, "Matched Object Page", NewHolderPage),
        KV_ROUTE(Second, "Save As JPEG", SaveAsJPEG),
        KV_ROUTE(Second, "Set Rotation", SetRotationPreset),
        KV_ROUTE(Second, "Crop", SetCropAspect),
        KV_ROUTE(Second, "Flip Image", FlipImage),
        KV_ROUTE(Second, "Media Holder Guide", AddHolderGuide),
        KV_ROUTE(Second, "Bevel Image", OpenBevelMenu),
        KV_ROUTE(Second, "MergePrev", MergeLayersCommand),
        KV_ROUTE(Second, "Artistic", OpenArtisticMenu),
        KV_ROUTE(Second, "Guide Lines", SelectGuideLines),
        KV_ROUTE(Second, "Slideshow Control", SetSlideshowControlLink),
        KV_ROUTE(Second, "Reorder Layer", ReorderLayer),
        KV_ROUTE(Second, "Crop Full Page", SetPageCropAspect),
        KV_ROUTE(Second, "Border", SelectPageBorder),
        // The holder rows of [Media Holders] add their holder whatever section is on show;
        // the rows of other sections that name holders begin with two blanks and never
        // match.
        KV_ROUTE(Second, "*", AddMediaHolderRow),

        // Third level, by secondSendingDropdownText.
        KV_ROUTE(Third, "Card Size", SetCardPageSize),
        KV_ROUTE(Third, "Orientation", SetNewPageOrientation),
        KV_ROUTE(Third, "User Selected Guide", SetUserGuideKind),
        KV_ROUTE(Third, "Book Page Guide", AddBookPageGuide),
        KV_ROUTE(Third, "Book Holder Page", SetBookHolderPageKind),
        KV_ROUTE(Third, "Standard Aspects", SetStandardCropAspect),
        KV_ROUTE(Third, "Standard BG Aspects", SetStandardPageAspect),
        KV_ROUTE(Third, "Rectangular", BevelRectangular),
        KV_ROUTE(Third, "Oval", BevelOval),
        KV_ROUTE(Third, "Watercolor", WatercolorRow),
        KV_ROUTE(Third, "Chalk Sketch", ChalkSketchRow),
        KV_ROUTE(Third, "Pencil Sketch", PencilSketchRow),
        MenuCommand{MenuLevel::Third, QStringLiteral("Texturize Image"),
                    QStringLiteral("TexturizeImageRow"), &texturizeRowWithMarker},
    }};
}
