#include "page/ObjectPictures.h"
#include "page/PageDocument.h"
#include "page/Selection.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "pagefile/ColorChoice.h"
#include "pagefile/NewPages.h"
#include "commands/CommandTable.h"
#include "editing/forms/TColorPanel.h"
#include "shell/forms/ApplicationWindows.h"
#include "shell/forms/TForm1.h"
#include "support/TestApp.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace kv::pixels;
using namespace kv::page;
using namespace kv::commands;

namespace {

constexpr QRgb kBackground = 0xFF336699;

// A square page of one colour in the main window, as the New menu and the colour panel
// leave it.
struct PageWindow
{
    PageWindow()
    {
        form.show();
        QTest::qWait(20);
        RunMenuRow(t.app(), form, "Color Background", QStringLiteral("12X12 Square"));
        panel()->setCurrentColor(kBackground);
        click(panel(), "btnColorPanelOK");
    }

    TColorPanel* panel() { return form.findChild<TColorPanel*>(QStringLiteral("ColorPanel")); }
    template <typename T = QPushButton>
    T* find(const char* name) { return form.findChild<T*>(QLatin1String(name)); }
    static void click(QWidget* parent, const char* name)
    {
        auto* button = parent->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    int selected() { return t.app().page.currentGraphic; }

    ApplicationWindows windows;
    TestApp t{&windows};
    TForm1 form{t.app(), nullptr, windows.attacher(t.app())};
};

// Each target opens the colour panel its own way; the eyedropper, from the tool bar or
// from the panel, takes the page's colour into the panel, and OK gives it to the target.
TEST(ToolButtonsWindow, APickedColourReachesEachTarget)
{
    struct Case
    {
        const char* target;
        const char* picker;  // the tool bar's eyedropper or the panel's
        std::function<void(PageWindow&)> open;
        std::function<QRgb(PageWindow&, int object)> read;
    };
    const Case cases[] = {
        {"text colour", "ColorPickerCtrl",
         [](PageWindow& w) {
             RunMenuRow(w.t.app(), w.form, "Add", QStringLiteral("Text Box"));
             w.form.RefreshPageView();
             // A text box left empty is dropped when the pick commits it.
             QTest::keyClicks(w.form.findChild<QWidget*>(QStringLiteral("TextMemo")), "Hello");
             PageWindow::click(&w.form, "FontColorCtrl");
         },
         [](PageWindow& w, int i) { return w.t.app().page.graphic(i).textStyle.color; }},
        {"colour panel object", "ColorPickerCtrl2",
         [](PageWindow& w) {
             RunMenuRow(w.t.app(), w.form, "Add", QStringLiteral("Color Panel"));
             // Adding the panel object opens the colour panel for it; the tool panel's
             // colour square opens it again.
             w.panel()->btnColorPanelCancelClick();
             w.form.RefreshPageView();
             PageWindow::click(&w.form, "SolidRectColorCtrl");
         },
         [](PageWindow& w, int i) { return w.t.app().page.graphic(i).color; }},
        {"picture frame", "ColorPickerCtrl",
         [](PageWindow& w) {
             RunMenuRow(w.t.app(), w.form, "Add", QStringLiteral("Color Panel"));
             w.panel()->btnColorPanelCancelClick();
             w.form.RefreshPageView();
             w.find<QScrollBar>("FrameWidthSB")->setValue(100);
             PageWindow::click(&w.form, "FrameColorCtrl");
         },
         [](PageWindow& w, int i) { return w.t.app().page.graphic(i).frame.color; }},
        {"page border", "ColorPickerCtrl2",
         [](PageWindow& w) {
             RunMenuCommand(w.t.app(), w.form, CommandId::BorderColor);
         },
         [](PageWindow& w, int) { return w.t.app().page.borderColor; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        PageWindow w;
        c.open(w);
        ASSERT_TRUE(w.panel()->isVisible());
        ASSERT_NE(w.panel()->model().current(), kBackground);
        auto* square = w.find<QWidget>("CurrentPickColorRect");
        ASSERT_NE(square, nullptr);
        EXPECT_FALSE(square->isVisible());

        PageWindow::click(&w.form, c.picker);
        EXPECT_EQ(w.t.app().view.canvas.pressMode, PressMode::PickColor);
        EXPECT_EQ(w.t.desktop.cursor, int(Qt::PointingHandCursor));
        // The lower right corner of the page shows only its background.
        QWidget* page = w.find<QWidget>("PageArea");
        QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(page->width() - 4, page->height() - 4));

        // The press commits the selection first and samples the page composed after it,
        // whose background comes from a JPEG: a channel may differ by one or two.
        const QRgb shown = w.t.app().view.canvas.pickedColor;
        for (int shift : {0, 8, 16})
            EXPECT_LE(std::abs(int((shown >> shift) & 0xFF) - int((kBackground >> shift) & 0xFF)), 2);
        EXPECT_NE(w.t.app().view.canvas.pressMode, PressMode::PickColor);
        EXPECT_EQ(w.t.desktop.cursor, -1);
        EXPECT_TRUE(square->isVisible());
        EXPECT_EQ(w.panel()->model().current(), shown);
        const int object = w.selected();
        PageWindow::click(w.panel(), "btnColorPanelOK");
        if (object > 0)
            w.t.app().doc.commitSelection();
        EXPECT_EQ(c.read(w, object), shown);
    }
}

// The eyedropper is a switch: a second click before any pick leaves nothing armed.
TEST(ToolButtonsWindow, ASecondEyedropperClickDisarmsIt)
{
    PageWindow w;
    PageWindow::click(&w.form, "ColorPickerCtrl");
    PageWindow::click(&w.form, "ColorPickerCtrl");
    EXPECT_NE(w.t.app().view.canvas.pressMode, PressMode::PickColor);
    EXPECT_EQ(w.t.desktop.cursor, -1);
}

// The object buttons call their page operations on the selected object.
TEST(ToolButtonsWindow, CopySelectionDuplicatePasteAndHideActOnTheSelection)
{
    PageWindow w;
    Page& page = w.t.app().page;
    for (const char* name : {"btnCopySelection", "btnDuplicateImage", "btnHide"})
        EXPECT_FALSE(w.find(name)->isEnabled()) << name;
    QImage photo(300, 200, QImage::Format_ARGB32);
    photo.fill(0xFF20A040);
    const int picture = LoadSubImage(w.t.app().doc, w.t.app().prompter, Bitmap(photo));
    ASSERT_GT(picture, 0);
    if (page.currentGraphic != picture)
        ActivateSubImage(w.t.app().doc, w.t.app().operations, picture);
    w.form.RefreshPageView();

    PageWindow::click(&w.form, "btnCopySelection");
    const QImage copied = w.t.desktop.clipImage;
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.pixel(copied.width() / 2, copied.height() / 2), 0xFF20A040u);

    PageWindow::click(&w.form, "btnDuplicateImage");
    EXPECT_EQ(page.graphicCount, 2);
    PageWindow::click(&w.form, "btnPaste");
    ASSERT_EQ(page.graphicCount, 3);
    const int pasted = w.selected();
    ASSERT_GT(pasted, 0);

    PageWindow::click(&w.form, "btnHide");
    EXPECT_EQ(page.graphic(pasted).visible, 0);
    EXPECT_EQ(w.selected(), 0);
    EXPECT_FALSE(w.find("btnHide")->isEnabled());
    EXPECT_EQ(page.graphic(picture).visible, 1);
}

// Hovering a button shows its hint, whether or not the window system ever made the main
// window the active one.
TEST(ToolButtonsWindow, ButtonsShowTheirHints)
{
    ApplicationWindows windows;
    TestApp t{&windows};
    TForm1 form{t.app(), nullptr, windows.attacher(t.app())};
    form.show();
    QTest::qWait(20);
    EXPECT_TRUE(form.testAttribute(Qt::WA_AlwaysShowToolTips));
    const struct
    {
        const char* button;
        const char* hint;
    } cases[] = {
        {"btnUndoLastMove", "Undo Position and Size"},
        {"btnMergeVisibleLayers", "Merge Visible Layers"},
        {"btnDeleteAllHiddenObjects", "Delete All Hidden Layers"},
        {"UnLockCtrl1", "Unlock"},
        {"LockCtrl1", "Lock"},
        {"btn3D", "Image/Color Panel 3D Settings"},
        {"AlignLeftCtrl", "Align Left of Prev"},
        {"FrameColorCtrl", "Color Frame"},
    };
    for (const auto& c : cases) {
        auto* button = form.findChild<QWidget*>(QLatin1String(c.button));
        ASSERT_NE(button, nullptr) << c.button;
        const QPoint centre = button->rect().center();
        QHelpEvent hover(QEvent::ToolTip, centre, button->mapToGlobal(centre));
        QApplication::sendEvent(button, &hover);
        EXPECT_TRUE(QToolTip::isVisible()) << c.button;
        EXPECT_EQ(QToolTip::text(), QLatin1String(c.hint)) << c.button;
        QToolTip::hideText();
    }
}

}  // namespace

namespace {

// The lists a tool button opens stand under that button, and the template window opens by
// its button over the main window, wherever the desktop would have put them.
TEST(ToolButtonsWindow, ListsAndWindowsOpenByTheirButtons)
{
    PageWindow w;
    QImage photo(300, 200, QImage::Format_ARGB32);
    photo.fill(0xFF20A040);
    const int picture = LoadSubImage(w.t.app().doc, w.t.app().prompter, Bitmap(photo));
    ASSERT_GT(picture, 0);
    if (w.selected() != picture)
        ActivateSubImage(w.t.app().doc, w.t.app().operations, picture);
    w.form.RefreshPageView();

    for (const char* name : {"btnCropImage", "btnRot"}) {
        QPushButton* button = w.find(name);
        ASSERT_NE(button, nullptr) << name;
        PageWindow::click(&w.form, name);
        QWidget* list = w.form.findChild<QWidget*>(QStringLiteral("SecondMenuPanel"));
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isVisible()) << name;
        const QPoint buttonAt = button->mapTo(&w.form, QPoint(0, 0));
        const QPoint listAt = list->mapTo(&w.form, QPoint(0, 0));
        EXPECT_EQ(listAt.x(), buttonAt.x() + 8) << name;
        EXPECT_GT(listAt.y(), buttonAt.y() + button->height() - 1) << name;
        EXPECT_LT(listAt.y(), buttonAt.y() + button->height() + 40) << name;
        w.form.hideMenuPanels();
    }

    PageWindow::click(&w.form, "btnCreateKVPTemplate");
    QWidget* tutorial = w.form.findChild<QWidget*>(QStringLiteral("TemplateTutorialForm"));
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->isVisible());
    EXPECT_TRUE(w.form.geometry().contains(tutorial->geometry().topLeft()))
        << tutorial->geometry().x() << "," << tutorial->geometry().y();
    QPushButton* opener = w.find("btnCreateKVPTemplate");
    EXPECT_NEAR(tutorial->geometry().top(), opener->mapToGlobal(QPoint(0, opener->height())).y(), 40);
}

}  // namespace
