/*
 * Runs the slideshow editor as a user would and compares its list, fields and pictures with the
 * slide data of the page. SetUp prepares the working folder and a holder of ratio 2 before
 * building the form; the tests then open it from the menus, queue file dialog answers and press
 * controls by name. List rows count from 0 while slides count from 1, so row 0 shows slides[1].
 * The form and the model are checked side by side, since adding, moving and deleting change the
 * page before OK is pressed.
 */
#include "base/AppContext.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/WorkingFolder.h"
#include "projects/ProjectSettings.h"
#include "projects/forms/TSSForm.h"
#include "projects/slideshow/SlideTable.h"
#include "projects/slideshow/SlideshowEditing.h"
#include "support/TestApp.h"

#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace kv::base;
using namespace kv::page;
using namespace kv::projects;

namespace {

// The form is held by pointer because it must not be built until SetUp has prepared the page.
// Being declared after t, it is also destroyed before the app it refers to.
struct SlideshowWindow : ::testing::Test
{
    TestApp t;
    std::unique_ptr<TSSForm> form;
    AppContext& app() { return t.app(); }
    PageProjectSettings& m() { return t.app().page.multiPage; }

    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a
        // working folder.
        ASSERT_TRUE(app().doc.folder.ensureExists());
        app().page.holderPresentFlags.slideshowHolder = true;
        m().slideshowHolder.ratio = 2.0f;
        form = std::make_unique<TSSForm>(app(), nullptr);
    }
    // Saves a 60 x 30 picture, the 2 : 1 shape of the holder, in one colour. Callers pass
    // different names so that several photos can exist together.
    QString photo(const QString& name, QRgb colour)
    {
        QImage image(60, 30, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = t.root() + "/" + name;
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // Returns null without reporting it, so the caller has to check; click() does so for buttons.
    template <class W = QWidget>
    W* find(const char* name)
    {
        return form->findChild<W*>(QLatin1String(name));
    }
    void click(const char* name)
    {
        // The common button base class lets one helper serve push buttons, tool buttons and check
        // boxes. The ASSERT below leaves this helper but not the calling test, which carries on
        // after the failure.
        auto* b = find<QAbstractButton>(name);
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
};

TEST_F(SlideshowWindow, EveryControlIsThere)
{
    const char* names[] = {
        "SSFilesListBox", "SSAddImageBtn", "SSMoveUpCtrl", "SSMoveDownCtrl", "SSTrashCtrl",
        "btnClrAll", "btnSSRevert", "btnPasteSSFromClipboard", "SSCurrentImageFileSpecTB",
        "SlideDurationEF", "TransitionDurationEF", "ManualControlledShowCB", "CarouselStyleCB",
        "SSLoopCB", "SSVerticalCB", "TapSingleSSCB", "TapLeftRightSSCB", "SSVisibleAtStartupCB",
        "SSAddClosingXCB", "ssBGFillColorRect", "SSFillBlackRect", "SSFillWhiteRect",
        "ssFillNoneRect", "SSLastColorRect", "SSPickedColorRect", "btnSSApplyBGColorToAll",
        "IsPanoPicCB", "SSOKBtn", "SSCancelBtn", "btnSlideshowHelp", "SSBGRect", "SSImage",
        "CaptionUpperEF", "CaptionLowerEF", "SSCaptionSolidRB", "SSCaptionSemiTransparentRB",
        "SSCaptionTransparentRB", "SSCaptionOutlineCB", "SSIsPanoCB",
    };
    for (const char* name : names)
        EXPECT_NE(find(name), nullptr) << name;
    EXPECT_EQ(find<QPushButton>("btnClrAll")->text(), "Clr All");
    EXPECT_EQ(find<QPushButton>("btnPasteSSFromClipboard")->text(), "Paste from CLipboard");
}

TEST_F(SlideshowWindow, AddMoveAndOkAsAUserDoes)
{
    // Set before opening, because the form fills its duration field from the page then: 3.0 is
    // shown as "3".
    m().ssDuration = 3.0f;
    form->openFromMenus();
    // The background takes the holder's shape: 400 wide, 200 high, centred on y 208.
    EXPECT_EQ(find("SSBGRect")->geometry(), QRect(24, 108, 400, 200));
    EXPECT_EQ(find<QLineEdit>("SlideDurationEF")->text(), "3");

    const QString red = photo("red.png", 0xFFFF0000), blue = photo("blue.png", 0xFF0000FF);
    t.prompter.expectOpenFiles({red, blue});
    click("SSAddImageBtn");
    auto* list = find<QListWidget>("SSFilesListBox");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "red.png");  // the photo's own name, not the slide picture's
    EXPECT_EQ(list->item(1)->text(), "blue.png");
    // The slide added last becomes the current one.
    EXPECT_EQ(app().projects.currentSlide, 2);
    EXPECT_TRUE(find("SSImage")->isVisible());

    // Select slide 1, caption it, move it down: the caption travels with it.
    list->setCurrentRow(0);
    // setCurrentRow() sends no itemClicked signal, so the click handler is called by hand to make
    // slide 1 the current slide.
    form->SSFilesListBoxItemClick(list->item(0));
    find<QLineEdit>("CaptionUpperEF")->setText("Hello");
    click("SSMoveDownCtrl");
    // The selection follows the moved slide to row 1, which is slides[2] in the page.
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(m().slides[2].fileSpec, red);
    EXPECT_EQ(m().slides[2].captionUpper, "Hello");

    // "Vertical" renames the tap box; "No Fill" gives png slides; OK stores it all.
    find<QRadioButton>("SSVerticalCB")->setChecked(true);
    EXPECT_EQ(find<QCheckBox>("TapLeftRightSSCB")->text(), "Tap Top/Botoom");
    // The fill swatch is not a button, so it gets a real mouse event instead of click().
    QTest::mouseClick(find("ssFillNoneRect"), Qt::LeftButton);
    // A decimal comma is accepted: "0,5" is stored as 0.5, a value a float holds exactly, so the
    // plain comparison below is sound.
    find<QLineEdit>("SlideDurationEF")->setText("0,5");
    click("SSOKBtn");
    EXPECT_EQ(m().ssDuration, 0.5f);
    EXPECT_EQ(m().ssCarouselDirection, 1);
    EXPECT_EQ(m().slideshowHolder.ext, ".png");
    EXPECT_EQ(m().slideshowHolder.fillColor, 0u);
    EXPECT_EQ(m().ssCount, 2);
    // OK leaves no slide current; 0 is free for this because slides count from 1.
    EXPECT_EQ(app().projects.currentSlide, 0);
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(SlideshowWindow, CancelKeepsWhatWasAddedAndTrashAndClearWork)
{
    form->openFromMenus();
    // Both photos are written while the expected answer is being put together, so they exist
    // before the dialog is asked for.
    t.prompter.expectOpenFiles({photo("a.png", 0xFF00FF00), photo("b.png", 0xFF0000FF)});
    click("SSAddImageBtn");
    click("SSCancelBtn");
    EXPECT_EQ(m().ssCount, 2) << "slides added before Cancel stay in the show";

    // The second opening fills the list from the page, which shows that the two slides outlived
    // Cancel.
    form->openFromMenus();
    auto* list = find<QListWidget>("SSFilesListBox");
    ASSERT_EQ(list->count(), 2);
    list->setCurrentRow(0);
    click("SSTrashCtrl");
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(m().ssCount, 1);
    // One slide is left, but none is shown after the deletion until another is chosen.
    EXPECT_FALSE(find("SSImage")->isVisible());

    // A page without objects clears without asking.
    click("btnClrAll");
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(m().ssCount, 0);

    // Starts empty, so a help button that never reaches the hook fails the comparison below. The
    // hook keeps a reference to this local and must not be called once the test body has ended.
    std::optional<QString> topic;
    t.windows.onShowPopupHelp = [&](AppContext&, const QString& tpc) { topic = tpc; };
    click("btnSlideshowHelp");
    EXPECT_EQ(topic, "Slideshows");
    EXPECT_TRUE(t.prompter.allShown());
}

}  // namespace
