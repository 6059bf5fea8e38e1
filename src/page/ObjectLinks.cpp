#include "page/ObjectLinks.h"

#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/WorkingFolder.h"

#include <QFile>

using namespace kv::base;

namespace kv::page {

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

bool namesFile(const TCollageGraphic& g, const QString& name)
{
    return (g.link.type != LinkType::None && g.link.target == name) || g.link.popupText == name;
}

}  // namespace

bool LinkTargetIsFile(LinkType linkType)
{
    switch (linkType) {
    case LinkType::Audio:
    case LinkType::PopupText:
    case LinkType::PopupPhoto:
    case LinkType::Pdf:
    case LinkType::HtmlCode:
    case LinkType::GraphicMessage:
        return true;
    default:
        return false;
    }
}

bool LinkFileInUse(const Page& page, int i, const QString& name)
{
    if (name.isEmpty())
        return false;
    if (i != 0 && namesFile(page.graphic(0), name))
        return true;
    for (int k = 1; k <= page.graphicCount; ++k)
        if (k != i && namesFile(page.graphic(k), name))
            return true;
    return false;
}

void DeleteLinkFileUnlessShared(PageDocument& doc, int i, const QString& name)
{
    if (LinkFileInUse(doc.page, i, name))
        return;
    // Only bare names reach the folder: an address or a path names no file of the page.
    if (const std::optional<QString> path = doc.folder.filePath(name))
        QFile::remove(*path);
}

void ClearObjectLinkFiles(PageDocument& doc, int i)
{
    Page& page = doc.page;
    if (!page.isObjectIndex(i))
        return;
    TCollageGraphic& g = page.graphic(i);
    // A drop-down menu's items are the page's own settings.
    if (g.link.type == LinkType::Menu)
        resetPageMenu(page.webPage);
    if (g.link.type != LinkType::None) {
        const QString target = g.link.target;
        const QString popupText = g.link.popupText;
        if (LinkTargetIsFile(g.link.type))
            DeleteLinkFileUnlessShared(doc, i, target);
        if (popupText != target)
            DeleteLinkFileUnlessShared(doc, i, popupText);
    }
    g.link.type = LinkType::None;
    g.link.target.clear();
    // The popup text belonged to the link; a name left behind would keep its file alive for
    // the objects that still share it.
    g.link.popupText.clear();
}

}  // namespace kv::page
