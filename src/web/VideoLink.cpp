/*
 * Moves the video link dialog's fields out of the page and back into it. Writing checks everything
 * first, so a refusal leaves the page as it was.
 */
#include "web/VideoLink.h"

#include "base/Conversions.h"
#include "page/Page.h"

#include <algorithm>

using namespace kv::base;
using namespace kv::page;

namespace kv::web {

VideoLinkFields VideoLinkFieldsOf(const Page& page, int i)
{
    VideoLinkFields f;
    // Read before the index check because it belongs to the page: without a valid object the other
    // fields keep their defaults.
    f.closingX = page.webPage.vidClosingX != 0;
    if (!page.isObjectIndex(i))
        return f;
    const TCollageGraphic& g = page.graphic(i);
    f.link = g.link.target;
    f.startMin = g.link.videoStartMin;
    f.startSec = g.link.videoStartSec;
    f.autoPlay = g.link.videoAutoPlay != 0;
    f.loop = g.link.videoLoop != 0;
    f.visibleAtStartUp = g.link.videoShowOnOpen != 0;
    return f;
}

bool IsVideoStartText(const QString& text)
{
    // An empty text passes, so a start may be left blank; "1:30" is refused.
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

bool ApplyVideoLink(Page& page, int i, const VideoLinkFields& fields)
{
    if (!page.isObjectIndex(i) || !IsVideoStartText(fields.startMin) ||
        !IsVideoStartText(fields.startSec))
        return false;
    page.webPage.vidClosingX = BoolToInt(fields.closingX);
    // Object i is cleared here too and gets its flag back below, so the loop must come first.
    // Without the option, other objects keep their flags.
    if (fields.visibleAtStartUp)
        for (int k = 1; k <= page.graphicCount; ++k)
            page.graphic(k).link.videoShowOnOpen = 0;
    TCollageGraphic& g = page.graphic(i);
    g.link.type = LinkType::Video;
    g.link.target = fields.link;
    g.link.videoStartMin = fields.startMin;
    g.link.videoStartSec = fields.startSec;
    g.link.videoAutoPlay = BoolToInt(fields.autoPlay);
    g.link.videoLoop = BoolToInt(fields.loop);
    g.link.videoShowOnOpen = BoolToInt(fields.visibleAtStartUp);
    return true;
}

}  // namespace kv::web
