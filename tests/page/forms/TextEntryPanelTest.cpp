/*
 * Works the text entry panel through its real controls and checks where each input ends up: typed
 * text in the live state, style ticks in the text box's record, and text and size in the record
 * after OK. The tests first add a text box through the menu, since the panel edits the selected
 * object, then sync the panel, show its window and wait for exposure before sending events.
 * Composing and text rendering are replaced by stubs, so the results do not depend on drawn
 * glyphs.
 */
#include "commands/CommandTable.h"
#include "base/AppContext.h"
#include "page/AddObjects.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "page/forms/TTextEntryPanel.h"
#include "support/TestApp.h"

#include "../PageTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::commands;

// The real controls of the panel write into the text box and draw it again.
TEST(TextEntryPanelWindow, ControlsWriteTheRecordAndRedraw)
{
    TestApp t;
    AppContext& app = t.app();
    app.page.pageWidth = 800;
    app.page.pageHeight = 600;
    app.view.viewImageSize = QSizeF(800, 600);
    QDir().mkpath(app.paths.tempFilesDir);
    replaceComposer(app, [](AppContext&) {});
    int redraws = 0;
    // Stands in for the text renderer: it counts the calls and returns a white bitmap of exactly
    // the size asked for.
    testOperations(app).onRenderTextBox = [&](AppContext&, int, QSize size) {
        ++redraws;
        return Bitmap(size.width(), size.height(), 0xFFFFFFFF);
    };
    RecordingMenuHost host;
    RunMenuRow(app, host, "Add", "Text Box");
    // Adding a box selects it. The index is kept because OK clears the selection later, and the
    // record must still be found then; 0 would mean that nothing was added.
    const int box = app.page.currentGraphic;
    ASSERT_GT(box, 0);

    QWidget window;
    window.resize(900, 700);
    // Declared after its parent window, so it is destroyed first and takes itself off the parent.
    // In the other order the window would try to delete a child that lives on the stack.
    TTextEntryPanel panel(app, &window);
    // Syncing comes before the window is shown; a child widget counts as visible only when its
    // parent is visible too, so the check waits until after exposure.
    panel.sync();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(panel.isVisible());

    QTest::keyClicks(panel.TextMemo, "First");
    // Return starts a new line in the memo and does not close the panel, hence the line break in
    // the expected text.
    QTest::keyClick(panel.TextMemo, Qt::Key_Return);
    QTest::keyClicks(panel.TextMemo, "Second");
    EXPECT_EQ(app.view.canvas.live.textMemo, "First\nSecond");
    panel.TextBoldCB->click();
    panel.TextOutlineCB->click();
    EXPECT_EQ(app.page.graphic(box).textStyle.bold, 1);
    EXPECT_EQ(app.page.graphic(box).textStyle.outline, 1);
    panel.efTextSize->clear();
    QTest::keyClicks(panel.efTextSize, "4x0");  // only digits go in
    EXPECT_EQ(panel.efTextSize->text(), "40");
    // The plus button steps the number in the field from 40 to 41, and 41 is the size the record
    // holds after OK.
    panel.btnTextPlus->click();
    EXPECT_EQ(panel.efTextSize->text(), "41");
    EXPECT_GT(redraws, 0);

    panel.btnTextEntryOK->click();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(app.page.graphic(box).text, "First\nSecond");
    EXPECT_FLOAT_EQ(app.page.graphic(box).textStyle.fontSize, 41.0f);
    EXPECT_EQ(app.page.currentGraphic, 0);
}

// The font list opens above the panel with the preferred families, the colour swatch hands
// over to the colour panel, the title strip drags the panel and the size field lifts it.
TEST(TextEntryPanelWindow, FontListSwatchTitleStripAndSizeField)
{
    TestApp t;
    AppContext& app = t.app();
    app.page.pageWidth = 800;
    app.page.pageHeight = 600;
    app.view.viewImageSize = QSizeF(800, 600);
    QDir().mkpath(app.paths.tempFilesDir);
    replaceComposer(app, [](AppContext&) {});
    testOperations(app).onRenderTextBox = [](AppContext&, int, QSize size) {
        return Bitmap(size.width(), size.height(), 0xFFFFFFFF);
    };
    QRgb presetColour = 0;
    // Starts with a target that neither swatch uses, so a callback that never ran could not pass
    // the checks below.
    ColorTarget presetTarget = ColorTarget::PageOrSelection;
    scriptedWindows(app).onShowColorPanel = [&](AppContext&, ColorTarget target, QRgb c) {
        presetTarget = target;
        presetColour = c;
    };
    app.settings.preferredFonts = {"Liberation Serif", "Liberation Sans"};
    RecordingMenuHost host;
    RunMenuRow(app, host, "Add", "Text Box");
    const int box = app.page.currentGraphic;
    ASSERT_GT(box, 0);

    QWidget window;
    window.resize(900, 800);
    TTextEntryPanel panel(app, &window);
    panel.sync();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::keyClicks(panel.TextMemo, "Hello");

    // Placed low in the 800 pixel high window, which leaves room for the font list above it and
    // lets the size field lift it later.
    panel.move(300, 600);
    panel.btnFont->click();
    ASSERT_TRUE(panel.FontPanel->isVisible());
    EXPECT_EQ(panel.FontPanel->parentWidget(), &window);
    // QRect::bottom() is the last row inside the rectangle, so one more gives the first row below
    // it: a list ending at row 599 touches a panel at y = 600.
    EXPECT_EQ(panel.FontPanel->geometry().bottom() + 1, panel.y()) << "right above the panel";
    // The button's centre is mapped into window coordinates because the font list is a child of
    // the window, not of the panel. Two pixels are allowed for rounding.
    const int fontCentre = panel.btnFont->mapTo(&window, panel.btnFont->rect().center()).x();
    EXPECT_NEAR(panel.FontPanel->geometry().center().x(), fontCentre, 2);
    ASSERT_EQ(panel.FontsListBox->count(), 2);
    EXPECT_EQ(panel.FontsListBox->item(0)->text(), "Liberation Serif");
    QListWidgetItem* serif = panel.FontsListBox->item(0);
    // The click goes to the viewport, since visualItemRect gives its rectangle in viewport
    // coordinates.
    QTest::mouseClick(panel.FontsListBox->viewport(), Qt::LeftButton, {},
                      panel.FontsListBox->visualItemRect(serif).center());
    EXPECT_FALSE(panel.FontPanel->isVisible());
    EXPECT_EQ(app.page.graphic(box).textStyle.fontFamily, "Liberation Serif");
    EXPECT_EQ(app.page.graphic(box).text, "Hello");

    // The text swatch presets the colour from the live state, while the outline swatch below takes
    // it from the record.
    app.view.canvas.live.fontColor = 0xFF123456;
    panel.FontColorCtrl->click();
    EXPECT_EQ(presetTarget, ColorTarget::TextColor);
    EXPECT_EQ(presetColour, 0xFF123456u);
    panel.TextOutlineColorCtrl->click();
    EXPECT_EQ(presetTarget, ColorTarget::TextOutline);
    EXPECT_EQ(presetColour, app.page.graphic(box).textStyle.outlineColor);

    // A click in the size field lifts a panel that lies low in the window.
    QTest::mouseClick(panel.efTextSize, Qt::LeftButton);
    // The lifted panel ends 16 pixels above the middle of the window: with a height of 100 it
    // would stand at 400 - 100 - 16 = 284.
    EXPECT_EQ(panel.y(), 800 / 2 - panel.height() - 16);
    const int lifted = panel.y();
    QTest::mouseClick(panel.efTextSize, Qt::LeftButton);
    EXPECT_EQ(panel.y(), lifted) << "a panel high enough stays";

    // Dragging the title strip moves the panel by the drag.
    QWidget* strip = panel.TextEntryPanelSelectionRect;
    const QPoint from = panel.pos();
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(10, 5));
    // The move is built by hand so that it carries the left button as held, which marks it as a
    // drag. From (10, 5) to (40, 25) in the strip makes a shift of (30, 20).
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 25), strip->mapToGlobal(QPointF(40, 25)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(strip, &move);
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(40, 25));
    EXPECT_EQ(panel.pos(), from + QPoint(30, 20));
}
