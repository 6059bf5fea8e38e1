#include "base/AppContext.h"
#include "base/Conversions.h"
#include "base/Numbers.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageLifecycle.h"
#include "pagefile/CardPages.h"
#include "pagefile/PageContainer.h"
#include "pagefile/OpenAndSave.h"
#include "render/RenderState.h"
#include "support/TestApp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <gtest/gtest.h>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::pagefile;

namespace {

TEST(CardPages, SheetSizesAndPreviewRule)
{
    struct Case { CardPaper paper; int fold; QSize want; };
    const Case cases[] = {
        {CardPaper::Letter, 1, {2550, 3300}}, {CardPaper::Letter, 2, {3300, 2550}},
        {CardPaper::A4, 1, {2380, 3368}},     {CardPaper::A4, 2, {3368, 2380}},
        {CardPaper::A4, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CardSheetSize(c.paper, c.fold), c.want) << int(c.paper) << " " << c.fold;

    // A small view: the portrait preview is 1080 high; a large one: twice the view.
    EXPECT_EQ(CardPreviewSize({2550, 3300}, {400, 517.6}), QSize(835, 1080));
    EXPECT_EQ(CardPreviewSize({2550, 3300}, {600, 776.5}), QSize(1200, 1553));
    EXPECT_EQ(CardPreviewSize({3300, 2550}, {900, 695.5}), QSize(1920, 1484));
    EXPECT_EQ(CardPreviewSize({3300, 2550}, {1000, 772.7}), QSize(2000, 1545));
}

// A new card is a white sheet with no quadrant chosen; a quadrant entered and left
// brings the objects back onto the sheet.
TEST(CardPages, NewCardThenQuadrantAndBack)
{
    TestApp t;
    AppContext& app = t.app();
    app.menus.cardType = 1;
    ASSERT_TRUE(NewCardProject(app, CardSheetSize(CardPaper::Letter, 1)));
    EXPECT_TRUE(app.lifecycle.isCardProject);
    EXPECT_EQ(app.render.activeCardSector, 0);
    EXPECT_EQ(app.page.pageWidth, 2550);
    EXPECT_TRUE(app.lifecycle.projectOpened);
    const QString folder = app.paths.tempFilesDir;
    EXPECT_EQ(QImageReader(folder + kPageBackgroundFileName).size(), QSize(2550, 3300));
    EXPECT_TRUE(QFileInfo::exists(folder + kReferencePictureFileName));

    app.page.graphicCount = 1;
    TCollageGraphic& g = app.page.graphic(1);
    g.typeID = ObjectKind::TextBox;
    g.geometry.corners = {0.6, 0.6, 0.9, 0.7};
    ASSERT_TRUE(EnterCardSector(app, 3));
    EXPECT_EQ(app.render.activeCardSector, 3);
    EXPECT_EQ(CurrentSectorLabel(app.render, app.menus), "Current Display:  Cover");
    EXPECT_FALSE(EnterCardSector(app, 1));  // never from one quadrant to another
    ReturnToCardLayout(app);
    EXPECT_EQ(app.render.activeCardSector, 0);
    EXPECT_NEAR(g.geometry.corners.x1, 0.6, 1e-6);
    EXPECT_FLOAT_EQ(g.textStyle.fontSize, 24.0f);
}

// Saving inside a quadrant keeps the sheet; the page opened again is an ordinary page.
TEST(CardPages, SavedInAQuadrantKeepsTheSheetAndReopensPlain)
{
    TestApp t;
    AppContext& app = t.app();
    QDir().mkpath(app.paths.programDataDir);
    app.menus.cardType = 2;
    ASSERT_TRUE(NewCardProject(app, CardSheetSize(CardPaper::A4, 2)));
    app.page.graphicCount = 0;
    QImage photo(300, 200, QImage::Format_ARGB32);
    photo.fill(0xFF0000FF);
    ASSERT_TRUE(EnterCardSector(app, 4));
    const int index = LoadSubImage(app.doc, app.prompter, Bitmap(photo));
    ASSERT_GT(index, 0);
    app.page.currentGraphic = 0;  // placed by hand below, not by the live selection
    TCollageGraphic& g = app.page.graphic(index);
    g.geometry.corners.x1 = 0;
    g.geometry.corners.y1 = 0;
    g.geometry.corners.x2 = 1;
    g.geometry.corners.y2 = 1;
    g.geometry.rotation = 0;

    const QString saved = t.root() + "/Card.kvp";
    t.prompter.expectSaveFile(saved);
    SavePageFileAs(app);
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_EQ(app.render.activeCardSector, 0);
    // Lower left of a top-fold card: the object turned on the sheet, in its quadrant.
    EXPECT_NEAR(app.page.graphic(index).geometry.corners.y1, 0.5, 1e-6);
    EXPECT_NEAR(app.page.graphic(index).geometry.corners.x2, 0.5, 1e-6);
    EXPECT_FLOAT_EQ(app.page.graphic(index).geometry.rotation, 180.0f);

    OpenPageFile(app, saved);
    ASSERT_TRUE(app.lifecycle.pageFileLoaded);
    EXPECT_FALSE(app.lifecycle.isCardProject);
    EXPECT_EQ(app.page.pageWidth, 3368);
    EXPECT_TRUE(t.prompter.allShown());
}

}  // namespace
