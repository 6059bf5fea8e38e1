/*
 * Carries a link choice between an object and a plain struct, and keeps the nine defaults in
 * memory and on disk in step. The link kind is not chosen by the caller but derived from the
 * address text.
 */
#include "web/MediaLinks.h"

#include "base/Alerts.h"
#include "platform/ProductPaths.h"
#include "page/CollageGraphic.h"
#include "web/WebSettings.h"

using namespace kv::base;
using namespace kv::page;

namespace kv::web {

MediaLinkChoice MediaLinkChoiceOf(const TCollageGraphic& g)
{
    return MediaLinkChoice{.linkToUse = g.link.target, .newTab = g.link.mediaNewPage != 0};
}

void ApplyMediaLink(TCollageGraphic& g, const MediaLinkChoice& choice)
{
    // Stored before the kind is decided, so an empty choice also wipes the old address.
    g.link.target = choice.linkToUse;
    if (choice.linkToUse.isEmpty()) {
        g.link.type = LinkType::None;
    } else if (choice.linkToUse.contains('@')) {
        g.link.type = LinkType::Email;
        g.link.mediaNewPage = 1;
    } else {
        g.link.type = LinkType::SocialMedia;
        g.link.mediaNewPage = choice.newTab ? 1 : 0;
    }
}

bool SaveMediaLinkDefaults(WebSettings& web, platform::Prompter& prompter, const platform::ProductPaths& paths,
                           const std::array<QString, MediaLinkCount>& fields)
{
    auto& defaults = web.mediaLinkDefaults;
    // WriteMediaLinksFile takes its values from web, so the new ones must be in place before the
    // write. This copy brings the old ones back if the write fails.
    const auto before = defaults;
    for (size_t k = 0; k < fields.size(); ++k)
        defaults[k] = fields[k];
    if (WriteMediaLinksFile(web, paths))
        return true;
    defaults = before;
    ShowAlert(prompter,
              MessageNaming(QStringLiteral("The media links could not be saved."),
                            paths.programDataDir + QStringLiteral("MediaLinks.txt")),
              AlertKind::Error);
    return false;
}

}  // namespace kv::web
