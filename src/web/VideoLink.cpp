#include "web/VideoLink.h"

#include "base/Conversions.h"
#include "page/Page.h"

#include <algorithm>

namespace kv::web {

VideoLinkFields VideoLinkFieldsOf(const Page& page, int i)
{
    VideoLinkFields f;
    f.closingX = page.webPage.vidClosingX != 0;
    if (!page.isObjectIndex(i))
        return f;
    const TCollageGraphic& g = page.graphic(i);
    f.link = g.linkPointer;
    f.startMin = g.videoStartMinStr;
    f.startSec = g.videoStartSecStr;
    f.autoPlay = g.videoAutoPlay != 0;
    f.loop = g.videoLoop != 0;
    f.visibleAtStartUp = g.vidShowOnOpen != 0;
    return f;
}

bool IsVideoStartText(const QString& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

bool ApplyVideoLink(Page& page, int i, const VideoLinkFields& fields)
{
    if (!page.isObjectIndex(i) || !IsVideoStartText(fields.startMin) ||
        !IsVideoStartText(fields.startSec))
        return false;
    page.webPage.vidClosingX = BoolToInt(fields.closingX);
    if (fields.visibleAtStartUp)
        for (int k = 1; k <= page.graphicCount; ++k)
            page.graphic(k).vidShowOnOpen = 0;
    TCollageGraphic& g = page.graphic(i);
    g.linkType = LinkType::Video;
    g.linkPointer = fields.link;
    g.videoStartMinStr = fields.startMin;
    g.videoStartSecStr = fields.startSec;
    g.videoAutoPlay = BoolToInt(fields.autoPlay);
    g.videoLoop = BoolToInt(fields.loop);
    g.vidShowOnOpen = BoolToInt(fields.visibleAtStartUp);
    return true;
}

}  // namespace kv::web
