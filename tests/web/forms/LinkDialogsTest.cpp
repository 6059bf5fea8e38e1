// The link dialogs: each is pre-filled from the selected object, and its OK or Cancel does
// what it says to the object and the page's working folder.
#include "base/AppContext.h"
#include "page/Page.h"
#include "platform/AudioPreview.h"
#include "support/TestApp.h"
#include "web/WebSettings.h"
#include "web/forms/LinkDialogs.h"
#include "web/forms/LinkWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kv::platform;
using namespace kv::base;
using namespace kv::page;

namespace {

// Fixture with one selected object whose link the dialogs read and change. The member t must stay
// first: app, page and g are references taken from it, and members are initialised in the order
// they are declared. As g refers to the object itself, a test sees at once what a dialog's OK has
// stored.
class LinkDialogs : public ::testing::Test
{
protected:
    TestApp t;
    AppContext& app = t.app();
    Page& page = t.app().page;
    TCollageGraphic& g = t.app().page.graphic(1);

    // Makes object 1 the current one; with a count of 2, index 1 is within range. The working
    // folder is created because several tests put files in it or expect a dialog to copy them
    // there.
    void SetUp() override
    {
        page.graphicCount = 2;
        page.currentGraphic = 1;
        QDir().mkpath(folder());
    }
    QString folder() const { return t.instance->context().paths.tempFilesDir; }
    // Lists plain files sorted by name. Comparing the whole list proves both that the expected
    // file is there and that no older file was left behind.
    QStringList folderFiles() const { return QDir(folder()).entryList(QDir::Files, QDir::Name); }
    // Returns the path so that a test can create a file and keep its name in one step. It uses
    // EXPECT for the open, because ASSERT cannot be used in a function that returns a value.
    QString writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
};

// Takes the page name through its sources in turn: the stored link, a file picked from disk, and a
// folder put in front. The object is checked only around Cancel and OK, since the steps before
// them change nothing but the field.
TEST_F(LinkDialogs, PageLinkTakesANameAFolderOrNothing)
{
    g.link.type = LinkType(3);
    g.link.target = "old/Home";
    TTagPageLinkForm form(app);
    form.prefill();
    form.show();
    EXPECT_EQ(form.NextPageEF->text(), "old/Home");

    // The picked file loses its folder and its suffix, even with the suffix in capitals:
    // ".../site/Gallery.HTML" becomes "Gallery".
    t.prompter.expectOpenFile(t.root() + "/site/Gallery.HTML");
    form.SelectPageLinkBtn->click();
    EXPECT_EQ(form.NextPageEF->text(), "Gallery");

    // "Get Folders" lists the site's folders, "secure" left out; a failed list keeps them.
    testServer(app).onPageFolders = []() {
        return std::optional<QStringList>({"root", "mypages", "secure"});
    };
    form.btnUpdateFolders->click();
    EXPECT_EQ(form.FoldersCombo->count(), 2);
    EXPECT_EQ(form.FoldersCombo->currentText(), "root");
    // An optional without a value means the list could not be fetched, which differs from an empty
    // list of folders. The two folders from before must stay.
    testServer(app).onPageFolders = []() { return std::optional<QStringList>(); };
    form.btnUpdateFolders->click();
    EXPECT_EQ(form.FoldersCombo->count(), 2);

    EXPECT_FALSE(form.btnIndexPageLink->isEnabled());
    // The button that adds a folder opens only once this box is checked. It then joins folder and
    // name with a slash: "mypages" and "Gallery" give "mypages/Gallery".
    form.IsSiteIndexCB->click();
    EXPECT_TRUE(form.btnIndexPageLink->isEnabled());
    form.FoldersCombo->setCurrentText("mypages");
    form.btnIndexPageLink->click();
    EXPECT_EQ(form.NextPageEF->text(), "mypages/Gallery");

    // Cancel changes nothing; OK stores the name.
    form.PageLinkCancelBtn->click();
    EXPECT_EQ(g.link.target, "old/Home");
    EXPECT_FALSE(form.isVisible());
    // The form is shown again without prefill(), so it still holds the text from before Cancel,
    // and OK can store it.
    form.show();
    form.PageLinkOKBtn->click();
    EXPECT_EQ(int(g.link.type), 3);
    EXPECT_EQ(g.link.target, "mypages/Gallery");
    form.prefill();
    // Removing empties the field but not the object. OK on an empty name is what clears the link,
    // setting its type to 0 and its target to an empty string.
    form.RemovePageLinkBtn->click();
    form.PageLinkOKBtn->click();
    EXPECT_EQ(int(g.link.type), 0);
    EXPECT_EQ(g.link.target, "");

    bool help = false;
    t.windows.onShowPopupHelp = [&](AppContext&, const QString& topic) { help = topic == "Fix Links"; };
    form.Label3Click();
    EXPECT_TRUE(help);
}

// Each of the two forms is given a bad address and then a good one. A bad one must raise a message
// that quotes the text, keep the window open and leave the link as it was.
TEST_F(LinkDialogs, UrlAndEmailOkStoreAnAddressOrStayOpenSayingWhy)
{
    TTagURLLinkForm url(app);
    url.prefill();
    url.show();
    EXPECT_TRUE(url.OpenInNewTabCB->isChecked());
    EXPECT_FALSE(url.btnMD_URL->isVisible());
    url.TagURLLinkEF->setText("javascript:alert(1)");
    t.prompter.expectMessage(
        "Only web addresses that begin with http:// or https:// can be linked.\njavascript:alert(1)");
    url.btnURLLinkOK->click();
    EXPECT_TRUE(url.isVisible());
    EXPECT_EQ(int(g.link.type), 0);
    url.TagURLLinkEF->setText("example.com/news");
    url.btnURLLinkOK->click();
    EXPECT_FALSE(url.isVisible());
    EXPECT_EQ(int(g.link.type), 17);
    EXPECT_EQ(g.link.target, "http://example.com/news");
    url.prefill();
    EXPECT_EQ(url.TagURLLinkEF->text(), "http://example.com/news");

    // The web link is cleared so that the e-mail form starts from an object with no link. In that
    // case prefill() keeps what the field already holds instead of emptying it.
    g.link.type = LinkType(0);
    g.link.target.clear();
    TTagEmailManagerForm mail(app);
    mail.TagEmailEF->setText("kept@example.org");
    mail.prefill();
    mail.show();
    EXPECT_EQ(mail.TagEmailEF->text(), "kept@example.org");
    // The quote and brackets would end an HTML attribute if they were written into a page's link,
    // and the form turns such text down.
    mail.TagEmailEF->setText("me@example.org\"><b>");
    t.prompter.expectMessage(
        "This is not an e-mail address such as name@example.com:\nme@example.org\"><b>");
    mail.btnWebMailOK->click();
    EXPECT_TRUE(mail.isVisible());
    mail.TagEmailEF->setText("me@example.org");
    mail.btnWebMailCancel->click();
    EXPECT_EQ(int(g.link.type), 0);
    // Shown without prefill(), the form keeps the address typed before Cancel, so OK now stores
    // what Cancel had left out.
    mail.show();
    mail.btnWebMailOK->click();
    EXPECT_EQ(int(g.link.type), 9);
    EXPECT_EQ(g.link.target, "me@example.org");
    EXPECT_TRUE(t.prompter.allShown());
}

// Opens the window twice through ShowLinkDialog. The second opening must undo the state left by a
// popup photo's use, or OK would not write its choice to the object's own link.
TEST_F(LinkDialogs, EmbeddedPageFromTheMenuIsKind16EvenAfterServingAPopupPhoto)
{
    QWidget main;
    g.link.type = LinkType(16);
    g.link.target = "/old/page.html";
    g.link.actionPageFit = 0;
    g.link.actionPageShowOnOpen = 1;
    ShowLinkDialog(app, &main, 16);
    auto* form = main.findChild<TEmbeddedPageForm*>("EmbeddedPageForm");
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->EmbeddedPageFileSpecEF->text(), "/old/page.html");
    EXPECT_FALSE(form->EmbeddedPageFitCB->isChecked());
    EXPECT_TRUE(form->EmbeddedPageShowOnOpenCB->isChecked());
    // Puts the form in the state it has after working for a popup photo, then hides it. The window
    // is reused, so this flag would carry over if opening from the menu did not reset it.
    form->forPopupPhoto = true;
    form->hide();
    ShowLinkDialog(app, &main, 16);
    EXPECT_EQ(main.findChildren<TEmbeddedPageForm*>().size(), 1);
    t.prompter.expectOpenFile(t.root() + "/pages/new.html");
    form->Button3->click();
    form->EmbeddedPageFitCB->setChecked(true);
    form->btnActionPageOK->click();
    EXPECT_EQ(int(g.link.type), 16);
    // The embedded page is stored with its full path, unlike a page link, which keeps only a name.
    // The new target also shows that OK wrote to this object's link.
    EXPECT_EQ(g.link.target, t.root() + "/pages/new.html");
    EXPECT_EQ(g.link.actionPageFit, 1);
    EXPECT_FALSE(form->isVisible());

    // The popup text window is modal.
    t.prompter.expectModal("TPopupTextForm", QDialog::Rejected);
    ShowLinkDialog(app, &main, 2);
    EXPECT_TRUE(t.prompter.allShown());
}

// Follows the working folder through a cancelled and an accepted change of PDF. The link holds a
// bare file name that refers to this folder, so file and link have to change together.
TEST_F(LinkDialogs, PdfCancelKeepsThePagesFileAndOkReplacesIt)
{
    writeFile(folder() + "/first.pdf", "first");
    g.link.type = LinkType(8);
    g.link.target = "first.pdf";
    g.link.pdfShowOnOpen = 1;
    // The closing X belongs to the page's web settings, while showing on opening belongs to this
    // one link. The form's check boxes are filled from both places.
    page.webPage.pdfClosingX = 1;
    TPDFForm form(app);
    form.prefill();
    form.show();
    EXPECT_EQ(form.PDFEF->text(), "first.pdf");
    EXPECT_TRUE(form.PDFShowThisLinkCB->isChecked());
    EXPECT_TRUE(form.PDFAddClosingXCB->isChecked());
    EXPECT_FALSE(form.PDFVisibleAtStartupCB->isChecked());

    const QString second = writeFile(t.root() + "/second.pdf", "second");
    t.prompter.expectOpenFile(second);
    form.btnSearchForPDF->click();
    EXPECT_EQ(form.PDFEF->text(), "second.pdf");
    // After Cancel the folder holds just first.pdf: the picked file has left no copy, and the file
    // that the link still names has not been removed.
    form.bnPDFCancel->click();
    EXPECT_EQ(g.link.target, "first.pdf");
    EXPECT_EQ(folderFiles(), QStringList{"first.pdf"});

    // Filling the form again drops the name "second.pdf" left in the field, so the accepted run
    // starts from the object's stored link.
    form.prefill();
    form.show();
    t.prompter.expectOpenFile(second);
    form.btnSearchForPDF->click();
    form.PDFVisibleAtStartupCB->setChecked(true);
    form.btnPDFOK->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(g.link.target, "second.pdf");
    // OK brings in the new file and removes the one it replaces, so the folder does not gather
    // PDFs that no link uses.
    EXPECT_EQ(folderFiles(), QStringList{"second.pdf"});
    EXPECT_EQ(page.webPage.pdfVisible, 1);
}

// Stands in for the audio player and writes each call to a log, so the preview can be tested
// without sound. It ignores the callback passed to play(), so a sound never reports its end here.
// The log is a reference because the form takes over the player while the test goes on reading the
// entries.
class FakePlayer : public AudioPreview
{
public:
    explicit FakePlayer(QStringList& log) : mLog(log) {}
    void play(const QUrl& source, std::function<void()>) override { mLog << "play " + source.toString(); }
    void stop() override { mLog << "stop"; }

private:
    QStringList& mLog;
};

// Follows the two places a sound can come from, the server and the local disk, each with its own
// field. The server's answers are swapped during the test to try a failed list before a good one.
TEST_F(LinkDialogs, AudioPicksPreviewsListsTheServerAndCopiesAtOk)
{
    g.link.type = LinkType(1);
    g.link.target = "https://example.com/old.mp3";
    TAudioFileManagerForm form(app);
    QStringList log;
    form.setPlayer(std::make_unique<FakePlayer>(log));
    form.prefill();
    form.show();
    EXPECT_EQ(form.AudioFileEF->text(), "");
    // A target that is a web address goes to the Internet field and leaves the local one empty;
    // the bare name stored at the end of the test comes back in the local field.
    EXPECT_EQ(form.InternetAudioFileEF->text(), "https://example.com/old.mp3");
    EXPECT_FALSE(form.InternetAudioCombo->isEnabled());

    testServer(app).onAudioFiles = []() { return std::optional<QStringList>(); };
    t.prompter.expectMessage("Cannot list server audio files. Check if server configuration is "
                             "correct: Media -> Config Web Server");
    form.btnGetServerAudioFiles->click();
    EXPECT_FALSE(form.InternetAudioCombo->isEnabled());
    testServer(app).onAudioFiles = []() {
        // The entries "." and ".." are dropped and the three sound files stay, which gives a count
        // of 3 with the first one selected.
        return std::optional<QStringList>({".", "..", "intro.mp3", "song.wav", "a.au"});
    };
    testServer(app).onAudioFileAddress = [](const QString& name) {
        return "example.com/audio/" + name;
    };
    form.btnGetServerAudioFiles->click();
    EXPECT_TRUE(form.InternetAudioCombo->isEnabled());
    EXPECT_EQ(form.InternetAudioCombo->count(), 3);
    EXPECT_EQ(form.InternetAudioCombo->currentText(), "intro.mp3");
    form.InternetAudioCombo->setCurrentIndex(1);
    // The change handler is called directly after the index is set. Index 1 is song.wav, and the
    // field receives the full address built from it, not the bare name.
    form.InternetAudioComboChange();
    EXPECT_EQ(form.InternetAudioFileEF->text(), "example.com/audio/song.wav");

    const QString song = writeFile(t.root() + "/song.mp3", "sound");
    t.prompter.expectOpenFile(song);
    form.btnGetLocalAudioFile->click();
    // Until OK the field shows the full path of the original file, which is also what the preview
    // plays.
    EXPECT_EQ(form.AudioFileEF->text(), song);
    form.btnPreviewAudio->click();
    form.btnStopPreview->click();
    EXPECT_EQ(log, (QStringList{"play " + QUrl::fromLocalFile(song).toString(), "stop"}));
    EXPECT_TRUE(folderFiles().isEmpty());  // nothing is copied before OK

    // The local file picked last wins over the server address chosen before it. OK copies it to
    // the working folder and stores only its name.
    form.btnAudioLinkOK->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(int(g.link.type), 1);
    EXPECT_EQ(g.link.target, "song.mp3");
    EXPECT_EQ(folderFiles(), QStringList{"song.mp3"});
    form.prefill();
    EXPECT_EQ(form.AudioFileEF->text(), "song.mp3");
    EXPECT_TRUE(t.prompter.allShown());
}

// The object does not hold the HTML itself: the text goes into a file in the working folder, and
// the link's target is that file's name. The test follows the file through Cancel, OK and removal.
TEST_F(LinkDialogs, HtmlInsertShowsTheObjectsTextAndSavesANewFile)
{
    THTMLInsertManagerForm form(app);
    form.prefill();
    form.show();
    EXPECT_EQ(form.HTMLInputMemo->toPlainText(), "");
    form.HTMLInputMemo->setPlainText("<div>\n  hello\n</div>");
    form.btnHTMLCancel->click();
    EXPECT_EQ(int(g.link.type), 0);
    EXPECT_TRUE(folderFiles().isEmpty());
    form.show();
    form.btnHTMLOK->click();
    EXPECT_EQ(int(g.link.type), 10);
    // The file's name is chosen by the form, so the test compares the folder with the stored
    // target instead of a fixed name.
    EXPECT_EQ(folderFiles(), QStringList{g.link.target});
    // The memo is emptied first, so the text that prefill() brings back must come from the saved
    // file and not from what was still on screen.
    form.btnClearHTMLText->click();
    form.prefill();
    EXPECT_EQ(form.HTMLInputMemo->toPlainText(), "<div>\n  hello\n</div>");
    form.btnClearHTMLText->click();
    // OK with an empty memo removes the insert: the link goes back to type 0 and its file is
    // deleted.
    form.btnHTMLOK->click();
    EXPECT_EQ(int(g.link.type), 0);
    EXPECT_TRUE(folderFiles().isEmpty());
}

}  // namespace
