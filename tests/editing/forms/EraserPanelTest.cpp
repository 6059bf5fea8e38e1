/*
 * Erases parts of a picture with real mouse events on the page area and follows the result from
 * the screen into the stored file. The fixture builds a small main window, selects one picture and
 * refreshes the area, so that the tools start out enabled. While the eraser is on, strokes go to
 * its session and the other tools are locked; Undo takes back the latest stroke, and Apply writes
 * the file and unlocks the tools. The recall button is tested separately, on two saved versions of
 * the same picture.
 */
#include "page/PageDocument.h"
#include "render/RenderFixture.h"

#include "base/MenuHost.h"
#include "page/ObjectPictures.h"
#include "page/Selection.h"
#include "page/forms/PageArea.h"
#include "editing/Eraser.h"
#include "editing/forms/PictureTools.h"
#include "editing/forms/TEraserPanel.h"
#include "pixels/JpegFiles.h"
#include "support/RecordingMenuHost.h"
#include "page/PageView.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <memory>

using namespace kv::pixels;
using namespace kv::page;
using namespace kv::editing;

namespace {

using QuietHost = RecordingMenuHost;

// The main window's parts the tools meet: a tool bar, the tool panel, and the page image
// (400 x 300) with the editing area over it. One selected 200 x 100 grey picture is shown
// at (40, 60), 100 x 50; the buttons folder holds a 20 x 20 black brush.
class EraserPanelTest : public RenderTest
{
protected:
    EraserPanelTest()
    {
        QDir().mkpath(app().paths.buttonsDir);
        // Written before the tools are created, so the brush is there whenever they come to load
        // it.
        kv::pixels::SaveBitmapFile(Bitmap(20, 20, 0xFF000000), QDir(app().paths.buttonsDir).filePath(kSoftBrushFile));
        window = std::make_unique<QWidget>();
        window->resize(1000, 400);
        toolBar = new QWidget(window.get());
        toolBar->setGeometry(0, 0, 1000, 36);
        toolPanel = new QWidget(window.get());
        toolPanel->setGeometry(0, 36, 1000, 28);
        image = new QWidget(window.get());
        image->setGeometry(0, 64, 400, 300);
        area = new PageArea(app(), &host, image);
        tools = new PictureTools(app(), host, window.get(), toolPanel, area, {toolBar});
        // The window is really shown because the tests use isVisible, which is true only when all
        // the parents are visible as well.
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));

        // In fractions of the 400 x 300 page: left 0.1 * 400 = 40, top 0.2 * 300 = 60, right 0.35
        // * 400 = 140, bottom 0.366667 * 300 = 110.
        object = addPicture(0.1, 0.2, 0.35, 0.366667, 0xFF808080);
        photo = Bitmap(200, 100, 0xFF808080);
        EXPECT_TRUE(kv::pixels::SaveBitmapFile(photo, storedFile()));
        // The object and its file get the same pixels, so the screen and the stored picture start
        // out equal.
        page().object(object).picture = photo;
        page().currentGraphic = object;
        ActivateSubImage(app().doc, app().operations, object);
        area->refresh();
    }
    QString storedFile()
    {
        return workingFile(QStringLiteral("imgJPG_%1.png").arg(page().graphic(object).pictureSlot));
    }
    // Most lookups are for buttons, hence the default type; other widgets have to name theirs.
    template <typename T = QPushButton>
    T* control(const char* name)
    {
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons held)
    {
        // Qt reports no button as the cause of a move; the buttons still down are passed
        // separately in held.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, area->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(area, &event);
    }
    void stroke(QPointF from, QPointF to)
    {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // Eleven moves, the first at the start and the last at the end: from (60, 80) to (80, 80)
        // they are 2 pixels apart.
        for (int k = 0; k <= 10; ++k)
            mouse(QEvent::MouseMove, from + (to - from) * k / 10, Qt::LeftButton);
        // By the time of a release the button is up, so none is passed as held.
        mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    int shownAlpha(int x, int y)
    {
        // The display is the picture at 100 x 50 from (40, 60).
        return qAlpha(view().canvas.live.subImagePicture.pixel(x - 40, y - 60));
    }

    QuietHost host;
    // Owns the widgets below through Qt's parent links, which is why they are plain pointers. It
    // is declared after host, so it is destroyed first and the tools never outlive the host they
    // refer to.
    std::unique_ptr<QWidget> window;
    QWidget* toolBar = nullptr;
    QWidget* toolPanel = nullptr;
    QWidget* image = nullptr;
    PageArea* area = nullptr;
    PictureTools* tools = nullptr;
    int object = 0;
    // Kept unchanged, as the picture to compare the stored file with after a recall.
    Bitmap photo;
};

TEST_F(EraserPanelTest, StrokesOnThePageWithOneUndoThenApply)
{
    QPushButton* eraser = control("btnBrushEnable");
    ASSERT_TRUE(eraser->isEnabled());
    EXPECT_TRUE(control("btnRestorePreviousImage")->isEnabled());
    control<QSlider>("BrushSizeSB")->setValue(10);
    EXPECT_EQ(control<QLineEdit>("BrushSizeTB")->text(), QStringLiteral("10"));
    eraser->click();

    auto* panel = control<TEraserPanel>("EraserSizePanel");
    EXPECT_TRUE(panel->isVisible());
    // Below the tool bar (36) and the tool panel (28) with a gap of 8, in line with the eraser
    // button.
    EXPECT_EQ(panel->pos(), QPoint(eraser->x(), 36 + 28 + 8));
    EXPECT_TRUE(control<QWidget>("BrushOnRect")->isVisible());
    EXPECT_FALSE(toolBar->isEnabled());
    EXPECT_FALSE(control("btnRestorePreviousImage")->isEnabled());
    // The eraser's own button stays enabled while the tools around it are locked.
    EXPECT_TRUE(eraser->isEnabled());

    // Two strokes on the picture, a press beside it, and the page's Delete key: the
    // page's own handlers see none of it.
    stroke(QPointF(60, 80), QPointF(80, 80));
    stroke(QPointF(110, 90), QPointF(120, 90));
    stroke(QPointF(300, 250), QPointF(320, 250));
    QTest::keyClick(area, Qt::Key_Delete);
    EXPECT_EQ(page().currentGraphic, object);
    EXPECT_EQ(page().graphicCount, 1);
    // Three strokes were made but only two count: the picture spans 40..140 x 60..110, and (300,
    // 250) is outside it.
    EXPECT_EQ(panel->session().undoCount, 2);
    EXPECT_EQ(shownAlpha(70, 80), 0);
    EXPECT_EQ(shownAlpha(115, 90), 0);

    control("btnUndoEraser")->click();
    // Only the second stroke comes back; the first stays erased.
    EXPECT_EQ(shownAlpha(115, 90), 255);
    EXPECT_EQ(shownAlpha(70, 80), 0);

    t.prompter.expectWarningYesNo(QString::fromLatin1(kApplyEraserQuestion), true);
    control("btnApplyEraser")->click();
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(control<QWidget>("BrushOnRect")->isVisible());
    EXPECT_TRUE(toolBar->isEnabled());
    EXPECT_TRUE(control("btnRestorePreviousImage")->isEnabled());
    const Bitmap after = LoadPictureFile(storedFile());
    // The file is twice the size of the display: (70, 80) on the page is (30, 20) in the display
    // and (60, 40) here.
    EXPECT_EQ(qAlpha(after.pixel(60, 40)), 0);
    // This is (115, 90) on the page, where the stroke was undone, so the original grey must be
    // stored.
    EXPECT_EQ(after.pixel(150, 60), 0xFF808080u);

    // The page takes presses again: one beside the picture ends the selection.
    QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));
    EXPECT_EQ(page().currentGraphic, 0);
    EXPECT_FALSE(eraser->isEnabled());
}

TEST_F(EraserPanelTest, RecallPrevButtonSwapsTheLatestVersions)
{
    Bitmap flipped(200, 100, 0xFF2040C0);
    // Saving makes the flipped picture the latest version and leaves the photo as the one before
    // it, which the first recall brings back.
    ASSERT_TRUE(SaveObjectImage(page(), app().doc.folder, flipped, page().graphic(object).pictureSlot));
    control("btnRestorePreviousImage")->click();
    EXPECT_EQ(LoadPictureFile(storedFile()), photo);
    // The object is made current again and the area refreshed before the second recall, which
    // returns to the flipped picture: the two versions trade places.
    page().currentGraphic = object;
    ActivateSubImage(app().doc, app().operations, object);
    area->refresh();
    control("btnRestorePreviousImage")->click();
    EXPECT_EQ(LoadPictureFile(storedFile()), flipped);
}

}  // namespace
