/*
 * Makes a page through the menus and the colour panel as a user would, and checks that the
 * template button does not open its dialog twice. The first test follows the chosen values from
 * the clicks to the page size in the AppContext and on to a pixel of the composed page image. Each
 * menu row has to be clicked before the next list is used, and the colour panel appears after the
 * last of them.
 */
#include "page/Page.h"
#include "page/PageDocument.h"
#include "render/RenderState.h"
#include "shell/forms/ApplicationWindows.h"
#include "shell/forms/TForm1.h"
#include "support/TestApp.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kv::pixels;

namespace {

// Demands exactly one row with this text, so the click cannot fall on a different row of the same
// name.
void clickRow(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.first()).center());
}

// As a user makes a page: Project, Color Background, a paper size, Portrait, a colour
// typed in the panel, OK.
TEST(NewPageWindow, MenusAndColourPanelMakeThePage)
{
    // Outlives the app and the form, which are declared after it and so destroyed before it.
    ApplicationWindows windows;
    TestApp t{&windows};
    TForm1 form{t.app(), nullptr, windows.attacher(t.app())};
    form.show();
    QTest::qWait(20);

    QTest::mouseClick(form.findChild<QPushButton*>("btnNew"), Qt::LeftButton);
    clickRow(form.findChild<QListWidget*>("MainDropdownMenu"), "   Color Background");
    clickRow(form.findChild<QListWidget*>("SecondDropdownMenu"), "8 X 10");
    clickRow(form.findChild<QListWidget*>("ThirdDropdownMenu"), "Portrait");

    auto* panel = form.findChild<QWidget*>("ColorPanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    auto* hex = panel->findChild<QLineEdit*>("ColorHexEF");
    EXPECT_EQ(hex->text(), "FFFFFF");
    // Emptied first because typed keys are inserted into the text that is there; the field starts
    // as white, FFFFFF.
    hex->clear();
    QTest::keyClicks(hex, "336699");
    QTest::mouseClick(panel->findChild<QPushButton*>("CornerButton1"), Qt::LeftButton);
    QTest::mouseClick(panel->findChild<QPushButton*>("btnColorPanelOK"), Qt::LeftButton);

    EXPECT_FALSE(panel->isVisible());
    // 300 pixels to the inch: 8 x 300 = 2400 and 10 x 300 = 3000, the shorter side being the width
    // for Portrait.
    EXPECT_EQ(t.app().page.pageWidth, 2400);
    EXPECT_EQ(t.app().page.pageHeight, 3000);
    EXPECT_TRUE(form.findChild<QPushButton*>("btnAddObject")->isEnabled());
    EXPECT_TRUE(form.windowTitle().startsWith("Kolvane Pro"));
    // What the page view shows is the composed page in the chosen colour.
    const Bitmap& shown = t.app().doc.pageImage;
    // Stops here on an empty image, which has no middle pixel to read.
    ASSERT_FALSE(shown.isEmpty());
    // (The view is composed from the half-size JPEG preview of the background, which may
    // move a channel by one step.)
    const QRgb middle = shown.toImage().pixel(shown.width() / 2, shown.height() / 2);
    EXPECT_EQ(qAlpha(middle), 0xFF);
    // For red, 0x33 is 51, so 50 to 52 pass.
    EXPECT_NEAR(qRed(middle), 0x33, 1);
    EXPECT_NEAR(qGreen(middle), 0x66, 1);
    EXPECT_NEAR(qBlue(middle), 0x99, 1);
}

}  // namespace

namespace {

TEST(NewPageWindow, TemplateButtonShowsTheTutorialLinksDialogOnce)
{
    ApplicationWindows windows;
    TestApp t{&windows};
    TForm1 form{t.app(), nullptr, windows.attacher(t.app())};
    form.show();
    QTest::qWait(20);
    auto* button = form.findChild<QPushButton*>("btnCreateKVPTemplate");
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    // The second click must bring up the existing dialog rather than add another.
    QTest::mouseClick(button, Qt::LeftButton);
    // The search covers the form's children at all depths by object name, so a second dialog
    // parented to the form would be counted.
    const QList<QWidget*> dialogs = form.findChildren<QWidget*>("TemplateTutorialForm");
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_TRUE(dialogs.first()->isVisible());
}

}  // namespace
