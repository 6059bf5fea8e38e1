/*
 * Operates the caption window from the main window with real mouse and key events, on a picture
 * and on the page itself. What is selected when btnImageCaption is pressed decides the target: a
 * picture gets its own captions, a text box is refused with an alert, and no selection means the
 * page. Results are checked in the stored captions and in the drawn pixels. The page is therefore
 * made white first, so that a black caption band shows up.
 */
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/Selection.h"
#include "projects/ProjectSettings.h"
#include "projects/captions/CaptionManager.h"
#include "projects/forms/TImageCaptionForm.h"
#include "commands/CommandTable.h"
#include "editing/forms/TColorPanel.h"
#include "render/RenderState.h"
#include "shell/forms/ApplicationWindows.h"
#include "shell/forms/TForm1.h"
#include "support/TestApp.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kv::pixels;
using namespace kv::page;
using namespace kv::commands;

namespace {

// The main window over a white square page, as the colour background leaves it.
struct CaptionWindow
{
    CaptionWindow()
    {
        form.show();
        // Lets pending window events run before the menu command is given.
        QTest::qWait(20);
        RunMenuRow(t.app(), form, "Color Background", QStringLiteral("12X12 Square"));
        auto* panel = form.findChild<TColorPanel*>(QStringLiteral("ColorPanel"));
        panel->setCurrentColor(0xFFFFFFFF);
        click(panel->findChild<QPushButton*>(QStringLiteral("btnColorPanelOK")));
        form.RefreshPageView();
    }
    template <typename T = QPushButton>
    T* find(const char* name)
    {
        // A missing widget is reported here but null is still returned, so a caller that uses the
        // result directly would crash after the message.
        auto* w = form.findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    TImageCaptionForm* captions()
    {
        // Null until a window of that name exists, so callers check it first. The cast is
        // unchecked and relies on the name belonging to this class.
        return static_cast<TImageCaptionForm*>(
            form.findChild<QWidget*>(QStringLiteral("ImageCaptionForm")));
    }
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    void selectNewPicture()
    {
        NewSubImageFromLibraryOrCamera(t.app().doc, t.app().prompter, Bitmap(300, 200, 0xFF3366CC));
        form.RefreshPageView();
    }

    // Order matters: t takes the address of windows, and form uses both, so they are built in this
    // order and destroyed in reverse.
    ApplicationWindows windows;
    TestApp t{&windows};
    TForm1 form{t.app(), nullptr, windows.attacher(t.app())};
};

TEST(ImageCaptionForm, CaptionsAPictureAndClearsTheFieldClickedLast)
{
    CaptionWindow w;
    w.selectNewPicture();
    const int picture = w.t.app().page.currentGraphic;
    ASSERT_GT(picture, 0);
    w.click(w.find("btnImageCaption"));
    TImageCaptionForm* c = w.captions();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->isVisible());
    EXPECT_EQ(w.t.app().page.currentGraphic, picture);
    EXPECT_EQ(c->lblCaptionPanelTitle->text().toStdString(), "Image Captions");

    // The click matters as well as the typing, because the window remembers which field was
    // clicked last for "Clear Text".
    w.click(c->CaptionUpperEF);
    QTest::keyClicks(c->CaptionUpperEF, "Harbour");
    w.click(c->CaptionLowerEF);
    QTest::keyClicks(c->CaptionLowerEF, "Day one");
    w.click(c->CaptionOutlineCB);
    w.click(c->btnUpdateCaption);
    // A reference to the stored graphic, so the later checks see each change without fetching it
    // again.
    const TCollageGraphic& g = w.t.app().page.graphic(picture);
    EXPECT_EQ(g.captions.upper, "Harbour");
    EXPECT_EQ(g.captions.lower, "Day one");
    EXPECT_EQ(g.captions.outline, 1);
    const Bitmap& live = w.t.app().view.canvas.live.subImagePicture;
    // The picture was filled with blue, so black in its top corner proves that the band was drawn.
    EXPECT_EQ(live.pixel(0, 0), 0xFF000000u);  // the upper band, scheme 0

    // The colour and background controls apply at once, without btnUpdateCaption, and clicking
    // them does not change which text field counts as clicked last.
    w.click(c->btnCaptionColor);
    EXPECT_EQ(g.captions.colorScheme, 1);
    w.click(c->CaptionBGTransparentRB);
    EXPECT_EQ(g.captions.semi, 2);

    // The lower field was clicked last: "Clear Text" empties it and applies.
    w.click(c->ClearTextBtn);
    EXPECT_EQ(c->CaptionLowerEF->text(), "");
    EXPECT_EQ(g.captions.lower, "");
    EXPECT_EQ(g.captions.upper, "Harbour");
    w.click(c->Button1);
    EXPECT_FALSE(c->isVisible());
}

TEST(ImageCaptionForm, RefusesATextBoxAndEditsThePageWithoutASelection)
{
    CaptionWindow w;
    RunMenuRow(w.t.app(), w.form, "Add", QStringLiteral("Text Box"));
    w.form.RefreshPageView();
    ASSERT_GT(w.t.app().page.currentGraphic, 0);
    // Queued before the click; allShown then proves that the refusal was shown and not just that
    // no window opened.
    w.t.prompter.expectAlert(kv::projects::kCaptionsOnlyForImagesMessage);
    w.click(w.find("btnImageCaption"));
    EXPECT_TRUE(w.t.prompter.allShown());
    EXPECT_TRUE(w.captions() == nullptr || !w.captions()->isVisible());

    // Ends the selection, so the same button now falls through to the page's captions.
    w.t.app().doc.commitSelection();
    w.form.RefreshPageView();
    w.click(w.find("btnImageCaption"));
    TImageCaptionForm* c = w.captions();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->lblCaptionPanelTitle->text().toStdString(), "Page Captions");
    EXPECT_EQ(w.t.app().render.captionMode, 1);
    QTest::keyClicks(c->CaptionUpperEF, "Our page");
    w.click(c->btnUpdateCaption);
    EXPECT_EQ(w.t.app().page.multiPage.pageCaptionUpper, "Our page");
    // The page was white, so black here means the caption band was drawn into the page image
    // itself.
    EXPECT_EQ(w.t.app().doc.pageImage.pixel(1, 1), 0xFF000000u);
}

}  // namespace
