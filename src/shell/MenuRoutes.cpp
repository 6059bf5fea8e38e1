#include "shell/MenuRoutes.h"

#include "family/FamilyMenu.h"
#include "page/AddMenu.h"
#include "page/HolderMenu.h"
#include "page/LayerMenu.h"
#include "page/PresetMenus.h"
#include "pagefile/NewMenu.h"
#include "render/ActionMenu.h"
#include "render/EditMenu.h"
#include "shell/HelpMenu.h"
#include "shell/MenuCommands.h"
#include "web/LinkMenu.h"

MenuRoutes DefaultMenuRoutes()
{
    MenuRoutes r;
    r.DoNewMenuItem = &DoNewMenuItem;
    r.DoAddMenuItem = &DoAddMenuItem;
    r.DoEditMenuItem = &DoEditMenuItem;
    r.DoLayerMenuItem = &DoLayerMenuItem;
    r.DoLinkMenuItem = &DoLinkMenuItem;
    r.DoActionMenuItem = &DoActionMenuItem;
    r.DoFamilyTreeMenuItem = &DoFamilyTreeMenuItem;
    r.DoInternetMenuItem = &DoInternetMenuItem;
    r.DoTemplateMenuItem = &DoTemplateMenuItem;
    r.DoHelpMenuItem = &DoHelpMenuItem;
    r.DoCopyMediaGuideMenuItem = &DoCopyMediaGuideMenuItem;

    r.SelectNewProjectSize = &SelectNewProjectSize;
    r.SelectCardFold = &SelectCardFold;
    r.NewHolderPage = &NewHolderPage;
    r.SaveAsJPEG = &SaveAsJPEG;
    r.SetRotationPreset = &SetRotationPreset;
    r.SetCropAspect = &SetCropAspect;
    r.FlipImage = &FlipImage;
    r.AddHolderGuide = &AddHolderGuide;
    r.ShowRectangularBevelMenu = &ShowRectangularBevelMenu;
    r.ShowOvalBevelMenu = &ShowOvalBevelMenu;
    r.MergeLayersCommand = &MergeLayersCommand;
    r.ShowWatercolorMenu = &ShowWatercolorMenu;
    r.ShowChalkSketchMenu = &ShowChalkSketchMenu;
    r.ShowPencilSketchMenu = &ShowPencilSketchMenu;
    r.StartColorImage = &StartColorImage;
    r.ShowTexturizeMenu = &ShowTexturizeMenu;
    r.SelectGuideLines = &SelectGuideLines;
    r.SetSlideshowControlLink = &SetSlideshowControlLink;
    r.ReorderLayer = &ReorderLayer;
    r.SetPageCropAspect = &SetPageCropAspect;
    r.SelectPageBorder = &SelectPageBorder;
    r.AddMediaHolder = &AddMediaHolder;

    r.SetCardPageSize = &SetCardPageSize;
    r.SetNewPageOrientation = &SetNewPageOrientation;
    r.SetUserGuideKind = &SetUserGuideKind;
    r.SetBookHolderPageKind = &SetBookHolderPageKind;
    r.SetStandardCropAspect = &SetStandardCropAspect;
    r.SetStandardPageAspect = &SetStandardPageAspect;
    r.BevelRectangular = &BevelRectangular;
    r.BevelOval = &BevelOval;
    r.ApplyWatercolor = &ApplyWatercolor;
    r.ApplyChalkSketch = &ApplyChalkSketch;
    r.ApplyPencilSketch = &ApplyPencilSketch;
    r.PickAndApplyTexture = &PickAndApplyTexture;
    r.SetTextureBlendMode = &SetTextureBlendMode;
    return r;
}
