/*
 * Looks up a picture's file name in a fixed table and gives the object the link kind and default
 * address of the matching row. The old link is cleared before the search, so a name without a
 * match leaves no link behind.
 */
#include "web/MediaButtonLinks.h"

#include "page/ObjectLinks.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "web/MediaLinksFile.h"
#include "web/WebSettings.h"

#include <QFileInfo>

#include <array>

using namespace kv::page;

namespace kv::web {

namespace {

struct MediaButton
{
    const char* file;
    LinkType linkType;
    MediaLinkIndex target;
};

constexpr LinkType kMediaLink = LinkType::SocialMedia;
constexpr LinkType kEmailLink = LinkType::Email;
constexpr LinkType kPinButton = LinkType::Pinterest;

// The file names differ, so the order of the rows has no effect. Two rows share the Pinterest
// address and differ only in link kind.
constexpr std::array<MediaButton, 10> kMediaButtons = {{
    {"FBBtn.png", kMediaLink, MediaLinkFacebook},
    {"YTBtn.png", kMediaLink, MediaLinkYoutube},
    {"TwitterBtn.png", kMediaLink, MediaLinkTwitter},
    {"LinkedInBtn.png", kMediaLink, MediaLinkLinkedIn},
    {"PinterestBtn.png", kMediaLink, MediaLinkPinterest},
    {"InstagramBtn.png", kMediaLink, MediaLinkInstagram},
    {"WWWBtn.png", kMediaLink, MediaLinkWWW},
    {"EmailBtn.png", kEmailLink, MediaLinkEmail},
    {"PinItBtn.png", kPinButton, MediaLinkPinterest},
    {"MyBtn.png", kMediaLink, MediaLinkOther},
}};

}  // namespace

void SetMediaButtonLink(PageDocument& doc, const WebSettings& web, int i, const QString& fileName)
{
    Page& page = doc.page;
    if (!page.isObjectIndex(i))
        return;
    // This runs before the fields are reset, while the object still holds its old link type and
    // target.
    ClearObjectLinkFiles(doc, i);
    TCollageGraphic& g = page.graphic(i);
    g.link.type = LinkType::None;
    g.link.target.clear();
    const QString name = QFileInfo(fileName).fileName();
    for (const MediaButton& button : kMediaButtons) {
        // Letter case counts: "icons/FBBtn.png" matches the first row, "fbbtn.png" matches none.
        if (name == QLatin1String(button.file)) {
            g.link.type = button.linkType;
            // The object takes the address as it is now; a later change of the defaults does not
            // reach it.
            g.link.target = web.mediaLinkDefaults[size_t(button.target)];
            return;
        }
    }
}

}  // namespace kv::web
