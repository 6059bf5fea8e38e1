// The server audio manager's work on the audio folder against pyftpdlib: the sounds listed
// (short names too), uploads that ask before replacing and never lose the old file,
// deletion; and the address copied, played and made into a QR code.
#include "publish/AudioManager.h"
#include "publish/PublishFixture.h"
#include "publish/ServerLists.h"
#include "support/TestApp.h"

#include <QDir>
#include <QFile>

using namespace kv::base;
using namespace kv::platform;
using namespace kv::publish;

namespace {

// The entry's kind decides, not the length of its name: folders and entries for the folder itself
// or its parent are left out, while a one-letter name of unknown kind stays. An unknown kind must
// count as a file, because a bare listing gives no kinds; its dot entries are therefore dropped by
// name.
TEST(AudioFileNames, AreTheFilesOfTheListingWhateverTheirLength)
{
    const QList<ListedEntry> entries = {
        {".", EntryKind::CurrentOrParent}, {"..", EntryKind::CurrentOrParent},
        {"anna", EntryKind::CurrentOrParent},  // a server's name for the folder itself
        {".", EntryKind::Unknown},             // a bare listing's dots
        {"clips", EntryKind::Folder},
        {"a.mp3", EntryKind::File},            // 5 characters
        {"b.au", EntryKind::File},             // 4 characters
        {" my song.wav ", EntryKind::File},
        {"x", EntryKind::Unknown},
    };
    // The blanks around "my song.wav" are trimmed, the one inside it stays.
    EXPECT_EQ(AudioFileNames(entries), QStringList({"a.mp3", "b.au", "my song.wav", "x"}));
}

TEST(AudioAddress, IsCopiedPlayedInTheBrowserAndMadeIntoAQRCode)
{
    TestApp t;
    struct Case { const char* address; const char* opened; };
    const Case cases[] = {
        {"www.example.org/kvfa/anna/a.mp3", "http://www.example.org/kvfa/anna/a.mp3"},
        {"https://www.example.org/kvfa/anna/a.mp3", "https://www.example.org/kvfa/anna/a.mp3"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the size check counts this case's address and entry 0
        // belongs to it.
        t.desktop.openedUrls.clear();
        PlayServerAudio(t.app(), c.address);
        // This has to be an ASSERT, since the next line reads entry 0 and must not run on an empty
        // list.
        ASSERT_EQ(t.desktop.openedUrls.size(), 1) << c.address;
        EXPECT_EQ(t.desktop.openedUrls[0].toString(), QString::fromUtf8(c.opened));
    }
    CopyAudioURL(t.app().desktop, t.app().prompter, "www.example.org/kvfa/anna/a.mp3");
    EXPECT_EQ(t.desktop.clipText, "www.example.org/kvfa/anna/a.mp3");
    MakeAudioQRCode(t.app().desktop, t.app().prompter, "www.example.org/kvfa/anna/a.mp3");
    EXPECT_EQ(t.desktop.clipImage.size(), QSize(320, 320));
    EXPECT_TRUE(t.prompter.allShown());  // the QR code comes without a confirmation

    // Without an address: copy and play say so, the QR code does nothing.
    t.desktop.openedUrls.clear();
    // The image from the first half is cleared as well; otherwise the isNull() check at the end
    // would see the old QR code.
    t.desktop.clipImage = QImage();
    t.prompter.expectMessage("No URL to copy");
    CopyAudioURL(t.app().desktop, t.app().prompter, "");
    t.prompter.expectMessage("No audio file selected.");
    PlayServerAudio(t.app(), "");
    MakeAudioQRCode(t.app().desktop, t.app().prompter, "");
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_TRUE(t.desktop.openedUrls.isEmpty());
    EXPECT_TRUE(t.desktop.clipImage.isNull());
}

// The audio folder is /public_html/kvfa/anna.
class AudioFolderTest : public PublishTest
{
protected:
    // A skip raised in the base SetUp() returns only from that function, so this one has to look
    // for it and stop before it uses the server. The folder is made here because the tests list it
    // or store into it directly.
    void SetUp() override
    {
        PublishTest::SetUp();
        if (IsSkipped())
            return;
        configure();
        app.publish.audioFolder = "kvfa/anna";
        app.publish.siteDomain = "www.example.org";
        server()->makeFolder(audio(""));
    }
    static QString audio(const QString& name) { return "/public_html/kvfa/anna/" + name; }
    // The file goes into a "picked" folder of its own under the test's directory. The check is an
    // EXPECT because an ASSERT returns without a value and would not compile in a function that
    // returns a QString.
    QString localSound(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.path() + "/picked/" + name;
        QDir().mkpath(dir.path() + "/picked");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Reads the server's folder from disk. It works even while a test has set a wrong FTP
    // password, and it adds no command to the server's log. The names are sorted so that tests can
    // compare whole lists.
    QStringList serverFiles() const
    {
        QStringList names = QDir(server()->local(audio(""))).entryList(QDir::Files);
        names.sort();
        return names;
    }
    // The counterpart over FTP, through the code under test. A missing result is reported as a
    // failure here and then turned into an empty list, so the caller's comparison can still run.
    QStringList listed()
    {
        std::optional<QStringList> names = ListServerAudioFiles(app.publish, app.prompter, app.paths, kAudioListFailedMessage);
        EXPECT_TRUE(names);
        return names ? *names : QStringList();
    }
};

TEST_F(AudioFolderTest, ListsEverySoundShortNamesTooButNoFolders)
{
    server()->writeFile(audio("a.mp3"), "5");
    server()->writeFile(audio("b.au"), "4");
    server()->makeFolder(audio("old"));
    EXPECT_EQ(listed(), QStringList({"a.mp3", "b.au"}));
    // The audio link dialog's list is the same.
    std::optional<QStringList> dialogList = ListAudioFolderFiles(app.publish, app.prompter, app.paths);
    ASSERT_TRUE(dialogList);
    EXPECT_EQ(*dialogList, QStringList({"a.mp3", "b.au"}));

    // No folder set, or no log-in: nothing, without a word; a folder that is not there says so.
    app.publish.audioFolder.clear();
    // The three failures give two kinds of result: without a folder or a log-in there is no list
    // (nullopt), while a folder that cannot be opened gives a message and an empty list.
    EXPECT_FALSE(ListServerAudioFiles(app.publish, app.prompter, app.paths, kAudioListFailedMessage));
    app.publish.audioFolder = "kvfa/anna";
    app.publish.ftpPassword = "wrong";
    EXPECT_FALSE(ListServerAudioFiles(app.publish, app.prompter, app.paths, kAudioListFailedMessage));
    // Brings the working log-in back after the wrong password, so that the next call fails because
    // of the folder alone.
    configure();
    app.publish.audioFolder = "kvfa/nobody";
    prompter.expectMessage("Unable to successfully connect to server.");
    // An optional compares equal to a list only if it holds a value, so this line also rules out
    // nullopt.
    EXPECT_EQ(ListServerAudioFiles(app.publish, app.prompter, app.paths, kAudioListFailedMessage), QStringList());
    EXPECT_TRUE(prompter.allShown());
}

TEST_F(AudioFolderTest, UploadStoresANewSoundAndAsksBeforeReplacing)
{
    // A new name goes up without a question, byte for byte.
    const QByteArray sound("ID3\x00\r\n\x1a\xff", 8);
    // The sound contains a zero byte, a line end and bytes above ASCII. Its length, 8, is passed
    // explicitly because the constructor would otherwise stop at the zero byte after "ID3". A
    // transfer in text mode could change the line end, and the comparison below would notice.
    EXPECT_EQ(UploadAudioFile(app.publish, app.prompter, app.paths, localSound("a.mp3", sound)), AudioWork::Done);
    EXPECT_EQ(server()->readFile(audio("a.mp3")), sound);
    EXPECT_EQ(serverFiles(), QStringList({"a.mp3"}));  // nothing left under another name

    struct Case { const char* name; bool replace; const char* want; };
    const Case cases[] = {
        {"No", false, "old"},
        {"Yes", true, "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the old content back, so that both cases start from the same file.
        server()->writeFile(audio("song.wav"), "old");
        // Empties the command log, so that the STOR count below belongs to this case alone.
        server()->clearCommands();
        prompter.expectWarningYesNo("This page file already exists.  Do you wish to replace it?", c.replace);
        // Declining is NotStarted, not Failed: the user's No is not an error.
        EXPECT_EQ(UploadAudioFile(app.publish, app.prompter, app.paths, localSound("song.wav", "new")),
                  c.replace ? AudioWork::Done : AudioWork::NotStarted);
        EXPECT_TRUE(prompter.allShown());
        EXPECT_EQ(server()->readFile(audio("song.wav")), c.want);
        EXPECT_EQ(serverFiles(), QStringList({"a.mp3", "song.wav"}));
        // The answer No must send no STOR at all; Yes sends exactly one.
        EXPECT_EQ(server()->commands().filter("STOR").size(), c.replace ? 1 : 0);
        // The session is closed in both cases, also when nothing was uploaded.
        EXPECT_TRUE(server()->commands().contains("QUIT"));
    }
}

TEST_F(AudioFolderTest, UploadOfAMissingFileOrWithoutLogInSaysSoAndChangesNothing)
{
    prompter.expectMessage("Upload of gone.mp3 failed: the file " + dir.path() +
                           "/picked/gone.mp3 was not found.");
    // "gone.mp3" was never written. The missing file is noticed before a connection is opened,
    // which the empty command log below confirms.
    EXPECT_EQ(UploadAudioFile(app.publish, app.prompter, app.paths, dir.path() + "/picked/gone.mp3"),
              AudioWork::Failed);
    EXPECT_TRUE(prompter.allShown());
    EXPECT_TRUE(server()->commands().isEmpty());  // nothing was sent

    app.publish.ftpPassword = "wrong";
    prompter.expectMessage("");
    EXPECT_EQ(UploadAudioFile(app.publish, app.prompter, app.paths, localSound("a.mp3", "x")), AudioWork::Failed);
    // Just the beginning is compared, up to the blank line; what follows in the message is left
    // open.
    EXPECT_TRUE(messages().last().startsWith("Upload of a.mp3 failed\n\n"));
    EXPECT_TRUE(serverFiles().isEmpty());
}

TEST_F(AudioFolderTest, DeleteRemovesTheSoundAndTheListNoLongerHasIt)
{
    server()->writeFile(audio("a.mp3"), "x");
    server()->writeFile(audio("b.au"), "x");
    prompter.expectMessage("b.au was successfully deleted.");
    EXPECT_EQ(DeleteAudioFile(app, "b.au"), AudioWork::Done);
    EXPECT_TRUE(prompter.allShown());
    // The folder is listed again over FTP, so this shows what a user would see after the deletion.
    EXPECT_EQ(listed(), QStringList({"a.mp3"}));

    app.publish.ftpPassword = "wrong";
    prompter.expectMessage("");
    EXPECT_EQ(DeleteAudioFile(app, "a.mp3"), AudioWork::Failed);
    EXPECT_TRUE(messages().last().startsWith(
        "Deletion of a.mp3 was unsuccessful. a.mp3 is longer be accessible."));
    // Checked on disk, because with the wrong password a listing over FTP would fail too.
    EXPECT_EQ(serverFiles(), QStringList({"a.mp3"}));
}

// A server that refuses to store the upload under its temporary name, and to delete one
// sound.
class AudioFolderRefusals : public AudioFolderTest
{
protected:
    // The first fault takes its name from AudioUploadTemporaryName(), so it still hits the right
    // file if the naming changes. For keep.mp3 its final name is refused instead, both for storing
    // and for deleting, while its temporary name is accepted.
    static void SetUpTestSuite()
    {
        startServer({.faults = {"refuse-stor=" + AudioUploadTemporaryName("song.wav"),
                                "refuse-stor=keep.mp3", "refuse-dele=keep.mp3"}});
    }
};

// An upload stores the bytes under a temporary name and then renames that file to the sound's own
// name. If the first step fails, the old sound has not been touched yet.
TEST_F(AudioFolderRefusals, ARefusedReplacementKeepsTheOldSound)
{
    server()->writeFile(audio("song.wav"), "old");
    prompter.expectWarningYesNo("This page file already exists.  Do you wish to replace it?", true);
    prompter.expectMessage("");
    EXPECT_EQ(UploadAudioFile(app.publish, app.prompter, app.paths, localSound("song.wav", "new")),
              AudioWork::Failed);
    EXPECT_TRUE(messages().last().startsWith("Upload of song.wav failed\n\n"));
    EXPECT_EQ(server()->readFile(audio("song.wav")), "old");
    // No second file may be left under the temporary name either.
    EXPECT_EQ(serverFiles(), QStringList({"song.wav"}));

    // The bytes never go up under the sound's own name: a server that refuses that name
    // still gets the sound, by the rename.
    server()->writeFile(audio("keep.mp3"), "old");
    prompter.expectWarningYesNo("This page file already exists.  Do you wish to replace it?", true);
    EXPECT_EQ(UploadAudioFile(app.publish, app.prompter, app.paths, localSound("keep.mp3", "new")), AudioWork::Done);
    // Deleting keep.mp3 is refused as well, so the old content can only have been replaced by the
    // rename onto it.
    EXPECT_EQ(server()->readFile(audio("keep.mp3")), "new");
    EXPECT_TRUE(server()->commands().contains("RNTO " + audio("keep.mp3")));
}

TEST_F(AudioFolderRefusals, ARefusedDeletionSaysSoAndKeepsTheSound)
{
    server()->writeFile(audio("keep.mp3"), "x");
    prompter.expectMessage("");
    EXPECT_EQ(DeleteAudioFile(app, "keep.mp3"), AudioWork::Failed);
    EXPECT_TRUE(messages().last().startsWith("An error occurred in deleting page\n\n"));
    // The log-in is correct here, so the sound can be listed over FTP to show that it is still
    // there.
    EXPECT_EQ(listed(), QStringList({"keep.mp3"}));
}

}  // namespace
