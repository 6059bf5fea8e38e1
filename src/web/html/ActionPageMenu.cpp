// The drop-down menu that opens under the object carrying the menu link, and the banner
// that scrolls along the bottom of the page.
#include "web/Escape.h"
#include "web/html/ActionPageWriter.h"

using namespace kv::base;
using namespace kv::page;

namespace kv::web {

namespace {

// Writes the page's drop-down menu and scrolling banner, each as a style part and a div part that
// must agree on class names and sizes. The menu panel starts hidden; a hot spot over the menu
// object toggles it, and a click listener on the document hides it. Settings come from mMenu,
// while item names, links and the banner text come from the page's web settings. The banner height
// here only places the banner: the 40 in the style rules and in the link image is written out
// separately, so a new height must be changed in all of them.
constexpr int kBannerHeight = 40;

}  // namespace

namespace html {

void Writer::menuStyles()
{
    // menuWidth and textSize are strings and go into the rules as they are, with px added after
    // them. The class vertical-menu is the one menuDiv puts on its inner div.
    const QStringList lines{
        QStringLiteral("<style>"),
        QStringLiteral(".vertical-menu {"),
        QStringLiteral("  width: ") + mMenu.menuWidth + QStringLiteral("px; /* Set a width if you like */"),
        QStringLiteral("  height: 6px;"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral(".vertical-menu a {"),
        QStringLiteral("  background-color: DarkGray;"),
        QStringLiteral("  color: Black;"),
        QStringLiteral("  font-size: ") + mMenu.textSize + QStringLiteral("px;"),
        QStringLiteral("  font-weight: bold;"),
        QStringLiteral("  display: block; /* Make the links appear below each other */"),
        QStringLiteral("  padding: %1px; /* Add some padding */").arg(mMenu.padding),
        QStringLiteral("  text-decoration: none; /* Remove underline from links */"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral(".vertical-menu a:hover {"),
        QStringLiteral("  background-color: #ccc; /* Dark grey background on mouse-over */"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral(".vertical-menu a.active {"),
        QStringLiteral("  background-color: #4CAF50; /* Add a green color to the \"active/current\" link */"),
        QStringLiteral("  color: white;"),
        QStringLiteral("}"),
        QStringLiteral("</style>"),
        QString(),
    };
    for (const QString& l : lines)
        line(l);
}

void Writer::menuDiv()
{
    int m = 0;
    // Zero stands for no menu, which works because objects count from 1. The loop stops at the
    // first menu link, so a page has one menu even if several objects carry the link.
    for (int i = 1; i <= mPage.graphicCount && m == 0; ++i)
        if (kind(i) == LinkType::Menu)
            m = i;
    if (m == 0)
        return;
    const PageWebSettings& web = mPage.webPage;
    banner(QStringLiteral("Set up the Menu Div"));
    // Taken here but used for the hot spot at the end. The panel has a fixed z-index of 2000, so
    // it covers the hot spots only while mZ stays below that.
    const int z = ++mZ;
    const Box b = boxOf(m);
    // A menu that would run past the page's right edge opens inward, as far left as it needs.
    const int menuWidth = mMenu.menuWidth.toInt();
    // On a page 1000 wide, a menu of 200 under an object at 900 would end at 1100, so it opens at
    // 800. A menu wider than the page starts at 0.
    const int left = b.left + menuWidth > mBuild.width ? std::max(0, mBuild.width - menuWidth) : b.left;
    // The panel's top is the object's bottom edge. Its width is the object's, while the menu's own
    // width comes from the vertical-menu class inside it.
    line(QStringLiteral("<div id=\"aMenu\" style=\"position:absolute; left:%1px; top:%2px; width:%3px; "
                        "height:%4px; text-align:left; z-index: 2000; display: none;\">")
             .arg(left)
             .arg(b.top + b.height)
             .arg(b.width)
             .arg(b.height));
    line(QStringLiteral("  <div class=\"vertical-menu\">"));
    // A photo item needs the menu photo holder's script; without the holder it is a heading.
    const bool photos = present(HolderType::MenuPhotoHolder);
    // The stored count is capped at kMaxMenuItems so that it cannot carry the index past that
    // limit. Item 1 is read from element 1, and element 0 is not used here.
    for (int i = 1; i <= std::min(web.menuItemCount, kMaxMenuItems); ++i) {
        const size_t k = size_t(i);
        const QString& name = web.menuItemNames[k];
        const int type = web.menuItemTypes[k];
        blank();
        if (type == 2 && photos) {
            line(QStringLiteral("<a href=\"#/\" onclick=\"javascript:doshowmph(document.getElementById('menuphoto_%1'))\">")
                     .arg(i) +
                 htmlText(name) + QStringLiteral("</a>"));
            continue;
        }
        // Only type 1 with a link gets a real address. Everything else, including a photo item
        // without its holder, gets #/ and ends in the last branch below as a heading.
        const QString address = type == 1 && !web.menuItemLinks[k].isEmpty()
                                    ? LinkedPageURL(web.menuItemLinks[k], mBuild.site)
                                    : QStringLiteral("#/");
        const QString upper = address.toUpper();
        // Goes back a single entry, unlike the page hot spots, which also count num_clicks.
        if (upper == QLatin1String("BACK.HTML")) {
            line(QStringLiteral("<a href=\"#/\" onClick=\"history.back()\">") + htmlText(name) + QStringLiteral("</a>"));
        } else if (upper == QLatin1String("HOME.HTML")) {
            line(QStringLiteral("<a href=\"#/\" onClick=\"history.go(-(history.length-1))\">") + htmlText(name) +
                 QStringLiteral("</a>"));
        } else if (upper.contains(QLatin1String("HTTP"))) {
            line(QStringLiteral("<a target=\"_blank\" href=\"") + href(address) +
                 QStringLiteral("\" onClick=\"javascript:hideshow(document.getElementById('aMenu'))\">") +
                 htmlText(IndentMenuItemText(name)) + QStringLiteral("</a>"));
        } else {
            line(QStringLiteral("<a href=\"") + href(address) +
                 QStringLiteral("\" onClick=\"javascript:dohide(document.getElementById('aMenu'))\">") +
                 htmlText(IndentMenuItemText(name)) + QStringLiteral("</a>"));
        }
    }
    line(QStringLiteral("  </div>"));
    line(QStringLiteral("</div>"));
    hotSpotBox(b, z, false);
    // The toggle sits in href and not in onclick on purpose of order: a browser follows href after
    // the click event has run, so the listener from menuCloseScript calls dohide first and
    // hideshow comes last. In onclick the two would swap.
    hotSpotAnchor(QStringLiteral("<a href=\"javascript:hideshow(document.getElementById('aMenu'))\">"), b, m);
}

// The listener sits on the document, so clicks on the menu's own items reach it too. It looks up
// aMenu at each click, so the script may stand before or after the menu div.
void Writer::menuCloseScript()
{
    banner(QStringLiteral("script to hide menu with clicked outside"));
    for (const char* l : {"<script>", "document.addEventListener(\"click\", function(event) {",
                          "    dohide(document.getElementById(\"aMenu\"));", "});", "</script>"})
        line(QLatin1String(l));
}

void Writer::bannerStyles()
{
    if (!mMenu.banner)
        return;
    // On a page 768 high the banner starts at 728 and ends at the bottom edge. Both rules below
    // share this position and width, which keeps the link exactly over the text.
    const QString top = QStringLiteral("top: %1px;").arg(mBuild.height - kBannerHeight);
    const QString width = QStringLiteral("width: %1px;").arg(mBuild.width);
    for (const QString& l : {QStringLiteral(".scroll-left {"), QStringLiteral("height: 40px;"),
                             QStringLiteral("overflow: hidden;"), QStringLiteral("position: absolute;"),
                             QStringLiteral("left: 0px;"), top, width,
                             QStringLiteral("background: ") + mMenu.backgroundColour + u';',
                             QStringLiteral("color: ") + mMenu.textColour + u';', QStringLiteral("z-index: 20000;"),
                             QStringLiteral("}")})
        line(l);
    if (!mMenu.bannerLink)
        return;
    // One z-index above scroll-left, so the link covers the moving text and receives the click.
    for (const QString& l : {QStringLiteral(".gototw {"), QStringLiteral("height: 40px;"),
                             QStringLiteral("overflow: hidden;"), QStringLiteral("position: absolute;"),
                             QStringLiteral("left: 0px;"), top, width, QStringLiteral("z-index: 20001;"),
                             QStringLiteral("}")})
        line(l);
}

// Does not test mMenu.banner as bannerStyles does, so the caller must decide whether the page has
// a banner; without the styles the div would not be placed.
void Writer::bannerDiv()
{
    banner(QStringLiteral("Add Scrolling Banner"));
    line(QStringLiteral("<div class=\"scroll-left\">"));
    line(QStringLiteral("<marquee style=\"font-size:30px;\" behavior=\"scroll\" direction=\"left\" scrollamount=\"") +
         mMenu.scrollAmount + QStringLiteral("\">") + htmlText(mPage.webPage.bannerText) +
         QStringLiteral("</marquee>"));
    line(QStringLiteral("</div>"));
    if (!mMenu.bannerLink)
        return;
    blank();
    line(QStringLiteral("<div class=\"gototw\">"));
    // The blank image is stretched to the page's width and the banner's height, which makes the
    // whole strip clickable and not just the text passing through.
    line(QStringLiteral("<a target=\"_blank\" href=\"") + htmlAttr(mMenu.bannerURL) + QStringLiteral("\"><img src=\"") +
         file(QStringLiteral("blank.gif")) +
         QStringLiteral("\" width=\"%1\" height=\"40\" border=\"0\"></a>").arg(mBuild.width));
    line(QStringLiteral("</div>"));
}

}  // namespace html

}  // namespace kv::web
