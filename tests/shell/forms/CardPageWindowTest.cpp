/*
 * Starts a greeting card by simulated mouse clicks and checks the page size, the quadrant buttons
 * and the active sector after each step. The three menu lists are worked in order, because the row
 * chosen in one decides what the next one offers. Widgets are found by object name, while results
 * are read from the AppContext that the form was built on, so both the screen and the state behind
 * it are checked.
 */
#include "base/AppContext.h"
#include "page/Page.h"
#include "page/PageLifecycle.h"
#include "render/RenderState.h"
#include "shell/forms/ApplicationWindows.h"
#include "shell/forms/TForm1.h"
#include "support/TestApp.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kv::base;

namespace {

// The click goes to the viewport, since visualItemRect gives viewport coordinates. A failed ASSERT
// leaves this helper only, so the calling test runs on.
void clickRow(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.first()).center());
}

// EXPECT is used because the ASSERT macros need a function that returns void.
QPushButton* button(TForm1& form, const char* name)
{
    auto* b = form.findChild<QPushButton*>(name);
    EXPECT_NE(b, nullptr) << name;
    return b;
}

// As a user starts a side-fold card: the quadrant buttons show over the sheet and
// nothing can be added until a quadrant is chosen; the front shows as "Cover"; the
// return brings the quadrant buttons back.
TEST(CardPageWindow, QuadrantsAreChosenOneAtATime)
{
    // Declared first so that it is destroyed last: the test app and the form are both given access
    // to it.
    ApplicationWindows windows;
    TestApp t{&windows};
    TForm1 form{t.app(), nullptr, windows.attacher(t.app())};
    form.show();
    QTest::qWait(20);

    QTest::mouseClick(button(form, "btnNew"), Qt::LeftButton);
    clickRow(form.findChild<QListWidget*>("MainDropdownMenu"), "   Greeting Card");
    clickRow(form.findChild<QListWidget*>("SecondDropdownMenu"), "1/4 - Side Fold");
    clickRow(form.findChild<QListWidget*>("ThirdDropdownMenu"), "8.5 X 11");

    AppContext& app = t.app();
    ASSERT_TRUE(app.lifecycle.isCardProject);
    // 300 pixels to the inch: 8.5 x 300 = 2550 and 11 x 300 = 3300.
    EXPECT_EQ(app.page.pageWidth, 2550);
    EXPECT_EQ(app.page.pageHeight, 3300);
    EXPECT_FALSE(button(form, "btnAddObject")->isEnabled());
    QPushButton* front = button(form, "btnLREdit");
    ASSERT_TRUE(front->isVisible());
    EXPECT_EQ(front->text(), "Front");
    EXPECT_EQ(button(form, "btnULEdit")->text(), "Inside Right");
    EXPECT_FALSE(button(form, "btnFullCardLayout")->isVisible());

    QTest::mouseClick(front, Qt::LeftButton);
    // The lower-right button selects sector 3; 0 means that no quadrant is chosen, as after the
    // return below.
    EXPECT_EQ(app.render.activeCardSector, 3);
    EXPECT_TRUE(button(form, "btnAddObject")->isEnabled());
    EXPECT_FALSE(front->isVisible());
    EXPECT_EQ(form.findChild<QLabel*>("CurrentSectorLabel")->text(), "Current Display:  Cover");

    QTest::mouseClick(button(form, "btnFullCardLayout"), Qt::LeftButton);
    EXPECT_EQ(app.render.activeCardSector, 0);
    EXPECT_TRUE(front->isVisible());
    EXPECT_FALSE(button(form, "btnAddObject")->isEnabled());
}

}  // namespace
