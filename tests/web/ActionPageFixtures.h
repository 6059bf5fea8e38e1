/*
 * Builds Action Pages in memory and runs the HTML writer on them. PageUnderTest bundles what the
 * writer reads: the page, the build input and a FakeFiles that answers questions about other files
 * from plain members. Objects are appended with add(), which numbers them from 1, and lines() or
 * text() then writes the page from whatever the bundle holds at that moment. kitchenSink() and
 * menuAndBanner() return a filled bundle by value, so a test may change its own copy before asking
 * for the text.
 */
#pragma once

// Pages for the Action Page writer: a page of objects placed by their corners with its build
// input, and a page holding every holder and link kind. The writer's tests and the browser
// tests' fixture writer share them.
#include "page/Page.h"
#include "web/html/ActionPage.h"

#include "../page/PageTestSupport.h"

#include <map>

namespace kv_test {

using namespace kv::page;
using namespace kv::web;

// Whatever a test has not entered counts as absent: no overlay, and nullopt for a linked page or
// an insert.
class FakeFiles : public ActionPageFiles
{
public:
    bool overlay = false;
    std::map<QString, QSize> linkedPages;
    std::map<QString, QStringList> inserts;

    bool hasOverlay() const override { return overlay; }
    std::optional<QSize> linkedPageSize(const QString& link) const override
    {
        // find() leaves the map as it is. An unknown link gives nullopt, which keeps a missing
        // page apart from one that has a size.
        const auto it = linkedPages.find(link);
        return it == linkedPages.end() ? std::nullopt : std::optional<QSize>(it->second);
    }
    std::optional<QStringList> htmlInsert(const QString& name) const override
    {
        const auto it = inserts.find(name);
        return it == inserts.end() ? std::nullopt : std::optional<QStringList>(it->second);
    }
};

// A page of objects placed by their corners, with the build input of a 980 x 600 page
// named "home".
struct PageUnderTest
{
    Page page;
    ActionPageBuild build;
    FakeFiles files;

    PageUnderTest()
    {
        build.name = "home";
        build.width = 980;
        build.height = 600;
        build.hosts.script = "http://scripts.test";
        build.site = {"https://site.test", "kv", "root"};
    }
    // Returns the new object's number, which callers need for settings that have no argument here,
    // such as link.pdfShowOnOpen. The corners are left, top, right and bottom as fractions of the
    // page: 0.1 to 0.5 across a width of 980 runs from 98 to 490.
    int add(PageCorners c, HolderType holder = HolderType::None, LinkType link = LinkType::None,
            const QString& target = {})
    {
        FillWithObjects(page, 1);
        const int i = page.graphicCount;
        // The reference is taken only after FillWithObjects has grown the page. The new object is
        // the last one, so its number equals graphicCount.
        TCollageGraphic& g = page.graphic(i);
        g.geometry.corners = c;
        g.holderType = holder;
        g.link.type = link;
        g.link.target = target;
        // The page also keeps flags for the holder kinds it contains, and they have to agree with
        // the objects. A kind without a flag gives a null pointer and is skipped.
        if (bool* flag = HolderPresentFlag(page.holderPresentFlags, holder))
            *flag = true;
        return i;
    }
    TCollageGraphic& g(int i) { return page.graphic(i); }
    // Each call runs the writer afresh, so a change to page, build or files shows in the next
    // result.
    QStringList lines() const { return ActionPageHtml(page, build, files).lines; }
    QString text() const { return lines().join(u'\n') + u'\n'; }
};

// Every holder and every link kind, as a server build.
inline PageUnderTest kitchenSink()
{
    PageUnderTest p;
    p.build.server = true;
    p.build.videoHolderZ = 4;
    // This pixel box has to agree with object 1 below: its corners 0.1, 0.1, 0.5, 0.5 on 980 x 600
    // give left 98, top 60, width 392 and height 240.
    p.build.slideshowBox = {98, 60, 392, 240};
    p.build.birthYears = QStringList(150, QString());
    p.build.birthYears[13] = "1901";
    p.files.overlay = true;
    // Only menu.html has a known size. Object 26 embeds about.html instead, for which
    // linkedPageSize() answers nullopt.
    p.files.linkedPages["menu.html"] = QSize(980, 600);
    p.files.inserts["HTMLText5.txt"] = {"<b>Opening times</b>", "<i>daily</i>"};
    Page& page = p.page;
    page.webPage.internetPageTitle = "Our \"best\" page";
    page.webPage.internetPageDescription = "Shop & more";
    page.webPage.webPageBGColor = "$FF336699";
    page.webPage.vidClosingX = 1;
    page.webPage.popupTextClosingX = 1;
    page.webPage.popupTextTransparent = 0;
    page.webPage.popupTextBorder = 1;
    page.webPage.pdfVisible = 1;
    page.treeTemplate.addHistoryEventsBtn = 1;
    PageProjectSettings& mp = page.multiPage;
    mp.photoHolder.closingX = 1;
    mp.photoHolder.flyoutBtn = 1;
    mp.photoHolder.boundingRect = 1;
    mp.photoHolder.boundingRectColor = "white";
    mp.photoHolder.visible = 0;
    mp.messageHolder.closingX = 1;
    mp.messageHolder.fixedPosition = 1;
    mp.ssCount = 3;
    mp.slides[3].isPano = 1;
    mp.ssType = 1;
    mp.ssLRTap = 1;
    mp.ssTransition = 0.75f;
    mp.ssDuration = 2.5f;
    mp.bookVisibleAtOpen = 0;

    // The order of the add() calls is part of the fixture: the numbers at the line ends come from
    // it, and g(8) below relies on it. An object added in the middle would shift every later
    // number.
    p.add({0.1, 0.1, 0.5, 0.5}, HolderType::SlideshowHolder);                  // 1
    p.add({0.5, 0.1, 0.9, 0.5}, HolderType::PhotoHolder);                      // 2
    p.add({0.1, 0.5, 0.4, 0.9}, HolderType::TextHolder);                       // 3
    p.add({0.4, 0.5, 0.7, 0.9}, HolderType::VideoHolder);                      // 4
    p.add({0.7, 0.5, 0.95, 0.9}, HolderType::PdfHolder);                       // 5
    p.add({0.2, 0.2, 0.6, 0.6}, HolderType::GraphicMessageHolder);             // 6
    p.add({0.3, 0.2, 0.7, 0.7}, HolderType::BookHolder);                       // 7
    p.add({0.05, 0.05, 0.3, 0.3}, HolderType::EmbeddedPageHolder);             // 8
    p.g(8).geometry.rotation = 12.3f;
    p.add({0.0, 0.0, 0.05, 0.05}, HolderType::None, LinkType::Audio, "Song.mp3");                // 9
    p.g(p.add({0.05, 0.0, 0.1, 0.05}, HolderType::None, LinkType::PopupText, "text12.txt"))
        .link.textShowOnOpen = true;                                                              // 10
    p.add({0.1, 0.0, 0.15, 0.05}, HolderType::None, LinkType::ActionPage, "back");               // 11
    p.add({0.15, 0.0, 0.2, 0.05}, HolderType::None, LinkType::ActionPage, "shop/about");         // 12
    const int photo = p.add({0.2, 0.0, 0.25, 0.05}, HolderType::None, LinkType::PopupPhoto, "PHImg13.jpg");
    p.g(photo).link.popupText = "text13.txt";                                                     // 13
    p.add({0.25, 0.0, 0.3, 0.05}, HolderType::None, LinkType::SlideshowControl, "Next");         // 14
    p.add({0.3, 0.0, 0.35, 0.05}, HolderType::None, LinkType::SlideshowControl, "Book Show/Hide"); // 15
    const int video = p.add({0.35, 0.0, 0.4, 0.05}, HolderType::None, LinkType::Video,
                            "https://www.youtube.com/watch?v=abc123");                            // 16
    p.g(video).link.videoStartSec = "30";
    p.g(p.add({0.4, 0.0, 0.45, 0.05}, HolderType::None, LinkType::Pdf, "Menu.pdf"))
        .link.pdfShowOnOpen = true;                                                               // 17
    p.add({0.45, 0.0, 0.5, 0.05}, HolderType::None, LinkType::Email, "me@site.test");            // 18
    p.add({0.5, 0.0, 0.55, 0.05}, HolderType::None, LinkType::HtmlCode, "HTMLText5.txt");        // 19
    p.add({0.55, 0.0, 0.6, 0.05}, HolderType::None, LinkType::SocialMedia, "https://social.test/us"); // 20
    p.add({0.6, 0.0, 0.65, 0.05}, HolderType::None, LinkType::Pinterest);                        // 21
    p.add({0.65, 0.0, 0.7, 0.05}, HolderType::None, LinkType::UserButton);                       // 22
    p.add({0.7, 0.0, 0.75, 0.05}, HolderType::None, LinkType::GraphicMessage, "menu.html");      // 23
    p.add({0.75, 0.0, 0.8, 0.05}, HolderType::None, LinkType::BookLink);                         // 24
    p.add({0.8, 0.0, 0.85, 0.05}, HolderType::None, LinkType::EmbeddedPage, "menu.html");        // 25
    p.g(p.add({0.85, 0.0, 0.9, 0.05}, HolderType::None, LinkType::EmbeddedPage, "about.html"))
        .link.actionPageFit = false;                                                              // 26
    p.add({0.9, 0.0, 0.95, 0.05}, HolderType::None, LinkType::ExternalUrl, "https://news.test/"); // 27
    p.add({0.95, 0.0, 1.0, 0.05}, HolderType::None, LinkType::MenuPhoto);                        // 28
    // Objects 9 to 28 fill the top edge with twenty boxes 0.05 wide, so this one goes to the
    // bottom left corner.
    p.add({0.0, 0.95, 0.05, 1.0}, HolderType::None, LinkType::SlideshowControl, "ShowSS");       // 29
    return p;
}

// A drop-down menu on object 2, whose box is (100, 40, 200, 30), with a page link, a
// sub-item, a photo item, BACK, HOME and an outside address, over a menu photo holder, and
// a linked scrolling banner.
inline PageUnderTest menuAndBanner()
{
    PageUnderTest p;
    p.add({0.5, 0.2, 0.9, 0.7}, HolderType::MenuPhotoHolder);                               // 1
    // The right and bottom corners name the last pixel inside the box: 299 - 100 + 1 gives the
    // width 200, and 69 - 40 + 1 the height 30.
    p.add({100 / 980.0, 40 / 600.0, 299 / 980.0, 69 / 600.0}, HolderType::None, LinkType::Menu); // 2
    PageWebSettings& w = p.page.webPage;
    // Type 1 covers the page link, BACK, HOME and the outside address alike, so only the link text
    // tells them apart. Leading spaces and dashes are stored as part of the name.
    const struct { const char* name; int type; const char* link; } items[] = {
        {"Prices", 1, "prices"}, {"  Sub & more", 0, ""}, {"--Photo", 2, "MP-1.png"},
        {"Back", 1, "back"},     {"Home", 1, "home"},     {"News", 1, "https://news.test/index.html"},
    };
    for (const auto& item : items) {
        // The count goes up before it serves as the index, so the six items land in slots 1 to 6
        // and slot 0 is left alone.
        const size_t k = size_t(++w.menuItemCount);
        w.menuItemNames[k] = item.name;
        w.menuItemTypes[k] = item.type;
        w.menuItemLinks[k] = item.link;
    }
    w.menuTextSize = "24";
    w.menuWidth = "Wide";
    w.bannerText = "Sale & <more>";
    w.bannerURLLink = "shop.test/sale";
    w.hasBannerURLLink = 1;
    w.bannerColor = "Black on Blue";
    w.scrollSpeed = 1;
    return p;
}

}  // namespace kv_test
