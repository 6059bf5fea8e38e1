#pragma once

#include <array>

namespace kv::platform {
struct ProductPaths;
}  // namespace kv::platform

namespace kv::web {

struct WebSettings;

// The media link defaults: nine addresses the user keeps in "MediaLinks.txt" and gives to
// media buttons and media links. The entries of `mediaLinkDefaults` are in file order.
enum MediaLinkIndex {
    MediaLinkFacebook,
    MediaLinkYoutube,
    MediaLinkLinkedIn,
    MediaLinkPinterest,
    MediaLinkTwitter,
    MediaLinkInstagram,
    MediaLinkEmail,
    MediaLinkWWW,
    MediaLinkOther,
    MediaLinkCount
};

// The keys of "MediaLinks.txt", in the order the file is written (and of MediaLinkIndex).
inline constexpr std::array<const char*, MediaLinkCount> kMediaLinkKeys = {
    "Facebook", "Youtube", "LinkedIn", "Pinterest", "Twitter",
    "Instagram", "Email", "WWW", "Other"};

// Fills `mediaLinkDefaults` from "MediaLinks.txt". A missing file is created with the nine
// keys and empty values. Each line is split at its first "="; its key must match exactly
// (letter case counts); other keys and lines without "=" are skipped, and a key given
// twice takes its later value. Entries the file does not give are empty.
void LoadMediaLinks(WebSettings& web, const platform::ProductPaths& paths);

// Rewrites "MediaLinks.txt" whole from `mediaLinkDefaults`, values as typed. False when
// the file could not be written (the old file is then left as it was).
bool WriteMediaLinksFile(const WebSettings& web, const platform::ProductPaths& paths);

}  // namespace kv::web
