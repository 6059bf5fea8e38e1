#pragma once

#include "web/html/ActionPageBuild.h"

#include <QSize>
#include <QString>

#include <optional>

namespace kv::page {
struct ObjectLink;
struct PageCorners;
}  // namespace kv::page

namespace kv::web {

// The start of a video in seconds, with the minute and second texts the Vimeo address
// shows. The object's start fields win; otherwise the address's "t=" query ("90",
// "1m30s"). Anything that is no whole number counts as 0.
struct VideoStart
{
    int seconds = 0;
    int minutes = 0;  // of "1m30s": 1 and 30; of "90": 0 and 90
    int rest = 0;
};
VideoStart VideoStartOf(const page::ObjectLink& link);

// The video's own id: the "v=" value of the query, else the address's last path segment
// before the query; letters, digits, "_" and "-" only, else "dummy".
QString VideoIdOf(const QString& address);

// The embedded player's address of a video link: YouTube for an address holding "youtu",
// Vimeo for one holding "vimeo" (that test wins), "dummy" for anything else. Written with
// plain "&": escape it for an attribute.
QString VideoEmbedURL(const page::ObjectLink& link, const ServiceHosts& hosts);

// The document viewer's address of a PDF link of page `pageName`: a file sent with the page
// is read from the site (pageNameFiles/), an address as it is, a dropbox link as a direct
// download; the document's address is the query's encoded url= value.
QString PdfViewerURL(const QString& pageName, const QString& link, const SiteAddress& site,
                     const ServiceHosts& hosts);

// The address of another Action Page of the site: a page in the same folder by name, the
// site's root index by its address, a page in a sub-folder by the site's address when the
// page lies in the root folder; ".html" added to a page name that lacks it. A link with a
// scheme (an outside address) is kept as it is.
QString LinkedPageURL(const QString& link, const SiteAddress& site);

// What the page link fields tell the user of the two kinds of link they take.
inline constexpr const char* kPageLinkRule =
    "A page of your site by its name (\".html\" is added), or an outside address as it is, "
    "beginning http:// or https://";

// The site's address with "http://" when it was typed without a scheme, so that the
// browser never reads it as a path of the page.
QString SiteBase(const SiteAddress& site);

// The scale that fits a linked page's picture into a holder keeping its shape; 1 when the
// picture is unknown or empty.
float LinkedPageScale(int pageWidth, int pageHeight, const page::PageCorners& holder,
                      std::optional<QSize> picture);

}  // namespace kv::web
