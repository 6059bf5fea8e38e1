#include "page/ObjectLinks.h"

#include "base/AppContext.h"
#include "page/Page.h"
#include "page/WorkingFolder.h"

#include <QFile>

namespace {

void resetPageMenu(PageWebSettings& web)
{
    web.menuWidth = QStringLiteral("Standard");
    web.menuTextSize = QStringLiteral("30");
    for (int k = 1; k <= kMaxMenuItems; ++k) {
        web.menuItemNames[size_t(k)].clear();
        web.menuItemLinks[size_t(k)].clear();
    }
}

bool targetSharedByAnother(const Page& page, int i, const QString& target)
{
    for (int k = 1; k <= page.graphicCount; ++k)
        if (k != i && page.graphic(k).linkPointer == target)
            return true;
    return false;
}

}  // namespace

void ClearObjectLinkFiles(AppContext& app, int i)
{
    Page& page = app.page;
    if (!page.isObjectIndex(i))
        return;
    TCollageGraphic& g = page.graphic(i);
    // A drop-down menu's items are the page's own settings.
    if (g.linkType == LinkType::Menu)
        resetPageMenu(page.webPage);
    if (int(g.linkType) > 0 && !targetSharedByAnother(page, i, g.linkPointer)) {
        // Only bare names reach the folder: a target that is an address names no file.
        const WorkingFolder folder = WorkingFolder::of(app);
        for (const QString& name : {g.linkPointer, g.phPopupText})
            if (const std::optional<QString> path = folder.filePath(name))
                QFile::remove(*path);
    }
    g.linkType = LinkType::None;
    g.linkPointer.clear();
}
