#pragma once

#include "web/MediaLinksFile.h"

#include <QString>

#include <array>

namespace kv::platform {
class Prompter;
struct ProductPaths;
}  // namespace kv::platform
namespace kv::page {
struct TCollageGraphic;
}  // namespace kv::page

namespace kv::web {

// What the "Media Links" window gives an object: the address in "Link to Use" and the
// tab choice ("Open In New Tab" or "Open in Current Tab").
struct MediaLinkChoice
{
    QString linkToUse;
    bool newTab = true;
};

// The window's pre-fill from an object: its target, and the tab it opens in (the current
// tab only when the object says so).
MediaLinkChoice MediaLinkChoiceOf(const page::TCollageGraphic& g);

// "OK": an empty address removes the link; an address holding "@" is an e-mail link,
// which always opens a new tab; any other address is a media link in the chosen tab.
void ApplyMediaLink(page::TCollageGraphic& g, const MediaLinkChoice& choice);

// "Save These Links as Defaults": the nine defaults (in "MediaLinks.txt" order) take the
// fields and the file is rewritten. When the file cannot be written the user is told,
// and the defaults and the file stay as they were. True when saved.
bool SaveMediaLinkDefaults(WebSettings& web, platform::Prompter& prompter, const platform::ProductPaths& paths,
                           const std::array<QString, MediaLinkCount>& fields);

}  // namespace kv::web
