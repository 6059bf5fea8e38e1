/*
 * Lines up, resizes or turns the selection to match a reference object. The public functions all
 * go through run, which does nothing without a selected object and then takes the multi-selection
 * or the single-selection path. The single path changes the live rectangle in page-image pixels,
 * and finishSingle carries it over to the selection frame before the page is composed. The multi
 * path takes a snapshot of the corners through readMembers, then writes each member's record in
 * page fractions and its outline rectangle in pixels, and finishMulti redraws once after the loop.
 */
#include "page/AlignMatch.h"

#include "base/Alerts.h"
#include "base/Conversions.h"
#include "base/Numbers.h"
#include "page/MultiSelection.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/Selection.h"
#include "platform/Errors.h"

#include <vector>

using namespace kv::platform;
using namespace kv::base;

namespace kv::page {

namespace {

enum class Command { Left, Top, Right, Bottom, Width, Height, Rotation };

// One member's corners as read before anything is written.
struct Member
{
    int index = 0;
    // Fractions of the page image, not pixels: multi multiplies x by the image width and y by its
    // height.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The frame preview's margin around SubImage in page-image pixels.
double frameGrow(const PageDocument& doc, int c)
{
    const Page& page = doc.page;
    return doc.view.zoomFactor * page.graphic(c).frame.width;
}

// The frame takes over the new rectangle before the handles are placed, so they are positioned for
// the moved object.
void finishSingle(PageDocument& doc)
{
    LiveControls& live = doc.view.canvas.live;
    live.selectionRect.rect = live.subImage;
    PositionRotationHandles(doc);
}

void finishMulti(PageDocument& doc)
{
    ComposePage(doc);
    DrawMultiSelectOutlines(doc);
}

// Only the position changes, so the frame picture is moved by the same edge and keeps its size;
// its left or top lies one margin outside the picture's.
void alignSingle(PageDocument& doc, Command command)
{
    Page& page = doc.page;
    const int c = page.currentGraphic;
    LiveControls& live = doc.view.canvas.live;
    const PreviousObject& prev = doc.view.canvas.previous;
    const double grow = frameGrow(doc, c);
    QRectF& s = live.subImage;
    switch (command) {
    case Command::Left:
        s.moveLeft(prev.left);
        live.frameImage.moveLeft(s.left() - grow);
        break;
    case Command::Top:
        s.moveTop(prev.top);
        live.frameImage.moveTop(s.top() - grow);
        break;
    case Command::Right:
        // The right edge is reached by moving the left one, which keeps the width: a previous
        // right of 300 and a width of 80 give a left of 220.
        s.moveLeft(prev.right - s.width());
        live.frameImage.moveLeft(s.left() - grow);
        break;
    case Command::Bottom:
        s.moveTop(prev.bottom - s.height());
        live.frameImage.moveTop(s.top() - grow);
        break;
    default:
        return;
    }
    finishSingle(doc);
    ComposePage(doc);
}

void matchSizeSingle(PageDocument& doc, Prompter& prompter, Command command)
{
    Page& page = doc.page;
    const int c = page.currentGraphic;
    const TCollageGraphic& g = page.graphic(c);
    LiveControls& live = doc.view.canvas.live;
    const PreviousObject& prev = doc.view.canvas.previous;
    const bool width = command == Command::Width;
    // A line has a thickness instead of a free height, so matching its height does nothing and
    // shows no alert.
    if (!width && g.isLine)
        return;
    if ((width ? prev.width : prev.height) <= 0) {
        ShowAlert(prompter, QString::fromLatin1(kNoPreviousObjectMessage), AlertKind::Information);
        return;
    }
    QRectF& s = live.subImage;
    if (s.width() <= 0 || s.height() <= 0)
        return;
    // The ratio is taken before either side is written. A 200 x 100 picture matched to a width of
    // 300 has r = 2 and becomes 300 x 150.
    const double r = s.width() / s.height();
    const HolderType h = g.holderType;
    const bool picture = g.typeID == ObjectKind::Picture;
    if (width) {
        // Objects outside this test change in width alone and keep their height.
        const bool keepRatio = picture && (h == HolderType::None || h == HolderType::VideoHolder);
        s.setWidth(prev.width);
        if (keepRatio)
            s.setHeight(s.width() / r);
        // A book holder becomes twice as wide as the reference: a previous width of 150 gives 300.
        // It is not among the kinds that keep their ratio, so its height stays.
        if (h == HolderType::BookHolder)
            s.setWidth(2.0 * prev.width);
    } else {
        const bool keepRatio = picture && (h == HolderType::None || h == HolderType::VideoHolder
                                         || h == HolderType::BookPageGuide
                                         || h == HolderType::BookPageGuideUpDown);
        s.setHeight(prev.height);
        if (keepRatio)
            s.setWidth(s.height() * r);
    }
    const double grow = frameGrow(doc, c);
    // Both sides may have changed, so the frame picture is rebuilt around the whole rectangle
    // instead of being moved by one edge.
    live.frameImage = s.adjusted(-grow, -grow, grow, grow);
    finishSingle(doc);
    page.object(c).graphicChanged = true;
    ComposePage(doc);
}

// The angle is written to the record at once as well as to the three live copies, which have to
// agree for picture, frame picture and selection frame to turn together.
void matchRotationSingle(PageDocument& doc)
{
    Page& page = doc.page;
    const int c = page.currentGraphic;
    LiveControls& live = doc.view.canvas.live;
    const float a = doc.view.canvas.previous.rotation;
    live.subImageRotation = a;
    live.frameImageRotation = a;
    live.selectionRect.rotation = a;
    page.graphic(c).geometry.rotation = a;
    page.object(c).graphicChanged = true;
    PositionRotationHandles(doc);
    ComposePage(doc);
}

// Reads cur and every member; false (after the alert) when one cannot be used.
bool readMembers(PageDocument& doc, Prompter& prompter, Command command, Member& cur, std::vector<Member>& members)
{
    Page& page = doc.page;
    const auto read = [&](int i) {
        const TCollageGraphic& g = page.graphic(i);
        return Member{i, g.geometry.corners.x1, g.geometry.corners.y1, g.geometry.corners.x2, g.geometry.corners.y2};
    };
    // Aligning and rotating divide by nothing, so members of zero width or height are accepted for
    // them.
    const bool sizes = command == Command::Width || command == Command::Height;
    try {
        cur = read(page.currentGraphic);
        for (int i = 1; i <= page.graphicCount; ++i) {
            if (!page.object(i).multiSelect)
                continue;
            Member m = read(i);
            // Matching keeps each member's proportions: it divides by its width and height.
            if (sizes && (m.x2 - m.x1 == 0 || m.y2 - m.y1 == 0))
                throw ConversionError(QStringLiteral("empty member"));
            members.push_back(m);
        }
    } catch (const ConversionError&) {
        ShowAlert(prompter, QString::fromLatin1(kUnreadableSelectionMessage), AlertKind::Error);
        return false;
    }
    return true;
}

void multi(PageDocument& doc, Prompter& prompter, Command command)
{
    Page& page = doc.page;
    CanvasState& canvas = doc.view.canvas;
    Member cur;
    std::vector<Member> members;
    if (!readMembers(doc, prompter, command, cur, members))
        return;
    const QSizeF image = PageImageSize(doc.view, page);
    const double W = image.width(), H = image.height();
    // A copy, not a reference: the selected object can itself be a member, and its record is then
    // rewritten inside the loop while later members still need the original corners.
    const TCollageGraphic curRecord = page.graphic(cur.index);
    // The reference angle comes from the live selection, while the reference corners come from the
    // record.
    const float angle = canvas.live.subImageRotation;
    for (const Member& m : members) {
        TCollageGraphic& g = page.graphic(m.index);
        QRectF& rect = canvas.multiSelectRect[size_t(m.index)];
        const float w = float(m.x2 - m.x1), h = float(m.y2 - m.y1);
        switch (command) {
        case Command::Left:
            g.geometry.corners.x1 = curRecord.geometry.corners.x1;
            // The member keeps its own width. With cur.x1 = 0.1, a member from 0.5 to 0.7 ends up
            // from 0.1 to 0.3; on an image 1000 wide its outline runs from 100 to 300.
            g.geometry.corners.x2 = RoundTo15Digits(cur.x1 + w);
            rect.setLeft(cur.x1 * W);
            rect.setRight(rect.left() + w * W);
            break;
        case Command::Top:
            g.geometry.corners.y1 = curRecord.geometry.corners.y1;
            g.geometry.corners.y2 = RoundTo15Digits(cur.y1 + h);
            rect.setTop(cur.y1 * H);
            rect.setBottom(rect.top() + h * H);
            break;
        case Command::Right:
            g.geometry.corners.x2 = curRecord.geometry.corners.x2;
            g.geometry.corners.x1 = RoundTo15Digits(cur.x2 - w);
            // The right edge is set first because the left one is computed from it; setting an
            // edge of a QRectF leaves the opposite edge in place.
            rect.setRight(cur.x2 * W);
            rect.setLeft(rect.right() - w * W);
            break;
        case Command::Bottom:
            g.geometry.corners.y2 = curRecord.geometry.corners.y2;
            g.geometry.corners.y1 = RoundTo15Digits(cur.y2 - h);
            rect.setBottom(cur.y2 * H);
            rect.setTop(rect.bottom() - h * H);
            break;
        case Command::Width:
        case Command::Height: {
            // Proportions are worked out in pixels because the fractions of x and y have different
            // scales. On a 1000 x 500 image a member from (0.1, 0.2) to (0.3, 0.6) is 200 x 200; a
            // reference width of 0.3 makes it 300 x 300, so x2 becomes 0.4 and y2 becomes 0.8. The
            // top left corner stays, and the ratio is kept whatever the member's kind, unlike in
            // matchSizeSingle.
            const double left = m.x1 * W, top = m.y1 * H;
            const double pw = (m.x2 - m.x1) * W, ph = (m.y2 - m.y1) * H;
            double nw, nh;
            if (command == Command::Width) {
                nw = (cur.x2 - cur.x1) * W;
                nh = nw / (pw / ph);
            } else {
                nh = (cur.y2 - cur.y1) * H;
                nw = nh * (pw / ph);
            }
            g.geometry.corners.x2 = RoundTo15Digits((left + nw) / W);
            g.geometry.corners.y2 = RoundTo15Digits((top + nh) / H);
            rect.setRight(left + nw);
            rect.setBottom(top + nh);
            break;
        }
        case Command::Rotation:
            // Corners and outline rectangle stay as they are; just the angle in the record
            // changes.
            g.geometry.rotation = angle;
            break;
        }
        page.object(m.index).graphicChanged = true;
    }
    finishMulti(doc);
}

void run(PageDocument& doc, Prompter& prompter, Command command)
{
    Page& page = doc.page;
    if (!page.isObjectIndex(page.currentGraphic))
        return;
    // A multi-selection takes precedence, so the previous object is not consulted while one
    // exists.
    if (doc.view.canvas.hasMultiSelect) {
        multi(doc, prompter, command);
        return;
    }
    switch (command) {
    case Command::Width:
    case Command::Height: matchSizeSingle(doc, prompter, command); break;
    case Command::Rotation: matchRotationSingle(doc); break;
    default: alignSingle(doc, command); break;
    }
}

}  // namespace

void AlignLeftEdges(PageDocument& doc, Prompter& prompter) { run(doc, prompter, Command::Left); }
void AlignTopEdges(PageDocument& doc, Prompter& prompter) { run(doc, prompter, Command::Top); }
void AlignRightEdges(PageDocument& doc, Prompter& prompter) { run(doc, prompter, Command::Right); }
void AlignBottomEdges(PageDocument& doc, Prompter& prompter) { run(doc, prompter, Command::Bottom); }
void MatchWidth(PageDocument& doc, Prompter& prompter) { run(doc, prompter, Command::Width); }
void MatchHeight(PageDocument& doc, Prompter& prompter) { run(doc, prompter, Command::Height); }
void MatchRotation(PageDocument& doc, Prompter& prompter) { run(doc, prompter, Command::Rotation); }

}  // namespace kv::page
