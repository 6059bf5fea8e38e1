// The FTP manager's album folders in the web root of a real FTP server.
#include "publish/PublishFixture.h"
#include "publish/ServerNames.h"
#include "publish/SiteAlbumFolders.h"

using namespace kv::publish;

namespace {

// This fixture points the FTP settings at the test server and adds /public_html/kvf, so the albums
// of the tests lie beside that folder in the web root. A test queues on the prompter the dialogs
// it expects, calls the function, then checks the returned bool and what is really on the server.
// The closing allShown() catches a queued dialog that never came.
class SiteAlbumFolders : public PublishTest
{
protected:
    void SetUp() override
    {
        PublishTest::SetUp();
        // GTEST_SKIP() in the base SetUp() returns from that function alone, so without this check
        // the lines below would run for a skipped test too.
        if (IsSkipped())
            return;
        configure();
        server()->makeFolder("/public_html/kvf");
    }
};

TEST_F(SiteAlbumFolders, MakesANewAlbumOnceAndRefusesOtherNames)
{
    prompter.expectAlert("The album \"Summer\" has been created", "Information");
    // The blanks around the name are cut before use: "  Summer " gives the folder "Summer" and the
    // same name in the message.
    EXPECT_TRUE(MakeAlbumFolder(app.publish, app.prompter, app.paths, "  Summer "));
    EXPECT_TRUE(server()->exists("/public_html/Summer"));

    prompter.expectAlert("This Album already exists in your account", "Error Alert");
    EXPECT_FALSE(MakeAlbumFolder(app.publish, app.prompter, app.paths, "Summer"));
    EXPECT_FALSE(MakeAlbumFolder(app.publish, app.prompter, app.paths, "   "));  // an empty answer does nothing
    // Each of these would leave the web root's own level or the FTP command: a slash names a
    // folder inside another, ".." the parent, and CR LF would end the command and start a DELE.
    for (const char* bad : {"a/b", "..", "x\r\nDELE y"}) {
        prompter.expectMessage(BadServerNameMessage(QString(bad).trimmed()));
        EXPECT_FALSE(MakeAlbumFolder(app.publish, app.prompter, app.paths, bad));
    }
    EXPECT_TRUE(prompter.allShown());
}

TEST_F(SiteAlbumFolders, DeletesAListedAlbumWholeAfterAsking)
{
    // A file two folders deep makes the deletion work through nested folders.
    server()->writeFile("/public_html/Summer/page.html", "p");
    server()->writeFile("/public_html/Summer/pageFiles/main.jpg", "j");
    // MyPages really exists, so its refusal below comes from the name and not from a missing
    // folder.
    server()->makeFolder("/public_html/MyPages");

    prompter.expectMessage("You are currently not displaying your albums.");
    EXPECT_FALSE(DeleteAlbumFolder(app.publish, app.prompter, app.paths, false, "Summer"));
    prompter.expectMessage("You must select an album to delete.");
    EXPECT_FALSE(DeleteAlbumFolder(app.publish, app.prompter, app.paths, true, ""));
    prompter.expectMessage("You may not delete the MyPages album");
    EXPECT_FALSE(DeleteAlbumFolder(app.publish, app.prompter, app.paths, true, "MyPages"));
    prompter.expectYesNo("This will completely delete this album from the server. Do you wish to do this?", false);
    EXPECT_FALSE(DeleteAlbumFolder(app.publish, app.prompter, app.paths, true, "Summer"));
    EXPECT_TRUE(server()->exists("/public_html/Summer/pageFiles/main.jpg"));

    prompter.expectYesNo("This will completely delete this album from the server. Do you wish to do this?", true);
    prompter.expectMessage("The album \"Summer\" has been deleted.");
    EXPECT_TRUE(DeleteAlbumFolder(app.publish, app.prompter, app.paths, true, "Summer"));
    EXPECT_FALSE(server()->exists("/public_html/Summer"));
    EXPECT_TRUE(server()->exists("/public_html/MyPages"));
    EXPECT_TRUE(prompter.allShown());
}

}  // namespace
