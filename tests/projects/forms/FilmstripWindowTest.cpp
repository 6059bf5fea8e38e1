/*
 * Runs the filmstrip window from choosing pictures to the finished strip on disk, and checks the
 * controls of the two album windows. In the filmstrip tests the form edits the FilmstripSet held
 * by the application, whose pictures count from 1 with current 0 for none, so steps are checked in
 * the set as well as in the widgets. Making the strip writes a file into the working folder, and
 * closing the window removes it and leaves the captions. The last test covers the open flag, which
 * must follow the window's visibility.
 */
#include "base/AppContext.h"
#include "page/PageDocument.h"
#include "page/WorkingFolder.h"
#include "projects/ProjectSettings.h"
#include "projects/filmstrip/FilmstripEditing.h"
#include "projects/filmstrip/FilmstripSet.h"
#include "projects/forms/AlbumWindows.h"
#include "projects/forms/TPanoMakerForm.h"
#include "pagefile/PageReset.h"
#include "support/TestApp.h"

#include <QAbstractButton>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

using namespace kv::base;
using namespace kv::page;
using namespace kv::projects;

namespace {

// The form is built on the application inside t and must be destroyed before it, which the
// declaration order ensures.
struct FilmstripWindow : ::testing::Test
{
    TestApp t;
    std::unique_ptr<TPanoMakerForm> form;
    AppContext& app() { return t.app(); }
    FilmstripSet& set() { return t.app().projects.filmstrip; }

    void SetUp() override
    {
        ASSERT_TRUE(app().doc.folder.ensureExists());
        form = std::make_unique<TPanoMakerForm>(app(), nullptr);
    }
    // Writes a plain picture of the given size and returns its path for the prompter. The check is
    // not fatal because GoogleTest's ASSERT macros work only in functions returning void.
    QString photo(const QString& name, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(0xFF336699);
        const QString path = t.root() + "/" + name;
        EXPECT_TRUE(image.save(path));
        return path;
    }
    template <class W = QWidget>
    W* find(const char* name)
    {
        return form->findChild<W*>(QLatin1String(name));
    }
    void click(const char* name)
    {
        auto* b = find<QAbstractButton>(name);
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    // Setting the current row does not send a click signal, so the click handler is called as
    // well. Rows count from 0: choose(0) makes picture 1 current.
    void choose(int row)
    {
        auto* list = find<QListWidget>("PanoFilesListBox");
        list->setCurrentRow(row);
        form->PanoFilesListBoxItemClick(list->item(row));
    }
};

TEST_F(FilmstripWindow, EveryControlIsThere)
{
    const char* names[] = {
        "PanoBGImage", "PanoImage", "PanoCropSelection", "PanoDoCropBtn", "PanoCancelCropBtn", "PanoAddImageBtn",
        "btnPasteFromClipboard", "btnRecallLastImageSet", "PanoFilesListBox", "PanoMoveUpCtrl", "PanoMoveDownCtrl",
        "PanoTrashCtrl", "btnClrAll", "btnCopyToClipboard", "Label8", "CropWithImgRatioBtn", "CropRandom",
        "Button5", "Button7", "FlipHorizBtn", "FlipVertBtn", "Button2", "Button3", "Button4", "btnBrightnessMinus",
        "btnBrightnessPlus", "btnContrastMinus", "btnContrastPlus", "btnApplyAdjustmentsToPanoImage",
        "DescriptiveTextEF", "TextSizeBtn", "btnTextColorScheme", "TextUpdateButton", "ClearTextBtn",
        "PanoHorizontalRB", "PanoVerticalRB", "PanoBGColorRect", "PanoFrameColorRect", "PanoColorBox",
        "PanoFrameImagesCB", "FrameSizeEF", "ImageSeparationEF", "btnMakePano", "btnSavePanoImage",
        "btnCopyPanoToClipboard", "btnCreatePanoImage", "ViewPanel", "ScrollBox1", "Image1", "btnViewPanelHide",
        "PanoOKBtn", "PanoCurrentImageFileSpecTB", "IsPanoPicCB", "Selection1", "Button1"};
    for (const char* name : names)
        EXPECT_NE(find(name), nullptr) << name;
    EXPECT_EQ(form->windowTitle(), "Filmstrip Image Maker");
    // Saving stays disabled until a strip has been made; the next test sees it become enabled
    // after btnMakePano.
    EXPECT_FALSE(find<QAbstractButton>("btnSavePanoImage")->isEnabled());
}

TEST_F(FilmstripWindow, AddTurnCaptionCreateAndClose)
{
    form->openFromMenus();
    // The two pictures are written to disk while this argument is built, before the button asks
    // for them.
    t.prompter.expectOpenFiles({photo("wide.png", {300, 100}), photo("tall.png", {100, 200})});
    click("PanoAddImageBtn");
    ASSERT_EQ(find<QListWidget>("PanoFilesListBox")->count(), 2);
    // The picture added last becomes current.
    EXPECT_EQ(set().current, 2);

    // Reopened: nothing is current, and a turn does nothing until a picture is chosen.
    form->openFromMenus();
    EXPECT_EQ(set().current, 0);
    EXPECT_TRUE(find<QLabel>("PanoImage")->pixmap().isNull());
    // With nothing current the turn must leave picture 1 at 300 x 100, and applying adjustments
    // must also do no harm.
    click("Button2");
    EXPECT_EQ(set().at(1).picture.size(), QSize(300, 100));
    click("btnApplyAdjustmentsToPanoImage");

    choose(0);
    click("Button2");
    // A quarter turn swaps the sides, 300 x 100 to 100 x 300, and changes the picture kept in the
    // set, not just its display.
    EXPECT_EQ(set().at(1).picture.size(), QSize(100, 300));
    find<QLineEdit>("DescriptiveTextEF")->setText("first");
    // Moving to another picture is what stores the typed caption, in the picture being left. The
    // field then shows the caption of the new one, which is empty.
    choose(1);
    EXPECT_EQ(set().at(1).caption, "first");
    EXPECT_EQ(find<QLineEdit>("DescriptiveTextEF")->text(), "");

    find<QRadioButton>("PanoVerticalRB")->setChecked(true);
    click("btnMakePano");
    EXPECT_TRUE(find<QAbstractButton>("btnSavePanoImage")->isEnabled());
    EXPECT_TRUE(find("ViewPanel")->isVisibleTo(form.get()));
    // The turned picture is placed turned: 960 x 2880 and 960 x 1920 cells.
    EXPECT_EQ(QImage(app().doc.folder.path() + kFilmstripMadeFile).size(), QSize(1000, 4900));

    // The strip was made but not saved with btnSavePanoImage; closing removes the made file while
    // the caption file stays.
    click("PanoOKBtn");
    EXPECT_FALSE(QFile::exists(app().doc.folder.path() + kFilmstripMadeFile));
    QFile captions(app().doc.folder.path() + kFilmstripCaptionFile);
    ASSERT_TRUE(captions.open(QIODevice::ReadOnly));
    // The count 2 comes first, then one line per caption, blank for the second picture, then four
    // zero lines. Blank captions must keep their line, or the lines after them would shift.
    EXPECT_EQ(captions.readAll(), "2\nfirst\n\n0\n0\n0\n0\n");
}

TEST_F(FilmstripWindow, ColourListPaintsTheChosenSwatch)
{
    form->openFromMenus();
    auto* colours = find<QListWidget>("PanoColorBox");
    EXPECT_FALSE(colours->isEnabled());
    // Clicking a swatch enables the list and decides which swatch the next colour goes to. Picking
    // a colour disables the list again, and the background swatch must stay black.
    form->PanoFrameColorRectClick();
    ASSERT_TRUE(colours->isEnabled());
    // An exact match, so that a colour name merely containing "red" cannot be taken; the size
    // check also guards red[0].
    const auto red = colours->findItems("red", Qt::MatchExactly);
    ASSERT_EQ(red.size(), 1);
    form->PanoColorBoxItemClick(red[0]);
    EXPECT_FALSE(colours->isEnabled());
    EXPECT_EQ(find("PanoFrameColorRect")->property("swatchColour").toUInt(), 0xFFFF0000u);
    EXPECT_EQ(find("PanoBGColorRect")->property("swatchColour").toUInt(), 0xFF000000u);
}

TEST(AlbumWindows, EveryControlIsThere)
{
    TestApp t;
    TAlbumBuilderForm builder(t.app(), nullptr);
    for (const char* name : {"AddAlbumPagesBtn", "PagesLB", "PageLinksLB", "NextPageLinkEF", "PrevPageLinkEF",
                             "JumpbackPageLinkEF", "SetNextPageLinkBtn", "SetPrevPageLinkBtn", "SetJumpbackLinkBtn",
                             "ClearNextPageLinkBtn", "ClearPrevPageLinkBtn", "ClearJumpbackLinkBtn",
                             "SetAlbumCoverBtn", "PageMoveUpCtrl", "PageMoveDownCtrl", "PageTrashCtrl", "AlbumNameEF",
                             "Button5", "IncludeBottomNavButtonsCB"})
        EXPECT_NE(builder.findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    TAlbumPagesManagerForm manager(t.app(), nullptr);
    for (const char* name : {"btnAddAlbumPage", "PageNamesListBox", "AlbumPageFileSpecEF", "btnOpenAlbumPage",
                             "btnRemoveAlbumPage", "Button1"})
        EXPECT_NE(manager.findChild<QWidget*>(QLatin1String(name)), nullptr) << name;

    // The cover's name fills the album name; the lists mark it.
    t.prompter.expectOpenFiles({"/site/a.html", "/site/b.html"});
    builder.AddAlbumPagesBtn->click();
    builder.PagesLB->setCurrentRow(1);
    // Row 1 is the second page. The current row and the click handler are both set off by hand,
    // since changing the row sends no click.
    builder.PagesLBClick(builder.PagesLB->item(1));
    builder.SetAlbumCoverBtn->click();
    // The album name is the file name without folder or extension: /site/b.html gives "b".
    EXPECT_EQ(builder.AlbumNameEF->text(), "b");
    EXPECT_EQ(builder.PageLinksLB->item(1)->text(), "b.html (Home)");
}

}  // namespace

// The window keeps its flag in formOpenFlags while it is shown; a page change closes it.
TEST_F(FilmstripWindow, APageChangeClosesTheWindow)
{
    form->openFromMenus();
    EXPECT_TRUE(app().formOpenFlags.isOpen("PanoMakerForm"));
    // Resetting the page, not the window's own button, has to close the window and clear its flag.
    kv::pagefile::ResetPage(app());
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(app().formOpenFlags.isOpen("PanoMakerForm"));
    form->openFromMenus();
    // Hiding without closing must clear the flag too, so the flag cannot depend on the close
    // button or a close event alone.
    form->hide();
    EXPECT_FALSE(app().formOpenFlags.isOpen("PanoMakerForm"));
}
