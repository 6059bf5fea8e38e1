/*
 * Drives the popup photo editor through its own widgets, found by object name, and checks what
 * they leave in the page model. A HolderWindow supplies a test app with a two-object page and a
 * form; open() builds a setup from the document for a mode and target and hands it to the form.
 * Holder ratios and queued dialog answers therefore have to be in place before the call that uses
 * them. One test looks at the freshly built form, one compares the three modes, and one follows a
 * photo from loading through cropping to OK.
 */
#include "page/HolderPictureSetup.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/WorkingFolder.h"
#include "projects/forms/SlideCropFrame.h"
#include "projects/forms/TPhotoHolderCropForm.h"
#include "support/TestApp.h"

#include "../../page/PageTestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kv::page;
using namespace kv::projects;

namespace {

// Member order matters: the form is built with a reference to the app, so t is declared first and
// destroyed last. The constructor body runs after both, which means the form already exists when
// the page gets its objects.
struct HolderWindow
{
    HolderWindow()
    {
        // Two objects, so that a test can edit one and check that the other stays untouched.
        FillWithObjects(t.app().page, 2);
        t.app().doc.folder.ensureExists();
        t.app().projects.holderNames.seed(3);
    }
    // Push buttons are the default, so a bare find("...") looks for a button; other widget kinds
    // name their type.
    template <typename T = QPushButton>
    T* find(const char* name)
    {
        auto* w = form.findChild<T*>(QLatin1String(name));
        // A gtest ASSERT cannot be used in a function that returns a value. A missing widget is
        // reported here by name and null is still returned, so a caller that goes on to use the
        // pointer needs its own guard.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // Clicks 5 pixels in from the top left corner, where click() leaves the position to Qt and
    // hits the centre.
    void clickFrame(const char* name) { QTest::mouseClick(find<QFrame>(name), Qt::LeftButton, {}, QPoint(5, 5)); }
    void open(HolderMode mode, int target)
    {
        HolderPictureSetup s = HolderSetupForObject(t.app().doc, mode, target);
        // A menu photo belongs to a menu item and not to a page object: the setup made above is
        // replaced by the one for item 1, and target has no effect. The expected modal is queued
        // before openFor() so that it is known when the form opens.
        if (mode == HolderMode::MenuPhoto) {
            s = HolderSetupForMenuItem(t.app().doc, 1);
            t.prompter.expectModal("TPhotoHolderCropForm", 0);
        }
        form.openFor(s);
        // Runs the event loop for 10 ms, so that pending show and layout events are handled before
        // a test reads visibility or sizes.
        QTest::qWait(10);
    }
    // Saves a plain w by h PNG below the test root and returns its path. The name is fixed, so a
    // second call in the same window overwrites the first picture.
    QString picture(int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = t.root() + "/photo.png";
        EXPECT_TRUE(image.save(path));
        return path;
    }

    TestApp t;
    TPhotoHolderCropForm form{t.app(), nullptr};
};

}  // namespace

TEST(PhotoHolderCropForm, EveryControlIsThereWithItsCaption)
{
    HolderWindow w;
    EXPECT_EQ(w.form.windowTitle(), "Popup Photo Manager");
    EXPECT_EQ(w.form.size(), QSize(717, 686));
    const std::pair<const char*, const char*> buttons[] = {
        {"AddChangePhotoBtn", "Add/Change Photo"}, {"btnPasteFromClipboard", "Paste From Clipboard"},
        {"btnAddEmbeddedActionPage", "Add Action Page"}, {"btnCopyPHImageToClipboars", "Copy Image"},
        {"CropWithPHRatioBtn", "Crop with Holder Ratio"}, {"CropPHRandom", "Crop Random"},
        {"btnAutoCrop", "Auto Crop"}, {"PHCropCancelBtn", "Cancel Crop"}, {"PHDoCropBtn", "Do Crop"},
        {"btnPHFlipHorizontal", "Flip H"}, {"btnPHFlipVertical", "Flip V"},
        {"btnPHRotateCW", "Rotate 90 deg. CW"}, {"btnPHRotateCCW", "Rotate 90 deg. CCW"},
        {"Button3", "Restore Original Image"}, {"btnBrightnessMinus", "-"}, {"btnBrightnessPlus", "+"},
        {"btnContrastMinus", "-"}, {"btnContrastPlus", "+"}, {"btnApplyAdjustmentsToSSImage", "Apply"},
        {"BannerSizeBtn", "Banner Size"}, {"TextSizeBtn", "Text Size"}, {"BWSwitchBtn", "Color"},
        {"TextUpdateButton", "Update Text"}, {"ClearTextBtn", "Clear Text"},
        {"btnPHAddPopupText", "Add Popup Text"}, {"btnPopupPhotoHelp", "Help"}, {"PhotoHolderOKBtn", "OK"},
        {"PHotoHolderCancelBtn", "Cancel"}};
    // find() has already reported a missing button by name; the if merely keeps the caption check
    // from using a null pointer, and the loop goes on to the next name.
    for (const auto& [name, text] : buttons)
        if (auto* b = w.find(name)) {
            EXPECT_EQ(b->text(), text) << name;
        }
    const std::pair<const char*, const char*> checks[] = {
        {"PanoImageCB", "Is Filmstrip/Panorama Image"}, {"PHVisibleAtStartupCB", "Visible at Startup"},
        {"PHInitialPhotoCB", "Initial Photo"}, {"PHClosingXCB", "Add Closing X"},
        {"PHAddBoundingRectCB", "Add Bounding Rect"}, {"PHFixedPositionCB", "Fixed Position"},
        {"PHMouseoverCB", "Open on Mouseover"}, {"PHCaptionOutlineCB", "Outline Text"},
        {"GetInternetPhotoCB", "Internet Photo URL"}};
    for (const auto& [name, text] : checks)
        if (auto* b = w.find<QCheckBox>(name)) {
            EXPECT_EQ(b->text(), text) << name;
        }
    const std::pair<const char*, const char*> radios[] = {
        {"BoundingRectColorWhiteRB", "White"}, {"BoundingRectColorBlackRB", "Black"},
        {"PHCaptionSolidRB", "Solid"}, {"PHCaptionSemiTransparentRB", "Semi-Transparent"},
        {"PHCaptionTransparentRB", "Transparent"}};
    for (const auto& [name, text] : radios)
        if (auto* b = w.find<QRadioButton>(name)) {
            EXPECT_EQ(b->text(), text) << name;
        }
    // These have no caption to compare, so the lookup itself is the check: find() fails the test
    // when the name or the widget type does not match.
    for (const char* name : {"PHFillColorBlack", "PHFillColorWhite", "PGFillColorNoneRect", "PHFillColorLast",
                             "PHFillColorPicked", "PHFillColorRect", "PHBGRect"})
        w.find<QFrame>(name);
    for (const char* name : {"CaptionUpperEF", "CaptionLowerEF", "InternetPhotoURLEF"})
        w.find<QLineEdit>(name);
    w.find<QLabel>("PHBGImage");
    w.find<QLabel>("PHImage");
    w.find<SlideCropFrame>("PHCropSelection");
    // The form has not been opened here, so this is the state the box has from construction.
    EXPECT_TRUE(w.find<QCheckBox>("PHVisibleAtStartupCB")->isChecked());
}

TEST(PhotoHolderCropForm, EachModeShowsItsOptionsAndBox)
{
    // The ratio is width to height and box is the expected background size, whose longer side is
    // 460: ratio 2 gives 460 x 230, ratio 0.5 gives 230 x 460, and ratio 1 fills the whole square.
    struct Case {
        HolderMode mode;
        float ratio;
        QSize box;
        bool objectOptions;
        bool mouseover;
        const char* initialCaption;
    };
    const Case cases[] = {
        {HolderMode::PopupPhoto, 2.0f, {460, 230}, true, true, "Initial Photo"},
        {HolderMode::GraphicMessage, 0.5f, {230, 460}, true, false, "Initial Message"},
        {HolderMode::MenuPhoto, 1.0f, {460, 460}, false, false, "Initial Photo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        // A new app and form for each case, so no visibility or caption carries over from the mode
        // before.
        HolderWindow w;
        // Qt reports a child as visible only while its window is shown, so without this the
        // isVisible() checks could not hold.
        w.form.show();
        PageProjectSettings& m = w.t.app().page.multiPage;
        // All three holders get the ratio, so the case need not know which one its mode reads. It
        // has to happen before open(), which sizes the box.
        m.photoHolder.ratio = m.messageHolder.ratio = m.menuPhotoHolder.ratio = c.ratio;
        w.open(c.mode, 1);
        EXPECT_EQ(w.find<QFrame>("PHBGRect")->size(), c.box);
        for (const char* name : {"PHVisibleAtStartupCB", "PHInitialPhotoCB", "PHClosingXCB", "PHFixedPositionCB"})
            EXPECT_EQ(w.find<QCheckBox>(name)->isVisible(), c.objectOptions) << name;
        EXPECT_TRUE(w.find<QCheckBox>("PHAddBoundingRectCB")->isVisible());
        EXPECT_EQ(w.find<QCheckBox>("PHMouseoverCB")->isVisible(), c.mouseover);
        // The caption is compared for the menu photo too, although the box is hidden in that mode.
        EXPECT_EQ(w.find<QCheckBox>("PHInitialPhotoCB")->text(), c.initialCaption);
        EXPECT_FALSE(w.find("PHCropCancelBtn")->isEnabled());
        EXPECT_FALSE(w.find<SlideCropFrame>("PHCropSelection")->isVisible());
    }
}

TEST(PhotoHolderCropForm, APhotoLoadedCroppedAndOkdLandsOnTheTargetOfTheOpening)
{
    HolderWindow w;
    kv::base::AppContext& app = w.t.app();
    // With this ratio the 600 x 600 photo used below crops to 300 wide and 300 / 1.5 = 200 high.
    app.page.multiPage.photoHolder.ratio = 1.5f;
    app.page.currentGraphic = 2;
    w.form.show();
    w.open(HolderMode::PopupPhoto, 2);
    EXPECT_FALSE(w.find<QLabel>("PHImage")->isVisible());
    w.click(w.find("btnApplyAdjustmentsToSSImage"));  // nothing to apply

    // The answer to the file dialog is queued first, because the click asks for it at once.
    w.t.prompter.expectOpenFile(w.picture(600, 600));
    w.click(w.find("AddChangePhotoBtn"));
    EXPECT_TRUE(w.t.prompter.allShown());
    const QString name = app.page.graphic(2).link.target;
    // Fatal on failure, since the rest of the test uses this name to find the picture in the
    // working folder.
    ASSERT_TRUE(name.startsWith("PH-")) << name.toStdString();
    EXPECT_TRUE(w.find<QLabel>("PHImage")->isVisible());

    // The selection moves on; the editor keeps serving object 2.
    app.page.currentGraphic = 1;
    w.click(w.find("CropWithPHRatioBtn"));
    EXPECT_TRUE(w.find<SlideCropFrame>("PHCropSelection")->isVisible());
    EXPECT_TRUE(w.find("PHCropCancelBtn")->isEnabled());
    w.click(w.find("PHDoCropBtn"));
    // The link target has not been read again: the cropped picture is stored under the name the
    // photo got when it was loaded.
    const QImage cropped(*app.doc.folder.filePath(name));
    EXPECT_EQ(cropped.size(), QSize(300, 200));  // half the shown width, at the holder's ratio

    // Choosing no fill switches the holder to png at once, before OK is pressed.
    w.clickFrame("PGFillColorNoneRect");
    EXPECT_EQ(app.page.multiPage.photoHolder.ext, ".png");
    w.find<QCheckBox>("PHAddBoundingRectCB")->setChecked(true);
    w.find<QRadioButton>("BoundingRectColorBlackRB")->setChecked(true);
    w.find<QCheckBox>("PHInitialPhotoCB")->setChecked(true);
    w.find<QLineEdit>("CaptionUpperEF")->setText("Harbour");
    w.click(w.find("TextUpdateButton"));
    w.click(w.find("PhotoHolderOKBtn"));
    EXPECT_FALSE(w.form.isVisible());

    const TCollageGraphic& g = app.page.graphic(2);
    EXPECT_EQ(g.link.type, LinkType::PopupPhoto);
    EXPECT_TRUE(g.link.photoShowOnOpen);
    EXPECT_EQ(g.link.popupCaptions.upper, "Harbour");
    // Object 1 was the current one during the crop and at OK, yet it gets no link: the target
    // fixed at opening decides.
    EXPECT_EQ(app.page.graphic(1).link.type, LinkType::None);
    EXPECT_EQ(app.page.multiPage.photoHolder.boundingRect, 1);
    EXPECT_EQ(app.page.multiPage.photoHolder.boundingRectColor, "black");
    // No fill is stored as colour 0, next to the png extension checked above.
    EXPECT_EQ(app.page.multiPage.photoHolder.fillColor, 0u);
}
