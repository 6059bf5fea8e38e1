#pragma once

#include <QString>

#include <functional>

struct AppContext;
class MenuHost;

// Where a chosen menu row goes: one named operation per first-level menu and per section
// that a second- or third-level row can reach. The window holds one, filled by
// DefaultMenuRoutes; tests replace members with recorders to watch the routing.
struct MenuRoutes
{
    using RowHandler = std::function<void(AppContext&, MenuHost&, const QString& row)>;
    using Action = std::function<void(AppContext&, MenuHost&)>;
    using KindHandler = std::function<void(AppContext&, MenuHost&, int kind)>;
    using Effect = std::function<void(AppContext&, int variant)>;

    // First level, by topMenuIndex.
    RowHandler DoNewMenuItem;
    RowHandler DoAddMenuItem;
    RowHandler DoEditMenuItem;
    RowHandler DoLayerMenuItem;
    RowHandler DoLinkMenuItem;
    RowHandler DoActionMenuItem;
    RowHandler DoFamilyTreeMenuItem;
    RowHandler DoInternetMenuItem;
    RowHandler DoTemplateMenuItem;
    RowHandler DoHelpMenuItem;
    RowHandler DoCopyMediaGuideMenuItem;

    // Second level, by sendingDropdownText.
    RowHandler SelectNewProjectSize;
    RowHandler SelectCardFold;
    RowHandler NewHolderPage;
    RowHandler SaveAsJPEG;
    RowHandler SetRotationPreset;
    RowHandler SetCropAspect;
    RowHandler FlipImage;
    RowHandler AddHolderGuide;
    Action ShowRectangularBevelMenu;
    Action ShowOvalBevelMenu;
    RowHandler MergeLayersCommand;
    Action ShowWatercolorMenu;
    Action ShowChalkSketchMenu;
    Action ShowPencilSketchMenu;
    Action StartColorImage;
    Action ShowTexturizeMenu;
    RowHandler SelectGuideLines;
    RowHandler SetSlideshowControlLink;
    RowHandler ReorderLayer;
    RowHandler SetPageCropAspect;
    RowHandler SelectPageBorder;
    KindHandler AddMediaHolder;  // kind: holderType

    // Third level, by secondSendingDropdownText.
    RowHandler SetCardPageSize;
    RowHandler SetNewPageOrientation;
    RowHandler SetUserGuideKind;
    RowHandler SetBookHolderPageKind;
    RowHandler SetStandardCropAspect;
    RowHandler SetStandardPageAspect;
    RowHandler BevelRectangular;
    RowHandler BevelOval;
    Effect ApplyWatercolor;
    Effect ApplyChalkSketch;
    Effect ApplyPencilSketch;
    Action PickAndApplyTexture;
    KindHandler SetTextureBlendMode;  // kind: blend mode 1..4
};

// The routes to the subsystems' own operations.
MenuRoutes DefaultMenuRoutes();
