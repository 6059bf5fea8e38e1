/*
 * Turns links as typed into the addresses a written page uses: video players, the PDF viewer and
 * pages of the site. VideoEmbedURL joins the results of VideoIdOf and VideoStartOf, which both
 * read the query through queryOf, while PdfViewerURL and LinkedPageURL build on SiteBase.
 * LinkedPageScale stands apart and only computes a size ratio. Nothing is kept between calls
 * except constant patterns.
 */
#include "web/html/Addresses.h"

#include "base/Numbers.h"
#include "page/CollageGraphic.h"
#include "web/Escape.h"

#include <QRegularExpression>

using namespace kv::base;
using namespace kv::page;

namespace kv::web {

namespace {

// A whole number of at most 9 digits; anything else (empty, signs, letters) is 0.
int wholeNumber(const QString& text)
{
    // Nine digits stay below the int limit, so toInt cannot overflow; "1234567890" does not match
    // and gives 0.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    return digits.match(text).hasMatch() ? text.toInt() : 0;
}

VideoStart startOf(int minutes, int rest)
{
    return {rest + 60 * minutes, minutes, rest};
}

QString queryOf(const QString& address)
{
    const qsizetype q = address.indexOf(u'?');
    return q < 0 ? QString() : address.mid(q + 1, 256);
}

}  // namespace

VideoStart VideoStartOf(const ObjectLink& link)
{
    // One filled field is enough to set the address's time aside: minutes "2" with empty seconds
    // starts at 120.
    if (!link.videoStartMin.isEmpty() || !link.videoStartSec.isEmpty())
        return startOf(wholeNumber(link.videoStartMin), wholeNumber(link.videoStartSec));
    if (!link.target.contains(u'?'))
        return {};
    QString query = queryOf(link.target);
    // A ";" ends the part that is searched, so "t=90;x=1" is read as "t=90".
    const qsizetype semicolon = query.indexOf(u';');
    if (semicolon >= 0)
        query.truncate(semicolon);
    const qsizetype t = query.indexOf(QLatin1String("t="));
    QString q = t >= 0 ? query.mid(t + 2, 16) : query.mid(1, 16);
    if (!q.contains(u'm') && !q.contains(u's'))
        return startOf(0, wholeNumber(q));
    QString minutes = QStringLiteral("0");
    // For "1m30s" the part before "m" gives minutes "1" and leaves "30s", whose part before "s"
    // gives 30: 90 seconds in all. "45s" keeps minutes "0", and "2m" has no "s", so its rest is 0.
    const qsizetype m = q.indexOf(u'm');
    if (m >= 0) {
        minutes = q.left(m);
        q = q.mid(m + 1, 16);
    }
    const qsizetype s = q.indexOf(u's');
    return startOf(wholeNumber(minutes), wholeNumber(s >= 0 ? q.left(s) : QStringLiteral("0")));
}

QString VideoIdOf(const QString& address)
{
    static const QRegularExpression idChars(QStringLiteral("^[A-Za-z0-9_-]{1,256}$"));
    static const QRegularExpression vParam(QStringLiteral("(?:^|&)v=([^&#;]*)"));
    QString id;
    const QRegularExpressionMatch v = vParam.match(queryOf(address));
    // An empty "v=" still matches, so the id becomes "dummy" and the path is not tried.
    if (v.hasMatch()) {
        id = v.captured(1);
    } else {
        // Without a "?" indexOf gives -1, and left(-1) returns the whole text. A missing "/" below
        // gives -1 + 1 = 0, which keeps all of base.
        QString base = address.left(address.indexOf(u'?'));
        const qsizetype hash = base.indexOf(u'#');
        if (hash >= 0)
            base.truncate(hash);
        id = base.mid(base.lastIndexOf(u'/') + 1);
    }
    return idChars.match(id).hasMatch() ? id : QStringLiteral("dummy");
}

QString VideoEmbedURL(const ObjectLink& link, const ServiceHosts& hosts)
{
    const QString lower = link.target.toLower();
    // The id is taken from the address as typed, because video ids tell upper from lower case; the
    // lower-case copy serves only the two host tests.
    const QString id = VideoIdOf(link.target);
    const VideoStart start = VideoStartOf(link);
    QString url = QStringLiteral("dummy");
    if (lower.contains(QLatin1String("youtu"))) {
        url = hosts.youTube + QStringLiteral("/embed/") + id + u'?';
        if (start.seconds > 0)
            url += QStringLiteral("start=%1&").arg(start.seconds);
        url += QStringLiteral("playsinline=1&modestbranding=1&rel=0&controls=0");
        if (link.videoAutoPlay)
            url += QStringLiteral("&autoplay=1");
        if (link.videoLoop)
            url += QStringLiteral("&loop=1");
    }
    if (lower.contains(QLatin1String("vimeo"))) {
        url = hosts.vimeo + QStringLiteral("/video/") + id;
        if (link.videoAutoPlay)
            url += QStringLiteral("?autoplay=1");
        // The time is a fragment, so it has to follow the "?autoplay=1" query. For 1m30s this adds
        // "#t=1m30s", where the YouTube address takes the total, "start=90".
        if (start.seconds > 0)
            url += QStringLiteral("#t=%1m%2s").arg(start.minutes).arg(start.rest);
    }
    return url;
}

QString SiteBase(const SiteAddress& site)
{
    const QString domain = site.domain.contains(QLatin1String("://"))
                               ? site.domain
                               : QStringLiteral("http://") + site.domain;
    return domain + u'/' + site.subdomain;
}

QString PdfViewerURL(const QString& pageName, const QString& link, const SiteAddress& site,
                     const ServiceHosts& hosts)
{
    QString document = link;
    if (!link.contains(QLatin1String("http"))) {
        document = SiteBase(site) + u'/' + site.serverFolder + u'/' + pageName +
                   QStringLiteral("Files/") + link;
    } else if (link.contains(QLatin1String("dropbox"))) {
        const qsizetype equals = link.indexOf(u'=');
        document = equals < 0 ? link + QStringLiteral("?dl=1") : link.left(equals + 1) + u'1';
    }
    return hosts.pdfViewer + QStringLiteral("/viewer?url=") + urlQueryValue(document) +
           QStringLiteral("&embedded=true");
}

QString LinkedPageURL(const QString& link, const SiteAddress& site)
{
    QString url = link;
    // The link "trips/rome" becomes "rome.html" on a page outside the root folder, and the site's
    // full address ending in "/trips/rome.html" on a page in root.
    if (site.serverFolder != QLatin1String("root")) {
        if (!link.toUpper().contains(QLatin1String("HTTP"))) {
            url = link.mid(link.lastIndexOf(u'/') + 1).left(64);
            if (url == QLatin1String("index"))
                url = SiteBase(site) + QStringLiteral("/root/index");
        }
    } else if (link.contains(u'/') && !link.toUpper().contains(QLatin1String("HTTP"))) {
        url = SiteBase(site) + u'/' + link;
    }
    // Only the site's own pages are named without their ".html"; an address with a scheme
    // ("https://example.org/x?a=1&b=2") is the page's whole address and is kept as typed.
    if (!hasAddressScheme(link) && !url.contains(QLatin1String(".html")))
        url += QStringLiteral(".html");
    return url;
}

float LinkedPageScale(int pageWidth, int pageHeight, const PageCorners& holder,
                      std::optional<QSize> picture)
{
    if (!picture || picture->width() <= 0 || picture->height() <= 0)
        return 1.0f;
    const int bw = NearestInt(holder.x2 * pageWidth - holder.x1 * pageWidth);
    const int bh = NearestInt(holder.y2 * pageHeight - holder.y1 * pageHeight);
    const float pw = float(picture->width());
    const float ph = float(picture->height());
    const float r = pw / ph;
    // A wide picture is fitted by width first, then by height if it is still too tall. For 800 x
    // 400 in a holder of 200 x 50, r is 2 and th is 100, more than 50, so tw becomes 100 and the
    // scale 0.125. Square and tall pictures take the mirrored path below.
    if (ph < pw) {
        float tw = float(bw);
        float th = float(NearestInt(double(bw / r)));
        if (th > float(bh))
            tw = float(NearestInt(double(r * float(bh))));
        return tw / pw;
    }
    float th = float(bh);
    const float tw = float(NearestInt(double(r * float(bh))));
    if (tw > float(bw))
        th = float(NearestInt(double(float(bw) / r)));
    return th / ph;
}

}  // namespace kv::web
