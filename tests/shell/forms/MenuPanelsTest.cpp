/*
 * Opens the toolbar menus in a real window and checks their geometry, their rows, the commands
 * they reach and the drawn pixels. A toolbar button opens the first level, a row there may open a
 * second panel beside it, and a row of that a third. While a lower level is open the one above is
 * disabled, and Back enables it again. Expected questions are registered with the prompter before
 * the click that raises them, and allShown() then tells whether they came.
 */
#include "commands/MenuTables.h"
#include "shell/forms/ApplicationWindows.h"
#include "shell/forms/TForm1.h"
#include "support/TestApp.h"

#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kv::commands;

namespace {

// Alpha is included because QImage::pixel returns it as the top byte, so a match also means an
// opaque pixel.
const QRgb kCornflowerBlue = 0xFF6495ED;

// Toolbar and menu panel buttons alike are found from the form, as findChild searches all levels
// below it.
void click(TForm1& form, const char* button)
{
    auto* b = form.findChild<QPushButton*>(button);
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton);
}

// Exact matching takes leading spaces into account, so indented rows must be given with their
// three spaces. The single match that is demanded keeps the click from landing on a row of the
// same name.
void clickRow(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.first()).center());
}

// Keeps the row order, so that comparing the result checks order and count as well as text.
QStringList rowsOf(const QListWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

// Members are built in the order they are declared and destroyed in reverse, so the form goes
// before the app and windows it relies on. GoogleTest makes a new fixture for each test, so no
// menu stays open from one test to the next.
struct MenuWindow : ::testing::Test
{
    ApplicationWindows windows;
    TestApp t{&windows};
    TForm1 form{t.app(), nullptr};

    void SetUp() override
    {
        form.show();
        QTest::qWait(20);
    }
    QListWidget* list(const char* name) { return form.findChild<QListWidget*>(name); }
    QWidget* widget(const char* name) { return form.findChild<QWidget*>(name); }
};

TEST_F(MenuWindow, ToolbarButtonOpensItsMenuAndARowReachesItsHandler)
{
    click(form, "btnNew");
    QWidget* panel = widget("MainMenuPanel");
    ASSERT_TRUE(panel->isVisible());
    // The panel stands at the button's x of 8. Its height is the list's 581 plus 27, and 581 is 24
    // rows of 24 pixels plus 5.
    EXPECT_EQ(panel->geometry(), QRect(8, 42, 196, 608));
    EXPECT_EQ(list("MainDropdownMenu")->geometry(), QRect(5, 22, 186, 581));
    // Flush with the right edge of the panel: 171 + 25 = 196.
    EXPECT_EQ(widget("btnMainMenuCancel")->geometry(), QRect(171, 0, 25, 22));
    // Centred under the button: 8 + 64 / 2 - 4 / 2 = 38.
    EXPECT_EQ(widget("MenuVertLine1")->geometry(), QRect(38, 28, 4, 28));
    EXPECT_EQ(rowsOf(list("MainDropdownMenu")),
              MenuSectionLines(t.app().menus.MainDropdownItems, "[New]"));
    // Rows are 24 high, so the third one starts at 2 x 24 = 48.
    EXPECT_EQ(list("MainDropdownMenu")->visualItemRect(list("MainDropdownMenu")->item(2)),
              QRect(0, 48, 186, 24));
    EXPECT_EQ(t.app().menus.topMenuIndex, 1);

    // The rows reach their commands: each asks for its file, and is cancelled.
    t.prompter.expectOpenFile("");
    clickRow(list("MainDropdownMenu"), "Open Page");
    EXPECT_TRUE(t.prompter.allShown());
    t.prompter.expectOpenFile("");
    clickRow(list("MainDropdownMenu"), "   Picture Page");
    EXPECT_TRUE(t.prompter.allShown());

    // Another button replaces the list under itself; the bar stands at 394.5, shown at 394.
    click(form, "btnLinks");
    EXPECT_EQ(list("MainDropdownMenu")->count(), 19);
    // 19 rows give 456 + 5 + 27 = 488, at the x of the Links button.
    EXPECT_EQ(panel->geometry(), QRect(368, 42, 152, 19 * 24 + 5 + 27));
    EXPECT_EQ(widget("MenuVertLine1")->x(), 394);
    t.prompter.expectMessage("No object is selected for this hyperlink");
    clickRow(list("MainDropdownMenu"), "EMail Link");
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_EQ(t.app().menus.topMenuIndex, 14);

    click(form, "btnMainMenuCancel");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(widget("MenuVertLine1")->isVisible());
}

TEST_F(MenuWindow, LowerLevelsOpenBesideTheChosenRowAndGoBack)
{
    click(form, "btnNew");
    // Row 5 of [New]: the second level's top is 4 rows + 15 below the first level's top.
    clickRow(list("MainDropdownMenu"), "   Greeting Card");
    QWidget* second = widget("SecondMenuPanel");
    ASSERT_TRUE(second->isVisible());
    // Its left edge leaves a gap of 8 after the first panel: 8 + 196 + 8 = 212. The top is 42 + 96
    // + 15 = 153 and the height 48 + 27 = 75.
    EXPECT_EQ(second->geometry(), QRect(212, 42 + 4 * 24 + 15, 112, 2 * 24 + 27));
    EXPECT_EQ(rowsOf(list("SecondDropdownMenu")), QStringList({"1/4 - Side Fold", "1/4 - Top Fold"}));
    // The text is kept without the three leading spaces of the row.
    EXPECT_EQ(t.app().menus.sendingDropdownText, "Greeting Card");
    EXPECT_TRUE(widget("SecondMenuPointerRect")->isVisible());
    EXPECT_FALSE(widget("MainMenuPanel")->isEnabled());

    // The first level takes no clicks while the second is open (an unexpected file
    // question would fail the test).
    clickRow(list("MainDropdownMenu"), "Open Page");

    clickRow(list("SecondDropdownMenu"), "1/4 - Top Fold");
    QWidget* third = widget("ThirdMenuPanel");
    ASSERT_TRUE(third->isVisible());
    // The second row was chosen, so one row of 24 lies above it: 153 + 24 + 15 = 192. The left
    // edge again leaves a gap of 8, giving 332.
    EXPECT_EQ(third->geometry(), QRect(212 + 112 + 8, second->y() + 24 + 15, 154, 75));
    EXPECT_EQ(t.app().menus.cardType, 2);
    EXPECT_EQ(t.app().menus.secondSendingDropdownText, "Card Size");
    EXPECT_FALSE(second->isEnabled());
    clickRow(list("ThirdDropdownMenu"), "A4");
    EXPECT_EQ(QSize(t.app().page.pageWidth, t.app().page.pageHeight), QSize(3368, 2380));

    // Back closes one level at a time and enables the level above; the file question below shows
    // that the first level takes clicks again.
    click(form, "btnThirdMenuBack");
    EXPECT_FALSE(third->isVisible());
    EXPECT_TRUE(second->isEnabled());
    click(form, "btnSecondMenuBack");
    EXPECT_FALSE(second->isVisible());
    EXPECT_FALSE(widget("SecondMenuPointerRect")->isVisible());
    EXPECT_TRUE(widget("MainMenuPanel")->isEnabled());
    t.prompter.expectOpenFile("");
    clickRow(list("MainDropdownMenu"), "Open Page");
    EXPECT_TRUE(t.prompter.allShown());

    clickRow(list("MainDropdownMenu"), "   Greeting Card");
    clickRow(list("SecondDropdownMenu"), "1/4 - Side Fold");
    // Cancel on the deepest level closes the whole chain, including the bar and both pointers.
    click(form, "btnThirdMenuCancel");
    for (const char* name : {"MainMenuPanel", "SecondMenuPanel", "ThirdMenuPanel", "MenuVertLine1",
                             "SecondMenuPointerRect", "ThirdMenuPointerRect"})
        EXPECT_FALSE(widget(name)->isVisible()) << name;
}

// Looks at the drawn window: cornflower-blue panels, the pointer's tip in the gap between
// the panels, white rows with dark text. Set KOLVANE_MENU_SHOT to a file name to keep the
// picture.
TEST_F(MenuWindow, OpenMenusAreDrawnAsPanelsWithAPointer)
{
    click(form, "btnNew");
    clickRow(list("MainDropdownMenu"), "   Color Background");
    QTest::qWait(20);
    const QImage shot = form.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    if (const QByteArray path = qgetenv("KOLVANE_MENU_SHOT"); !path.isEmpty())
        shot.save(QString::fromLocal8Bit(path));

    const QRect main = widget("MainMenuPanel")->geometry();
    const QRect second = widget("SecondMenuPanel")->geometry();
    // Two pixels in from the corner is still panel, as the list begins at (5, 22).
    EXPECT_EQ(shot.pixel(main.left() + 2, main.top() + 2), kCornflowerBlue);
    EXPECT_EQ(shot.pixel(second.right() - 2, second.bottom() - 2), kCornflowerBlue);
    // The pointer square, turned about (8, 32) of the second panel, pokes into the gap.
    EXPECT_EQ(shot.pixel(second.left() - 5, second.top() + 32), kCornflowerBlue);
    // Same column of the gap but 48 pixels lower, beyond the pointer, where the window behind must
    // show.
    EXPECT_NE(shot.pixel(second.left() - 5, second.top() + 80), kCornflowerBlue);
    // A row: light background with darker text somewhere in it.
    QListWidget* rows = list("SecondDropdownMenu");
    // visualItemRect is relative to the list, so the list's place in the panel and the panel's
    // place in the window are added to index the grabbed picture.
    const QRect row = rows->visualItemRect(rows->item(0)).translated(second.topLeft() + rows->pos());
    // Near the right end and the top of the row, away from the text, so that only background is
    // sampled.
    EXPECT_EQ(shot.pixel(row.right() - 3, row.top() + 2), 0xFFFFFFFF);
    int dark = 0;
    // Counts pixels darker than mid-grey along the middle line of the row, where letter strokes
    // cross it; more than 3 are asked for, so a stray dark pixel does not pass as text.
    for (int x = row.left(); x < row.right(); ++x)
        dark += qGray(shot.pixel(x, row.center().y())) < 128;
    EXPECT_GT(dark, 3);
}

}  // namespace
