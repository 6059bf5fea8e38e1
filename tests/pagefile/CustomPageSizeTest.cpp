/*
 * Checks the two ways typed text becomes a page size: a width and height pair accepted or refused
 * against fixed bounds, and a height worked out from a typed width and a saved ratio. Where an
 * alert is expected, it is queued on the prompter before the call, and allShown() then confirms
 * that it appeared. An accepted size goes into the return value and the lifecycle, while the open
 * page keeps its own width and height.
 */
#include "base/AppContext.h"
#include "base/Preferences.h"
#include "page/Page.h"
#include "page/PageLifecycle.h"
#include "pagefile/CustomPageSize.h"
#include "render/RenderState.h"
#include "support/TestApp.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kv::base;
using namespace kv::page;
using namespace kv::pagefile;

namespace {

const QString kUnder = QStringLiteral("Both width and height must be at least 300 pixels.");
const QString kOver = QStringLiteral("Neither width nor height can be greater than 8000 pixels");
const QString kEmpty = QStringLiteral("You must specify both width and height dimensions.");

TEST(CustomPageSize, BoundsAndBadText)
{
    struct Case { const char* w; const char* h; QSize want; const QString* alert; };
    // Both bounds are inclusive: 300 and 8000 pass, 299 and 8001 do not. Text that is not a whole
    // number gets the lower bound's alert, but a lone blank gets the same alert as an empty field.
    const Case cases[] = {
        {"300", "300", {300, 300}, nullptr},
        {"8000", "8000", {8000, 8000}, nullptr},
        {"299", "500", {}, &kUnder},
        {"500", "8001", {}, &kOver},
        {"1.5", "500", {}, &kUnder},   // a decimal counts as 0
        {"abc", "500", {}, &kUnder},
        {"", "500", {}, &kEmpty},
        {"500", " ", {}, &kEmpty},
        {"99999999999", "500", {}, &kUnder},  // beyond 32 bits reads as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.w) + " x " + c.h);
        TestApp t;
        AppContext& app = t.app();
        app.page.pageWidth = 1000;
        app.page.pageHeight = 700;
        if (c.alert)
            t.prompter.expectAlert(*c.alert, "Error Alert");
        const std::optional<QSize> got = AcceptCustomPageSize(app.doc, app.render, app.prompter, c.w, c.h, false);
        // A refusal is nullopt, which value_or turns into QSize(), the invalid -1 x -1. The empty
        // braces in the table give the same value, so one comparison serves both outcomes.
        EXPECT_EQ(got.value_or(QSize()), c.want);
        EXPECT_EQ(app.lifecycle.customPageWidth, c.want.width() > 0 ? c.want.width() : 0);
        // The current page keeps its size until the new page is made.
        EXPECT_EQ(app.page.pageWidth, 1000);
        EXPECT_EQ(app.page.pageHeight, 700);
        EXPECT_TRUE(t.prompter.allShown());
    }
}

TEST(CustomPageSize, ResizeModeRescalesTextBoxesAndLeavesThePageSize)
{
    TestApp t;
    AppContext& app = t.app();
    Page& page = app.page;
    page.pageWidth = 3000;
    page.pageHeight = 2400;
    page.graphicCount = 2;
    page.graphic(1).typeID = ObjectKind::TextBox;
    page.graphic(1).textStyle.fontSize = 40;
    page.graphic(2).typeID = ObjectKind::Picture;
    page.graphic(2).textStyle.fontSize = 40;
    page.treeTemplate.autoTreeReadCount = 1;
    page.treeTemplate.autoTreeRects.X1[1] = 0.5f;
    page.treeTemplate.treeTemplateY2[1] = 0.5f;

    const std::optional<QSize> got = AcceptCustomPageSize(app.doc, app.render, app.prompter, "1500", "1200", true);
    ASSERT_EQ(got, QSize(1500, 1200));
    EXPECT_EQ(page.pageWidth, 3000);
    EXPECT_EQ(page.pageHeight, 2400);
    EXPECT_EQ(app.lifecycle.customPageWidth, 1500);
    // 1500 / 5 and 1200 / 4 both come to 300 pixels per inch, so the inches already follow the new
    // size although the pixel size above does not.
    EXPECT_FLOAT_EQ(page.pageInchesWidth, 5.0f);
    EXPECT_FLOAT_EQ(page.pageInchesHeight, 4.0f);
    // A landscape page follows its width: the text measures against the new width and
    // the font doubles, as the page's pixels per inch halve.
    EXPECT_EQ(app.render.textBaseWidth, 1500);
    EXPECT_FLOAT_EQ(page.graphic(1).textStyle.fontSize, 80.0f);
    EXPECT_TRUE(page.object(1).graphicChanged);
    EXPECT_FLOAT_EQ(page.graphic(2).textStyle.fontSize, 40.0f);
    // Tree slots keep their pixel places.
    EXPECT_FLOAT_EQ(page.treeTemplate.autoTreeRects.X1[1], 1.0f);
    // The slots are fractions of the page: 0.5 of 2400 is pixel 1200, which is 1.0 of the new
    // height of 1200.
    EXPECT_FLOAT_EQ(page.treeTemplate.treeTemplateY2[1], 1.0f);
}

TEST(CustomPageSize, SavedRatioGivesTheHeight)
{
    TestApp t;
    AppContext& app = t.app();
    ASSERT_TRUE(QDir().mkpath(app.paths.programDataDir));
    t.prompter.expectAlert("You must assign a width before applying the save ratio", "Information");
    // No ratio is saved yet either, so this alert shows that the empty width is checked first.
    EXPECT_FALSE(SavedRatioHeight(app.paths, app.prompter, ""));
    t.prompter.expectAlert("There is no saved object ratio to apply", "Information");
    EXPECT_FALSE(SavedRatioHeight(app.paths, app.prompter, "3000"));

    ASSERT_TRUE(SaveObjectRatio(app.paths, 1.5f));
    // The ratio is width over height: 3000 / 1.5 = 2000.
    EXPECT_EQ(SavedRatioHeight(app.paths, app.prompter, "3000"), 2000);
    t.prompter.expectAlert("The width must be a whole number of pixels", "Error Alert");
    EXPECT_FALSE(SavedRatioHeight(app.paths, app.prompter, "30.5"));

    // A kept ratio of 0 would divide by zero.
    ASSERT_TRUE(SaveObjectRatio(app.paths, 0.0f));
    t.prompter.expectAlert("There is no saved object ratio to apply", "Information");
    EXPECT_FALSE(SavedRatioHeight(app.paths, app.prompter, "3000"));
    EXPECT_TRUE(t.prompter.allShown());
}

}  // namespace
