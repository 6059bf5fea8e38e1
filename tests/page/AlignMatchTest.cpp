/*
 * Runs the align and match commands on a page and checks where the selection ends up. With a
 * single selection the reference is the object committed before it, so these tests commit one
 * object and then select another. With a multi-selection the current object is the reference, and
 * the other members are rewritten in their records at once.
 */
#include "EditTestSupport.h"

#include "page/AlignMatch.h"
#include "page/PageDocument.h"
#include "platform/Prompter.h"

#include <optional>

using namespace kv::base;
using namespace kv::page;
using kv::platform::Prompter;

namespace {

class AlignMatchTest : public EditTest
{
protected:
    // Commits a picture at `previous` (the reference) and selects one at `current`.
    int selectAfter(const QRectF& previous, const QRectF& current, ObjectKind typeID = ObjectKind::Picture)
    {
        // The commit has to come between the two activations, since it makes the first object the
        // reference for the second.
        const int a = addPicture(previous);
        ActivateSubImage(app().doc, app().operations, a);
        app().doc.commitSelection();
        const int b = addObject(current, typeID);
        ActivateSubImage(app().doc, app().operations, b);
        return b;
    }
    // Objects at the rectangles, all multi-selected, the first one current.
    std::vector<int> multiSelect(const std::vector<QRectF>& rects)
    {
        std::vector<int> ids;
        for (const QRectF& r : rects)
            ids.push_back(addPicture(r));
        // The list must not be empty, because front() is read here. The multi-selection is built
        // by hand in three places that have to agree: the canvas flag, each member's own flag and
        // its rectangle, indexed by object number.
        ActivateSubImage(app().doc, app().operations, ids.front());
        canvas().hasMultiSelect = true;
        for (int i : ids) {
            page().object(i).multiSelect = true;
            canvas().multiSelectRect[size_t(i)] = recordRect(i);
        }
        return ids;
    }
};

TEST_F(AlignMatchTest, AlignMovesTheLiveSelectionToThePreviousObjectsEdge)
{
    struct Case { void (*command)(PageDocument&, Prompter&); QPointF want; };
    // The previous object stands on (100, 50)-(300, 150); the selection is 100 x 80.
    const Case cases[] = {
        {AlignLeftEdges, {100, 300}},
        {AlignTopEdges, {400, 50}},
        {AlignRightEdges, {200, 300}},
        {AlignBottomEdges, {400, 70}},
    };
    // A right alignment gives 300 - 100 = 200 and a bottom alignment 150 - 80 = 70, while the
    // other coordinate stays at 400 or 300.
    for (const Case& c : cases) {
        page().resetObjects();
        const int b = selectAfter({100, 50, 200, 100}, {400, 300, 100, 80});
        // The frame width is written to the record after the object was selected, so it is
        // activated again; the frame image must then start 5 pixels left of and above the picture.
        page().graphic(b).frame.width = 5;
        ActivateSubImage(app().doc, app().operations, b);
        c.command(app().doc, app().prompter);
        EXPECT_TRUE(SameRect(live().subImage, {c.want, QSizeF(100, 80)}));
        EXPECT_TRUE(SameRect(live().selectionRect.rect, live().subImage));
        EXPECT_EQ(live().frameImage.topLeft(), c.want - QPointF(5, 5));
        app().doc.commitSelection();
        EXPECT_TRUE(SameRect(recordRect(b), {c.want, QSizeF(100, 80)}));
    }
}

TEST_F(AlignMatchTest, BeforeAnyCommitAlignGoesToTheEdgeAndMatchSizeRefuses)
{
    const int b = addPicture({400, 300, 100, 80});
    ActivateSubImage(app().doc, app().operations, b);
    AlignRightEdges(app().doc, app().prompter);
    // Without a reference the edge counts as 0, so the right edge lands on 0 and the left one on 0
    // - 100.
    EXPECT_EQ(live().subImage.left(), -100);
    AlignTopEdges(app().doc, app().prompter);
    EXPECT_EQ(live().subImage.top(), 0);
    for (auto command : {MatchWidth, MatchHeight}) {
        t.prompter.expectAlert(QString::fromLatin1(kNoPreviousObjectMessage));
        command(app().doc, app().prompter);
    }
    // Unlike the size commands, this one goes ahead without a reference and takes the angle as 0,
    // with no alert.
    live().subImageRotation = 30;
    MatchRotation(app().doc, app().prompter);
    EXPECT_EQ(page().graphic(b).geometry.rotation, 0.0f);
    EXPECT_EQ(live().selectionRect.rotation, 0.0f);
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(AlignMatchTest, MatchSizeKeepsProportionsByKind)
{
    // A photo scales by 200 / 100 = 2 in width, so its height goes from 80 to 160, and by 100 / 80
    // = 1.25 in height, so its width becomes 125. A text box or panel changes its width alone, a
    // book holder takes twice the reference width, and a line keeps its height.
    struct Case {
        const char* name; ObjectKind typeID; HolderType holderType; int isLine; bool width; QSizeF want;
    };
    // The previous object is 200 x 100; the selection 100 x 80.
    const Case cases[] = {
        {"photo width", ObjectKind::Picture, HolderType::None, 0, true, {200, 160}},
        {"video holder width", ObjectKind::Picture, HolderType::VideoHolder, 0, true, {200, 160}},
        {"text box width", ObjectKind::TextBox, HolderType::None, 0, true, {200, 80}},
        {"panel width", ObjectKind::Panel, HolderType::None, 0, true, {200, 80}},
        {"book holder width", ObjectKind::Picture, HolderType::BookHolder, 0, true, {400, 80}},
        {"book page guide width", ObjectKind::Picture, HolderType::BookPageGuide, 0, true, {200, 80}},
        {"photo height", ObjectKind::Picture, HolderType::None, 0, false, {125, 100}},
        {"book page guide height", ObjectKind::Picture, HolderType::BookPageGuideUpDown, 0, false, {125, 100}},
        {"book holder height", ObjectKind::Picture, HolderType::BookHolder, 0, false, {100, 100}},
        {"line height", ObjectKind::Panel, HolderType::None, 1, false, {100, 80}},
    };
    for (const Case& c : cases) {
        page().resetObjects();
        const int b = selectAfter({100, 50, 200, 100}, {400, 300, 100, 80}, c.typeID);
        page().graphic(b).holderType = c.holderType;
        page().graphic(b).isLine = c.isLine;
        (c.width ? MatchWidth : MatchHeight)(app().doc, app().prompter);
        EXPECT_TRUE(SameRect(live().subImage, {QPointF(400, 300), c.want})) << c.name;
        EXPECT_TRUE(SameRect(live().selectionRect.rect, live().subImage)) << c.name;
    }
}

TEST_F(AlignMatchTest, MatchRotationTakesThePreviousObjectsTurn)
{
    const int a = addPicture({100, 50, 200, 100});
    ActivateSubImage(app().doc, app().operations, a);
    live().subImageRotation = -35;
    app().doc.commitSelection();
    const int b = addPicture({400, 300, 100, 80});
    ActivateSubImage(app().doc, app().operations, b);
    MatchRotation(app().doc, app().prompter);
    EXPECT_EQ(page().graphic(b).geometry.rotation, -35.0f);
    EXPECT_EQ(live().subImageRotation, -35.0f);
    EXPECT_TRUE(page().object(b).graphicChanged);
}

TEST_F(AlignMatchTest, AMultiSelectionTakesTheCurrentObjectsEdgeSizeOrTurn)
{
    // The first member is current, so its left edge at 80, its width of 160 and its height of 120
    // are the targets below.
    const std::vector<int> ids = multiSelect({{80, 60, 160, 120}, {400, 300, 100, 50}, {600, 60, 40, 80}});
    AlignLeftEdges(app().doc, app().prompter);
    for (int i : ids)
        EXPECT_EQ(page().graphic(i).geometry.corners.x1, page().graphic(ids[0]).geometry.corners.x1) << i;
    EXPECT_TRUE(SameRect(recordRect(ids[1]), {80, 300, 100, 50}));
    EXPECT_TRUE(SameRect(canvas().multiSelectRect[size_t(ids[1])], {80, 300, 100, 50}));

    // The second member grows by 1.6, from 50 to 80 high, and the third by 4, from 80 to 320.
    MatchWidth(app().doc, app().prompter);
    // 160 wide each, proportions kept, left and top edges unmoved.
    EXPECT_TRUE(SameRect(recordRect(ids[1]), {80, 300, 160, 80}));
    EXPECT_TRUE(SameRect(recordRect(ids[2]), {80, 60, 160, 320}));
    // Starts from the widths just matched: 120 / 80 = 1.5 turns 160 x 80 into 240 x 120.
    MatchHeight(app().doc, app().prompter);
    EXPECT_TRUE(SameRect(recordRect(ids[1]), {80, 300, 240, 120}));

    live().subImageRotation = 12;
    MatchRotation(app().doc, app().prompter);
    for (int i : ids)
        EXPECT_EQ(page().graphic(i).geometry.rotation, 12.0f) << i;
    EXPECT_TRUE(page().object(ids[2]).graphicChanged);
}

TEST_F(AlignMatchTest, AMultiSelectionIsNeverLeftHalfRewritten)
{
    struct Case { const char* name; std::optional<double> x2; bool refused; };
    const Case cases[] = {
        {"a width", 0.5, false},
        {"zero width", std::nullopt, true},
    };
    for (const Case& c : cases) {
        page().resetObjects();
        const std::vector<int> ids = multiSelect({{80, 60, 160, 120}, {400, 300, 100, 50}, {600, 60, 40, 80}});
        TCollageGraphic& last = page().graphic(ids[2]);
        // Copying x1 makes the width exactly zero, which allows no scale factor. The altered
        // member is the last one, so a command that wrote as it went would already have changed
        // the middle one.
        last.geometry.corners.x2 = c.x2 ? *c.x2 : last.geometry.corners.x1;
        const TCollageGraphic middle = page().graphic(ids[1]);
        if (c.refused)
            t.prompter.expectAlert(QString::fromLatin1(kUnreadableSelectionMessage));
        MatchWidth(app().doc, app().prompter);
        // A refusal must leave the middle record equal to the copy, and an accepted command must
        // change it.
        EXPECT_EQ(page().graphic(ids[1]) == middle, c.refused) << c.name;
        EXPECT_TRUE(t.prompter.allShown()) << c.name;
    }
}

}  // namespace
