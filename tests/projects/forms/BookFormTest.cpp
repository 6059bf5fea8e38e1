/*
 * Drives the book editor through its named controls and checks what reaches the page settings, the
 * project state and the canvas flag. The fixture gives each test its own application and form;
 * openFromMenus starts an editing session, clicks run the handlers, and results are read from
 * bookPages, currentBookPage and the widgets. Answers to choosers and questions must be queued on
 * the prompter before the click that asks for them. Pages count from 1 in the project state, with
 * 0 for none shown, while list rows count from 0.
 */
#include "base/AppContext.h"
#include "base/PageOperations.h"
#include "page/CanvasState.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/WorkingFolder.h"
#include "projects/ProjectSettings.h"
#include "projects/book/BookPages.h"
#include "projects/forms/TBookForm.h"
#include "support/TestApp.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QColorDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace kv::base;
using namespace kv::page;
using namespace kv::projects;

namespace {

// The form works on the application held by t, so t is declared first: members are destroyed in
// reverse order and the form goes before the application.
struct BookWindow : ::testing::Test
{
    TestApp t;
    std::unique_ptr<TBookForm> form;
    AppContext& app() { return t.app(); }
    PageProjectSettings& m() { return t.app().page.multiPage; }

    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
        // working folder.
        ASSERT_TRUE(app().doc.folder.ensureExists());
        app().projects.bookPageIds.seed(3);
        // The ratio is width over height. It is set before the form is built, and the 220 x 440
        // page area expected further down depends on it.
        m().bookPageRatio = 0.5f;
        form = std::make_unique<TBookForm>(app(), nullptr);
    }
    template <class W = QWidget>
    W* find(const char* name)
    {
        // Gives null when the name is missing or the widget is not a W, so a typed lookup checks
        // the control's class as well.
        return form->findChild<W*>(QLatin1String(name));
    }
    void click(const char* name)
    {
        auto* b = find<QAbstractButton>(name);
        // A fatal assertion leaves this helper but not the calling test, which goes on to its next
        // line.
        ASSERT_NE(b, nullptr) << name;
        // QAbstractButton::click does nothing on a disabled button, so a test that needs the
        // effect has to check the result and not rely on the call.
        b->click();
    }
    bool editorOpen() { return app().view.canvas.bookEditorOpen; }
};

TEST_F(BookWindow, EveryControlIsThere)
{
    // Looked up as plain widgets, so presence and name are checked but not class. The preview
    // window's controls are found from the form too, which means they must stay among its
    // descendants.
    const char* names[] = {
        "BKBGRect", "BKBGImage", "BKImageSelectionRect", "BKImage", "BKCropSelection", "btnBKImageCrop",
        "btnBookBGPhoto", "btnPasteBGPaper", "btnAddBookPhoto", "btnPasteBookPhoto", "BookPanoImageCB",
        "btnBKMatchBG", "btnBGRotate90", "btnBGRotateMinus90", "btnBGFlipHoriz", "btnFillBKPage",
        "btnClearBookImage", "btnBKImage90Plus", "btnBKImage90Minus", "btnUseThemePaper",
        "lblBookSpineDirection", "lblOrientUpDown", "lblOrientSideToSide", "btnAddBookPage",
        "btnSaveBKPage", "BookPagesListBox", "BKPageUp", "BKPageDn", "BKPageTrash", "btnBKTrashAll",
        "RotationEF", "btnPreviewBook", "btnAddActionPage", "btnBKImageCropRandom", "btnCropImageSelf",
        "btnCropImageBG", "btnImageCropCancel", "BKStyle0RB", "BKStyle1RB", "BKStyle2RB", "BKStyle3RB",
        "OpenSideRB", "OpenDownRB", "OpenUpRB", "rbFlipSpeedFast", "rbFlipSpeedMedium", "rbFlipSpeedSlow",
        "BookTapToOpenNoticeCB", "BookLastPageNoticeCB", "BookPageCloseBtnCB", "BookVisibleAtOpenCB",
        "btnBookColorPicker", "ColorPanel1", "CurrentColorRect", "BKColorRect1", "BKColorRect2", "BKColorRect3",
        "BlankPageColorRect", "btnSetBlankPaheColor", "ThemeColorRect", "btnColorizeTheme", "ThemeCombo",
        "btnApplyTheme", "btnBookAudioAdd", "btnBookAudioRemove", "AudioFileNameEF",
        "btnActivePageQuickView", "btnBookOK", "btnCancelBookPage",
        // The preview window.
        "LeftImage", "RightImage", "btnPrevPair", "btnNextPair", "btnCloseBookViewer", "btnResetBookViewer"};
    for (const char* name : names)
        EXPECT_NE(find(name), nullptr) << name;
    EXPECT_EQ(form->windowTitle(), "Book Definition Form");
}

TEST_F(BookWindow, TheCanvasKnowsWhileTheEditorIsOpen)
{
    struct CloseCase { const char* name; std::function<void()> close; };
    // Three ways out of the editor, all of which must clear the canvas flag. The same form is
    // reopened for each case, so closing must leave it usable.
    const CloseCase cases[] = {
        {"close_button", [this] { click("btnBookOK"); }},
        {"cancel", [this] { click("btnCancelBookPage"); }},
        {"window_closed", [this] { form->close(); }},
    };
    for (const CloseCase& c : cases) {
        form->openFromMenus();
        EXPECT_TRUE(editorOpen()) << c.name;
        EXPECT_FALSE(find("btnPreviewBook")->isVisible()) << c.name;
        c.close();
        EXPECT_FALSE(editorOpen()) << c.name;
    }
}

TEST_F(BookWindow, TheCropFrameCarriesItsDoCropButton)
{
    form->openFromMenus();
    click("btnAddBookPage");
    QImage photo(300, 100, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    ASSERT_TRUE(photo.save(t.root() + "/wide.png"));
    // The chooser's answer is queued first because the button asks for a file during the click.
    t.prompter.expectOpenFile(t.root() + "/wide.png");
    click("btnAddBookPhoto");
    // Taken by value before the crop, so the last check compares against the earlier size and not
    // the live widget.
    const QSize before = find("BKImage")->size();

    click("btnCropImageBG");
    EXPECT_TRUE(find("BKCropSelection")->isVisible());
    // Fatal, because the next step presses this button. isVisible also needs the parents to be
    // shown, hence the opening through openFromMenus above.
    ASSERT_TRUE(find("btnBKImageCrop")->isVisible()) << "a crop frame without its button cannot be used";
    click("btnBKImageCrop");
    EXPECT_FALSE(find("BKCropSelection")->isVisible());
    EXPECT_FALSE(find("btnBKImageCrop")->isVisible());
    EXPECT_NE(find("BKImage")->size(), before) << "the page's shape cut from the wide picture";
}

TEST_F(BookWindow, PagesAreAddedShownAndEditedThroughTheControls)
{
    form->openFromMenus();
    auto* area = find("BKBGRect");
    // With the ratio 0.5, a height of 440 gives a width of 440 x 0.5 = 220.
    EXPECT_EQ(area->size(), QSize(220, 440)) << "a page half as wide as high";
    click("btnAddBookPage");
    click("btnAddBookPage");
    auto* list = find<QListWidget>("BookPagesListBox");
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(list->item(0)->text().startsWith("(Front) | PageID-"));
    // Adding a second page does not move to it: page 1 is still the shown one, and the spine label
    // below is that of the front page.
    EXPECT_EQ(app().projects.currentBookPage, 1);
    EXPECT_EQ(find<QLabel>("lblBookSpineDirection")->text(), "<---- Spine Direction");
    EXPECT_FALSE(find<QAbstractButton>("btnSaveBKPage")->isEnabled());

    // A picture from the chooser: shown in its frame, the page unsaved until Save Page.
    QImage photo(300, 100, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    ASSERT_TRUE(photo.save(t.root() + "/wide.png"));
    t.prompter.expectOpenFile(t.root() + "/wide.png");
    click("btnAddBookPhoto");
    EXPECT_TRUE(find("BKImageSelectionRect")->isVisible());
    // The 300 x 100 picture keeps its shape at half the area's width: 220 / 2 = 110, and 110 x 100
    // / 300 = 36.7, rounded to 37.
    EXPECT_EQ(find("BKImage")->size(), QSize(110, 37));
    EXPECT_TRUE(find<QAbstractButton>("btnSaveBKPage")->isEnabled());
    // The picture is stored under a name built from the page's own id, so the name does not depend
    // on the page's position in the list.
    EXPECT_EQ(m().bookPages[1].BKimageFileSpec, "BKImage-" + m().bookPages[1].BKIDStr + ".png");

    // Showing another page asks about the unsaved frame; No keeps the old fractions.
    t.prompter.expectYesNo(kBookChangesQuestion, false);
    // Row 1 is page 2. The handler is called directly, and the No queued above lets it move on
    // without storing the frame.
    form->BookPagesListBoxClick(1);
    EXPECT_EQ(app().projects.currentBookPage, 2);
    EXPECT_EQ(m().bookPages[1].ImageX1Str, "0.05");
    EXPECT_EQ(find<QLabel>("lblBookSpineDirection")->text(), "Spine Direction ---->");

    click("BookTapToOpenNoticeCB");
    EXPECT_EQ(m().bookTapToOpenNotice, 0);
    click("BKStyle3RB");
    EXPECT_EQ(m().bookStyle, 3);
    click("OpenDownRB");
    EXPECT_EQ(m().bookOpenDirection, 1);
    EXPECT_EQ(find<QLabel>("lblOrientUpDown")->text(), "Orient Image Tops This Direction ---->");

    // Deleting the shown page leaves no page shown: page commands wait for a pick.
    form->BookPagesListBoxClick(1);
    // One of two pages remains, yet currentBookPage becomes 0 rather than moving to the neighbour,
    // and adding a photo is disabled until a page is picked.
    click("BKPageTrash");
    EXPECT_EQ(m().bookPageCount, 1);
    EXPECT_EQ(app().projects.currentBookPage, 0);
    EXPECT_FALSE(find<QAbstractButton>("btnAddBookPhoto")->isEnabled());

    // Starts empty, so the comparison at the end fails both when the hook is not called and when
    // it is given another target.
    std::optional<kv::base::ActionPageTarget> built;
    t.operations.onBuildActionPage = [&](AppContext&, kv::base::ActionPageTarget target) {
        built = target;
        return true;
    };
    click("btnActivePageQuickView");
    // Confirms that the queued file choice and the Yes/No question were both really asked; an
    // unused answer would mean that a step was skipped.
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_EQ(built, kv::base::ActionPageTarget::QuickView);
}

}  // namespace

// The picker is the program's colour chooser: any colour, an odd tint included, becomes the
// current colour, the blank-page colour and the theme tint.
TEST_F(BookWindow, ThePickerChoosesAnyColour)
{
    // The editor itself is not opened in this test, so the popup has to be able to show without
    // it.
    auto* picker = find<QColorDialog>("ColorPanel1");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->currentColor().rgba(), 0xFFFFFFFFu);
    click("btnBookColorPicker");
    EXPECT_TRUE(find("ColorPanel1Popup")->isVisible());
    // Setting the colour must update the swatch at once, with no confirming step. The parts 7B, 3F
    // and A9 with full opacity make 0xFF7B3FA9.
    picker->setCurrentColor(QColor(0x7B, 0x3F, 0xA9));
    EXPECT_EQ(find("CurrentColorRect")->property("swatchColour").toUInt(), 0xFF7B3FA9u);
    click("btnSetBlankPaheColor");
    EXPECT_EQ(app().projects.blankBookPageColor, 0xFF7B3FA9u);
    EXPECT_EQ(find("BlankPageColorRect")->property("swatchColour").toUInt(), 0xFF7B3FA9u);

    // Escape in the chooser closes the popup and keeps the chooser for the next time.
    click("btnBookColorPicker");
    // Escape makes a QDialog hide itself, so the next opening must show the chooser again as well
    // as its popup. The check on the picker's own visibility covers that, and the colour must
    // survive.
    QTest::keyClick(picker, Qt::Key_Escape);
    EXPECT_FALSE(find("ColorPanel1Popup")->isVisible());
    click("btnBookColorPicker");
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->currentColor().rgba(), 0xFF7B3FA9u);
}

// The swatches are shown only: a click on one changes nothing. Their handlers, called
// directly, fill the page area with the swatch's colour and leave the shown page to be
// saved; the next opening of the editor starts white again.
TEST_F(BookWindow, SwatchHandlersFillThePageAreaThoughNoSwatchReachesThem)
{
    form->openFromMenus();
    click("btnAddBookPage");
    auto* area = find("BKBGRect");
    auto* save = find<QAbstractButton>("btnSaveBKPage");
    ASSERT_FALSE(save->isEnabled());
    QTest::mouseClick(find("BKColorRect2"), Qt::LeftButton);
    EXPECT_EQ(area->property("fillColour").toUInt(), 0xFFFFFFFFu);
    EXPECT_FALSE(save->isEnabled());

    // White comes last so that it replaces another colour; placed first, it would match the white
    // the area already has and prove nothing.
    const std::pair<void (TBookForm::*)(), QRgb> handlers[] = {
        {&TBookForm::BKColor2RBClick, 0xFFECECECu},
        {&TBookForm::BKColor3RBClick, 0xFFF3EADFu},
        {&TBookForm::BkColor1RBClick, 0xFFFFFFFFu},
    };
    for (const auto& [handler, colour] : handlers) {
        // Saving first disables the button again, so finding it enabled afterwards is the work of
        // this round's handler and not left over from the one before.
        click("btnSaveBKPage");
        (form.get()->*handler)();
        EXPECT_EQ(area->property("fillColour").toUInt(), colour);
        EXPECT_EQ(app().projects.bookPageAreaFill, colour);
        EXPECT_TRUE(save->isEnabled());
    }
    // A colour other than white is left in the area and the page is saved, so the white seen after
    // reopening can come only from the opening itself.
    form->BKColor3RBClick();
    click("btnSaveBKPage");
    form->openFromMenus();
    EXPECT_EQ(area->property("fillColour").toUInt(), 0xFFFFFFFFu);
}
