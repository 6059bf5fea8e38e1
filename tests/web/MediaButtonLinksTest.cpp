// A media button added from the [Add] menu links to the address its picture stands for.
#include "commands/CommandTable.h"
#include "base/AppContext.h"
#include "page/AddObjects.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "support/TestApp.h"
#include "web/MediaLinksFile.h"
#include "web/WebSettings.h"

#include "../page/PageTestSupport.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using namespace kv::base;
using namespace kv::page;
using namespace kv::web;
using namespace kv::commands;

namespace {

// Runs the real menu command with a scripted file choice, so it covers the whole way from the
// picked file's name to the link on the new object.
TEST(MediaButtonLinks, TheButtonsFileNameGivesItsLinkKindAndAddress)
{
    TestApp t;
    AppContext& app = t.app();
    app.page.pageWidth = 1000;
    app.page.pageHeight = 750;
    app.view.viewImageSize = QSizeF(1000, 750);
    app.view.viewVisibleSize = QSizeF(1000, 750);
    // The composer is replaced by one that does nothing, as the test reads just the page's fields
    // and needs no drawn page.
    replaceComposer(app, [](AppContext&) {});
    QDir().mkpath(app.paths.tempFilesDir);
    auto& links = app.web.mediaLinkDefaults;
    links[MediaLinkYoutube] = "https://video.example/me";
    links[MediaLinkPinterest] = "https://pins.example/me";
    links[MediaLinkEmail] = "me@example.org";
    // Facebook is left without an address on purpose, for the "FBBtn.png" case below.
    links[MediaLinkOther] = "https://mine.example";

    struct Case { const char* file; LinkType linkType; const char* target; };
    // The name settles the kind and the address separately. Two buttons share the Pinterest
    // address but get different kinds, and a known button without an address still gets its kind,
    // with an empty target.
    const Case cases[] = {
        {"YTBtn.png", LinkType::SocialMedia, "https://video.example/me"},
        {"PinterestBtn.png", LinkType::SocialMedia, "https://pins.example/me"},
        {"PinItBtn.png", LinkType::Pinterest, "https://pins.example/me"},
        {"EmailBtn.png", LinkType::Email, "me@example.org"},
        {"MyBtn.png", LinkType::SocialMedia, "https://mine.example"},
        {"FBBtn.png", LinkType::SocialMedia, ""},           // an address the user has not given
        {"ytbtn.png", LinkType::None, ""},            // the exact name counts
        {"SomethingElse.png", LinkType::None, ""},
    };
    RecordingMenuHost host;
    for (const Case& c : cases) {
        const QString file = t.root() + "/" + c.file;
        QImage picture(40, 40, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        picture.save(file);
        // The file has to be queued first, because the menu row asks for it while it runs.
        t.prompter.expectOpenFile(file);
        RunMenuRow(app, host, "Add", "  Media Button");
        // Graphics are numbered from 1 and the objects pile up over the cases, so the newest one
        // is at graphicCount. Without any object there would be nothing valid to read, so the test
        // stops here.
        ASSERT_GT(app.page.graphicCount, 0) << c.file;
        const TCollageGraphic& g = app.page.graphic(app.page.graphicCount);
        EXPECT_EQ(g.fileSpec, file) << c.file;
        EXPECT_EQ(g.link.type, c.linkType) << c.file;
        EXPECT_EQ(g.link.target, QString(c.target)) << c.file;
    }
    EXPECT_TRUE(t.prompter.allShown());
}

}  // namespace
