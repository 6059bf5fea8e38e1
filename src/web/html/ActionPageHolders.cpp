// The popup holders: one container at each holder's box, one item in it per object or
// menu item that can appear there.
#include "web/Escape.h"
#include "web/PopupTextPage.h"
#include "web/html/ActionPageWriter.h"

using namespace kv::page;

namespace kv::web::html {

namespace {

// The CSS display value for an item's state when the page opens. A hidden item is still in the
// document, so a script can show it later by its id.
QString display(bool shown)
{
    return shown ? QStringLiteral("block") : QStringLiteral("none");
}

// The file name part of a link target.
QString fileNameOf(const QString& target)
{
    // Both slash kinds are looked for because targets may hold either. With neither, both searches
    // give -1 and mid(0) returns the whole target; "trips/paris.html" gives "paris.html".
    qsizetype at = std::max(target.lastIndexOf(u'/'), target.lastIndexOf(u'\\'));
    return target.mid(at + 1);
}

}  // namespace

// One counter serves the whole page, so button ids do not repeat across holders. The first call
// gives id "btn_1" and name "btn1". Each call uses up a number, so call it just once for each
// button written.
QString Writer::nextButtonId()
{
    ++mButtons;
    return QStringLiteral("id=\"btn_%1\" name=\"btn%1\"").arg(mButtons);
}

// Writes a 30 by 30 button in the top left corner of whichever holder is open at that point, so
// call it before that holder's closing tag. The action lands unescaped inside a double-quoted
// attribute: it must be fixed script text with single quotes, as in the calls below. The semicolon
// argument changes just the end of the style text.
void Writer::closeButton(const QString& action, bool semicolon)
{
    line(semicolon ? QStringLiteral("  <div style=\"position:absolute; left:0px; top:0px; width:30px; height:30px;\">")
                   : QStringLiteral("  <div style=\"position:absolute; left:0px; top:0px; width:30px; height:30px\">"));
    line(QStringLiteral("  <a href=\"javascript:") + action + QStringLiteral("\"><img src=\"") +
         file(QStringLiteral("ClosePopupBtn.jpg")) +
         QStringLiteral("\" width=\"30\" height=\"30\" border=\"0\" ") + nextButtonId() + QStringLiteral(" ></a></div>"));
}

// Shows a linked page shrunk or enlarged to fit its holder. The frame is laid out at the linked
// picture's own size and then scaled as a whole, so the page inside keeps its layout. The id is
// the prefix plus the object's index, such as "ifrm_embedded3".
void Writer::scaledFrame(const QString& prefix, int i, const Holder& h, const QString& shown)
{
    const QString& target = g(i).link.target;
    const std::optional<QSize> size = mFiles.linkedPageSize(target);
    // A missing or unreadable picture counts as 0 by 0, which leaves a frame of 24 by 24. The
    // scale below gets the optional itself, so there the missing case can still be told apart.
    const QSize picture = size.value_or(QSize(0, 0));
    // A holder without an object has no corners to read, so default corners stand in and g() is
    // not asked for index 0.
    const QString scale = Number(LinkedPageScale(mBuild.width, mBuild.height,
                                                 h.index > 0 ? g(h.index).geometry.corners : PageCorners{},
                                                 size));
    const QString id = prefix + QString::number(i);
    // The size was looked up with the full target, but the address keeps just the file name,
    // because the frame loads the linked page from this page's own files folder:
    // "trips/paris.html" is loaded as "paris.html" there.
    line(QStringLiteral("  <iframe  id=\"") + id + QStringLiteral("\" name=\"") + id +
         QStringLiteral("\" src=\"") + file(fileNameOf(target)) + QStringLiteral("\" allowtransparency=\"true\""));
    // The frame is 24 px larger than the picture each way and starts 8 px up and left of the
    // holder's corner: a picture of 800 by 600 gets a frame of 824 by 624.
    line(QStringLiteral("  style=\"position:absolute;top:-8px; left:-8px; width:%1px; height:%2px; "
                        "scroll: no;border:0px; padding: 0px;margin-left: 0px; margin-top: 0px;display:")
             .arg(picture.width() + 24)
             .arg(picture.height() + 24) +
         shown + QStringLiteral(";z-index:5000;"));
    // The origin 0 0 keeps the top left corner in place while scaling; the usual centre origin
    // would shift the frame away from the holder's corner.
    line(QStringLiteral("  -webkit-transform:scale(") + scale + QStringLiteral(");-webkit-transform-origin: 0 0;"));
    line(QStringLiteral("  -moz-transform-scale(") + scale + QStringLiteral(");-moz-transform-origin: 0 0;"));
    line(QStringLiteral("  -o-transform: scale(") + scale +
         QStringLiteral(");-o-transform-origin: 0 0;\" frameBorder=\"0\"></iframe>"));
}

// Writes one container at the video holder's box and one frame in it per video link, with ids
// "video_" plus the object's index. The container and its frames have separate display values, so
// a video is visible just when both are set to block.
void Writer::videoDiv()
{
    const Holder& h = holder(HolderType::VideoHolder);
    bool anyShown = false;
    // The container starts visible as soon as one object asks for its video at open; otherwise the
    // whole holder, close button included, starts hidden.
    for (int i = 1; i <= mPage.graphicCount; ++i)
        anyShown = anyShown || g(i).link.videoShowOnOpen;
    const QString r = Number(h.degrees);
    banner(QStringLiteral("Set Video Div"));
    // The container is 4 px wider and higher than the box, while the frames inside keep the box's
    // size. A holder that is object 7 gets z-index 107.
    line(QStringLiteral("<div id=\"myvideo\" style=\"position:absolute; left:") + h.box.l() +
         QStringLiteral("px; top:") + h.box.t() + QStringLiteral("px; width:%1px; height:%2px; "
                                                                 "background: transparent; z-index:%3;")
                                                      .arg(h.box.width + 4)
                                                      .arg(h.box.height + 4)
                                                      .arg(h.index + 100));
    line(QStringLiteral("transform: rotate(") + r + QStringLiteral("deg); -webkit-transform: rotate(") + r +
         QStringLiteral("deg); display: ") + display(anyShown) +
         QStringLiteral("; margin-left: auto; margin-right: auto;\">"));
    for (int i = 1; i <= mPage.graphicCount; ++i) {
        if (kind(i) != LinkType::Video)
            continue;
        // The index is filled in before the address is joined on, so a percent sequence in the
        // address cannot be taken for a placeholder. An address that href refuses turns into a
        // blank frame.
        line(QStringLiteral("<iframe id=\"video_%1\" width=\"").arg(i) + h.box.w() +
             QStringLiteral("px\" height=\"") + h.box.h() + QStringLiteral("px\" style=\"display:") +
             display(g(i).link.videoShowOnOpen) + QStringLiteral("\" src=\"") +
             href(VideoEmbedURL(g(i).link, mBuild.hosts), QStringLiteral("about:blank")) +
             QStringLiteral("\"></iframe>"));
    }
    // Written out here and not through closeButton because this button sits 30 px left of the
    // holder, outside the picture, and has its own z-index. It still takes its id from the shared
    // counter.
    if (mPage.webPage.vidClosingX == 1) {
        line(QStringLiteral("<div style=\"position:absolute; left:-30px; top:0px; width:30px; "
                            "height:30px;z-index:%1\">")
                 .arg(mBuild.videoHolderZ + 100));
        line(QStringLiteral("<a href=\"#/\" onclick=\"doshowvid(currentVid); "
                            "dohide(document.getElementById('myvideo'));\"><img src=\"") +
             file(QStringLiteral("ClosePopupBtn.jpg")) +
             QStringLiteral("\" width=\"30\" height=\"30\" border=\"0\" ") + nextButtonId() + QStringLiteral(" ></a></div>"));
    }
    line(QStringLiteral("</div>"));
}

// Shared by the photo and the message holder. For each object whose link is of the given type it
// writes one item, with the prefix and index as id and the stem, index and extension as file name:
// "PHImg" and object 4 give "PHImg4" plus ext. The extension is joined on as it is, so it must
// bring its own dot.
void Writer::pictureItems(const char* prefix, LinkType type, const Holder& h,
                          const QString& pictureStem, const QString& ext)
{
    for (int i = 1; i <= mPage.graphicCount; ++i) {
        if (kind(i) != type)
            continue;
        const ObjectLink& link = g(i).link;
        // The two link types keep their show-at-open flag in different fields; a third type passed
        // in would be read as a message.
        const bool shown = type == LinkType::PopupPhoto ? link.photoShowOnOpen : link.messageShowOnOpen;
        const QString id = QLatin1String(prefix) + QString::number(i);
        const QString picture = file(pictureStem + QString::number(i) + ext);
        // Tested first, so a panorama is written as a picture even when its target names a page.
        // The fixed height makes a taller picture scroll inside the holder.
        if (link.popupIsPano) {
            line(QStringLiteral("  <div id=\"") + id + QStringLiteral("\" style=\"overflow:auto; height: ") +
                 h.box.h() + QStringLiteral("px; -webkit-overflow-scrolling:touch; display:") +
                 display(shown) + QStringLiteral("\"><img src=\"") + picture + QStringLiteral("\"></div>"));
        } else if (link.target.toUpper().contains(QLatin1String(".HTML"))) {
            // A linked page's frame starts as block whatever the show-at-open flag says; whether
            // it is seen at open then depends on the container around it.
            scaledFrame(QLatin1String(prefix), i, h, QStringLiteral("block"));
        } else {
            line(QStringLiteral("  <div id=\"") + id +
                 QStringLiteral("\" style=\"overflow:auto; -webkit-overflow-scrolling:touch; display:") +
                 display(shown) + QStringLiteral("\"><img src=\"") + picture + QStringLiteral("\"></div>"));
        }
    }
}

// The tag has no position or size of its own; those are left to the class "photostyle". The close
// button and the fly-out button are separate settings and call different scripts.
void Writer::photoDiv()
{
    const PageProjectSettings& mp = mPage.multiPage;
    banner(QStringLiteral("Set Photo Holder Div"));
    line(QStringLiteral("<div id=\"myphoto\" class=\"photostyle\">"));
    pictureItems("photo_", LinkType::PopupPhoto, holder(HolderType::PhotoHolder),
                 QStringLiteral("PHImg"), mp.photoHolder.ext);
    if (mp.photoHolder.closingX == 1)
        closeButton(QStringLiteral("dohideph()"));
    if (mp.photoHolder.flyoutBtn == 1)
        closeButton(QStringLiteral("fly_out(document.getElementById('myphoto'))"));
    line(QStringLiteral("</div>"));
}

void Writer::menuPhotoDiv()
{
    const PageWebSettings& web = mPage.webPage;
    const Holder& h = holder(HolderType::MenuPhotoHolder);
    banner(QStringLiteral("Set Menu Photo Div"));
    line(QStringLiteral("<div id=\"menuphoto\" class=\"menuphotostyle\">"));
    // The stored count is capped at kMaxMenuItems, so a larger number cannot index past the menu
    // arrays. Entry 0 is not used.
    for (int i = 1; i <= std::min(web.menuItemCount, kMaxMenuItems); ++i) {
        // Just items of type 2 get a picture here. Numbers are not closed up, so the picture of
        // item 5 is "MPHImg5" even when it is the first one written.
        if (web.menuItemTypes[size_t(i)] != 2)
            continue;
        // A panorama gets the holder's height so that it scrolls inside the box; other pictures
        // take their natural height.
        const QString height = web.menuItemIsPano[size_t(i)] == 1
                                   ? QStringLiteral("height: ") + h.box.h() + QStringLiteral("px; ")
                                   : QString();
        line(QStringLiteral("  <div id=\"menuphoto_%1\" style=\"overflow:auto; ").arg(i) + height +
             QStringLiteral("-webkit-overflow-scrolling:touch; display:block\"><img src=\"") +
             file(QStringLiteral("MPHImg") + QString::number(i) + mPage.multiPage.menuPhotoHolder.ext) +
             QStringLiteral("\"></div>"));
    }
    blank();
    // Unlike the photo and message holders, this one gets its close button without asking a
    // setting.
    closeButton(QStringLiteral("dohidemph()"));
    line(QStringLiteral("</div>"));
}

// Decides whether textDiv is called. A popup text link is enough by itself; otherwise some object
// must carry popup text and a photo or message holder must be there. This test is wider than
// textItems, so the container can be written with no frames in it.
bool Writer::textSection() const
{
    if (anyLink(LinkType::PopupText))
        return true;
    if (!present(HolderType::PhotoHolder) && !present(HolderType::GraphicMessageHolder))
        return false;
    for (int i = 1; i <= mPage.graphicCount; ++i)
        if (!g(i).link.popupText.isEmpty())
            return true;
    return false;
}

// Lists in ascending order the objects that get a text frame: text links with a target and photo
// links with popup text. textDiv relies on the tested field being filled, because it builds the
// frame's address from that same field.
QList<int> Writer::textItems() const
{
    QList<int> items;
    for (int i = 1; i <= mPage.graphicCount; ++i) {
        const ObjectLink& link = g(i).link;
        if ((link.type == LinkType::PopupText && !link.target.isEmpty()) ||
            (link.type == LinkType::PopupPhoto && !link.popupText.isEmpty()))
            items << i;
    }
    return items;
}

void Writer::textDiv()
{
    const PageWebSettings& web = mPage.webPage;
    const Holder& h = holder(HolderType::TextHolder);
    banner(QStringLiteral("Set Popup Text Div"));
    line(QStringLiteral("<div id=\"mytext\" class=\"textstyle\">"));
    // This container's tag carries no z-index, but the count still moves on, so an embedded page
    // written next gets a number one higher than it would without a text holder.
    ++mZ;
    const bool buttons = web.popupTextClosingX == 1;
    // The frames start below the button row when there is one, the photo's text as well.
    const QString top = buttons ? QStringLiteral("30px") : QStringLiteral("0px");
    // The 30 px taken by the button row come off the height, so the frame still ends at the
    // holder's lower edge: a box 400 high gives 370 with buttons and 400 without.
    const QString frameHeight = QStringLiteral("%1px").arg(buttons ? h.box.height - 30 : h.box.height);
    if (buttons) {
        closeButton(QStringLiteral("dohide(document.getElementById('mytext'))"), false);
        // The history button shares the row with the close button, so it is written just when that
        // row exists. It covers 70 to 205 px from the left, clear of the close button's first 30
        // px.
        if (mPage.treeTemplate.addHistoryEventsBtn == 1) {
            line(QStringLiteral("  <div style=\"position:absolute; left:70px; top:0px; width:135px; height:30px\">"));
            line(QStringLiteral("  <a href=\"javascript:do_launch_dates()\"><img src=\"") +
                 file(QStringLiteral("EventsInHistoryBtn.jpg")) +
                 QStringLiteral("\" width=\"135\" height=\"30\" border=\"0\" ") + nextButtonId() + QStringLiteral(" ></a></div>"));
        }
    }
    for (int i : textItems()) {
        const ObjectLink& link = g(i).link;
        // A photo's text lives in popupText and follows the photo's show-at-open flag; a text link
        // keeps its file in target and has its own flag. Reading the wrong pair would give an
        // empty name or the wrong state.
        const bool photo = link.type == LinkType::PopupPhoto;
        const QString textFile = photo ? link.popupText : link.target;
        const bool shown = photo ? link.photoShowOnOpen : link.textShowOnOpen;
        line(QStringLiteral("  <iframe id=\"text_%1\" name=\"text_%1\" src=\"").arg(i) +
             file(PopupTextPageName(fileNameOf(textFile))) + QStringLiteral("\" allowtransparency=\"true\""));
        // The two branches differ just by a space after "display:", so a change to one frame style
        // belongs in both.
        if (photo)
            line(QStringLiteral("  style=\"position:absolute; top:") + top + QStringLiteral("; left:0px; width:") +
                 h.box.w() + QStringLiteral("px; height:") + frameHeight +
                 QStringLiteral("; overflow: scroll; display:") + display(shown) +
                 QStringLiteral(";\" marginheight=\"8\" marginwidth=\"8\" frameborder=\"0\" scrolling=\"yes\"></iframe>"));
        else
            line(QStringLiteral("  style=\"position:absolute; top:") + top + QStringLiteral("; left:0px; width:") +
                 h.box.w() + QStringLiteral("px; height:") + frameHeight +
                 QStringLiteral("; overflow: scroll; display: ") + display(shown) +
                 QStringLiteral(";\" marginheight=\"8\" marginwidth=\"8\" frameborder=\"0\" scrolling=\"yes\"></iframe>"));
    }
    line(QStringLiteral("</div>"));
}

// Called when an embedded page link exists, whether or not the holder itself is flagged present.
// All frames share the one box, and each starts shown or hidden by its own link's flag.
void Writer::embeddedDiv()
{
    const Holder& h = holder(HolderType::EmbeddedPageHolder);
    const QString r = Number(h.degrees);
    banner(QStringLiteral("Set Embedded Page Div"));
    // Raised before use, so this holder is numbered above what was counted before it. overlay()
    // runs later and sets mZ to 110, so this number does not carry on into the sections after it.
    ++mZ;
    line(QStringLiteral("<div id=\"embeddedframe\" style=\"position:absolute; left:") + h.box.l() +
         QStringLiteral("px; top:") + h.box.t() + QStringLiteral("px; width:") + h.box.w() +
         QStringLiteral("px; height:") + h.box.h() + QStringLiteral("px; z-index:%1;").arg(mZ));
    line(QStringLiteral("transform: rotate(") + r + QStringLiteral("deg); transform: rotate(") + r +
         QStringLiteral("deg); -webkit-transform: rotate(") + r +
         QStringLiteral("deg); transition-property: top; transition-duration: 0.75s; display:block\">"));
    for (int i = 1; i <= mPage.graphicCount; ++i) {
        const ObjectLink& link = g(i).link;
        if (link.type != LinkType::EmbeddedPage || link.target.isEmpty())
            continue;
        const QString shown = display(link.actionPageShowOnOpen);
        // With fit on, the linked page is scaled to the holder. Without it the frame has the
        // holder's size and the page scrolls inside at full size. Both ways give the same form of
        // id, so a script can address either.
        if (link.actionPageFit) {
            scaledFrame(QStringLiteral("ifrm_embedded"), i, h, shown);
            continue;
        }
        line(QStringLiteral("  <iframe id=\"ifrm_embedded%1\" name=\"ifrm_embedded%1\" src=\"").arg(i) +
             file(fileNameOf(link.target)) + QStringLiteral("\" allowtransparency=\"true\""));
        line(QStringLiteral("  style=\"position:absolute; top:-8px; left:-8px; width:") + h.box.w() +
             QStringLiteral("px; height:") + h.box.h() + QStringLiteral("px; overflow: scroll; display: ") +
             shown + QStringLiteral(";\" marginheight=\"8\" marginwidth=\"8\" frameborder=\"0\" scrolling=\"yes\"></iframe>"));
    }
    line(QStringLiteral("</div>"));
}

// Writes the slides, the tap zones when the slideshow has a button, the buttons, and then the two
// script functions that the zones call. Slide files are named by position, so slide 3 is "SSImg3"
// plus the holder's extension.
void Writer::slideshowDiv()
{
    const PageProjectSettings& mp = mPage.multiPage;
    const Holder& h = holder(HolderType::SlideshowHolder);
    const QString r = Number(h.degrees);
    // Clamped because count indexes the slides array from 1: a negative count writes no slides and
    // a large one stops at kMaxSlides.
    const int count = std::clamp(mp.ssCount, 0, kMaxSlides);
    // One panorama among the slides is enough, since the tap zones are laid once over the whole
    // show and not per slide.
    bool pano = false;
    for (int n = 1; n <= count; ++n)
        pano = pano || mp.slides[size_t(n)].isPano == 1;
    banner(QStringLiteral("Set Slideshow Div"));
    // Starts with opacity 0, so the slides take up their space but stay invisible until the
    // opacity is raised. The z-index is the holder's object index plus 100.
    line(QStringLiteral("<div id=\"slideshow1\" style=\"position: relative; width: ") + h.box.w() +
         QStringLiteral("px; height:") + h.box.h() + QStringLiteral("px; z-index: %1; left: ").arg(h.index + 100) +
         h.box.l() + QStringLiteral("px; top: ") + h.box.t() +
         QStringLiteral("px; overflow: hidden; display: block; transform: rotate(") + r +
         QStringLiteral("deg); -webkit-transform: rotate(") + r + QStringLiteral("deg); opacity: 0;\">"));
    line(QStringLiteral("  <div class=\"myslides\" id=\"newstyle\">"));
    for (int n = 1; n <= count; ++n) {
        const QString slide = file(QStringLiteral("SSImg") + QString::number(n) + mp.slideshowHolder.ext);
        if (mp.slides[size_t(n)].isPano != 0)
            line(QStringLiteral("    <div style=\"overflow:auto; height: ") + h.box.h() +
                 QStringLiteral("px ;display: block; -webkit-overflow-scrolling:touch\"><img src=\"") + slide +
                 QStringLiteral("\"></div>"));
        else
            line(QStringLiteral("    <div style=\"overflow:auto; display: block; "
                                "-webkit-overflow-scrolling:touch\"><img src=\"") +
                 slide + QStringLiteral("\"></div>"));
    }
    line(QStringLiteral("  </div>"));
    const SlideshowBox& box = mBuild.slideshowBox;
    const QString blankGif = file(QStringLiteral("blank.gif"));
    // With a close or fly-out button the tap zones go inside the slideshow div, so they belong to
    // it and count from its corner. With both settings 0, slideshowTriggers puts them on the page
    // instead; its test must stay the counterpart of this one.
    if ((mp.slideshowHolder.closingX == 1 || mp.slideshowHolder.flyoutBtn == 1) && mp.ssType == 1) {
        const auto zone = [&](int left, int w, int hgt, const char* action) {
            line(QStringLiteral("  <div style=\"position:absolute; left:%1px; top: 0px; width:%2px; "
                                "height:%3px; -webkit-tap-highlight-color: transparent\">")
                     .arg(left)
                     .arg(w)
                     .arg(hgt));
            line(QStringLiteral("  <a href=\"#/\" onclick=\"javascript:") + QLatin1String(action) +
                 QStringLiteral("()\"><img src=\"") + blankGif +
                 QStringLiteral("\" width=\"%1\" height=\"%2\" border=\"0\"></a></div>").arg(w).arg(hgt));
        };
        if (mp.ssLRTap == 1) {
            // A box 600 wide gives two zones of 300. With a panorama the right one shrinks to 260
            // and both lose 40 px of height, leaving a strip at the right and lower edge where a
            // touch reaches the slide and not a zone.
            const int half = NearestHalf(box.width);
            const int zh = pano ? box.height - 40 : box.height;
            zone(0, half, zh, "prev_slide");
            zone(half, pano ? half - 40 : half, zh, "next_slide");
        }
        // Covers the show with one zone that steps forward. It is written after the left and right
        // zones, so it lies over them if both settings are on.
        if (mp.ssSingleTap == 1) {
            const int sw = pano ? box.width - 40 : box.width;
            const int sh = pano ? box.height - 40 : box.height;
            line(QStringLiteral("  <div style=\"position:absolute; left:0px; top:0px; width:%1px; height:%2px; "
                                "-webkit-tap-highlight-color: transparent\">")
                     .arg(sw)
                     .arg(sh));
            line(QStringLiteral("  <a href=\"#/\" onclick=\"javascript:next_slide()\"><img src=\"") + blankGif +
                 QStringLiteral("\" width=\"%1\" height=\"%2\" border=\"0\"></a></div>").arg(sw).arg(sh));
        }
    }
    // The buttons come after the zones because neither has a z-index: the later one is on top, so
    // the button stays clickable over the left zone.
    if (mp.slideshowHolder.closingX == 1)
        closeButton(QStringLiteral("dohide(document.getElementById('slideshow1'))"));
    if (mp.slideshowHolder.flyoutBtn == 1)
        closeButton(QStringLiteral("fly_out(document.getElementById('slideshow1'))"));
    line(QStringLiteral("</div>"));
    blank();
    // Writes next_slide and prev_slide, the names used by the tap zones here and in
    // slideshowTriggers. The first letter picks the slick command, so "next" leads to "slickNext"
    // and "prev" to "slickPrev".
    for (const char* step : {"next", "prev"}) {
        line(QStringLiteral("<script type=\"text/javascript\">"));
        line(QStringLiteral("  function %1_slide(){").arg(QLatin1String(step)));
        line(QStringLiteral("    num_clicks = 1;"));
        line(QStringLiteral("    $(\".myslides\").slick(\"%1\");")
                 .arg(QLatin1String(step[0] == 'n' ? "slickNext" : "slickPrev")));
        line(QStringLiteral("  }"));
        line(QStringLiteral("</script>"));
    }
}

// Puts the tap zones on the page itself, for a slideshow without buttons. It runs after overlay(),
// and its zones use page coordinates, so they add the box's left and top where the zones in
// slideshowDiv start at 0.
void Writer::slideshowTriggers()
{
    const PageProjectSettings& mp = mPage.multiPage;
    const Holder& h = holder(HolderType::SlideshowHolder);
    const SlideshowBox& box = mBuild.slideshowBox;
    const QString blankGif = file(QStringLiteral("blank.gif"));
    banner(QStringLiteral("Set Slideshow triggers"));
    // The heading is already written by now, so a page whose zones are inside the slideshow still
    // has an empty section here.
    if (mp.slideshowHolder.closingX != 0 || mp.slideshowHolder.flyoutBtn != 0 || mp.ssType != 1)
        return;
    // The z-index is the holder's index plus 101, one above the slideshow, or taps would land on
    // the slides. topSep changes just the space after "top:".
    const auto zone = [&](int left, int w, int hgt, const char* action, const char* topSep) {
        line(QStringLiteral("<div style=\"position:absolute; left:%1px; top:").arg(left) + QLatin1String(topSep) +
             QStringLiteral("%1px; width:%2px; height:%3px; z-index: %4; -webkit-tap-highlight-color: transparent\">")
                 .arg(box.top)
                 .arg(w)
                 .arg(hgt)
                 .arg(h.index + 101));
        line(QStringLiteral("<a href=\"#/\" onclick=\"javascript:") + QLatin1String(action) +
             QStringLiteral("()\"><img src=\"") + blankGif +
             QStringLiteral("\" width=\"%1\" height=\"%2\" border=\"0\"></a></div>").arg(w).arg(hgt));
    };
    if (mp.ssLRTap == 1) {
        const int half = NearestHalf(box.width);
        // A box at left 100 and 600 wide gives zones starting at 100 and 400, each 300 wide.
        zone(box.left, half, box.height, "prev_slide", " ");
        // The zones do not use mZ; raising it moves the PDF frame's number up, as that section
        // counts on from here.
        ++mZ;
        zone(box.left + half, half, box.height, "next_slide", " ");
    }
    if (mp.ssSingleTap == 1) {
        bool pano = false;
        for (int n = 1; n <= std::clamp(mp.ssCount, 0, kMaxSlides); ++n)
            pano = pano || mp.slides[size_t(n)].isPano == 1;
        ++mZ;
        // With a panorama among the slides the zone gives up 40 px at the right and at the bottom:
        // 600 by 400 becomes 560 by 360.
        zone(box.left, pano ? box.width - 40 : box.width, pano ? box.height - 40 : box.height,
             "next_slide", "");
    }
}

void Writer::pdfDiv()
{
    const PageWebSettings& web = mPage.webPage;
    const Holder& h = holder(HolderType::PdfHolder);
    const QString r = Number(h.degrees);
    banner(QStringLiteral("Set PDF triggers"));
    ++mZ;
    // The close button setting lifts the frame by 200: after the overlay's 110, and with no
    // slideshow zones counted, it gets 111 without the setting and 311 with it.
    const int z = mZ + (web.pdfClosingX == 1 ? 200 : 0);
    line(QStringLiteral("<div id=\"pdfframe\" style=\"position:absolute; left:") + h.box.l() +
         QStringLiteral("px; top:") + h.box.t() + QStringLiteral("px; width:") + h.box.w() +
         QStringLiteral("px; height:") + h.box.h() + QStringLiteral("px; z-index:%1;").arg(z));
    // Without a document to show at open the frame stays blank: a placeholder name would
    // be fetched from beside the page and fail. Such a frame is not shown at open either,
    // or its close button would be there before any document is.
    QString first;
    if (web.pdfVisible == 1) {
        // The loop does not stop at the first match, so when several documents ask to be shown at
        // open the last one is loaded.
        for (int i = 1; i <= mPage.graphicCount; ++i)
            if (kind(i) == LinkType::Pdf && g(i).link.pdfShowOnOpen)
                first = pdfAddress(i);
    }
    line(QStringLiteral("transform: rotate(") + r + QStringLiteral("deg); -webkit-transform: rotate(") + r +
         QStringLiteral("deg); background-color: white; display: ") + display(!first.isEmpty()) +
         QStringLiteral("; margin-left: auto; margin-right: auto; overflow: auto!important; "
                        "-webkit-overflow-scrolling: touch!important;\">"));
    // write() passes this on in its result, and WriteActionPageHTML then sets pdfClosingX to 1.
    // The close button below is written whatever that setting says.
    mPdfViewerWritten = true;
    closeButton(QStringLiteral("dohide(document.getElementById('pdfframe'))"), false);
    // There is one frame for all documents, unlike the per-object frames of the other holders. A
    // local address such as "tripFiles/map.pdf" passes href as a folder and a name.
    line(QStringLiteral("  <iframe id=\"ifrm_pdf\" name=\"ifrm_pdf\" src=\"") +
         href(first, QStringLiteral("about:blank")) + u'"');
    // The frame starts below the 30 px button row and stays a little inside the box: a holder of
    // 800 by 600 gives a frame of 796 by 564.
    line(QStringLiteral("  style=\"position:absolute; top:30px; left:0px; width:%1px; height:%2px; "
                        "display: block;\"></iframe>")
             .arg(h.box.width - 4)
             .arg(h.box.height - 36));
    line(QStringLiteral("</div>"));
}

// Built like the photo holder, with its own ids, picture names and hide script. Position and size
// are left to the class "graphicmessagestyle".
void Writer::messageDiv()
{
    const PageProjectSettings& mp = mPage.multiPage;
    banner(QStringLiteral("Set Graphic Message Div"));
    line(QStringLiteral("<div id=\"mymsg\" class=\"graphicmessagestyle\">"));
    pictureItems("msg_", LinkType::GraphicMessage, holder(HolderType::GraphicMessageHolder),
                 QStringLiteral("GMImg"), mp.messageHolder.ext);
    if (mp.messageHolder.closingX == 1)
        closeButton(QStringLiteral("dohidemsg()"));
    if (mp.messageHolder.flyoutBtn == 1)
        closeButton(QStringLiteral("fly_out(document.getElementById('mymsg'))"));
    line(QStringLiteral("</div>"));
}

void Writer::bookDiv()
{
    const Holder& h = holder(HolderType::BookHolder);
    const QString r = Number(h.degrees);
    // Takes one pixel off an odd size, so 401 becomes 400 and 400 stays.
    const auto even = [](int v) { return v % 2 ? v - 1 : v; };
    // A book that is not visible at open is placed above the page and not hidden by display, so a
    // change of top slides it in over the 0.75 s transition set below.
    const QString top = mPage.multiPage.bookVisibleAtOpen == 1 ? h.box.t() : mBookHiddenTop;
    banner(QStringLiteral("Set Book Holder Div"));
    // The z-index is fixed at 300 and does not come from mZ, so it stays the same whichever
    // sections were written before.
    line(QStringLiteral("<div id=\"book\" style=\"position:absolute; left:") + h.box.l() +
         QStringLiteral("px; top:") + top +
         QStringLiteral("px; width:%1px; height:%2px; z-index: 300; transform: rotate(")
             .arg(even(h.box.width))
             .arg(even(h.box.height)) +
         r + QStringLiteral("deg); transform: rotate(") + r + QStringLiteral("deg); -webkit-transform: rotate(") +
         r + QStringLiteral("deg); transition-property: top; transition-duration: 0.75s; display:block\">"));
    line(QStringLiteral("<iframe id=\"mybook\" src = \"") + file(QStringLiteral("bk.html")) +
         QStringLiteral("\" frameBorder=\"0\" allowtransparency=\"true\" scrolling=\"no\" display=\"none\"></iframe>"));
    line(QStringLiteral("</div>"));
}

}  // namespace kv::web::html
