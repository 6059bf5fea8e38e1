#include "commands/CommandTable.h"
#include "page/PageDocument.h"
#include "render/RenderFixture.h"

#include "page/CanvasTools.h"
#include "page/PageTestSupport.h"
#include "page/Selection.h"
#include "page/forms/PageArea.h"
#include "editing/forms/ArrangeTools.h"
#include "render/Compositor.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace kv::page;
using namespace kv::render;
using namespace kv::commands;

namespace {

// The main window's parts the tools go into, over a page with one picture.
class ArrangeToolsTest : public RenderTest
{
protected:
    ArrangeToolsTest()
    {
        toolBar->setObjectName(QStringLiteral("ToolBar1"));
        side->setObjectName(QStringLiteral("ImageSelectionPanel"));
        side->resize(208, 900);
        pageView->resize(400, 300);
        lifecycle().projectOpened = true;
        picture = addPicture(0.1, 0.1, 0.5, 0.5);
        InstallArrangeTools(
            app(), &window, host, pageView,
            [this](bool) {
                ++refits;
                view().viewImageSize = QSizeF(400, 300) * view().zoomFactor;
                return view().viewImageSize;
            },
            [this] { ++refreshes; });
    }
    template <typename T>
    T* find(const char* name) { return window.findChild<T*>(QLatin1String(name)); }
    void click(const char* name) { find<QPushButton>(name)->click(); }

    QWidget window;
    QWidget* toolBar = new QWidget(&window);
    QWidget* side = new QWidget(&window);
    RecordingMenuHost host;
    PageArea* pageView = new PageArea(app(), &host, &window);
    int picture = 0;
    int refits = 0;
    int refreshes = 0;
};

TEST_F(ArrangeToolsTest, TheZoomButtonsFollowTheZoom)
{
    pageView->refresh();
    EXPECT_TRUE(find<QPushButton>("btnZoomIn")->isEnabled());
    EXPECT_FALSE(find<QPushButton>("btnZoomOut")->isEnabled());
    click("btnZoomIn");
    EXPECT_EQ(view().zoomFactor, 2);
    EXPECT_EQ(refits, 1);
    EXPECT_TRUE(find<QPushButton>("btnZoomOut")->isEnabled());
    click("btnZoomOut");
    EXPECT_EQ(view().zoomFactor, 1);
    EXPECT_FALSE(find<QPushButton>("btnZoomOut")->isEnabled());
    EXPECT_GT(refreshes, 0);
}

TEST_F(ArrangeToolsTest, TheStyleControlsShowAndChangeTheSelection)
{
    pageView->refresh();
    EXPECT_FALSE(find<QScrollBar>("ShadowWidthScrollBar")->isEnabled());
    EXPECT_FALSE(find<QPushButton>("AlignLeftCtrl")->isEnabled());
    page().graphic(picture).dropShadow.width = 3;
    ActivateSubImage(app().doc, app().operations, picture);
    pageView->refresh();
    EXPECT_TRUE(find<QPushButton>("AlignLeftCtrl")->isEnabled());
    EXPECT_TRUE(find<QScrollBar>("FrameWidthSB")->isEnabled());
    EXPECT_EQ(find<QLineEdit>("ShadowWidthEF")->text(), "3");

    find<QScrollBar>("ShadowWidthScrollBar")->setValue(5);  // 2.5 rounds to 2
    EXPECT_EQ(find<QLineEdit>("ShadowWidthEF")->text(), "2");
    EXPECT_EQ(page().graphic(picture).dropShadow.width, 2);
    find<QScrollBar>("FrameWidthSB")->setValue(40);
    EXPECT_EQ(find<QLineEdit>("FrameSizeTB")->text(), "4");
    EXPECT_EQ(page().graphic(picture).frame.sizeStep, 4);

    // A step typed beside the bar moves it; one the bar cannot take puts the step back.
    QLineEdit* frameStep = find<QLineEdit>("FrameSizeTB");
    struct Typed { const char* text; int step; };
    for (const Typed& c : {Typed{"15", 15}, Typed{"99", 15}, Typed{"x", 15}, Typed{"-1", 15}, Typed{" 0", 0}}) {
        frameStep->setText(QString::fromLatin1(c.text));
        Q_EMIT frameStep->editingFinished();
        EXPECT_EQ(page().graphic(picture).frame.sizeStep, c.step) << c.text;
        EXPECT_EQ(find<QScrollBar>("FrameWidthSB")->value(), 10 * c.step) << c.text;
        EXPECT_EQ(frameStep->text(), QString::number(c.step)) << c.text;
    }

    // Without a selection the style buttons wait.
    app().doc.commitSelection();
    pageView->refresh();
    EXPECT_FALSE(find<QPushButton>("btnSaveStyle")->isEnabled());
    EXPECT_FALSE(find<QScrollBar>("OpacityScrollBar")->isEnabled());
}

// The direction belongs to the page: the button names it, steps it and draws every
// shadow again on its new side.
TEST_F(ArrangeToolsTest, TheShadowDirectionButtonTurnsEveryShadow)
{
    const int shadowed = addPicture(0.5, 0.1, 0.7, 0.3, 0xFFFF0000, [](TCollageGraphic& g) {
        g.dropShadow.width = 10;
        g.dropShadow.opacity = 100;
    });
    ASSERT_GT(shadowed, 0);
    auto* button = find<QPushButton>("btnShadowDirection");
    ASSERT_NE(button, nullptr);
    pageView->refresh();
    EXPECT_EQ(button->text(), "Lower R");
    EXPECT_TRUE(button->isEnabled());
    // The object covers 200..280 x 30..90; its shadow starts below and right of it, so
    // above and left of it the page is (nearly) white.
    ApplyGraphics(app());
    const int before = qRed(render().pageComposite.pixel(197, 27));
    EXPECT_GT(before, 240);

    QStringList captions;
    for (int n = 0; n < 3; ++n) {
        click("btnShadowDirection");
        captions << button->text();
    }
    EXPECT_EQ(captions, QStringList({"Upper R", "Lower L", "Upper L"}));
    EXPECT_EQ(page().shadowDirection, 4);
    // Now it lies above and left of the object.
    EXPECT_LT(qRed(render().pageComposite.pixel(197, 27)), before - 20);
    click("btnShadowDirection");
    EXPECT_EQ(button->text(), "Lower R");

    // A page read from a file brings its own direction; the button shows it.
    page().shadowDirection = 3;
    pageView->refresh();
    EXPECT_EQ(button->text(), "Lower L");
}

TEST_F(ArrangeToolsTest, GuideLinesLieOverThePageView)
{
    RunMenuRow(app(), host, "Guide Lines", "X-Y Center");
    pageView->refresh();
    auto* grid = find<QLabel>("GridImage");
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(grid->isHidden());
    EXPECT_TRUE(grid->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(grid->size(), QSize(400, 300));
    RunMenuRow(app(), host, "Guide Lines", "Guide Lines Off");
    pageView->refresh();
    EXPECT_TRUE(grid->isHidden());
}

}  // namespace
