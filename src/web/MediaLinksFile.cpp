/*
 * Loads and stores the media link defaults as "key=value" lines. The key table and the array of
 * addresses share one index, so entry i belongs to key i in both directions.
 */
#include "web/MediaLinksFile.h"
#include "web/WebSettings.h"

#include "base/PrefValues.h"
#include "base/TextFiles.h"
#include "platform/ProductPaths.h"

#include <QFileInfo>

using namespace kv::base;

namespace kv::web {

namespace {

QString mediaLinksPath(const platform::ProductPaths& paths)
{
    return paths.programDataDir + QStringLiteral("MediaLinks.txt");
}

}  // namespace

void LoadMediaLinks(WebSettings& web, const platform::ProductPaths& paths)
{
    auto& links = web.mediaLinkDefaults;
    // Clearing comes first so that keys absent from the file do not keep earlier values, and so
    // that a newly created file gets empty ones.
    for (QString& link : links)
        link.clear();
    const QString path = mediaLinksPath(paths);
    if (!QFileInfo::exists(path)) {
        WriteMediaLinksFile(web, paths);
        return;
    }
    for (const QString& line : ReadTextLines(path)) {
        const std::optional<PrefKeyValue> kv = SplitPrefLine(line);
        if (!kv)
            continue;
        for (int i = 0; i < MediaLinkCount; ++i) {
            if (kv->key == QLatin1String(kMediaLinkKeys[i])) {
                links[i] = kv->value;
                // This leaves only the key search; reading goes on, so a repeated key overwrites
                // its earlier value.
                break;
            }
        }
    }
}

bool WriteMediaLinksFile(const WebSettings& web, const platform::ProductPaths& paths)
{
    QStringList lines;
    // Entries without an address are written too, for example as "Email=".
    for (int i = 0; i < MediaLinkCount; ++i)
        lines << QLatin1String(kMediaLinkKeys[i]) + "=" + web.mediaLinkDefaults[i];
    return WriteTextLines(mediaLinksPath(paths), lines);
}

}  // namespace kv::web
