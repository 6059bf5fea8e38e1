// The media links, video link and popup text windows: pre-filled from the selected object
// and the page, their OK storing into both, their Cancel changing nothing.
#include "../WebLinkFixture.h"

#include "page/PageDocument.h"
#include "page/PageView.h"
#include "web/MediaLinksFile.h"
#include "web/WebSettings.h"
#include "web/forms/TMediaLinksForm.h"
#include "web/forms/TPopupTextForm.h"
#include "web/forms/TYTDefinitionForm.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kv::page;
using namespace kv::web;

namespace {

using LinkWindows = WebLinkTest;

// One form is taken through its whole life here, so each step starts from what the step before
// left in the fields and in object 2.
TEST_F(LinkWindows, MediaLinksWindowPrefillsUsesDefaultsAndFollowsTheSelection)
{
    app.web.mediaLinkDefaults[MediaLinkYoutube] = "https://video.example/me";
    app.web.mediaLinkDefaults[MediaLinkEmail] = "me@example.org";
    g(2).link.type = LinkType::SocialMedia;
    g(2).link.target = "https://social.example/me";
    // A stored 0 is the value expected to show as ThisTabRB checked; the same field is expected to
    // be 1 once the Email default has been used and stored.
    g(2).link.mediaNewPage = 0;
    app.page.currentGraphic = 2;

    TMediaLinksForm form(app);
    form.fillDefaults();
    form.prefill(g(2));
    form.show();
    EXPECT_EQ(form.DefaultYoutubeEF->text(), "https://video.example/me");
    EXPECT_EQ(form.LinkToUseEF->text(), "https://social.example/me");
    EXPECT_TRUE(form.ThisTabRB->isChecked());
    EXPECT_TRUE(form.btnMediaLinkOK->isEnabled());

    // Without a selection OK is off, but the defaults can still be saved.
    app.page.currentGraphic = 0;
    // The test changes the index itself and then raises the notification by hand, which is the
    // form's cue to look at the selection again and switch OK off or on.
    app.doc.selectionChanged.notify(app.doc);
    EXPECT_FALSE(form.btnMediaLinkOK->isEnabled());
    form.DefaultOtherEF->setText("https://mine.example");
    form.btnSaveMediaLinks->click();
    EXPECT_EQ(app.web.mediaLinkDefaults[MediaLinkOther], "https://mine.example");

    app.page.currentGraphic = 2;
    app.doc.selectionChanged.notify(app.doc);
    // The buttons share their index with mediaLinkDefaults, so this one brings in the Email
    // default set at the top. On OK the link type follows that choice and changes from SocialMedia
    // to Email.
    form.useButtons[MediaLinkEmail]->click();
    EXPECT_EQ(form.LinkToUseEF->text(), "me@example.org");
    form.btnMediaLinkOK->click();
    EXPECT_EQ(g(2).link.type, LinkType::Email);
    EXPECT_EQ(g(2).link.target, "me@example.org");
    EXPECT_EQ(g(2).link.mediaNewPage, 1);
    EXPECT_FALSE(form.isVisible());

    // There is no new prefill before this showing, and the check after Cancel reads the stored
    // target, not the field, which may still hold the typed address.
    form.show();
    form.LinkToUseEF->setText("https://elsewhere.example");
    form.btnMediaLinkCancel->click();
    EXPECT_EQ(g(2).link.target, "me@example.org");
    EXPECT_FALSE(form.isVisible());
}

TEST_F(LinkWindows, VideoDialogPrefillsTakesDigitsOnlyAndStoresOnOK)
{
    g(1).link.type = LinkType::Video;
    g(1).link.target = "https://video.example/v1";
    g(1).link.videoStartMin = "2";
    g(1).link.videoLoop = 0;
    g(1).link.videoShowOnOpen = 1;
    // The closing X belongs to the page and not to the object, so the dialog has to read from two
    // places and, on OK, write to two places.
    app.page.webPage.vidClosingX = 1;
    app.page.currentGraphic = 1;

    TYTDefinitionForm form(app);
    form.prefill();
    form.show();
    EXPECT_EQ(form.VideoLinkEF->text(), "https://video.example/v1");
    EXPECT_EQ(form.VideoStartMinEF->text(), "2");
    EXPECT_FALSE(form.VideoLoopCB->isChecked());
    EXPECT_TRUE(form.VideoVisibleAtStartUpCB->isChecked());
    EXPECT_TRUE(form.VideoClosingXCB->isChecked());

    // Cancel leaves the object as it was, whatever was typed.
    form.VideoLinkEF->setText("https://video.example/other");
    form.VideoAutoPlayCB->setChecked(true);
    // Comparing a copy of the object takes in its other fields as well as the address and the
    // autoplay box just edited.
    const TCollageGraphic before = g(1);
    form.btnVideoLinkCamcel->click();
    EXPECT_EQ(g(1), before);

    form.VideoStartSecEF->clear();
    // Real key events go in one by one: "3" is taken, "o" is refused and "5" is taken, which
    // leaves "35".
    QTest::keyClicks(form.VideoStartSecEF, "3o5");
    EXPECT_EQ(form.VideoStartSecEF->text(), "35");
    form.VideoClosingXCB->setChecked(false);
    // The form has not been filled again since Cancel, so the address and the autoplay box edited
    // before it are still in the controls, and this OK is what stores them.
    form.btnVideoLinkOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(g(1).link.target, "https://video.example/other");
    EXPECT_EQ(g(1).link.videoStartSec, "35");
    EXPECT_EQ(g(1).link.videoAutoPlay, 1);
    EXPECT_EQ(app.page.webPage.vidClosingX, 0);
    EXPECT_TRUE(app.lifecycle.pageChanged);
}

TEST_F(LinkWindows, PopupTextDialogPrefillsLoadsAFileAndStoresOnOK)
{
    // The file ends in a line break that the memo is not expected to show; OK puts such a break
    // back when it writes the text.
    put("text12.txt", "Old text\nsecond line\n");
    g(3).link.type = LinkType::PopupText;
    g(3).link.target = "text12.txt";
    app.page.webPage.popupTextSizeMultiplier = "1.5";
    app.page.webPage.popupTextDefaultColorID = 2;
    app.page.webPage.popupTextScript = 2;
    app.page.currentGraphic = 3;

    TPopupTextForm form(app);
    // Fixes the number the form draws for a new file name, so the stored text is expected in
    // text40.txt.
    form.draw = draws({40});
    form.prefill(false);
    form.show();
    EXPECT_EQ(form.InternetTextMemo->toPlainText(), "Old text\nsecond line");
    EXPECT_EQ(form.SizeXEF->text(), "1.5");
    EXPECT_TRUE(form.PopupTextRedRB->isChecked());
    EXPECT_TRUE(form.InternetTextScript2CB->isChecked());
    EXPECT_FALSE(form.InternetTextScriptCB->isChecked());

    form.btnPopupTextCancel->click();
    EXPECT_EQ(g(3).link.target, "text12.txt");

    const QString picked = t.root() + "/notes.txt";
    QFile file(picked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The breaks are CR LF, and the memo is expected to hold plain LF with the last break dropped.
    // The "@24" line must come through as it stands.
    file.write("Picked\r\n@24\r\nfrom a file\r\n");
    file.close();
    // Has to be queued before the click, because the file question is asked and answered while the
    // click is being handled.
    t.prompter.expectOpenFile(picked);
    form.btnSelectPopupTextFile->click();
    EXPECT_EQ(form.InternetTextMemo->toPlainText(), "Picked\n@24\nfrom a file");

    form.SizeXEF->clear();
    // Either decimal sign has to pass: "1.5" was prefilled and "2,5" is accepted here. The letter
    // is refused, and the comma is stored as typed, not turned into a point.
    QTest::keyClicks(form.SizeXEF, "2,a5");
    EXPECT_EQ(form.SizeXEF->text(), "2,5");
    form.PopupTextBlueRB->setChecked(true);
    form.InternetTextDisplayOnOpenCB->setChecked(true);
    form.btnPopupTextOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Storing moves the link to a newly named file and removes the one it replaces, so no text is
    // left behind without an object. The colour number goes from 2 for red to 3 for blue.
    EXPECT_EQ(g(3).link.target, "text40.txt");
    EXPECT_EQ(get("text40.txt"), "Picked\n@24\nfrom a file\n");
    EXPECT_FALSE(exists("text12.txt"));
    EXPECT_EQ(g(3).link.textShowOnOpen, 1);
    EXPECT_EQ(app.page.webPage.popupTextSizeMultiplier, "2,5");
    EXPECT_EQ(app.page.webPage.popupTextDefaultColorID, 3);

    // Emptying the memo removes the link and its file.
    form.prefill(false);
    form.InternetTextMemo->clear();
    form.btnPopupTextOK->click();
    EXPECT_EQ(g(3).link.type, LinkType::None);
    EXPECT_FALSE(exists("text40.txt"));
    // Fails if a queued question was never asked, which would mean that the click did not reach
    // the file dialog.
    EXPECT_TRUE(t.prompter.allShown());
}

}  // namespace
