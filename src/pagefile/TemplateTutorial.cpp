/*
 * Copies each non-empty link into the page with its matching flag, and marks the page a template
 * even when both links are empty.
 */
#include "pagefile/TemplateTutorial.h"

#include "page/Page.h"

using namespace kv::page;

namespace kv::pagefile {

void ApplyTemplateTutorialLinks(Page& page, const QString& videoLink, const QString& textLink)
{
    if (!videoLink.isEmpty()) {
        page.hasTemplateVideoTutorial = true;
        page.videoTutorialSpec = videoLink;
    }
    if (!textLink.isEmpty()) {
        page.hasTemplateTextTutorial = true;
        page.textTutorialSpec = textLink;
    }
    page.isPageTemplate = true;
}

}  // namespace kv::pagefile
