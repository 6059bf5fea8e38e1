// The addresses an Action Page points to: embedded videos, the document viewer and the
// site's other pages, and the scale a linked page is shown at.
#include "page/CollageGraphic.h"
#include "web/html/Addresses.h"

#include <gtest/gtest.h>

using namespace kv::page;
using namespace kv::web;

namespace {

// The hosts lie under .test, a reserved top-level domain, so a match shows that the configured
// host was used and not a built-in one.
ServiceHosts hosts()
{
    ServiceHosts h;
    h.youTube = "http://yt.test";
    h.vimeo = "http://vm.test";
    h.pdfViewer = "http://pdf.test";
    return h;
}

// The minute and second fields win over the time in the address: "2" minutes against t=5 gives
// start=120. YouTube gets a single number of seconds, so 1m30s becomes 60 + 30 = 90, and a start
// of 0 leaves the parameter out. Vimeo gets a fragment in minutes and seconds, where t=90 stays
// 0m90s. An ID with a quote in it is replaced by "dummy", which keeps it from ending the attribute
// it is written into.
TEST(ActionPageAddresses, VideoAddresses)
{
    struct Case {
        const char* name;
        const char* url;
        const char* min;
        const char* sec;
        bool autoplay;
        bool loop;
        const char* want;
    };
    // The parameters that follow the start in every expected YouTube address, kept out of the
    // table.
    const char* yt = "playsinline=1&modestbranding=1&rel=0&controls=0";
    const Case cases[] = {
        {"short_link_t_seconds", "https://youtu.be/abc123?t=90", "", "", false, false,
         "http://yt.test/embed/abc123?start=90&"},
        {"t_minutes_seconds", "https://youtu.be/abc123?t=1m30s", "", "", false, false,
         "http://yt.test/embed/abc123?start=90&"},
        {"start_fields_win", "https://youtu.be/abc123?t=5", "2", "", false, false,
         "http://yt.test/embed/abc123?start=120&"},
        {"watch_address_takes_v", "https://www.youtube.com/watch?v=aB_c-9&t=5", "", "", true, true,
         "http://yt.test/embed/aB_c-9?start=5&"},
        {"start_not_a_number_is_0", "https://youtu.be/abc123", "3o", "", false, false,
         "http://yt.test/embed/abc123?"},
        {"query_without_time_is_0", "https://youtu.be/abc123?feature=share", "", "", false, false,
         "http://yt.test/embed/abc123?"},
        {"id_with_markup_is_dummy", "https://youtu.be/a\"onload=x", "", "", false, false,
         "http://yt.test/embed/dummy?"},
        {"vimeo_autoplay_start", "https://vimeo.com/123", "1", "5", true, false,
         "http://vm.test/video/123?autoplay=1#t=1m5s"},
        {"vimeo_query_time", "https://vimeo.com/123?t=90", "", "", false, true,
         "http://vm.test/video/123#t=0m90s"},
        {"other_service", "https://video.example/123", "", "", false, false, "dummy"},
    };
    for (const Case& c : cases) {
        ObjectLink link;
        link.target = c.url;
        link.videoStartMin = c.min;
        link.videoStartSec = c.sec;
        link.videoAutoPlay = c.autoplay;
        link.videoLoop = c.loop;
        QString want = c.want;
        // YouTube rows hold only the part before the fixed parameters. The row with both flags on
        // thus ends in "controls=0&autoplay=1&loop=1". Vimeo rows are complete as written, since
        // there autoplay has to stand before the fragment.
        if (want.startsWith("http://yt.test")) {
            want += yt;
            if (c.autoplay)
                want += "&autoplay=1";
            if (c.loop)
                want += "&loop=1";
        }
        // Compared as std::string so that a mismatch is printed as readable text.
        EXPECT_EQ(VideoEmbedURL(link, hosts()).toStdString(), want.toStdString()) << c.name;
    }
}

// A bare document name is looked up in the page's own folder on the site, "home" giving homeFiles,
// and the finished address is encoded once as a single query value, so its own ? and & cannot
// split the viewer's query.
TEST(ActionPageAddresses, DocumentAndPageAddresses)
{
    const SiteAddress shop{"https://site.test", "kv", "shop"};
    const SiteAddress root{"site.test", "kv", "root"};
    struct Case {
        const char* name;
        QString got;
        QString want;
    };
    // Seen from shop, "shop/about" is a neighbour and stays relative, while "index" means the
    // root's page and gets the full address. Seen from root, a page in a sub folder gets the full
    // address. Page names gain ".html" even after ".HTML" or dots; only an address with a scheme
    // is left as it is.
    const Case cases[] = {
        {"pdf_sent_with_the_page", PdfViewerURL("home", "Menu.pdf", shop, hosts()),
         "http://pdf.test/viewer?url=https%3A%2F%2Fsite.test%2Fkv%2Fshop%2FhomeFiles%2FMenu.pdf"
         "&embedded=true"},
        {"pdf_domain_without_scheme", PdfViewerURL("home", "a b.pdf", root, hosts()),
         "http://pdf.test/viewer?url=http%3A%2F%2Fsite.test%2Fkv%2Froot%2FhomeFiles%2Fa%20b.pdf"
         "&embedded=true"},
        {"pdf_address_is_one_query_value", PdfViewerURL("home", "https://a.test/x.pdf?a=1&b=2", shop, hosts()),
         "http://pdf.test/viewer?url=https%3A%2F%2Fa.test%2Fx.pdf%3Fa%3D1%26b%3D2&embedded=true"},
        {"pdf_dropbox_direct", PdfViewerURL("home", "https://www.dropbox.com/s/k/file.pdf?dl=0", shop, hosts()),
         "http://pdf.test/viewer?url=https%3A%2F%2Fwww.dropbox.com%2Fs%2Fk%2Ffile.pdf%3Fdl%3D1&embedded=true"},
        {"sub_folder_page_by_name", LinkedPageURL("shop/about", shop), "about.html"},
        {"sub_folder_root_index", LinkedPageURL("index", shop), "https://site.test/kv/root/index.html"},
        {"sub_folder_address_stays", LinkedPageURL("https://a.test/p.html", shop), "https://a.test/p.html"},
        {"root_sub_folder_page", LinkedPageURL("shop/about", root), "http://site.test/kv/shop/about.html"},
        {"root_upper_case_extension", LinkedPageURL("about.HTML", root), "about.HTML.html"},
        // An outside address is the page's whole address: no ".html" after its query.
        {"root_address_stays", LinkedPageURL("https://a.test/p", root), "https://a.test/p"},
        {"root_address_query_stays", LinkedPageURL("https://example.org/x?a=1&b=2", root),
         "https://example.org/x?a=1&b=2"},
        {"sub_folder_address_query_stays", LinkedPageURL("https://example.org/x?a=1&b=2", shop),
         "https://example.org/x?a=1&b=2"},
        {"root_page_in_folder_with_dots", LinkedPageURL("www.example.org", root), "www.example.org.html"},
        {"back", LinkedPageURL("back", root), "back.html"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.name;
}

// The scale is the smaller of holder width over picture width and holder height over picture
// height. For 980 x 400 that is 490/980 = 0.5 against 300/400 = 0.75, so 0.5. For 300 x 600 it is
// 300/600 = 0.5 against 490/300.
TEST(ActionPageAddresses, LinkedPageScaleFitsThePictureIntoTheHolder)
{
    // A 980 x 600 page; a holder of 490 x 300 pixels.
    const PageCorners holder{0.25, 0.25, 0.75, 0.75};
    // No value means the picture's size is not known, which is kept apart from a size of 0 x 0;
    // both have to give 1.
    struct Case {
        const char* name;
        std::optional<QSize> picture;
        float want;
    };
    const Case cases[] = {
        {"landscape_width_bound", QSize(980, 400), 0.5f},
        {"landscape_height_bound", QSize(1000, 900), 0.333f},  // 333 of 1000 pixels
        {"portrait_height_bound", QSize(300, 600), 0.5f},
        {"unknown_picture_is_1", std::nullopt, 1.0f},
        {"empty_picture_is_1", QSize(0, 0), 1.0f},
    };
    // EXPECT_FLOAT_EQ allows only a few units in the last place, so an unrounded 300/900 would not
    // pass for 0.333.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(LinkedPageScale(980, 600, holder, c.picture), c.want) << c.name;
}

}  // namespace
