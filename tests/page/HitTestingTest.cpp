/*
 * Checks the geometry behind a press on the page: which object it finds, whether it lands on a
 * rotation handle, and the size text a selection gets. buildPage turns pixel rectangles into
 * stored corner fractions, and presses are then looked up against the same 1000 x 1000 image. Both
 * hit functions report through a field of the page or view, so the tests plant an unexpected value
 * there and read it back after the call.
 */
#include "page/HitTesting.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "platform/Errors.h"

#include "PageTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

#include <vector>

using namespace kv::platform;
using namespace kv::page;

namespace {

// An object in page-view pixels of a 1000 x 1000 page image.
struct Obj
{
    double x1, y1, x2, y2;
    float rotation = 0;
    int visible = 1;
    int disabled = 0;
    int isLinkTag = 0;
};

struct HitCase
{
    const char* name;
    std::vector<Obj> objects;  // bottom first
    QPointF press;
    // The expected currentGraphic: 1 is the bottom object, 0 means nothing was hit.
    int want;
};

const QSizeF kImage(1000, 1000);

// Corners are stored as fractions of the image, so pixel 100 becomes 0.1. The divisor must stay
// equal to the sides of kImage, or presses and objects no longer share a scale.
void buildPage(Page& page, const std::vector<Obj>& objects)
{
    FillWithObjects(page, int(objects.size()));
    for (size_t n = 0; n < objects.size(); ++n) {
        const Obj& o = objects[n];
        TCollageGraphic& g = page.graphic(int(n) + 1);
        g.geometry.corners.x1 = o.x1 / 1000;
        g.geometry.corners.y1 = o.y1 / 1000;
        g.geometry.corners.x2 = o.x2 / 1000;
        g.geometry.corners.y2 = o.y2 / 1000;
        g.geometry.rotation = o.rotation;
        g.visible = o.visible;
        g.disabled = o.disabled;
        g.isLinkTag = o.isLinkTag;
    }
}

TEST(FindObjectAtPoint, PressesFindTheRightObject)
{
    const Obj low{100, 100, 500, 500};
    const Obj high{300, 300, 700, 700};
    Obj hidden = high;
    hidden.visible = 0;
    Obj locked = high;
    locked.disabled = 1;
    Obj tag = low;
    tag.isLinkTag = 1;
    Obj lockedTag = tag;
    lockedTag.disabled = 1;
    Obj hiddenTag = tag;
    hiddenTag.visible = 0;
    // 200 x 40 about (500, 500), turned upright by 90 degrees.
    const Obj turned{400, 480, 600, 520, 90};
    const Obj tallNarrow{490, 300, 510, 700};
    // x1 lies to the right of x2, and such an object is not hit even at its centre.
    const Obj inverted{500, 100, 100, 500};

    const std::vector<HitCase> cases = {
        {"top object wins", {low, high}, {400, 400}, 2},
        {"only the lower one there", {low, high}, {200, 200}, 1},
        {"no object under the point", {low, high}, {900, 900}, 0},
        {"hidden object above is passed over", {low, hidden}, {400, 400}, 1},
        {"locked object above is passed over", {low, locked}, {400, 400}, 1},
        {"link tag under a picture wins", {tag, high}, {400, 400}, 1},
        {"locked link tag is passed over", {lockedTag, high}, {400, 400}, 2},
        {"hidden link tag is passed over", {hiddenTag, high}, {400, 400}, 2},
        {"inside the turned outline only", {turned}, {500, 420}, 1},
        {"inside the unturned rectangle only", {turned}, {420, 500}, 0},
        {"straight above the centre of a tall object", {tallNarrow}, {500, 350}, 1},
        {"the centre", {low}, {300, 300}, 1},
        {"on the left edge", {low}, {100, 300}, 0},
        {"on the bottom edge", {low}, {300, 500}, 0},
        {"inverted rectangle", {inverted}, {300, 300}, 0},
    };
    for (const HitCase& c : cases) {
        Page page;
        buildPage(page, c.objects);
        // No case expects 99, so a search that finds nothing has to write 0 itself.
        page.currentGraphic = 99;
        FindObjectAtPoint(page, c.press, kImage);
        EXPECT_EQ(page.currentGraphic, c.want) << c.name;
    }
}

TEST(HitRotationHandle, FourHandlesBeyondTheCorners)
{
    const QRectF frame(200, 100, 100, 50);
    struct Case { const char* name; double rotation; QPointF press; int want; };
    // Handle 1 sits at (324, 76), 24 pixels beyond the corner (300, 100) on both axes: a press at
    // x = 350 is 26 pixels away and hits, one at 354 is 30 away and misses. A turn of 90 degrees
    // about the centre (250, 125) carries its offset (74, -49) to (49, 74), which is (299, 199).
    const Case cases[] = {
        {"upper right", 0, {350, 76}, 1},
        {"upper right, 30 pixels away", 0, {354, 76}, 0},
        {"lower left", 0, {176, 174}, 2},
        {"lower right", 0, {324, 174}, 3},
        {"upper left", 0, {176, 76}, 4},
        {"upper right at 90 degrees", 90, {299, 199}, 1},
        {"upper right's old press at 90 degrees", 90, {350, 76}, 0},
        {"upper left at 90 degrees", 90, {299, 51}, 4},
        {"the centre", 0, {250, 125}, 0},
    };
    for (const Case& c : cases) {
        auto view = std::make_unique<PageView>();
        view->rotationHandle = 7;
        EXPECT_EQ(HitRotationHandle(*view, frame, c.rotation, c.press), c.want != 0) << c.name;
        EXPECT_EQ(view->rotationHandle, c.want) << c.name;
    }
    const QPointF turned = RotationHandlePoint(frame, 90, 1);
    EXPECT_NEAR(turned.x(), 299, 1e-9);
    EXPECT_NEAR(turned.y(), 199, 1e-9);
}

TEST(ObjectSizeText, FinalPixelsOfTheSelection)
{
    // 200 * 2400 / 800 = 600, and the height follows the 2:1 shape.
    EXPECT_EQ(ObjectSizeText("2400", {200, 100}, 800), "w: 600;  h: 300");
    // Scaling the 3 directly would give 7.5; from the rounded width it is 2 * 3 / 1 = 6.
    EXPECT_EQ(ObjectSizeText("25", {1, 3}, 10), "w: 2;  h: 6");  // 2.5 to even; h from w
    EXPECT_EQ(ObjectSizeText("", {200, 100}, 800), std::nullopt);
    // A zero height or a zero image width turns both numbers into 0.
    EXPECT_EQ(ObjectSizeText("2400", {200, 0}, 800), "w: 0;  h: 0");
    EXPECT_EQ(ObjectSizeText("2400", {200, 100}, 0), "w: 0;  h: 0");
    EXPECT_THROW(ObjectSizeText("24px", {200, 100}, 800), ConversionError);
}

}  // namespace
