// The page's scripts: showing, hiding and flying the popups, the audio, the slideshow, the
// book, the phone redirect. Text from the page reaches them only inside escaped string
// literals.
#include "web/Escape.h"
#include "web/html/ActionPageWriter.h"

using namespace kv::page;

namespace kv::web::html {

namespace {

// A string literal inside a script element. "&" means nothing there, so it stays plain
// (an address's parameters read as written); everything that could end the literal or
// the element is escaped.
QString quoted(const QString& text)
{
    // The surrounding quotes are added here, so callers pass the bare text and place the result
    // straight into a script line.
    return u'"' + jsString(text).replace(QLatin1String("\\u0026"), QLatin1String("&")) + u'"';
}

}  // namespace

// Writes the two style sheet links of the slick slider as markup of their own, so it has to be
// called where no style or script element is open.
void Writer::carouselStyles()
{
    // Escaping happens once, on the folder address; the fixed file names appended below need none.
    const QString base = htmlAttr(mBuild.hosts.script + QStringLiteral("/slickfiles/slick/"));
    blank();
    line(QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"") + base + QStringLiteral("slick.css\">"));
    line(QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"") + base +
         QStringLiteral("slick-theme.css\">"));
    blank();
}

// Writes one script element from its opening tag to its closing tag. The functions in it are only
// defined at this point and look up elements when they are called, so the script can stand ahead
// of the body.
void Writer::headScript()
{
    // The two hidden positions are kept in different forms. hide has no unit, and the script text
    // adds "px" where it is used; out already carries both the minus sign and the unit, so an
    // mFlyOut of 1200 gives "-1200px".
    const Box& book = holder(HolderType::BookHolder).box;
    const QString hide = mBookHiddenTop;
    const QString top = book.t();
    const QString out = QStringLiteral("-%1px").arg(mFlyOut);
    // hideshow_book and fly_in compare style.top as text, and that property shows only the inline
    // style. The elements they are given must therefore carry an inline top spelled exactly as
    // here, or the comparison fails. fly_in moves an element only from the flown-out position, so
    // calling it again changes nothing, while fly_out moves it from anywhere.
    const QStringList lines = {
        "<script type=\"text/javascript\">", "var numclicks=1;", "var lastname=\"me\";", "var audioTimer=0;",
        // BACK steps over the popups opened on this page; a page without popups counts none.
        "var num_clicks=0;", "",
        "function doshow(which){", "if (!document.getElementById)", "  return;",
        "which.style.display = \"block\";", "numclicks = numclicks+1;", "}", "", "",
        "function dohide(which){", "numclicks = numclicks+1;", "if (!document.getElementById)", "  return",
        "which.style.display = \"none\"", "numclicks = numclicks+1", "}", "",
        "function hideshow(which){", "numclicks = numclicks+1", "if (!document.getElementById)", "  return",
        "if (which.style.display==\"none\")", "  which.style.display = \"block\"", "else",
        "  which.style.display = \"none\"", "}", "",
        "function hideshow_book(which){", "if (!document.getElementById)", "  return",
        "if (which.style.top==\"" + hide + "px\")", "  which.style.top = \"" + top + "px\"", "else",
        "  which.style.top = \"" + hide + "px\"", "}", "",
        "function fly_in(which, element_top) {", "if (!document.getElementById)", "  return",
        "if (which.style.top==\"" + out + "\")", "  which.style.top = element_top+\"px\"", "}", "",
        "function fly_out(which) {", "if (!document.getElementById)", "  return",
        "which.style.top = \"" + out + "\"", "}"};
    for (const QString& l : lines)
        line(l);
    const PageProjectSettings& mp = mPage.multiPage;
    // doslide and ss_show are defined by trailingScripts under this same holder test. They come
    // later in the page, so they can be called only once it has loaded, which is why the calls sit
    // in the onload handler.
    if (present(HolderType::SlideshowHolder)) {
        blank();
        line(QStringLiteral("window.onload=function()  //executes when the page finishes loading"));
        line(QStringLiteral("{"));
        line(QStringLiteral("\tsetTimeout(doslide, 10);  //sets a timer which calls function func1 after 10 "
                            "milliseconds = 2 secs."));
        // Only a slideshow set to be visible is revealed at load; for the others ss_show is left
        // for a later call.
        if (mp.slideshowHolder.visible == 1)
            line(QStringLiteral("  ss_show();"));
        line(QStringLiteral("};"));
    }
    // audioScript writes bare statements without a script element of its own, so it must run
    // before the closing tag below.
    if (anyLink(LinkType::Audio))
        audioScript();
    line(QStringLiteral("</script>"));
}

// Writes one Audio variable for each accepted audio object, then the player functions that share
// audioTimer and current_audio. The variables are named by object number, so audio objects 3 and 8
// become audio3 and audio8, with no renumbering.
void Writer::audioScript()
{
    // The list is gathered once and used twice, for the declarations and for the reset lines
    // inside playaudio, so the script never resets a variable it did not declare.
    QList<int> audio;
    for (int i = 1; i <= mPage.graphicCount; ++i)
        if (kind(i) == LinkType::Audio && linkWritten(i))
            audio << i;
    blank();
    for (int i : audio) {
        const QString& target = g(i).link.target;
        // A target with "http" anywhere in it, in either case, is taken as a full address. Other
        // targets are files beside the page: with the page name "trip", "song.mp3" becomes
        // "tripFiles/song.mp3".
        const QString source = target.toUpper().contains(QLatin1String("HTTP"))
                                   ? target
                                   : mName + QStringLiteral("Files/") + target;
        // The number is filled in before the source is joined on, so a percent sign followed by
        // digits in a file name is not taken for a placeholder.
        line(QStringLiteral("var audio%1 = new Audio(").arg(i) + quoted(source) + QStringLiteral(");"));
    }
    // playaudio ignores calls for three seconds after a sound starts, so a double click does not
    // start and stop it at once. After that, a call for a sound that is playing stops it, since
    // load() resets the element to its beginning.
    for (const char* l : {"var audioTimer=0;", "var current_audio;", "function playaudio(which){",
                          "  if (audioTimer > 0){", "    return;", "  }", "  if (!which.paused){",
                          "    which.load();", "  }else{"})
        line(QLatin1String(l));
    // Resetting all the sounds before playing one silences whatever else was running and makes the
    // chosen one start from its beginning.
    for (int i : audio)
        line(QStringLiteral("    audio%1.load();").arg(i));
    // current_audio gets its value only here, in playaudio, and the control functions act on it,
    // so a sound must have been started before they are used. audio_mute pauses and keeps the
    // position, whereas audio_stop goes back to the start through load().
    for (const char* l :
         {"    which.play();", "    current_audio = which;", "    audioTimer = 1;", "    setTimeout(function(){",
          "      audioTimer = 0;", "    },3000);", "  }", "}", "function audio_mute(){", "  current_audio.pause()",
          "}", "function audio_playpause(){", "  if (!current_audio.paused){", "    current_audio.pause()",
          "  }else{", "    current_audio.play();", "  }", "}", "function audio_stop(){", "  current_audio.load()",
          "}"})
        line(QLatin1String(l));
}

// Writes the call that sends phones to the mobile page. The address is built from the site
// settings first and then replaced as a whole when there is no domain.
void Writer::mobileRedirect()
{
    // The extension is looked for in either case and added only when missing: "album" becomes
    // "album.html", while "Album.HTML" stays as it is.
    QString page = mBuild.mobileRedirectPage;
    if (!page.toUpper().contains(QLatin1String(".HTML")))
        page += QStringLiteral(".html");
    QString address = mBuild.site.domain + u'/' + mBuild.site.subdomain + u'/' + mBuild.site.serverFolder +
                      u'/' + page;
    const qsizetype scheme = address.indexOf(QLatin1String("://"));
    if (scheme >= 0)
        address = address.mid(scheme + 3).left(256);
    // A page built without a site (for local viewing) sends phones to the page beside it.
    if (mBuild.site.domain.isEmpty())
        address = QStringLiteral("./") + page;
    blank();
    // A plain script element with a source runs before the parser goes on, so it has to stand
    // ahead of the inline script that uses SA.
    line(QStringLiteral("<script src=\"") +
         htmlAttr(mBuild.hosts.script + QStringLiteral("/slickfiles/slick/redirection-mobile.js")) +
         QStringLiteral("\"></script>"));
    line(QStringLiteral("<script>"));
    line(QStringLiteral("\tSA.redirection_mobile({"));
    line(QStringLiteral("\t\tmobile_url: ") + quoted(address) + u',');
    line(QStringLiteral("\t\tmobile_prefix: \"\""));
    line(QStringLiteral("\t});"));
    line(QStringLiteral("</script>"));
}

// Writes a show function and a hide function for one popup holder, with the two variables they
// share. element is the holder's id and item the prefix of the ids inside it; the other names
// become the script's functions and variables, so each call needs its own set. The functions
// change inline styles, which override the class rule written by popupClass.
void Writer::showHideScript(const char* element, const char* item, const char* show, const char* hide,
                            const char* current, const char* showing, const QList<int>& items, int first,
                            int visible, const Holder& h, int fixedPosition, bool countsClicks)
{
    // popupClass gets its positions from the same function, so a caller must pass the same holder
    // and fixedPosition to both, or the popup would jump away from where the style sheet put it.
    const PopupPlace p = popupPlace(h, fixedPosition);
    const QString el = QStringLiteral("    document.getElementById(\"%1\").style.").arg(QLatin1String(element));
    line(QStringLiteral("<script type=\"text/javascript\">"));
    // This lookup runs while the page is being parsed, so the script must come after the items it
    // names; an id not yet in the page gives null.
    line(QStringLiteral("var %1 = document.getElementById(\"%2%3\");")
             .arg(QLatin1String(current), QLatin1String(item))
             .arg(first));
    // The starting state must agree with the shownAtOpen value given to popupClass. If a popup
    // were visible while this said 0, its hide function would do nothing.
    line(QStringLiteral("var %1 = %2;").arg(QLatin1String(showing)).arg(visible == 1 ? 1 : 0));
    if (countsClicks)
        line(QStringLiteral("num_clicks = 0;"));
    line(QStringLiteral("function %1(which){").arg(QLatin1String(show)));
    if (countsClicks)
        line(QStringLiteral("  num_clicks = 1;"));
    // All items are hidden, the requested one included, and then that one is shown, so one item at
    // most is visible. Each number in the list needs an element on the page, because a null here
    // would end the function before anything is shown.
    for (int i : items)
        line(QStringLiteral("  document.getElementById(\"%1%2\").style.display = \"none\";")
                 .arg(QLatin1String(item))
                 .arg(i));
    line(QStringLiteral("  which.style.display = \"block\";"));
    line(QStringLiteral("  %1 = which;").arg(QLatin1String(current)));
    // The holder is placed and sized only when it was hidden. Going from one item to another
    // leaves the frame where it is and just swaps the content.
    line(QStringLiteral("  if (%1 == 0) {").arg(QLatin1String(showing)));
    line(el + QStringLiteral("left = \"") + p.x + QStringLiteral("\";"));
    line(el + QStringLiteral("top = \"") + p.y + QStringLiteral("\";"));
    line(el + QStringLiteral("width = \"") + h.box.w() + QStringLiteral("px\";"));
    line(el + QStringLiteral("height = \"") + h.box.h() + QStringLiteral("px\";"));
    line(el + QStringLiteral("opacity = \"1\";"));
    line(QStringLiteral("  }"));
    line(QStringLiteral("  %1 = 1;").arg(QLatin1String(showing)));
    line(QStringLiteral("}"));
    blank();
    // Hiding shrinks and fades the holder but leaves its current item displayed; the next show
    // call clears that. A second hide call is harmless, as the state is already 0.
    line(QStringLiteral("function %1() {").arg(QLatin1String(hide)));
    line(QStringLiteral("  if (%1 == 1) {").arg(QLatin1String(showing)));
    line(el + QStringLiteral("left = \"") + p.hiddenX + QStringLiteral("\";"));
    line(el + QStringLiteral("top = \"") + p.hiddenY + QStringLiteral("\";"));
    line(el + QStringLiteral("width = \"0px\";"));
    line(el + QStringLiteral("height = \"0px\";"));
    line(el + QStringLiteral("opacity = \"0\";"));
    line(QStringLiteral("  }"));
    line(QStringLiteral("  %1 = 0;").arg(QLatin1String(showing)));
    line(QStringLiteral("}"));
    line(QStringLiteral("</script>"));
    blank();
}

// Each block is a complete element of its own, written only if the page has the matching holder or
// link. Several of them look up elements as they are parsed, so this belongs after the body's
// popups.
void Writer::trailingScripts()
{
    const PageProjectSettings& mp = mPage.multiPage;
    const int count = mPage.graphicCount;
    // Object numbers start at 1 and the list keeps them in ascending order, which firstItem relies
    // on.
    const auto objectsOf = [&](LinkType type) {
        QList<int> items;
        for (int i = 1; i <= count; ++i)
            if (kind(i) == type)
                items << i;
        return items;
    };
    // The item a popup starts with: the last one shown at open, else the first, else 1.
    const auto firstItem = [&](const QList<int>& items, bool ObjectLink::*shownAtOpen) {
        // With items 2, 5 and 7, flags on 2 and 5 give 5, and no flags give 2. An empty list gives
        // 1, so the id built from the result always has a number.
        int first = items.isEmpty() ? 1 : items.first();
        for (int i : items)
            if (g(i).link.*shownAtOpen)
                first = i;
        return first;
    };

    // The source begins with "//" and so takes the page's own scheme; the host setting must come
    // without one.
    if (mPinterestWritten) {
        banner(QStringLiteral("Handle Pinterest request"));
        line(QStringLiteral("<script"));
        line(QStringLiteral("  type=\"text/javascript\""));
        line(QStringLiteral("  async defer"));
        line(QStringLiteral("  src=\"//") + htmlAttr(mBuild.hosts.pinScript) + QStringLiteral("/js/pinit.js\""));
        line(QStringLiteral("></script>"));
    }
    if (anyLink(LinkType::Menu))
        menuCloseScript();
    if (present(HolderType::PhotoHolder)) {
        banner(QStringLiteral("script for handling popup photo show/hide"));
        const QList<int> photos = objectsOf(LinkType::PopupPhoto);
        // The shown flag and the position setting are the ones styles() passes for "photostyle";
        // change them in both places together.
        showHideScript("myphoto", "photo_", "doshowph", "dohideph", "currentPH", "ph_showing", photos,
                       firstItem(photos, &ObjectLink::photoShowOnOpen), mPhotoShownAtOpen ? 1 : 0,
                       holder(HolderType::PhotoHolder), mp.photoHolder.fixedPosition, true);
    }
    if (present(HolderType::MenuPhotoHolder)) {
        banner(QStringLiteral("script for handling menu photo show/hide"));
        // Menu photos come from the menu's own table and not from the page's objects, so these
        // numbers are menu positions. The smaller of the two limits keeps a larger stored count
        // from running past kMaxMenuItems.
        QList<int> items;
        const PageWebSettings& web = mPage.webPage;
        for (int i = 1; i <= std::min(web.menuItemCount, kMaxMenuItems); ++i)
            if (web.menuItemTypes[size_t(i)] == 2)
                items << i;
        // This popup always starts hidden and leaves num_clicks alone, so opening a menu photo
        // does not count as a step for BACK.
        showHideScript("menuphoto", "menuphoto_", "doshowmph", "dohidemph", "currentMPH", "mph_showing", items,
                       1, 0, holder(HolderType::MenuPhotoHolder), 0, false);
    }
    if (present(HolderType::GraphicMessageHolder)) {
        banner(QStringLiteral("script for handling Graphic Message show/hide"));
        const QList<int> messages = objectsOf(LinkType::GraphicMessage);
        showHideScript("mymsg", "msg_", "doshowmsg", "dohidemsg", "currentMsg", "msg_showing", messages,
                       firstItem(messages, &ObjectLink::messageShowOnOpen), mMessageShownAtOpen ? 1 : 0,
                       holder(HolderType::GraphicMessageHolder), mp.messageHolder.fixedPosition, true);
    }
    const QList<int> texts = textItems();
    // A photo holder is enough to get doshowtext, even on a page without texts; the function then
    // simply has no items to hide.
    if (textSection() || present(HolderType::PhotoHolder)) {
        banner(QStringLiteral("script for handling Popup Text show/hide"));
        line(QStringLiteral("<script type=\"text/javascript\">"));
        line(QStringLiteral("num_clicks = 0;"));
        // Unlike the current variables of the other popups, this one holds an id and not an
        // element, because do_launch_dates compares it as text.
        line(QStringLiteral("current_text = \"text_0\";"));
        line(QStringLiteral("function doshowtext(which){"));
        line(QStringLiteral("  num_clicks = 1;"));
        for (int i : texts)
            line(QStringLiteral("  document.getElementById(\"text_%1\").style.display = \"none\";").arg(i));
        line(QStringLiteral("  which.style.display = \"block\";"));
        line(QStringLiteral("  current_text = which.id;"));
        line(QStringLiteral("  document.getElementById(\"mytext\").style.display = \"block\";"));
        line(QStringLiteral("}"));
        line(QStringLiteral("</script>"));
        if (mPage.treeTemplate.addHistoryEventsBtn == 1) {
            banner(QStringLiteral("script for handling history events links"));
            line(QStringLiteral("<script type=\"text/javascript\">"));
            line(QStringLiteral("function do_launch_dates(){"));
            // One test is written per text, and the id last stored by doshowtext picks the address
            // to open. A text without a birth year gets the default that value() returns, so the
            // lookup does not fail.
            for (int i : texts) {
                line(QStringLiteral("  if (current_text == \"text_%1\") {").arg(i));
                line(QStringLiteral("    window.open(") +
                     quoted(mBuild.hosts.historyEvents + QStringLiteral("/events/date/") +
                            mBuild.birthYears.value(i)) +
                     QStringLiteral(");"));
                line(QStringLiteral("  }"));
            }
            line(QStringLiteral("}"));
            line(QStringLiteral("</script>"));
        }
    }
    if (anyLink(LinkType::EmbeddedPage)) {
        banner(QStringLiteral("script for handling Embedded Web Page show/hide"));
        line(QStringLiteral("<script type=\"text/javascript\">"));
        line(QStringLiteral("function doshowembedded(which){"));
        // Objects without a target are left out, since looking up an id the page lacks gives null
        // and would stop the function before the frame appears.
        for (int i : objectsOf(LinkType::EmbeddedPage))
            if (!g(i).link.target.isEmpty())
                line(QStringLiteral("  document.getElementById(\"ifrm_embedded%1\").style.display = \"none\";").arg(i));
        line(QStringLiteral("  which.style.display = \"block\";"));
        line(QStringLiteral("  document.getElementById(\"embeddedframe\").style.display = \"block\";"));
        line(QStringLiteral("}"));
        line(QStringLiteral("</script>"));
    }
    if (present(HolderType::SlideshowHolder)) {
        banner(QStringLiteral("script to handle slide show visible"));
        for (const char* l : {"<script type=\"text/javascript\">", "function ss_show() {",
                              "  document.getElementById(\"slideshow1\").style.display = \"block\";",
                              "  document.getElementById(\"slideshow1\").style.opacity = \"1.0\";", "}",
                              "</script>"})
            line(QLatin1String(l));
    }
    if (present(HolderType::VideoHolder)) {
        banner(QStringLiteral("script to handle Video show/hide"));
        const QList<int> videos = objectsOf(LinkType::Video);
        // The last flagged object wins: flags on 3 and 6 give 6. Zero means none, which works
        // because object numbers start at 1.
        int shown = 0;
        for (int i = 1; i <= count; ++i)
            if (g(i).link.videoShowOnOpen)
                shown = i;
        line(QStringLiteral("<script type=\"text/javascript\">"));
        line(shown > 0 ? QStringLiteral("var currentVid = document.getElementById(\"video_%1\");").arg(shown)
                       : QStringLiteral("var currentVid = document.getElementById(\"photo_0\");"));
        line(QStringLiteral("num_clicks = 0;"));
        line(QStringLiteral("function doshowvid(which){"));
        line(QStringLiteral("  num_clicks = 1;"));
        // All the videos are hidden, but only the chosen one is given its address, so showing one
        // does not load the others.
        for (int i : videos) {
            line(QStringLiteral("  document.getElementById(\"video_%1\").style.display = \"none\";").arg(i));
            line(QStringLiteral("  if (which==document.getElementById(\"video_%1\"))").arg(i));
            line(QStringLiteral("    which.src = ") + quoted(VideoEmbedURL(g(i).link, mBuild.hosts)) + u';');
        }
        line(QStringLiteral("  which.style.display = \"block\";"));
        line(QStringLiteral("  document.getElementById(\"myvideo\").style.display = \"block\";"));
        line(QStringLiteral("  currentVid = which;"));
        line(QStringLiteral("}"));
        blank();
        line(QStringLiteral("</script>"));
        blank();
    }
    if (present(HolderType::SlideshowHolder)) {
        banner(QStringLiteral("script to handle slick events for slideshows"));
        const QString base = htmlAttr(mBuild.hosts.script + QStringLiteral("/slickfiles/slick/"));
        // The order matters: slick is a jQuery plugin and attaches itself to jQuery as it loads,
        // and doslide needs both.
        line(QStringLiteral("<script type=\"text/javascript\" src=\"") + base +
             QStringLiteral("jquery-3.3.1.min.js\"></script>"));
        line(QStringLiteral("<script type=\"text/javascript\" src=\"") + base + QStringLiteral("slick.min.js\"></script>"));
        blank();
        line(QStringLiteral("<script type=\"text/javascript\">"));
        line(QStringLiteral("num_clicks = 0;"));
        line(QStringLiteral("function doslide(){"));
        line(QStringLiteral("  $(document).ready(function(){"));
        line(QStringLiteral("    slider = $(\".myslides\").slick({"));
        line(QStringLiteral("      dots: false,"));
        // Looping and sliding are slick's defaults, so an option is written only to turn one of
        // them off: infinite for a show that ends, fade for one that is not a carousel.
        if (!mp.loopSS)
            line(QStringLiteral("      infinite: false,"));
        if (!mp.carouselStyleSS)
            line(QStringLiteral("      fade: true,"));
        // The settings are in seconds and slick takes milliseconds, so 0.5 is written as 500. The
        // line is used for types 0 and 1; any other type keeps slick's own speed.
        const QString speed = QStringLiteral("      speed: ") + Number(mp.ssTransition * 1000.0f) + u',';
        if (mp.ssType == 1)
            line(speed);
        // Type 0 runs by itself: a duration of 4 seconds becomes an autoplaySpeed of 4000, and the
        // options after it turn off dragging, swiping, the keyboard and pausing, so the visitor
        // cannot disturb the timing.
        if (mp.ssType == 0) {
            line(QStringLiteral("      autoplay: true,"));
            line(speed);
            line(QStringLiteral("      autoplaySpeed: ") + Number(mp.ssDuration * 1000.0f) + u',');
            for (const char* l : {"      draggable: false,", "      swipe: false,", "      swipeToSlide: false,",
                                  "      touchMove: false,", "      draggable: false,", "      accessibility: false,",
                                  "      pauseOnFocus: false,", "      pauseOnHover: false,"})
                line(QLatin1String(l));
        }
        // This option is always written and always last, which lets each optional line above end
        // in a comma.
        line(QStringLiteral("      arrows: false"));
        line(QStringLiteral("    });"));
        // slick counts slides from 0, so in a show of 5 the last has currentSlide 4, and 4 + 1
        // matches slideCount. The slider is marked as paused there.
        if (!mp.loopSS) {
            line(QStringLiteral("    slider.on(\"afterChange\", function(event, slick, currentSlide){"));
            line(QStringLiteral("      if( slick.slideCount === currentSlide + 1 ){"));
            line(QStringLiteral("        slick.paused = true;"));
            line(QStringLiteral("      }"));
            line(QStringLiteral("    });"));
        }
        line(QStringLiteral("  });"));
        line(QStringLiteral("}"));
        line(QStringLiteral("</script>"));
    }
}

}  // namespace kv::web::html
