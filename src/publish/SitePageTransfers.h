#pragma once

#include <QString>

namespace kv::platform {
class Prompter;
struct ProductPaths;
}  // namespace kv::platform

namespace kv::publish {

struct PublishSettings;

// Single page transfers for work that rewrites pages of the user's site (link repair):
// each call logs in with the saved account, does its one transfer byte for byte (binary),
// and logs out. Folder and page names must be one path segment; others are refused unsent.

// Fetches folder/page.html into `localFile`, which is replaced only once the page arrived
// whole. False when there is no account, no connection, or no such page.
bool DownloadSitePage(const PublishSettings& s, platform::Prompter& prompter, const platform::ProductPaths& paths,
                      const QString& folder, const QString& page, const QString& localFile);

// Stores `localFile` under its own name into the page folder: it goes up under a temporary
// name and is renamed over the server's copy once stored, so a refused or broken transfer
// leaves that copy as it was (and no temporary file). False on any failure.
bool StoreSitePage(const PublishSettings& s, platform::Prompter& prompter, const platform::ProductPaths& paths,
                   const QString& folder, const QString& localFile);

}  // namespace kv::publish
