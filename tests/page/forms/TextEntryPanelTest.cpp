#include "base/AppContext.h"
#include "page/AddMenu.h"
#include "page/PageDocument.h"
#include "page/forms/TTextEntryPanel.h"
#include "support/TestApp.h"

#include "../PageTestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// The real controls of the panel write into the text box and draw it again.
TEST(TextEntryPanelWindow, ControlsWriteTheRecordAndRedraw)
{
    TestApp t;
    AppContext& app = t.app();
    app.page.pageWidth = 800;
    app.page.pageHeight = 600;
    app.page.viewImageSize = QSizeF(800, 600);
    QDir().mkpath(app.paths.tempFilesDir);
    app.services.applyGraphics = [](AppContext&) {};
    int redraws = 0;
    app.services.renderTextBox = [&](AppContext&, int, QSize size) {
        ++redraws;
        return Bitmap(size.width(), size.height(), 0xFFFFFFFF);
    };
    RecordingMenuHost host;
    DoAddMenuItem(app, host, "Text Box");
    const int box = app.page.currentGraphic;
    ASSERT_GT(box, 0);

    QWidget window;
    window.resize(900, 700);
    TTextEntryPanel panel(app, &window);
    panel.sync();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(panel.isVisible());

    QTest::keyClicks(panel.TextMemo, "First");
    QTest::keyClick(panel.TextMemo, Qt::Key_Return);
    QTest::keyClicks(panel.TextMemo, "Second");
    EXPECT_EQ(app.page.canvas.live.textMemo, "First\nSecond");
    panel.TextBoldCB->click();
    panel.TextOutlineCB->click();
    EXPECT_EQ(app.page.graphic(box).fontBold, 1);
    EXPECT_EQ(app.page.graphic(box).outline, 1);
    panel.efTextSize->clear();
    QTest::keyClicks(panel.efTextSize, "4x0");  // only digits go in
    EXPECT_EQ(panel.efTextSize->text(), "40");
    panel.btnTextPlus->click();
    EXPECT_EQ(panel.efTextSize->text(), "41");
    EXPECT_GT(redraws, 0);

    panel.btnTextEntryOK->click();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(app.page.graphic(box).text, "First\nSecond");
    EXPECT_FLOAT_EQ(app.page.graphic(box).fontSize, 41.0f);
    EXPECT_EQ(app.page.currentGraphic, 0);
}
