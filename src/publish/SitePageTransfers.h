#pragma once

#include <QString>

namespace kv::base {
struct AppContext;
}  // namespace kv::base

namespace kv::publish {

// Single page transfers for work that rewrites pages of the user's site (link repair):
// each call logs in with the saved account, does its one transfer byte for byte (binary),
// and logs out. Folder and page names must be one path segment; others are refused unsent.

// Fetches folder/page.html into `localFile`, which is replaced only once the page arrived
// whole. False when there is no account, no connection, or no such page.
bool DownloadSitePage(base::AppContext& app, const QString& folder, const QString& page,
                      const QString& localFile);

// Stores `localFile` under its own name into the page folder; the server's copy is replaced
// by the one transfer, so a refused store leaves it as it was. False on any failure.
bool StoreSitePage(base::AppContext& app, const QString& folder, const QString& localFile);

}  // namespace kv::publish
