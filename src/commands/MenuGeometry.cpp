/*
 * Looks up toolbar menus in kToolbarMenus and works out the menu panels' rectangles from row
 * counts, list widths and the place of the button or parent panel. The two sub-menu placements
 * find the panel's corner and leave sizes, buttons and pointer to subMenuAt. No result is stored
 * here, so a changed row count or width needs a new call.
 */
#include "commands/MenuGeometry.h"

namespace kv::commands {

namespace {

constexpr double kPanelChrome = 27;   // the button strip above the list and the margin below
constexpr double kPanelPadding = 10;  // the panel is this much wider than its list
constexpr double kSubMenuGap = 8;     // between a panel and the one it opened
constexpr double kPointerSide = 24;   // the pointer square, turned 45 degrees when drawn

QPointF listOrigin(SubMenuLevel level)
{
    return level == SubMenuLevel::Second ? QPointF(4, 22) : QPointF(5, 22);
}

QPointF pointerOrigin(SubMenuLevel level)
{
    return level == SubMenuLevel::Second ? QPointF(-4, 20) : QPointF(-4, 12);
}

// The list and buttons are relative to the panel, while the panel and pointer are in window
// pixels, hence the added topLeft. Five rows give a list 120 high and a panel 147 high.
SubMenuGeometry subMenuAt(SubMenuLevel level, double left, double top, int rows, int listWidth)
{
    SubMenuGeometry g;
    const double listHeight = double(rows) * kMenuRowHeight;
    g.panel = QRectF(left, top, listWidth + kPanelPadding, listHeight + kPanelChrome);
    g.list = QRectF(listOrigin(level), QSizeF(listWidth, listHeight));
    g.backButton = QPointF(0, 0);
    g.cancelButton = QPointF(g.panel.width() - kMenuButtonSize.width(), 0);
    g.pointer = QRectF(g.panel.topLeft() + pointerOrigin(level), QSizeF(kPointerSide, kPointerSide));
    return g;
}

}  // namespace

const ToolbarMenu* ToolbarMenuForSection(const QString& bracketedSection)
{
    for (const ToolbarMenu& m : kToolbarMenus)
        if (bracketedSection == QLatin1String(m.section))
            return &m;
    return nullptr;
}

const ToolbarMenu* ToolbarMenuFor(TopMenu menu)
{
    for (const ToolbarMenu& m : kToolbarMenus)
        if (m.topMenu == menu)
            return &m;
    return nullptr;
}

// The number may have no TopMenu name, such as 3; the lookup then matches no entry and gives
// nullptr.
const ToolbarMenu* ToolbarMenuForIndex(int topMenuIndex)
{
    return topMenuIndex == 0 ? nullptr : ToolbarMenuFor(static_cast<TopMenu>(topMenuIndex));
}

MainMenuGeometry PlaceMainMenuGeometry(double toolBarHeight, double buttonLeft,
                                       double buttonWidth, int listWidth, int rows)
{
    MainMenuGeometry g;
    const double listHeight = double(rows) * kMenuRowHeight + 5;
    g.panel = QRectF(buttonLeft, toolBarHeight + 6, listWidth + kPanelPadding,
                     listHeight + kPanelChrome);
    g.list = QRectF(5, 22, listWidth, listHeight);
    g.cancelButton = QPointF(g.panel.width() - kMenuButtonSize.width(), 0);
    // Half the button less half the line's width of 4 centres the line: a button at 126, 56 wide,
    // puts it at 152.
    g.connector = QRectF(buttonLeft + buttonWidth / 2 - 2, 28, 4, 28);
    return g;
}

SubMenuGeometry PlaceSubMenuGeometry(SubMenuLevel level, const QRectF& parentPanel, int row,
                                     int rows, int listWidth)
{
    const double left = parentPanel.left() + parentPanel.width() + kSubMenuGap;
    // Rows count from 1, so row 3 beside a parent whose top is 50 gives 48 + 50 + 15 = 113.
    const double top = double(row - 1) * kMenuRowHeight + parentPanel.top() + 15;
    return subMenuAt(level, left, top, rows, listWidth);
}

SubMenuGeometry PlaceSecondMenuUnderButton(double toolBarHeight, double buttonLeft,
                                           double extraTop, int rows, int listWidth)
{
    return subMenuAt(SubMenuLevel::Second, buttonLeft + 8, toolBarHeight + 8 + extraTop, rows,
                     listWidth);
}

}  // namespace kv::commands
