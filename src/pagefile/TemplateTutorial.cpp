#include "pagefile/TemplateTutorial.h"

#include "page/PageDocument.h"

void ApplyTemplateTutorialLinks(PageDocument& page, const QString& videoLink, const QString& textLink)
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
