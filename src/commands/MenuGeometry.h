#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

namespace kv::commands {

// Where the three menu panels go. Pure numbers, so that the window only applies them.
// Coordinates are window pixels; the tool bar sits at the window's top-left corner.

// Row height of the menu lists.
constexpr int kMenuRowHeight = 24;  // MenuRowHeight
// The "X" and "<" buttons of the panels.
constexpr QSizeF kMenuButtonSize{25, 22};

// The first-level menus, by the number that `topMenuIndex` keeps for the open one.
enum class TopMenu : int {
    None = 0,
    New = 1,
    Add = 2,
    Edit = 9,
    Layer = 10,
    Action = 11,
    Internet = 12,
    Help = 13,
    Link = 14,
    CopyMediaGuide = 15,
    FamilyTree = 16,
    Template = 17,
};

// One toolbar button that opens a first-level menu, with what its click does. The main
// window makes its buttons from this table.
struct ToolbarMenu
{
    const char* buttonName;  // the button's object name
    const char* caption;
    int x;
    int width;
    int fontPixelSize;
    TopMenu topMenu;
    const char* section;  // bracketed section of the first-level table
    int listWidth;
    bool hidesAllPanels;
    bool clearsPickPointMode;
};

// The eleven menu buttons, in toolbar order.
constexpr ToolbarMenu kToolbarMenus[] = {
    {"btnNew", "Project", 8, 64, 14, TopMenu::New, "[New]", 186, true, true},
    {"btnAddObject", "Add", 71, 56, 14, TopMenu::Add, "[Add]", 156, true, true},
    {"btnEdit", "Edit", 126, 56, 14, TopMenu::Edit, "[iEdit]", 162, false, true},
    {"btnLayer", "Layer", 181, 64, 14, TopMenu::Layer, "[Layer]", 146, true, true},
    {"btnAction", "Action", 243, 64, 14, TopMenu::Action, "[Action]", 166, true, true},
    {"btnKFT", "KFT", 307, 61, 14, TopMenu::FamilyTree, "[KFT]", 172, true, true},
    {"btnLinks", "Links", 368, 57, 14, TopMenu::Link, "[Link]", 142, true, false},
    {"btnTemplate", "Template", 425, 80, 14, TopMenu::Template, "[Template]", 184, true, false},
    {"btnInternet", "Media", 505, 63, 14, TopMenu::Internet, "[Internet]", 184, true, false},
    {"btnHelp", "Help", 568, 56, 14, TopMenu::Help, "[Help]", 178, true, false},
    {"btnCopyDataRect", "Copy Media Guide", 992, 113, 11, TopMenu::CopyMediaGuide, "[Copy Media Guide]", 132, true,
     true},
};

// The toolbar menu of a bracketed section or of a topMenuIndex; nullptr when none.
const ToolbarMenu* ToolbarMenuForSection(const QString& bracketedSection);
const ToolbarMenu* ToolbarMenuForIndex(int topMenuIndex);
const ToolbarMenu* ToolbarMenuFor(TopMenu menu);

// The first-level panel under its button.
struct MainMenuGeometry
{
    QRectF panel;         // MainMenuPanel
    QRectF list;          // MainDropdownMenu, inside the panel
    QPointF cancelButton; // btnMainMenuCancel, inside the panel
    QRectF connector;     // MenuVertLine1: joins the button to the panel
};
MainMenuGeometry PlaceMainMenuGeometry(double toolBarHeight, double buttonLeft,
                                       double buttonWidth, int listWidth, int rows);

// A second- or third-level panel.
struct SubMenuGeometry
{
    QRectF panel;
    QRectF list;          // inside the panel
    QPointF backButton;   // inside the panel
    QPointF cancelButton; // inside the panel
    QRectF pointer;       // the unturned pointer square, in window pixels
};

enum class SubMenuLevel { Second, Third };

// Beside its parent panel, level with `row` (1-based) of the parent list: 8 pixels right
// of the parent, its top (row - 1) rows below the parent's top plus 15.
SubMenuGeometry PlaceSubMenuGeometry(SubMenuLevel level, const QRectF& parentPanel, int row,
                                     int rows, int listWidth);

// A second level opened by a tool button instead of a first-level row: under the button,
// 8 pixels in from its left edge and 8 below the tool bar (plus `extraTop`, the height of
// the tool panel holding the button, when it sits below the tool bar).
SubMenuGeometry PlaceSecondMenuUnderButton(double toolBarHeight, double buttonLeft,
                                           double extraTop, int rows, int listWidth);

}  // namespace kv::commands
