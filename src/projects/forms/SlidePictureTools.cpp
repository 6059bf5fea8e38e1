/*
 * Places the slide editing buttons on the editor's panels and carries out their clicks on the
 * current slide. A picture click calls a slideshow function with the document, the project state
 * and usually mCache, and redraws the preview when that function reports a change. Caption clicks
 * go through TextUpdateButtonClick, which stores both texts before the preview. Cropping takes two
 * steps: a frame is shown over SSImage, then its rectangle is read back when the user confirms.
 */
#include "projects/forms/SlidePictureTools.h"

#include "base/AppContext.h"
#include "page/Page.h"
#include "projects/ProjectSettings.h"
#include "projects/captions/CaptionControls.h"
#include "projects/forms/SlideCropFrame.h"
#include "projects/slideshow/SlideCaptions.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace kv::base;
using namespace kv::page;
using namespace kv::projects;

// The form structure is moved into mForm by the initialiser list, so the body has to read mForm;
// the callback in the parameter may already be empty.
SlidePictureTools::SlidePictureTools(AppContext& app, QObject* owner, SlideEditorControls form)
    : QObject(owner), mApp(app), mForm(std::move(form))
{
    setObjectName(QStringLiteral("SlidePictureTools"));
    auto button = [](QWidget* parent, const char* name, const QString& text, const QRect& place) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(place);
        return b;
    };
    auto label = [](QWidget* parent, const QString& text, const QRect& place) {
        auto* l = new QLabel(text, parent);
        l->setGeometry(place);
        return l;
    };
    QWidget* tools = mForm.SlidePictureToolsPanel;
    CropWithSSRatioBtn = button(tools, "CropWithSSRatioBtn", QStringLiteral("Crop with SS Ratio"),
                                {0, 0, 132, 26});
    CropRandom = button(tools, "CropRandom", QStringLiteral("Crop Random"), {136, 0, 100, 26});
    btnAutoCrop = button(tools, "btnAutoCrop", QStringLiteral("Auto Crop"), {240, 0, 90, 26});
    SSCropCancelBtn = button(tools, "SSCropCancelBtn", QStringLiteral("Cancel Crop"), {334, 0, 100, 26});
    Button2 = button(tools, "Button2", QStringLiteral("Rotate 90 deg. CW"), {0, 30, 132, 26});
    Button3 = button(tools, "Button3", QStringLiteral("Rotate 90 deg. CCW"), {136, 30, 140, 26});
    FlipHorizBtn = button(tools, "FlipHorizBtn", QStringLiteral("Flip H"), {280, 30, 74, 26});
    FlipVertBtn = button(tools, "FlipVertBtn", QStringLiteral("Flip V"), {358, 30, 76, 26});

    auto* adjust = new QGroupBox(QStringLiteral("Adjust Image"), tools);
    adjust->setObjectName(QStringLiteral("AdjustImageGroup"));
    adjust->setGeometry(0, 60, 434, 40);
    label(adjust, QStringLiteral("Brightness:"), {8, 16, 76, 20});
    btnBrightnessMinus = button(adjust, "btnBrightnessMinus", QStringLiteral("-"), {84, 14, 28, 22});
    btnBrightnessPlus = button(adjust, "btnBrightnessPlus", QStringLiteral("+"), {114, 14, 28, 22});
    label(adjust, QStringLiteral("Contrast:"), {156, 16, 64, 20});
    btnContrastMinus = button(adjust, "btnContrastMinus", QStringLiteral("-"), {220, 14, 28, 22});
    btnContrastPlus = button(adjust, "btnContrastPlus", QStringLiteral("+"), {250, 14, 28, 22});
    btnApplyAdjustmentsToSSImage =
        button(adjust, "btnApplyAdjustmentsToSSImage", QStringLiteral("Apply"), {330, 14, 96, 22});

    TextSizeBtn = button(tools, "TextSizeBtn", QStringLiteral("Text Size"), {0, 104, 132, 26});
    btnSSCaptionColor = button(tools, "btnSSCaptionColor", QStringLiteral("Color"), {136, 104, 140, 26});
    BannerSizeBtn = button(tools, "BannerSizeBtn", QStringLiteral("Banner Size"), {280, 104, 154, 26});

    QWidget* captions = mForm.SlideCaptionPanel;
    TextUpdateButton = button(captions, "TextUpdateButton", QStringLiteral("Update Text"),
                              {312, 20, 120, 24});
    ClearTextBtn = button(captions, "ClearTextBtn", QStringLiteral("Clear Text"), {312, 46, 120, 24});

    // The frame is a child of SSImage, so its coordinates are picture coordinates. Its two buttons
    // belong to SlideViewArea instead, which lets them stand outside the picture's edge without
    // being clipped by it.
    SSCropSelection = new SlideCropFrame(mForm.SSImage);
    // The handler uses the two crop buttons created just below. That order works because the frame
    // calls onChanged only when it is shown or dragged, not while it is constructed.
    SSCropSelection->onChanged = [this] { SetCropControlButtons(); };
    SSDoCropBtn = button(mForm.SlideViewArea, "SSDoCropBtn", QStringLiteral("Crop"), {0, 0, 56, 22});
    SSCancelCropBtn = button(mForm.SlideViewArea, "SSCancelCropBtn", QStringLiteral("Cancel"), {0, 0, 56, 22});
    SSDoCropBtn->hide();
    SSCancelCropBtn->hide();

    // Passing this as the context object ends the connections when the tools are destroyed, so no
    // lambda runs with a dangling pointer.
    auto on = [this](QPushButton* b, void (SlidePictureTools::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    on(CropWithSSRatioBtn, &SlidePictureTools::CropWithSSRatioBtnClick);
    on(CropRandom, &SlidePictureTools::CropRandomClick);
    on(btnAutoCrop, &SlidePictureTools::btnAutoCropClick);
    on(SSCropCancelBtn, &SlidePictureTools::SSCropCancelBtnClick);
    on(SSDoCropBtn, &SlidePictureTools::SSDoCropBtnClick);
    on(SSCancelCropBtn, &SlidePictureTools::SSCropCancelBtnClick);
    on(Button2, &SlidePictureTools::Button2Click);
    on(Button3, &SlidePictureTools::Button3Click);
    on(FlipHorizBtn, &SlidePictureTools::FlipHorizBtnClick);
    on(FlipVertBtn, &SlidePictureTools::FlipVertBtnClick);
    on(btnBrightnessPlus, &SlidePictureTools::btnBrightnessPlusClick);
    on(btnBrightnessMinus, &SlidePictureTools::btnBrightnessMinusClick);
    on(btnContrastPlus, &SlidePictureTools::btnContrastPlusClick);
    on(btnContrastMinus, &SlidePictureTools::btnContrastMinusClick);
    on(btnApplyAdjustmentsToSSImage, &SlidePictureTools::btnApplyAdjustmentsToSSImageClick);
    on(TextUpdateButton, &SlidePictureTools::TextUpdateButtonClick);
    on(ClearTextBtn, &SlidePictureTools::ClearTextBtnClick);
    on(TextSizeBtn, &SlidePictureTools::TextSizeBtnClick);
    on(btnSSCaptionColor, &SlidePictureTools::btnSSCaptionColorClick);
    on(BannerSizeBtn, &SlidePictureTools::BannerSizeBtnClick);
    // The clicked signal is not sent by setChecked, so an editor that loads a slide's state into
    // these buttons does not store it back by accident. The numbers passed on are 0 for solid, 1
    // for semi-transparent and 2 for transparent.
    connect(mForm.SSCaptionSolidRB, &QRadioButton::clicked, this, [this] { SSCaptionBackgroundClick(0); });
    connect(mForm.SSCaptionSemiTransparentRB, &QRadioButton::clicked, this,
            [this] { SSCaptionBackgroundClick(1); });
    connect(mForm.SSCaptionTransparentRB, &QRadioButton::clicked, this,
            [this] { SSCaptionBackgroundClick(2); });
    connect(mForm.SSIsPanoCB, &QCheckBox::clicked, this, [this](bool on) { SSIsPanoCBClick(on); });
}

double SlidePictureTools::holderRatio() const
{
    // Uses the background rectangle and not the picture, so 400 by 300 gives about 1.33 whatever
    // the slide's own shape is. A zero height gives 1.0 and avoids the division.
    const QSize background = mForm.SSBGRect->size();
    return background.height() > 0 ? double(background.width()) / background.height() : 1.0;
}

void SlidePictureTools::showPreview()
{
    mForm.showPicture(
        SlidePreview(mApp, mCache, mForm.CaptionUpperEF->text(), mForm.CaptionLowerEF->text()));
}

void SlidePictureTools::showCropFrame(const QRectF& frame, double ratio)
{
    // Without a slide or a visible picture there is nothing for the frame to lie on, so neither
    // the frame nor its buttons appear.
    if (!HasCurrentSlide(mApp.doc, mApp.projects) || !mForm.SSImage->isVisible())
        return;
    SSCropSelection->showFrame(frame, ratio);
    SSDoCropBtn->show();
    SSCancelCropBtn->show();
    // Raised after being shown, so that sibling widgets in the view area do not cover the buttons.
    SSDoCropBtn->raise();
    SSCancelCropBtn->raise();
    SetCropControlButtons();
}

void SlidePictureTools::SetCropControlButtons()
{
    // Adding SSImage's position turns picture coordinates into those of its parent, which must
    // share its origin with SlideViewArea. QRect::right() is the last pixel inside, hence the + 1:
    // with the picture at (20, 10) and a frame at (30, 40) 100 wide, the buttons stand at x 150, y
    // 54 and 78.
    const QRect frame = SSCropSelection->geometry().translated(mForm.SSImage->pos());
    SSDoCropBtn->move(frame.right() + 1, frame.top() + 4);
    SSCancelCropBtn->move(frame.right() + 1, frame.top() + 28);
}

void SlidePictureTools::hideCropFrame()
{
    SSCropSelection->hide();
    SSDoCropBtn->hide();
    SSCancelCropBtn->hide();
}

void SlidePictureTools::CropWithSSRatioBtnClick()
{
    // The same ratio shapes the starting frame and is then held by the frame while the user sizes
    // it.
    const double ratio = holderRatio();
    showCropFrame(RatioCropFrame(QSizeF(mForm.SSImage->size()), ratio), ratio);
}

void SlidePictureTools::CropRandomClick()
{
    // A ratio of 0 lets width and height be sized independently.
    showCropFrame(FreeCropFrame(QSizeF(mForm.SSImage->size())), 0);
}

void SlidePictureTools::SSCropCancelBtnClick()
{
    hideCropFrame();
}

void SlidePictureTools::SSDoCropBtnClick()
{
    // The rectangle is in pixels of the picture as displayed, so the size of SSImage goes along
    // with it. Both are read before showPreview() can put a picture of another size there.
    const QRectF frame = SSCropSelection->frame();
    hideCropFrame();
    afterStore(CropSlideToFrame(mApp.doc, mApp.projects, mCache, QSizeF(mForm.SSImage->size()), frame));
}

void SlidePictureTools::btnAutoCropClick()
{
    hideCropFrame();
    afterStore(AutoCropSlide(mApp.doc, mApp.projects, mCache, holderRatio()));
}

// Shared ending of the crop, turn, flip and apply clicks: a false result leaves the picture on
// screen untouched.
void SlidePictureTools::afterStore(bool stored)
{
    if (stored)
        showPreview();
}

void SlidePictureTools::Button2Click()
{
    // A quarter turn swaps width and height, so a frame drawn for the old shape is taken away
    // first.
    hideCropFrame();
    afterStore(TurnSlidePicture(mApp.doc, mApp.projects, mCache, SlideTurn::Clockwise));
}

void SlidePictureTools::Button3Click()
{
    hideCropFrame();
    afterStore(TurnSlidePicture(mApp.doc, mApp.projects, mCache, SlideTurn::Anticlockwise));
}

void SlidePictureTools::FlipHorizBtnClick()
{
    afterStore(TurnSlidePicture(mApp.doc, mApp.projects, mCache, SlideTurn::FlipHorizontal));
}

void SlidePictureTools::FlipVertBtnClick()
{
    afterStore(TurnSlidePicture(mApp.doc, mApp.projects, mCache, SlideTurn::FlipVertical));
}

// Changes the setting by one step and redraws only if it really changed. No picture cache is
// passed here, unlike in the Apply handler; the effect is seen through the preview.
void SlidePictureTools::step(SlideAdjustment which, int delta)
{
    if (StepSlideAdjustment(mApp.doc, mApp.projects, which, delta))
        showPreview();
}

void SlidePictureTools::btnBrightnessPlusClick() { step(SlideAdjustment::Brightness, 1); }
void SlidePictureTools::btnBrightnessMinusClick() { step(SlideAdjustment::Brightness, -1); }
void SlidePictureTools::btnContrastPlusClick() { step(SlideAdjustment::Contrast, 1); }
void SlidePictureTools::btnContrastMinusClick() { step(SlideAdjustment::Contrast, -1); }

void SlidePictureTools::btnApplyAdjustmentsToSSImageClick()
{
    afterStore(ApplySlideAdjustments(mApp.doc, mApp.projects, mCache));
}

void SlidePictureTools::TextUpdateButtonClick()
{
    // Stores both texts and the outline flag together. A false result, as for a slide number that
    // is not accepted, ends the click without a preview.
    PageProjectSettings& show = mApp.page.multiPage;
    if (!StoreSlideCaptionTexts(show, mApp.projects.currentSlide, mForm.CaptionUpperEF->text(),
                                mForm.CaptionLowerEF->text(), mForm.SSCaptionOutlineCB->isChecked()))
        return;
    showPreview();
}

void SlidePictureTools::ClearTextBtnClick()
{
    QString upper = mForm.CaptionUpperEF->text();
    QString lower = mForm.CaptionLowerEF->text();
    // Works on copies: one of the two strings is changed through its reference, chosen by
    // lastCaptionField. Both go back into the edits before TextUpdateButtonClick, because that
    // method reads the edits again.
    ClearLastCaptionField(mApp.projects.lastCaptionField, upper, lower);
    mForm.CaptionUpperEF->setText(upper);
    mForm.CaptionLowerEF->setText(lower);
    TextUpdateButtonClick();
}

void SlidePictureTools::TextSizeBtnClick()
{
    // Going on through TextUpdateButtonClick means that text typed but not yet stored is saved
    // along with the new size.
    if (CycleSlideCaption(mApp.page.multiPage, mApp.projects.currentSlide, SlideCaptionCycle::TextSize))
        TextUpdateButtonClick();
}

void SlidePictureTools::btnSSCaptionColorClick()
{
    if (CycleSlideCaption(mApp.page.multiPage, mApp.projects.currentSlide, SlideCaptionCycle::Color))
        TextUpdateButtonClick();
}

void SlidePictureTools::BannerSizeBtnClick()
{
    if (CycleSlideCaption(mApp.page.multiPage, mApp.projects.currentSlide, SlideCaptionCycle::BannerSize))
        TextUpdateButtonClick();
}

// Despite its name, semi is a three-way choice from 0 to 2, matching the radio buttons connected
// in the constructor.
void SlidePictureTools::SSCaptionBackgroundClick(int semi)
{
    if (SetSlideCaptionBackground(mApp.page.multiPage, mApp.projects.currentSlide, semi))
        TextUpdateButtonClick();
}

void SlidePictureTools::SSIsPanoCBClick(bool checked)
{
    const int k = mApp.projects.currentSlide;
    PageProjectSettings& show = mApp.page.multiPage;
    // Slides count from 1, so 0 fails the test and slot 0 is not written. The upper limit is the
    // smaller of the edit count and kMaxSlides: with 3 slides in the edit, a current slide of 4 is
    // ignored. The preview is not redrawn.
    if (k >= 1 && k <= std::min(show.ssEditCount, kMaxSlides))
        show.slides[size_t(k)].isPano = checked ? 1 : 0;
}

void SlidePictureTools::SSIsPanoCBChange()
{
    SSIsPanoCBClick(mForm.SSIsPanoCB->isChecked());
}
