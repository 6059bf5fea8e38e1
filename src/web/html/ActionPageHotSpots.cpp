// The hot spots: an invisible box over every linked object whose anchor runs the page's
// script or follows the address its link kind calls for.
#include "web/Escape.h"
#include "web/html/ActionPageWriter.h"

using namespace kv::page;

namespace kv::web::html {

// Lays clickable boxes over a page's linked objects: a positioned div opened by hotSpotBox,
// holding an anchor around a blank image of the object's size, both closed by hotSpotAnchor. The
// two form a pair, so a caller that writes something else inside the box must close the div
// itself. hotSpotsFirst goes kind by kind, while hotSpotsSecond takes Pinterest and external links
// in object order. Both raise the shared counter mZ before opening a box, so where boxes overlap
// the later one lies on top, and moving a section changes which link gets the click.
void Writer::hotSpotBox(const Box& b, int z, bool shortForm)
{
    line(QStringLiteral("<div style=\"position:absolute; left:%1px; top:%2px; width:%3px; height:%4px; "
                        "z-index: %5")
             .arg(b.left)
             .arg(b.top)
             .arg(b.width)
             .arg(b.height)
             .arg(z) +
         (shortForm ? QStringLiteral("\">") : QStringLiteral("; -webkit-tap-highlight-color: transparent\">")));
}

// The anchor argument is an opening tag only. The closing tags for it and for the div are written
// here, so a box must have been opened just before. Object 7 gets the id hs_7 and the name hs7.
void Writer::hotSpotAnchor(const QString& anchor, const Box& b, int object)
{
    // The object's own number: one object has one hot spot, so the ids stay unique.
    const int id = object;
    // The arg calls bind to the last literal alone, not to the joined string. Applied to the
    // whole, they would also hit an escape such as %2F in the anchor's address, where %2 would be
    // replaced by the height.
    line(anchor + QStringLiteral("<img src=\"") + file(QStringLiteral("blank.gif")) +
         QStringLiteral("\" width=\"%1px\" height=\"%2px\" border=\"0\" id=\"hs_%3\" name=\"hs%3\" ></a></div>")
             .arg(b.width)
             .arg(b.height)
             .arg(id));
}

// The sections from audio to page links write their banner once, under a test for the whole page,
// even if no object then passes the filter in each. The book, email, HTML code and media parts
// write theirs per link instead.
void Writer::hotSpotsFirst()
{
    const int count = mPage.graphicCount;
    // Objects are numbered from 1, so the loop includes count. An object is passed to write only
    // if its kind matches, linkWritten agrees and, with skipEmpty, its link has a target.
    const auto each = [&](LinkType type, bool skipEmpty, const auto& write) {
        for (int i = 1; i <= count; ++i)
            if (kind(i) == type && !(skipEmpty && g(i).link.target.isEmpty()) && linkWritten(i))
                write(i);
    };
    // The z-index is raised here, once per box, so callers of spot must not raise it themselves.
    const auto spot = [&](int i, const QString& anchor, bool emptyLine) {
        if (emptyLine)
            blank();
        const Box b = boxOf(i);
        hotSpotBox(b, ++mZ, false);
        hotSpotAnchor(anchor, b, i);
    };

    if (anyLink(LinkType::Audio)) {
        banner(QStringLiteral("Set Audio triggers"));
        each(LinkType::Audio, false, [&](int i) {
            spot(i, QStringLiteral("<a href=\"javascript:playaudio(audio%1)\">").arg(i), false);
        });
    }
    if (textSection()) {
        banner(QStringLiteral("Add Popup Text links"));
        each(LinkType::PopupText, true, [&](int i) {
            // A text holder that itself carries a popup text link gets no box.
            if (g(i).holderType != HolderType::TextHolder)
                spot(i, QStringLiteral("<a href=\"#/\" onclick=\"javascript:doshowtext(document.getElementById('text_%1'))\">").arg(i), true);
        });
    }
    if (anyLink(LinkType::EmbeddedPage)) {
        banner(QStringLiteral("Add Embedded Page links"));
        each(LinkType::EmbeddedPage, true, [&](int i) {
            spot(i, QStringLiteral("<a href=\"#/\" onclick=\"javascript:doshowembedded(document.getElementById('ifrm_embedded%1'))\">").arg(i), true);
        });
    }
    if (present(HolderType::PdfHolder)) {
        banner(QStringLiteral("Add PDF links"));
        each(LinkType::Pdf, true, [&](int i) {
            // One click does two things: the address loads into the frame named ifrm_pdf, and the
            // script shows the element pdfframe around it.
            spot(i, QStringLiteral("<a href=\"") + href(pdfAddress(i)) +
                        QStringLiteral("\" target=\"ifrm_pdf\"; onclick=\"javascript:doshow(document.getElementById('pdfframe'))\">"),
                 true);
        });
    }
    if (present(HolderType::PhotoHolder)) {
        banner(QStringLiteral("Add Popup Photo links"));
        // The choice is made once for the page, so its popup photo links all react to the same
        // event.
        const QString event = mPage.multiPage.popupPhotoMouseover == 1 ? QStringLiteral("onmouseover")
                                                                       : QStringLiteral("onclick");
        each(LinkType::PopupPhoto, false, [&](int i) {
            // The attribute's closing quote is left off so that a second call can still be added.
            // Object 4 with popup text gets doshowph for photo_4, then doshowtext for text_4, in
            // the same handler; the quote and bracket follow in the call to spot.
            QString anchor = QStringLiteral("<a href=\"#/\" ") + event +
                             QStringLiteral("=\"javascript:doshowph(document.getElementById('photo_%1'))").arg(i);
            if (!g(i).link.popupText.isEmpty())
                anchor += QStringLiteral("; javascript:doshowtext(document.getElementById('text_%1'))").arg(i);
            spot(i, anchor + QStringLiteral("\">"), true);
        });
    }
    if (present(HolderType::GraphicMessageHolder)) {
        banner(QStringLiteral("Add Graphic Message links"));
        each(LinkType::GraphicMessage, false, [&](int i) {
            spot(i, QStringLiteral("<a href=\"#/\" onclick=\"javascript:doshowmsg(document.getElementById('msg_%1'))\">").arg(i), true);
        });
    }
    if (present(HolderType::VideoHolder)) {
        banner(QStringLiteral("Add Video links"));
        each(LinkType::Video, false, [&](int i) {
            spot(i, QStringLiteral("<a href=\"#/\" onclick=\"javascript:doshowvid(document.getElementById('video_%1'))\">").arg(i), true);
        });
    }
    if (present(HolderType::SlideshowHolder)) {
        banner(QStringLiteral("Add Slideshow triggers"));
        const bool stepped = mPage.multiPage.ssType == 1;
        each(LinkType::SlideshowControl, false, [&](int i) {
            blank();
            const QString& word = g(i).link.target;
            const Box b = boxOf(i);
            // Next and Previous get a box only when ssType is 1, while ShowSS gets one whatever
            // the type. Another word, such as the book trigger's, leaves just the blank line here.
            if ((word == QLatin1String("Next") || word == QLatin1String("Previous")) && stepped) {
                hotSpotBox(b, ++mZ, false);
                // Written by hand rather than through hotSpotAnchor, so this image carries no id
                // or name. The line must therefore close the anchor and the div itself.
                line(QStringLiteral("<a href=\"#/\" onclick=\"javascript:%1()\"><img src=\"")
                         .arg(QLatin1String(word == QLatin1String("Next") ? "next_slide" : "prev_slide")) +
                     file(QStringLiteral("blank.gif")) +
                     QStringLiteral("\" width=\"%1px\" height=\"%2px\" border=\"0\"></a></div>").arg(b.width).arg(b.height));
            } else if (word == QLatin1String("ShowSS")) {
                spot(i, QStringLiteral("<a href=\"#/\" onclick=\"javascript:ss_show()\">"), false);
            }
        });
    }
    if (anyLink(LinkType::ActionPage)) {
        banner(QStringLiteral("Add page links"));
        each(LinkType::ActionPage, false, [&](int i) {
            const QString url = LinkedPageURL(g(i).link.target, mBuild.site);
            // Upper case is used for comparing only; the address written out keeps its own case.
            const QString upper = url.toUpper();
            QString anchor;
            // With num_clicks at 2 the link goes back three history entries: the counted clicks
            // plus one for the page itself.
            if (upper == QLatin1String("BACK.HTML"))
                anchor = QStringLiteral("<a href=\"#/\" onClick=\"history.go(-(1+num_clicks))\">");
            else if (upper == QLatin1String("HOME.HTML"))
                anchor = QStringLiteral("<a href=\"#/\" onClick=\"history.go(-(history.length-1))\">");
            else if (upper.contains(QLatin1String("HTTP")))
                anchor = QStringLiteral("<a target=\"_blank\"href=\"") + href(url) + QStringLiteral("\">");
            else
                anchor = QStringLiteral("<a href=\"") + href(url) + QStringLiteral("\">");
            spot(i, anchor, true);
        });
    }
    if (present(HolderType::BookHolder)) {
        blank();
        // The book trigger shares its link kind with the slideshow controls and is told apart by
        // its target alone. It needs its own pass because a page can have a book holder without a
        // slideshow holder.
        each(LinkType::SlideshowControl, false, [&](int i) {
            if (g(i).link.target != QLatin1String("Book Show/Hide"))
                return;
            banner(QStringLiteral("Add Book Holder On/Off trigger"));
            const Box b = boxOf(i);
            hotSpotBox(b, ++mZ, false);
            hotSpotAnchor(QStringLiteral("<a href=\"#/\" onclick=\"javascript:hideshow_book(document.getElementById('book'))\">"), b, i);
        });
    }
    each(LinkType::Email, true, [&](int i) {
        banner(QStringLiteral("Add Email link"));
        const Box b = boxOf(i);
        hotSpotBox(b, ++mZ, true);
        const QString& address = g(i).link.target;
        // A target that does not pass as a mail address still gets its box, but the anchor leads
        // to #/ instead of a mailto address.
        const QString target = isMailAddress(address) ? htmlAttr(QStringLiteral("mailto:") + address)
                                                      : QStringLiteral("#/");
        hotSpotAnchor(QStringLiteral("<a href=\"") + target + QStringLiteral("\">"), b, i);
    });
    each(LinkType::HtmlCode, true, [&](int i) {
        banner(QStringLiteral("Add Embedded HTML Code"));
        // No hotSpotAnchor follows, as the inserted lines take the anchor's place inside the box.
        hotSpotBox(boxOf(i), ++mZ, true);
        // The user's own HTML, as typed: inserting it is what the link is for.
        if (const std::optional<QStringList> insert = mFiles.htmlInsert(g(i).link.target))
            for (const QString& l : *insert)
                line(l);
        // Closes the div from hotSpotBox. It stays outside the test above, so the box is closed
        // even when htmlInsert returns nothing.
        line(QStringLiteral("</div>"));
    });
    each(LinkType::SocialMedia, true, [&](int i) {
        banner(QStringLiteral("Add Media link"));
        const Box b = boxOf(i);
        hotSpotBox(b, ++mZ, true);
        // The target is used only if isWebUrl accepts it; otherwise the link stays but points to
        // #/. mediaNewPage decides just whether it opens in a new tab.
        const QString target = isWebUrl(g(i).link.target) ? htmlAttr(g(i).link.target) : QStringLiteral("#/");
        hotSpotAnchor((g(i).link.mediaNewPage ? QStringLiteral("<a target=\"_blank\" href=\"")
                                              : QStringLiteral("<a href=\"")) +
                          target + QStringLiteral("\">"),
                      b, i);
    });
}

// A single loop serves both kinds, so their boxes stack by object number and not by kind. The
// filter in each is local to hotSpotsFirst and does not apply here.
void Writer::hotSpotsSecond()
{
    for (int i = 1; i <= mPage.graphicCount; ++i) {
        // Without mBuild.server a Pinterest object gets no box at all, since the other branch asks
        // for a different kind.
        if (kind(i) == LinkType::Pinterest && mBuild.server) {
            banner(QStringLiteral("Add Pinterest Button"));
            const Box b = boxOf(i);
            hotSpotBox(b, ++mZ, true);
            hotSpotAnchor(QStringLiteral("<a target=\"_blank\" href=\"") +
                              href(mBuild.hosts.pinButton + QStringLiteral("/pin/create/button/")) +
                              QStringLiteral("\" data-pin-do=\"buttonBookmark\">"),
                          b, i);
            // Set only once a button has really been written, so a page whose Pinterest objects
            // were skipped leaves the flag as it was.
            mPinterestWritten = true;
        } else if (kind(i) == LinkType::ExternalUrl && !g(i).link.target.isEmpty()) {
            blank();
            banner(QStringLiteral("Add External URL link"));
            const Box b = boxOf(i);
            hotSpotBox(b, ++mZ, true);
            const QString target = isWebUrl(g(i).link.target) ? htmlAttr(g(i).link.target) : QStringLiteral("#/");
            hotSpotAnchor(QStringLiteral("<a target=\"_blank\" href=\"") + target + QStringLiteral("\">"), b, i);
        }
    }
}

}  // namespace kv::web::html
