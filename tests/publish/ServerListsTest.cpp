// The page folders and the audio files that the link dialogs list from the user's server.
#include "publish/PublishFixture.h"
#include "publish/ServerLists.h"

using namespace kv::publish;

namespace {

// Checks the two listings against real folders on the loopback server: sub-folders of the site for
// page links, and files of the audio folder for sound links. Both return an optional list, so a
// failed connection (no value) stays distinct from a folder with nothing to show (an empty list).
// The tests first fill the settings through configure().
class ServerListsTest : public PublishTest
{
};

TEST_F(ServerListsTest, PageFoldersAreTheSitesEntriesWithoutDotsOrShortNames)
{
    configure();
    app.publish.siteSubdomain = "kvf";
    // Of these, "ab" and "x" are dropped as too short and "my.pages" for its dot, as is index.html
    // below; "root" with four letters stays.
    for (const char* folder : {"root", "mypages", "secure", "ab", "my.pages", "x"})
        server()->makeFolder(QStringLiteral("/public_html/kvf/") + folder);
    server()->writeFile("/public_html/kvf/index.html", "x");
    std::optional<QStringList> folders = ListServerFolders(app.publish, app.prompter, app.paths);
    ASSERT_TRUE(folders);
    EXPECT_EQ(*folders, QStringList({"mypages", "root", "secure"}));  // by name, whatever the server's order
    EXPECT_TRUE(server()->commands().contains("QUIT"));
}

TEST_F(ServerListsTest, AudioFilesAreListedWithTheirAddress)
{
    configure();
    app.publish.audioFolder = "audio";
    app.publish.siteDomain = "example.com";
    // The server is emptied before each test, so /htdocs is the only web root to be found here.
    server()->makeFolder("/htdocs");  // the other web root
    server()->writeFile("/htdocs/audio/intro.mp3", "x");
    server()->writeFile("/htdocs/audio/a.wav", "x");
    std::optional<QStringList> files = ListAudioFolderFiles(app.publish, app.prompter, app.paths);
    ASSERT_TRUE(files);
    EXPECT_EQ(*files, QStringList({"a.wav", "intro.mp3"}));
    EXPECT_EQ(ServerAudioFileAddress(app.publish, "intro.mp3"), "example.com/audio/intro.mp3");
}

TEST_F(ServerListsTest, NoConnectionGivesNoListAndAMissingFolderAnEmptyOne)
{
    EXPECT_FALSE(ListServerFolders(app.publish, app.prompter, app.paths));  // no account configured
    configure();
    app.publish.ftpPassword = "wrong";
    EXPECT_FALSE(ListAudioFolderFiles(app.publish, app.prompter, app.paths));
    // Puts the right password back, so that only the missing folder is left to go wrong.
    configure();
    app.publish.audioFolder = "missing";
    server()->makeFolder("/public_html");
    prompter.expectMessage("Error in GetDirectoryFiles");
    const std::optional<QStringList> files = ListAudioFolderFiles(app.publish, app.prompter, app.paths);
    ASSERT_TRUE(files);
    EXPECT_TRUE(files->isEmpty());
    EXPECT_TRUE(prompter.allShown());
}

}  // namespace
