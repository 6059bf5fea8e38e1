#include "commands/Link.h"
#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"
#include "commands/CommandTable.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace kv::base;
using namespace kv::page;
using namespace kv::commands;

namespace {

// Counts only hideMenuPanels. The other overrides are empty, so a call to one of them passes
// without a trace here.
class HideRecorder : public MenuHost
{
public:
    int hides = 0;
    void showSecondMenu(const QString&, int) override {}
    void showThirdMenu(const QString&, int) override {}
    void hideMenuPanels() override { ++hides; }
    void hideAllPanels() override {}
    void closeMainWindow() override {}
};

}  // namespace

TEST(SlideshowControl, LinksTheSelectionOrSaysWhyNot)
{
    struct Case {
        const char* name;
        const char* row;
        bool selected, holder;
        LinkType linkBefore;
        LinkType linkAfter;
        const char* pointerAfter;
        const char* alert;
        const char* message;
        int hides;
    };
    // A refusal does not settle whether the menus close: a missing holder or selection leaves them
    // open, while an object that already has another kind of link keeps that link and still closes
    // them. A slideshow link may be replaced by another one, as "show again" does.
    const Case cases[] = {
        {"next", "Next", true, true, LinkType::None, LinkType::SlideshowControl, "Next", "Link to slideshow Next Image has been set",
         nullptr, 1},
        {"previous", "Previous", true, true, LinkType::None, LinkType::SlideshowControl, "Previous",
         "Link to slideshow Previous Image has been set", nullptr, 1},
        {"show again", "Show", true, true, LinkType::SlideshowControl, LinkType::SlideshowControl, "ShowSS",
         "Link to Show and Hide the Slideshow has been set", nullptr, 1},
        {"no holder", "Next", true, false, LinkType::None, LinkType::None, "",
         "You must first add a Slideshow Holder before controls can be set", nullptr, 0},
        {"other link", "Next", true, true, LinkType::ActionPage, LinkType::ActionPage, "", nullptr, kv::commands::kOtherLinkMessage, 1},
        {"no selection", "Next", false, true, LinkType::None, LinkType::None, "", nullptr,
         "No object is selected for control.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp t;
        HideRecorder host;
        Page& page = t.app().page;
        // Objects are numbered from 1, so graphic(1) is the only one here and a currentGraphic of
        // 0 means that nothing is selected.
        page.graphicCount = 1;
        page.graphic(1).link.type = c.linkBefore;
        page.currentGraphic = c.selected ? 1 : 0;
        page.holderPresentFlags.slideshowHolder = c.holder;
        if (c.alert)
            t.prompter.expectAlert(c.alert, "Information");
        if (c.message)
            t.prompter.expectMessage(c.message);
        RunMenuRow(t.app(), host, "Slideshow Control", c.row);
        EXPECT_EQ(page.graphic(1).link.type, c.linkAfter);
        EXPECT_EQ(page.graphic(1).link.target, c.pointerAfter);
        EXPECT_EQ(host.hides, c.hides);
        // Holds for the successful rows too: setting a link does not mark the page as changed.
        EXPECT_FALSE(t.app().lifecycle.pageChanged);
        EXPECT_TRUE(t.prompter.allShown());
    }
}

TEST(UserGuideKind, ArmsTheDragForTheChosenKind)
{
    // The row text decides only the holder kind. Press mode, cursor and the closing of the menus
    // are the same for both rows.
    for (const auto& [row, kind] : {std::pair{"Transparent", HolderType::TransparentUserGuide},
                                     std::pair{"Solid", HolderType::UserGuide}}) {
        TestApp t;
        HideRecorder host;
        RunMenuRow(t.app(), host, "User Selected Guide", row);
        EXPECT_EQ(t.app().view.canvas.pressMode, PressMode::PickGuideRect);
        EXPECT_EQ(t.app().view.canvas.guideRectKind, kind);
        EXPECT_EQ(host.hides, 1);
        EXPECT_EQ(t.desktop.cursor, int(Qt::PointingHandCursor));
    }
}
