// A media button added from the [Add] menu links to the address its picture stands for.
#include "commands/CommandTable.h"
#include "base/AppContext.h"
#include "page/AddMenu.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "support/TestApp.h"
#include "web/MediaLinksFile.h"
#include "web/WebSettings.h"

#include "../page/PageTestSupport.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(MediaButtonLinks, TheButtonsFileNameGivesItsLinkKindAndAddress)
{
    TestApp t;
    AppContext& app = t.app();
    app.page.pageWidth = 1000;
    app.page.pageHeight = 750;
    app.view.viewImageSize = QSizeF(1000, 750);
    app.view.viewVisibleSize = QSizeF(1000, 750);
    replaceComposer(app, [](AppContext&) {});
    QDir().mkpath(app.paths.tempFilesDir);
    auto& links = app.web.mediaLinkDefaults;
    links[MediaLinkYoutube] = "https://video.example/me";
    links[MediaLinkPinterest] = "https://pins.example/me";
    links[MediaLinkEmail] = "me@example.org";
    links[MediaLinkOther] = "https://mine.example";

    struct Case { const char* file; int linkType; const char* target; };
    const Case cases[] = {
        {"YTBtn.png", 11, "https://video.example/me"},
        {"PinterestBtn.png", 11, "https://pins.example/me"},
        {"PinItBtn.png", 12, "https://pins.example/me"},
        {"EmailBtn.png", 9, "me@example.org"},
        {"MyBtn.png", 11, "https://mine.example"},
        {"FBBtn.png", 11, ""},           // an address the user has not given
        {"ytbtn.png", 0, ""},            // the exact name counts
        {"SomethingElse.png", 0, ""},
    };
    RecordingMenuHost host;
    for (const Case& c : cases) {
        const QString file = t.root() + "/" + c.file;
        QImage picture(40, 40, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        picture.save(file);
        t.prompter.expectOpenFile(file);
        RunMenuRow(app, host, "Add", "  Media Button");
        ASSERT_GT(app.page.graphicCount, 0) << c.file;
        const TCollageGraphic& g = app.page.graphic(app.page.graphicCount);
        EXPECT_EQ(g.fileSpec, file) << c.file;
        EXPECT_EQ(g.linkType, c.linkType) << c.file;
        EXPECT_EQ(g.linkPointer, QString(c.target)) << c.file;
    }
    EXPECT_TRUE(t.prompter.allShown());
}

}  // namespace
