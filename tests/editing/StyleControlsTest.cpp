/*
 * Exercises the shadow, opacity and frame controls as plain functions on a page document, without
 * widgets. The tests add pictures, make one current with ActivateSubImage, call a control and read
 * the outcome from the page's graphic records, the live canvas state or the settings. Shadow and
 * frame changes show in the record at once, while opacity waits in the live state until
 * commitSelection. The style calls act on the current selection or the multi-selection, so
 * activation has to come first.
 */
#include "page/EditTestSupport.h"

#include "base/Numbers.h"
#include "page/PageDocument.h"
#include "render/RenderState.h"
#include "editing/StyleControls.h"

#include <QDir>
#include <QFile>

using namespace kv::base;
using namespace kv::page;
using namespace kv::editing;

namespace {

class StyleControlsTest : public EditTest
{
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        // Counts calls of the composed callback, so a test can tell a control that redraws the
        // page from one that only writes values.
        app().render.composed = [this] { ++rendered; };
    }
    // Objects at the rectangles, all multi-selected, the first one current.
    std::vector<int> multiSelect(int count)
    {
        std::vector<int> ids;
        // Steps of 200 with a width of 100 leave gaps: three objects start at x = 0, 200 and 400
        // and never overlap.
        for (int k = 0; k < count; ++k)
            ids.push_back(addPicture({k * 200.0, 0, 100, 100}));
        // front() needs a filled list, so count must be at least 1.
        ActivateSubImage(app().doc, app().operations, ids.front());
        // A multi-selection is held in two places, one flag on the canvas and one on each member;
        // both have to be set for it to be complete.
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
    ActivateSubImage(app().doc, app().operations, i);
    struct Case { double value; int want; };
    // 2.5 and 0.5 are the telling cases: rounding halves up would give 3 and 1, rounding to even
    // gives 2 and 0.
    for (const Case& c : {Case{2.5, 2}, Case{3.5, 4}, Case{0.5, 0}, Case{1.5, 2}}) {
        // Cleared on every pass, so that the flag checked below has to come from this pass's calls
        // and not from an earlier one.
        page().object(i).graphicChanged = false;
        EXPECT_EQ(SetShadowWidth(app().doc, c.value), c.want) << c.value;
        EXPECT_EQ(page().graphic(i).dropShadow.width, c.want) << c.value;
        // Ten times the value is 25, 35, 5 and 15, so the density checks have no half to round.
        EXPECT_EQ(SetShadowDensity(app().doc, c.value * 10), NearestInt(c.value * 10));
        EXPECT_TRUE(page().object(i).graphicChanged);
    }
    EXPECT_EQ(rendered, 0);
    // The commit keeps what the bars show.
    app().doc.commitSelection();
    // The last case of the loop, 1.5, is the one still standing: width 2 and density 15.
    EXPECT_EQ(page().graphic(i).dropShadow.width, 2);
    EXPECT_EQ(page().graphic(i).dropShadow.opacity, 15);
}

TEST_F(StyleControlsTest, OpacityStaysWithTheLiveSelectionUntilTheCommit)
{
    const int i = addPicture({0, 0, 100, 100});
    ActivateSubImage(app().doc, app().operations, i);
    EXPECT_EQ(SetOpacity(app().doc, 37), 37);
    EXPECT_FLOAT_EQ(live().subImageOpacity, 0.37f);
    // The bar counts in percent and the live state in fractions, 37 becoming 0.37; the record
    // still holds its full 1.0 here.
    EXPECT_EQ(page().graphic(i).opacity, 1.0f);
    app().doc.commitSelection();
    EXPECT_FLOAT_EQ(page().graphic(i).opacity, 0.37f);
}

TEST_F(StyleControlsTest, AFrameGetsTheGreyDefaultColourAndOnlyAFrameCanBeColoured)
{
    const int i = addPicture({100, 100, 100, 100});
    ActivateSubImage(app().doc, app().operations, i);
    // Starting from colour 0 shows that the grey found later is put in by the frame width call.
    // The alert is announced beforehand because the prompter checks it against the list of
    // expected ones.
    page().graphic(i).frame.color = 0;
    t.prompter.expectAlert(QString::fromLatin1(kNoFrameToColorMessage));
    EXPECT_FALSE(OpenFrameColorPanel(app()));

    ASSERT_TRUE(SetFrameWidthFromBar(app().doc, 100));
    EXPECT_EQ(page().graphic(i).frame.color, 0xFFD3D3D3u);
    // The step is a tenth of the bar's value, 100 giving 10, and is not the width in page units,
    // which comes out as 8 here.
    EXPECT_EQ(page().graphic(i).frame.sizeStep, 10);
    EXPECT_EQ(page().graphic(i).frame.width, 8);
    EXPECT_EQ(live().frameSizeText, "10");
    EXPECT_TRUE(live().frameImageVisible);
    // The frame lies outside the object: 100 - 8 = 92 for the corner, and 100 + 2 * 8 = 116 for
    // each side.
    EXPECT_TRUE(SameRect(live().frameImage, {92, 92, 116, 116}));

    QRgb opened = 0;
    // Starts at a different target, so the check for Frame can pass only if the callback was given
    // it.
    ColorTarget openedFor = ColorTarget::PageOrSelection;
    scriptedWindows(app()).onShowColorPanel = [&](AppContext&, ColorTarget target, QRgb colour) {
        opened = colour;
        openedFor = target;
    };
    EXPECT_TRUE(OpenFrameColorPanel(app()));
    EXPECT_EQ(opened, 0xFFD3D3D3u);
    EXPECT_EQ(openedFor, ColorTarget::Frame);
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(StyleControlsTest, MatchToPreviousTakesTheCommittedObjectsStyle)
{
    const int a = addPicture({0, 0, 100, 100});
    ActivateSubImage(app().doc, app().operations, a);
    SetShadowWidth(app().doc, 6);
    SetShadowDensity(app().doc, 120);
    SetFrameWidthFromBar(app().doc, 50);
    page().graphic(a).frame.color = 0xFF112233;
    // The first object has to be committed before the second is added, since the match takes its
    // style from the committed record.
    app().doc.commitSelection();

    const int b = addPicture({200, 0, 100, 100});
    ActivateSubImage(app().doc, app().operations, b);
    MatchStyleToPrevious(app().doc);
    const TCollageGraphic& g = page().graphic(b);
    EXPECT_EQ(g.dropShadow.width, 6);
    EXPECT_EQ(g.dropShadow.opacity, 120);
    EXPECT_EQ(g.frame.width, page().graphic(a).frame.width);
    EXPECT_EQ(g.frame.sizeStep, 5);
    EXPECT_EQ(g.frame.color, 0xFF112233u);
    // The match also ends the selection; 0 means that no object is current.
    EXPECT_EQ(page().currentGraphic, 0);
}

TEST_F(StyleControlsTest, FrameMatchOfAMultiSelectionCopiesToTheOthersAndComposes)
{
    const std::vector<int> ids = multiSelect(3);
    SetFrameWidthFromBar(app().doc, 70);
    page().graphic(ids[0]).frame.color = 0xFF445566;
    // A copy, not a reference, so the source object can be compared with its own earlier state
    // after the match.
    const TCollageGraphic first = page().graphic(ids[0]);
    // Taken after the setup, so that only a redraw made by the match itself counts.
    const int before = rendered;
    MatchFrameToPrevious(app());
    EXPECT_GT(rendered, before);
    for (int i : {ids[1], ids[2]}) {
        EXPECT_EQ(page().graphic(i).frame.width, first.frame.width) << i;
        EXPECT_EQ(page().graphic(i).frame.color, 0xFF445566u) << i;
        EXPECT_TRUE(page().object(i).graphicChanged) << i;
    }
    EXPECT_EQ(page().graphic(ids[0]), first);
    // Matching keeps the multi-selection up, whereas applying the default style ends it.
    EXPECT_TRUE(canvas().hasMultiSelect);
}

TEST_F(StyleControlsTest, ApplyGivesEveryMemberTheDefaultAndEndsTheMultiSelection)
{
    FrameStyle& d = app().settings.frameStyle;
    d.shadowWidth = 7;
    d.shadowDensity = 150;
    // The default's frameWidth is a step of the bar, not a drawn width: 4 comes back below as
    // sizeStep 4.
    d.frameWidth = 4;
    d.frameColor = 0xFF0000FF;
    const std::vector<int> ids = multiSelect(3);
    // Set by hand for one member, to show that applying the style clears this flag too.
    canvas().multiReSelect[size_t(ids[1])] = true;
    ApplyDefaultStyle(app());
    for (int i : ids) {
        const TCollageGraphic& g = page().graphic(i);
        EXPECT_EQ(g.dropShadow.width, 7) << i;
        EXPECT_EQ(g.dropShadow.opacity, 150) << i;
        EXPECT_EQ(g.frame.sizeStep, 4) << i;
        EXPECT_EQ(g.frame.color, 0xFF0000FFu) << i;
        EXPECT_FALSE(page().object(i).multiSelect) << i;
    }
    EXPECT_FALSE(canvas().hasMultiSelect);
    EXPECT_FALSE(canvas().multiReSelect[size_t(ids[1])]);
    EXPECT_FALSE(live().multiSelectImageVisible);
}

TEST_F(StyleControlsTest, ClearLeavesAWhiteFrameColourAndNoFrame)
{
    const int i = addPicture({0, 0, 100, 100});
    ActivateSubImage(app().doc, app().operations, i);
    SetFrameWidthFromBar(app().doc, 60);
    SetShadowWidth(app().doc, 5);
    ClearStyle(app().doc);
    EXPECT_EQ(page().graphic(i).frame.width, 0);
    EXPECT_EQ(page().graphic(i).dropShadow.width, 0);
    // Clearing leaves the colour at opaque white, not 0, so a missing frame is told by its width
    // of 0 and not by its colour.
    EXPECT_EQ(page().graphic(i).frame.color, 0xFFFFFFFFu);
    EXPECT_EQ(page().currentGraphic, 0);
}

TEST_F(StyleControlsTest, SaveNeedsASelectionAndKeepsItsStyleAsTheDefault)
{
    QDir().mkpath(app().paths.programDataDir);
    // Nothing is selected yet, so the first save must end in this alert.
    t.prompter.expectAlert(QString::fromLatin1(kNoStylizedObjectMessage));
    SaveDefaultStyle(app());
    const int i = addPicture({0, 0, 100, 100});
    ActivateSubImage(app().doc, app().operations, i);
    SetShadowWidth(app().doc, 9);
    SetFrameWidthFromBar(app().doc, 30);
    t.prompter.expectAlert(QString::fromLatin1(kStyleSavedMessage));
    SaveDefaultStyle(app());
    EXPECT_EQ(app().settings.frameStyle.shadowWidth, 9);
    // The bar's 30 is saved as step 3, the same unit that ApplyDefaultStyle reads.
    EXPECT_EQ(app().settings.frameStyle.frameWidth, 3);
    // The name is joined on without a separator, so programDataDir has to end in one for the file
    // to lie inside the folder.
    QFile file(app().paths.programDataDir + "FrameStyles.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("ShadowWidth=9\n"));
    EXPECT_TRUE(t.prompter.allShown());
}

}  // namespace
