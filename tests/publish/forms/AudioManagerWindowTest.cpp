// The server audio manager window driven through its controls against a loopback account,
// and the uploaded sound chosen in the audio link dialog's server list.
#include "publish/PublishFixture.h"
#include "publish/forms/PublishWindows.h"
#include "publish/forms/TServerAudioManagerForm.h"
#include "web/forms/LinkDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace kv::base;
using namespace kv::publish;

namespace {

// The fixture puts two sounds into the account's audio folder, and the tests then work the window
// as a user would, with clicks on its list and buttons. What the controls show is compared with
// the files on the server. The link dialog is opened on the same app, so it must find a sound that
// the window has uploaded.
class AudioManagerWindow : public PublishTest
{
protected:
    void SetUp() override
    {
        PublishTest::SetUp();
        if (IsSkipped())
            return;
        configure();
        app.publish.audioFolder = "kvfa/anna";
        app.publish.siteDomain = "www.example.org";
        server()->writeFile(audio("a.mp3"), "a");
        server()->writeFile(audio("b.au"), "b");
    }
    static QString audio(const QString& name) { return "/public_html/kvfa/anna/" + name; }

    static QStringList listed(const TServerAudioManagerForm& form)
    {
        QStringList names;
        for (int i = 0; i < form.AudioFilesListBox->count(); ++i)
            names << form.AudioFilesListBox->item(i)->text();
        return names;
    }
    // ASSERT needs a function returning void and leaves just this helper: if the entry is missing,
    // the test is marked failed but its next lines still run.
    static void clickEntry(TServerAudioManagerForm& form, const QString& text)
    {
        const QList<QListWidgetItem*> found = form.AudioFilesListBox->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        // A list widget takes mouse events on its viewport, and visualItemRect() gives the place
        // in the viewport's coordinates, so the click must be sent there and not to the list box.
        QTest::mouseClick(form.AudioFilesListBox->viewport(), Qt::LeftButton, {},
                          form.AudioFilesListBox->visualItemRect(found[0]).center());
    }
};

TEST_F(AudioManagerWindow, OpensListedWithEveryControlAndLogInHidden)
{
    QWidget main;
    prompter.expectModal("TServerAudioManagerForm", 0);
    ShowServerAudioManagerForm(app, &main);
    EXPECT_TRUE(prompter.allShown());
    // The window is a child of main and still exists after the call, so it can be looked up and
    // examined here.
    auto* form = main.findChild<TServerAudioManagerForm*>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), "Server Audio Files");
    EXPECT_EQ(listed(*form), QStringList({"a.mp3", "b.au"}));
    // isHidden() is true only for a control that was hidden itself; isVisible() would also be
    // false for the others whenever the window is not on the screen.
    EXPECT_TRUE(form->btnServerAudioFileLogin->isHidden());
    EXPECT_TRUE(form->btnStopAudio->isHidden());
    // findChild() goes by the object name, so a control that is renamed or left without a name
    // fails here.
    for (const char* name :
         {"Label1", "AudioFilesListBox", "Label2", "AudioFileURLEF", "btnUploadAudioFile",
          "btnDeleteAudioFile", "btnMakeQRCode", "btnCopyAudioURLToClipboard", "btnPlayAudio",
          "btnStopAudio", "btnServerAudioFileLogin", "btnCloseServerAudioManager"})
        EXPECT_TRUE(form->findChild<QWidget*>(name)) << name;
}

TEST_F(AudioManagerWindow, UploadsCopiesDeletesAndTheLinkDialogListsTheUpload)
{
    TServerAudioManagerForm form(app);
    // Shown first, so that the list is laid out and its entries have a place to click.
    form.show();
    // The log-in button is hidden, so its handler is called directly; it fills the list.
    form.btnServerAudioFileLoginClick();
    ASSERT_EQ(listed(form), QStringList({"a.mp3", "b.au"}));

    // Nothing selected: no address to copy; a click on a sound shows its address.
    prompter.expectMessage("No URL to copy");
    form.btnCopyAudioURLToClipboard->click();
    clickEntry(form, "b.au");
    EXPECT_EQ(form.AudioFileURLEF->text(), "www.example.org/kvfa/anna/b.au");
    form.btnCopyAudioURLToClipboard->click();
    EXPECT_EQ(desktop.clipboardText(), "www.example.org/kvfa/anna/b.au");

    // A cancelled chooser does nothing; a chosen sound goes up and is listed.
    prompter.expectOpenFile("");
    form.btnUploadAudioFile->click();
    QDir().mkpath(dir.path() + "/picked");
    const QString local = dir.path() + "/picked/c.ogg";
    QFile f(local);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("OggS");
    // Closed before the upload, so that the four bytes are in the file and not still in the
    // buffer.
    f.close();
    prompter.expectOpenFile(local);
    form.btnUploadAudioFile->click();
    EXPECT_EQ(listed(form), QStringList({"a.mp3", "b.au", "c.ogg"}));
    EXPECT_EQ(server()->readFile(audio("c.ogg")), "OggS");

    clickEntry(form, "b.au");
    // The sound goes without a question first: the message afterwards is the only dialog queued.
    prompter.expectMessage("b.au was successfully deleted.");
    form.btnDeleteAudioFile->click();
    EXPECT_TRUE(prompter.allShown());
    EXPECT_EQ(listed(form), QStringList({"a.mp3", "c.ogg"}));
    EXPECT_TRUE(form.AudioFileURLEF->text().isEmpty());
    form.btnDeleteAudioFile->click();  // nothing selected after the refresh: nothing happens

    // The audio link dialog's "Server Files" lists the same folder.
    TAudioFileManagerForm dialog(app);
    dialog.prefill();
    dialog.btnGetServerAudioFiles->click();
    ASSERT_TRUE(dialog.InternetAudioCombo->isEnabled());
    const int index = dialog.InternetAudioCombo->findText("c.ogg");
    // findText() gives -1 for a text that is not there, so this stops the test before a bad index
    // is set.
    ASSERT_GE(index, 0);
    dialog.InternetAudioCombo->setCurrentIndex(index);
    // setCurrentIndex() does not send activated(), the signal of a user's own choice, so the
    // handler is called here to fill the address field.
    dialog.InternetAudioComboChange();
    EXPECT_EQ(dialog.InternetAudioFileEF->text(), "www.example.org/kvfa/anna/c.ogg");
    EXPECT_TRUE(prompter.allShown());
}

}  // namespace
