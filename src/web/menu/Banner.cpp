/*
 * Carries the scrolling banner's settings between the page and its dialog. BannerFieldsOf reads
 * them out for display, StoreBannerFields writes the edited fields back into the page and marks it
 * changed, and BannerThemes supplies the theme names.
 */
#include "web/menu/Banner.h"

#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageLifecycle.h"

using namespace kv::page;

namespace kv::web {

QStringList BannerThemes()
{
    return {QStringLiteral("Blue on Blue"),   QStringLiteral("Blue on White"),  QStringLiteral("Blue on Yellow"),
            QStringLiteral("Red on Red"),     QStringLiteral("Red on White"),   QStringLiteral("Red on Yellow"),
            QStringLiteral("Black on White"), QStringLiteral("Black on Blue"),  QStringLiteral("Black on Red"),
            QStringLiteral("Black on Yellow")};
}

BannerFields BannerFieldsOf(const PageWebSettings& web)
{
    BannerFields f;
    f.text = web.bannerText;
    f.url = web.bannerURLLink;
    f.theme = web.bannerColor;
    f.linked = web.hasBannerURLLink == 1;
    // A stored speed outside 0 to 2 shows as -1, no button checked. StoreBannerFields skips -1, so
    // a stored 5 survives an OK unless a speed is picked.
    f.speed = web.scrollSpeed >= 0 && web.scrollSpeed <= 2 ? web.scrollSpeed : -1;
    return f;
}

void StoreBannerFields(PageDocument& doc, const BannerFields& fields)
{
    PageWebSettings& web = doc.page.webPage;
    web.bannerText = fields.text;
    web.bannerURLLink = fields.url;
    web.bannerColor = fields.theme;
    web.hasBannerURLLink = fields.linked ? 1 : 0;
    if (fields.speed >= 0 && fields.speed <= 2)
        web.scrollSpeed = fields.speed;
    doc.lifecycle.pageChanged = true;
}

}  // namespace kv::web
