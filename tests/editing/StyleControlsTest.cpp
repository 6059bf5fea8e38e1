#include "page/EditTestSupport.h"

#include "base/Numbers.h"
#include "render/RenderState.h"
#include "editing/StyleControls.h"

#include <QDir>
#include <QFile>

namespace {

class StyleControlsTest : public EditTest
{
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        app().render.composed = [this] { ++rendered; };
    }
    // Objects at the rectangles, all multi-selected, the first one current.
    std::vector<int> multiSelect(int count)
    {
        std::vector<int> ids;
        for (int k = 0; k < count; ++k)
            ids.push_back(addPicture({k * 200.0, 0, 100, 100}));
        ActivateSubImage(app(), ids.front());
        canvas().hasMultiSelect = true;
        for (int i : ids)
            page().object(i).multiSelect = true;
        return ids;
    }
    int rendered = 0;
};

TEST_F(StyleControlsTest, ShadowBarsRoundHalvesToEvenAndComposeNothing)
{
    const int i = addPicture({0, 0, 100, 100});
    ActivateSubImage(app(), i);
    struct Case { double value; int want; };
    for (const Case& c : {Case{2.5, 2}, Case{3.5, 4}, Case{0.5, 0}, Case{1.5, 2}}) {
        page().object(i).graphicChanged = false;
        EXPECT_EQ(ShadowWidthScrollBarChange(app(), c.value), c.want) << c.value;
        EXPECT_EQ(page().graphic(i).shadow, c.want) << c.value;
        EXPECT_EQ(ShadowDensityScrollBarChange(app(), c.value * 10), NearestInt(c.value * 10));
        EXPECT_TRUE(page().object(i).graphicChanged);
    }
    EXPECT_EQ(rendered, 0);
    // The commit keeps what the bars show.
    RegisterSelectedGraphic(app());
    EXPECT_EQ(page().graphic(i).shadow, 2);
    EXPECT_EQ(page().graphic(i).shadowOpacity, 15);
}

TEST_F(StyleControlsTest, OpacityStaysWithTheLiveSelectionUntilTheCommit)
{
    const int i = addPicture({0, 0, 100, 100});
    ActivateSubImage(app(), i);
    EXPECT_EQ(OpacityScrollBarChange(app(), 37), 37);
    EXPECT_FLOAT_EQ(live().subImageOpacity, 0.37f);
    EXPECT_EQ(page().graphic(i).opacity, 1.0f);
    RegisterSelectedGraphic(app());
    EXPECT_FLOAT_EQ(page().graphic(i).opacity, 0.37f);
}

TEST_F(StyleControlsTest, AFrameGetsTheGreyDefaultColourAndOnlyAFrameCanBeColoured)
{
    const int i = addPicture({100, 100, 100, 100});
    ActivateSubImage(app(), i);
    page().graphic(i).framecolor = 0;
    t.prompter.expectAlert(QString::fromLatin1(kNoFrameToColorMessage));
    EXPECT_FALSE(FrameColorCtrlClick(app()));

    ASSERT_TRUE(FrameWidthSBChange(app(), 100));
    EXPECT_EQ(page().graphic(i).framecolor, 0xFFD3D3D3u);
    EXPECT_EQ(page().graphic(i).frameindex, 10);
    EXPECT_EQ(page().graphic(i).frameW, 8);
    EXPECT_EQ(live().frameSizeText, "10");
    EXPECT_TRUE(live().frameImageVisible);
    EXPECT_TRUE(SameRect(live().frameImage, {92, 92, 116, 116}));

    QRgb opened = 0;
    ColorTarget openedFor = ColorTarget::PageOrSelection;
    scriptedWindows(app()).onShowColorPanel = [&](AppContext&, ColorTarget target, QRgb colour) {
        opened = colour;
        openedFor = target;
    };
    EXPECT_TRUE(FrameColorCtrlClick(app()));
    EXPECT_EQ(opened, 0xFFD3D3D3u);
    EXPECT_EQ(openedFor, ColorTarget::Frame);
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(StyleControlsTest, MatchToPreviousTakesTheCommittedObjectsStyle)
{
    const int a = addPicture({0, 0, 100, 100});
    ActivateSubImage(app(), a);
    ShadowWidthScrollBarChange(app(), 6);
    ShadowDensityScrollBarChange(app(), 120);
    FrameWidthSBChange(app(), 50);
    page().graphic(a).framecolor = 0xFF112233;
    RegisterSelectedGraphic(app());

    const int b = addPicture({200, 0, 100, 100});
    ActivateSubImage(app(), b);
    btnMatchBothClick(app());
    const TCollageGraphic& g = page().graphic(b);
    EXPECT_EQ(g.shadow, 6);
    EXPECT_EQ(g.shadowOpacity, 120);
    EXPECT_EQ(g.frameW, page().graphic(a).frameW);
    EXPECT_EQ(g.frameindex, 5);
    EXPECT_EQ(g.framecolor, 0xFF112233u);
    EXPECT_EQ(page().currentGraphic, 0);
}

TEST_F(StyleControlsTest, FrameMatchOfAMultiSelectionCopiesToTheOthersAndComposes)
{
    const std::vector<int> ids = multiSelect(3);
    FrameWidthSBChange(app(), 70);
    page().graphic(ids[0]).framecolor = 0xFF445566;
    const TCollageGraphic first = page().graphic(ids[0]);
    const int before = rendered;
    btnMatchFrameToPrevClick(app());
    EXPECT_GT(rendered, before);
    for (int i : {ids[1], ids[2]}) {
        EXPECT_EQ(page().graphic(i).frameW, first.frameW) << i;
        EXPECT_EQ(page().graphic(i).framecolor, 0xFF445566u) << i;
        EXPECT_TRUE(page().object(i).graphicChanged) << i;
    }
    EXPECT_EQ(page().graphic(ids[0]), first);
    EXPECT_TRUE(canvas().hasMultiSelect);
}

TEST_F(StyleControlsTest, ApplyGivesEveryMemberTheDefaultAndEndsTheMultiSelection)
{
    FrameStyle& d = app().settings.frameStyle;
    d.shadowWidth = 7;
    d.shadowDensity = 150;
    d.frameWidth = 4;
    d.frameColor = 0xFF0000FF;
    const std::vector<int> ids = multiSelect(3);
    canvas().multiReSelect[size_t(ids[1])] = true;
    btnDefaultStyleClick(app());
    for (int i : ids) {
        const TCollageGraphic& g = page().graphic(i);
        EXPECT_EQ(g.shadow, 7) << i;
        EXPECT_EQ(g.shadowOpacity, 150) << i;
        EXPECT_EQ(g.frameindex, 4) << i;
        EXPECT_EQ(g.framecolor, 0xFF0000FFu) << i;
        EXPECT_FALSE(page().object(i).multiSelect) << i;
    }
    EXPECT_FALSE(canvas().hasMultiSelect);
    EXPECT_FALSE(canvas().multiReSelect[size_t(ids[1])]);
    EXPECT_FALSE(live().multiSelectImageVisible);
}

TEST_F(StyleControlsTest, ClearLeavesAWhiteFrameColourAndNoFrame)
{
    const int i = addPicture({0, 0, 100, 100});
    ActivateSubImage(app(), i);
    FrameWidthSBChange(app(), 60);
    ShadowWidthScrollBarChange(app(), 5);
    btnClearStylesClick(app());
    EXPECT_EQ(page().graphic(i).frameW, 0);
    EXPECT_EQ(page().graphic(i).shadow, 0);
    EXPECT_EQ(page().graphic(i).framecolor, 0xFFFFFFFFu);
    EXPECT_EQ(page().currentGraphic, 0);
}

TEST_F(StyleControlsTest, SaveNeedsASelectionAndKeepsItsStyleAsTheDefault)
{
    QDir().mkpath(app().paths.programDataDir);
    t.prompter.expectAlert(QString::fromLatin1(kNoStylizedObjectMessage));
    btnSaveStyleClick(app());
    const int i = addPicture({0, 0, 100, 100});
    ActivateSubImage(app(), i);
    ShadowWidthScrollBarChange(app(), 9);
    FrameWidthSBChange(app(), 30);
    t.prompter.expectAlert(QString::fromLatin1(kStyleSavedMessage));
    btnSaveStyleClick(app());
    EXPECT_EQ(app().settings.frameStyle.shadowWidth, 9);
    EXPECT_EQ(app().settings.frameStyle.frameWidth, 3);
    QFile file(app().paths.programDataDir + "FrameStyles.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("ShadowWidth=9\n"));
    EXPECT_TRUE(t.prompter.allShown());
}

}  // namespace
