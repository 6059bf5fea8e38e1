#pragma once

#include <QString>
#include <QStringList>

namespace kv::page {
struct PageDocument;
struct PageWebSettings;
}  // namespace kv::page

namespace kv::web {

// The scrolling banner's settings as its dialog ("Banner Definition") shows them.
struct BannerFields
{
    QString text;   // BannerTextEF
    QString url;    // BannerURLLinkEF
    QString theme;  // BannerColorCombo: one of the themes, or typed
    bool linked = false;  // BannerLinkToPageCB
    int speed = 1;        // the checked speed button: 0 slow, 1 medium, 2 fast; -1 none
};

// The ten colour themes of the theme list, in its order.
QStringList BannerThemes();

// The dialog as the [Add] menu fills it from the page's settings.
BannerFields BannerFieldsOf(const page::PageWebSettings& web);

// OK: the fields become the page's banner settings (a typed theme as typed; with no speed
// button checked the speed stays) and the page is marked changed.
void StoreBannerFields(page::PageDocument& doc, const BannerFields& fields);

}  // namespace kv::web
