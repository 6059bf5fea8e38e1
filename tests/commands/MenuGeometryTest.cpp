#include "commands/MenuGeometry.h"

#include <gtest/gtest.h>

using namespace kv::commands;

namespace {

constexpr double kToolBar = 36;

MainMenuGeometry mainMenu(const char* section, int rows)
{
    const ToolbarMenu* m = ToolbarMenuForSection(section);
    EXPECT_NE(m, nullptr) << section;
    return PlaceMainMenuGeometry(kToolBar, m->x, m->width, m->listWidth, rows);
}

TEST(MenuGeometry, FirstLevelPanelHangsUnderItsButton)
{
    const MainMenuGeometry g = mainMenu("[New]", 24);
    EXPECT_EQ(g.panel, QRectF(8, 42, 196, 608));  // 24 x 24 + 5 + 27 high
    EXPECT_EQ(g.list, QRectF(5, 22, 186, 581));
    EXPECT_EQ(g.cancelButton, QPointF(171, 0));
    EXPECT_EQ(g.connector, QRectF(38, 28, 4, 28));

    // The connector stands at the middle of its button, half pixels included.
    EXPECT_DOUBLE_EQ(mainMenu("[Link]", 19).connector.left(), 394.5);
    EXPECT_DOUBLE_EQ(mainMenu("[Link]", 19).panel.width(), 152);
    EXPECT_DOUBLE_EQ(mainMenu("[Copy Media Guide]", 7).connector.left(), 1046.5);
}

TEST(MenuGeometry, ToolbarMenusByIndexAndSection)
{
    struct Case { int index; const char* section; const char* button; int width; };
    const Case cases[] = {
        {1, "[New]", "btnNew", 186},        {2, "[Add]", "btnAddObject", 156},
        {9, "[iEdit]", "btnEdit", 162},     {10, "[Layer]", "btnLayer", 146},
        {11, "[Action]", "btnAction", 166}, {12, "[Internet]", "btnInternet", 184},
        {13, "[Help]", "btnHelp", 178},     {14, "[Link]", "btnLinks", 142},
        {15, "[Copy Media Guide]", "btnCopyDataRect", 132},
        {16, "[KFT]", "btnKFT", 172},       {17, "[Template]", "btnTemplate", 184},
    };
    for (const Case& c : cases) {
        const ToolbarMenu* m = ToolbarMenuForIndex(c.index);
        ASSERT_NE(m, nullptr) << c.index;
        EXPECT_STREQ(m->section, c.section);
        EXPECT_STREQ(m->buttonName, c.button);
        EXPECT_EQ(m->listWidth, c.width);
        EXPECT_EQ(ToolbarMenuForSection(c.section), m);
    }
    EXPECT_EQ(ToolbarMenuForIndex(3), nullptr);
    // "Edit" alone leaves the other panels open; the web, help and template menus leave
    // the guide-drag mode armed.
    EXPECT_FALSE(ToolbarMenuForIndex(9)->hidesAllPanels);
    EXPECT_FALSE(ToolbarMenuForIndex(14)->clearsPickPointMode);
    EXPECT_TRUE(ToolbarMenuForIndex(16)->clearsPickPointMode);
}

TEST(MenuGeometry, SubLevelsOpenBesideTheChosenRow)
{
    const QRectF parent = mainMenu("[New]", 24).panel;
    // Third row of the first level: 2 rows + 15 below the parent's top, 8 right of it.
    const SubMenuGeometry second = PlaceSubMenuGeometry(SubMenuLevel::Second, parent, 3, 2, 102);
    EXPECT_EQ(second.panel, QRectF(212, 42 + 63, 112, 2 * 24 + 27));
    EXPECT_EQ(second.list, QRectF(4, 22, 102, 48));
    EXPECT_EQ(second.backButton, QPointF(0, 0));
    EXPECT_EQ(second.cancelButton, QPointF(87, 0));
    EXPECT_EQ(second.pointer, QRectF(212 - 4, 105 + 20, 24, 24));

    const SubMenuGeometry third = PlaceSubMenuGeometry(SubMenuLevel::Third, second.panel, 1, 2, 144);
    EXPECT_EQ(third.panel, QRectF(212 + 112 + 8, 105 + 15, 154, 75));
    EXPECT_EQ(third.list, QRectF(5, 22, 144, 48));
    EXPECT_EQ(third.pointer, QRectF(332 - 4, 120 + 12, 24, 24));
}

TEST(MenuGeometry, SecondLevelUnderAToolButton)
{
    // The rotation button (x 760) with [Set Rotation] at 142 wide, even with no first level.
    const SubMenuGeometry g = PlaceSecondMenuUnderButton(kToolBar, 760, 0, 9, 142);
    EXPECT_EQ(g.panel, QRectF(768, 44, 152, 9 * 24 + 27));
    // A button on the tool panel opens below that panel too.
    EXPECT_DOUBLE_EQ(PlaceSecondMenuUnderButton(kToolBar, 100, 28, 8, 142).panel.top(), 72);
}

}  // namespace
