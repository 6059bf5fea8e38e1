/*
 * Drives the page size, template tutorial and image size dialogs through real key presses and
 * mouse clicks, then checks visibility, result and stored values. Widgets are found by object
 * name, so renaming one in a form breaks these tests. Alerts and choosers are scripted on the
 * prompter before the click that raises them.
 */
#include "base/AppContext.h"
#include "page/Page.h"
#include "page/PageLifecycle.h"
#include "pagefile/forms/PageFileWindows.h"
#include "pagefile/forms/TCustomSizeForm.h"
#include "pagefile/forms/TSaveImageSizeForm.h"
#include "pagefile/forms/TTemplateTutorialForm.h"
#include "support/TestApp.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kv::page;

namespace {

// Types key by key, so input filters and edit signals run as they do for a user. The name must
// match a line edit in the dialog, because the pointer isn't checked.
void typeInto(QDialog& d, const char* name, const QString& text)
{
    auto* f = d.findChild<QLineEdit*>(name);
    f->clear();
    QTest::keyClicks(f, text);
}

// As a user: a refused size keeps the dialog open, a good one closes it with the size,
// and a later Cancel reports no size at all.
TEST(CustomSizeForm, OkRefusesThenAcceptsAndCancelReportsNothing)
{
    TestApp t;
    TCustomSizeForm dialog(t.app(), false, nullptr);
    dialog.show();
    typeInto(dialog, "CustomSizeWidthEF", "8001");
    typeInto(dialog, "CustomSizeHeightEF", "600");
    // Has to come before the click, which runs the OK handler before it returns.
    t.prompter.expectAlert("Neither width nor height can be greater than 8000 pixels");
    QTest::mouseClick(dialog.findChild<QPushButton*>("btnCustomSizeOK"), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.chosenSize(), QSize());

    // Only the width is retyped; the height still holds 600. 8000 is the limit itself and passes,
    // since only greater values are refused.
    typeInto(dialog, "CustomSizeWidthEF", "8000");
    QTest::mouseClick(dialog.findChild<QPushButton*>("btnCustomSizeOK"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosenSize(), QSize(8000, 600));

    // The same dialog is shown again after an accepted 8000 x 600, so Cancel must also drop that
    // earlier size.
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>("btnCustomSizeCancel"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.chosenSize(), QSize());
    EXPECT_TRUE(t.prompter.allShown());
}

TEST(CustomSizeForm, FieldsTakeOnlyDigitsAndThePoint)
{
    TestApp t;
    TCustomSizeForm dialog(t.app(), false, nullptr);
    dialog.show();
    // The letter and the minus sign are dropped as they are typed, which leaves 12.5.
    typeInto(dialog, "CustomSizeWidthEF", "1a2.5-");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("CustomSizeWidthEF")->text(), "12.5");
}

TEST(CustomSizeForm, AsksThroughThePrompter)
{
    TestApp t;
    QWidget main;
    t.prompter.expectModal("CustomSizeForm", QDialog::Rejected);
    EXPECT_EQ(AskCustomPageSize(t.app(), &main), QSize());
}

// OK marks the page a template; Clear then OK keeps the links set before, and the page
// is not marked changed.
TEST(TemplateTutorialForm, ClearThenOkKeepsTheLinks)
{
    TestApp t;
    Page& page = t.app().page;
    TTemplateTutorialForm form(t.app(), nullptr);
    form.show();
    auto* video = form.findChild<QLineEdit*>("VideoTutorialEF");
    QTest::keyClicks(video, "https://example.com/v");
    // Button1 is the OK button of this form and Button2, used below, is Clear.
    QTest::mouseClick(form.findChild<QPushButton*>("Button1"), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(page.isPageTemplate);
    EXPECT_TRUE(page.hasTemplateVideoTutorial);
    EXPECT_FALSE(page.hasTemplateTextTutorial);
    EXPECT_EQ(page.videoTutorialSpec, "https://example.com/v");

    form.show();
    EXPECT_EQ(video->text(), "https://example.com/v");  // the fields keep their text
    QTest::mouseClick(form.findChild<QPushButton*>("Button2"), Qt::LeftButton);
    EXPECT_TRUE(video->text().isEmpty());
    QTest::mouseClick(form.findChild<QPushButton*>("Button1"), Qt::LeftButton);
    // Clear empties the fields only. OK with an empty field leaves the stored link and its flag as
    // they were.
    EXPECT_EQ(page.videoTutorialSpec, "https://example.com/v");
    EXPECT_TRUE(page.hasTemplateVideoTutorial);
    EXPECT_FALSE(t.app().lifecycle.pageChanged);
}

}  // namespace

// As a user: the height follows a typed width, and OK with no file chosen closes the dialog.
TEST(SaveImageSizeForm, TypedWidthSetsTheHeightAndCancelledChooserCloses)
{
    TestApp t;
    TSaveImageSizeForm dialog(t.app(), QSize(2400, 3000), nullptr);
    dialog.show();
    // The height follows from the picture's ratio: 1200 * 3000 / 2400 = 1500.
    typeInto(dialog, "SaveImageWidthEF", "1200");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("SaveImageHeightEF")->text(), "1500");
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("SaveImageAsJPGRB")->isChecked());
    // An empty name stands for a cancelled chooser, which ends the dialog just as a finished save
    // would.
    t.prompter.expectSaveFile(QString());
    QTest::mouseClick(dialog.findChild<QPushButton*>("btnSaveImageOK"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(t.prompter.allShown());
}
