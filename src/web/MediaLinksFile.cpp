#include "web/MediaLinksFile.h"
#include "web/WebSettings.h"

#include "base/AppContext.h"
#include "base/PrefValues.h"
#include "base/TextFiles.h"

#include <QFileInfo>

using namespace kv::base;

namespace kv::web {

namespace {

QString mediaLinksPath(const AppContext& app)
{
    return app.paths.programDataDir + QStringLiteral("MediaLinks.txt");
}

}  // namespace

void LoadMediaLinks(AppContext& app)
{
    auto& links = app.web.mediaLinkDefaults;
    for (QString& link : links)
        link.clear();
    const QString path = mediaLinksPath(app);
    if (!QFileInfo::exists(path)) {
        WriteMediaLinksFile(app);
        return;
    }
    for (const QString& line : ReadTextLines(path)) {
        const std::optional<PrefKeyValue> kv = SplitPrefLine(line);
        if (!kv)
            continue;
        for (int i = 0; i < MediaLinkCount; ++i) {
            if (kv->key == QLatin1String(kMediaLinkKeys[i])) {
                links[i] = kv->value;
                break;
            }
        }
    }
}

bool WriteMediaLinksFile(AppContext& app)
{
    QStringList lines;
    for (int i = 0; i < MediaLinkCount; ++i)
        lines << QLatin1String(kMediaLinkKeys[i]) + "=" + app.web.mediaLinkDefaults[i];
    return WriteTextLines(mediaLinksPath(app), lines);
}

}  // namespace kv::web
