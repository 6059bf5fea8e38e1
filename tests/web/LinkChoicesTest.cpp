// What the media links and video link windows store into an object and the page.
#include "WebLinkFixture.h"

#include "web/MediaLinks.h"
#include "web/VideoLink.h"
#include "web/WebSettings.h"

using namespace kv::page;
using namespace kv::web;

namespace {

using LinkChoices = WebLinkTest;

// The kind is worked out from the text of the address alone, and the stored values are then read
// back through MediaLinkChoiceOf.
TEST_F(LinkChoices, TheMediaLinkKindFollowsTheAddress)
{
    struct Case { const char* address; bool newTab; LinkType linkType; int mediaNewPage; };
    const Case cases[] = {
        {"https://social.example/me", false, LinkType::SocialMedia, 0},
        {"https://social.example/me", true, LinkType::SocialMedia, 1},
        {"me@example.org", false, LinkType::Email, 1},  // e-mail whatever the tab choice
        {"", true, LinkType::None, 0},
    };
    for (const Case& c : cases) {
        TCollageGraphic& o = g(1);
        InitGraphic(o);
        // Set to 0 after InitGraphic so that a 1 found below can only come from ApplyMediaLink.
        o.link.mediaNewPage = 0;
        ApplyMediaLink(o, MediaLinkChoice{.linkToUse = c.address, .newTab = c.newTab});
        EXPECT_EQ(o.link.type, c.linkType) << c.address;
        EXPECT_EQ(o.link.target, QString(c.address));
        EXPECT_EQ(o.link.mediaNewPage, c.mediaNewPage) << c.address;
        const MediaLinkChoice back = MediaLinkChoiceOf(o);
        EXPECT_EQ(back.linkToUse, QString(c.address));
        // The tab choice read back follows what was stored, not what was asked: the e-mail case
        // goes in with false and comes back true.
        EXPECT_EQ(back.newTab, c.mediaNewPage == 1);
    }
}

TEST_F(LinkChoices, SavedDefaultsReachTheFileAndAFailedSaveChangesNothing)
{
    // Fields left unset are null strings. They are still written, as a name with nothing after the
    // equals sign, so the file has a line for each of the nine entries.
    std::array<QString, MediaLinkCount> fields;
    fields[MediaLinkYoutube] = "https://video.example/me";
    fields[MediaLinkEmail] = "me@example.org";
    ASSERT_TRUE(SaveMediaLinkDefaults(app.web, app.prompter, app.paths, fields));
    EXPECT_EQ(app.web.mediaLinkDefaults, fields);
    QFile file(app.paths.programDataDir + "MediaLinks.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "Facebook=\nYoutube=https://video.example/me\nLinkedIn=\nPinterest=\n"
                              "Twitter=\nInstagram=\nEmail=me@example.org\nWWW=\nOther=\n");
    file.close();

    // The program data folder is gone: the file cannot be written.
    const QString dataDir = app.paths.programDataDir;
    // This folder is never created, so opening the file for writing fails.
    app.paths.programDataDir = t.root() + "/gone/";
    std::array<QString, MediaLinkCount> other;
    other[MediaLinkYoutube] = "https://other.example";
    t.prompter.expectAlert("The media links could not be saved.\n" + t.root() + "/gone/MediaLinks.txt",
                           "Error Alert");
    EXPECT_FALSE(SaveMediaLinkDefaults(app.web, app.prompter, app.paths, other));
    // The defaults in memory change only after the file is written, so both still hold the values
    // of the last successful save.
    EXPECT_EQ(app.web.mediaLinkDefaults, fields);
    EXPECT_TRUE(t.prompter.allShown());
}

// The start-up flag is stored in each object, but at most one object may gain it through
// ApplyVideoLink; the closing X is a single setting of the whole page.
TEST_F(LinkChoices, AVideoBecomesTheObjectsLinkAndOneObjectShowsAtStartUp)
{
    VideoLinkFields f;
    f.link = "https://video.example/watch?v=abc";
    f.startMin = "1";
    f.startSec = "30";
    f.autoPlay = true;
    f.loop = false;
    f.visibleAtStartUp = true;
    f.closingX = true;
    ASSERT_TRUE(ApplyVideoLink(app.page, 1, f));
    EXPECT_EQ(g(1).link.type, LinkType::Video);
    EXPECT_EQ(g(1).link.target, f.link);
    EXPECT_EQ(std::tuple(g(1).link.videoStartMin, g(1).link.videoStartSec),
              std::tuple(QString("1"), QString("30")));
    EXPECT_EQ(std::tuple(g(1).link.videoAutoPlay, g(1).link.videoLoop, g(1).link.videoShowOnOpen),
              std::tuple(1, 0, 1));
    EXPECT_EQ(app.page.webPage.vidClosingX, 1);

    // A second video shown at start-up takes the place of the first.
    f.startMin = f.startSec = "";
    // Applying to object 2 also writes to object 1: its start-up flag is taken away, while the
    // rest of its link stays.
    ASSERT_TRUE(ApplyVideoLink(app.page, 2, f));
    EXPECT_EQ(g(1).link.videoShowOnOpen, 0);
    EXPECT_EQ(g(2).link.videoShowOnOpen, 1);
    // Unchecked, it clears only its own object's flag.
    g(1).link.videoShowOnOpen = 1;
    f.visibleAtStartUp = false;
    f.closingX = false;
    ASSERT_TRUE(ApplyVideoLink(app.page, 2, f));
    EXPECT_EQ(g(1).link.videoShowOnOpen, 1);
    EXPECT_EQ(g(2).link.videoShowOnOpen, 0);
    EXPECT_EQ(app.page.webPage.vidClosingX, 0);

    // Object 1 was stored with a closing X, yet it reads back false, because the later call for
    // object 2 changed the setting they share.
    const VideoLinkFields back = VideoLinkFieldsOf(app.page, 1);
    EXPECT_EQ(back.link, f.link);
    EXPECT_EQ(back.startMin, "1");
    EXPECT_TRUE(back.visibleAtStartUp);
    EXPECT_FALSE(back.closingX);
}

// Letters, a leading blank, a sign and a decimal point are each refused, first in the seconds and
// then in the minutes.
TEST_F(LinkChoices, AStartThatIsNoNumberIsRefused)
{
    for (const char* start : {"3o", " 3", "-1", "1.5"}) {
        // The whole object is compared with this copy, so a refusal has to come before the first
        // field is written; a half-stored link would fail here.
        const TCollageGraphic before = g(3);
        VideoLinkFields f;
        f.link = "https://video.example/v";
        f.startSec = start;
        EXPECT_FALSE(ApplyVideoLink(app.page, 3, f)) << start;
        // Emptied so that the minutes are the only wrong field in the second call.
        f.startSec.clear();
        f.startMin = start;
        EXPECT_FALSE(ApplyVideoLink(app.page, 3, f)) << start;
        EXPECT_EQ(g(3), before);
    }
    // An empty start is allowed and means that none was given; leading zeros are accepted as
    // digits.
    EXPECT_TRUE(IsVideoStartText(""));
    EXPECT_TRUE(IsVideoStartText("0125"));
}

}  // namespace
