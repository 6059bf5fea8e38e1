#pragma once

#include "page/CollageGraphic.h"

#include <QString>

namespace kv::base {
struct AppContext;
}  // namespace kv::base

namespace kv::page {

class Page;
struct PageDocument;

// True for the link kinds whose target may be a file of the working folder: audio, popup
// text, popup photo, PDF, inserted HTML and graphic message. The other kinds hold a page
// name, an address or a control word, which never name a file of the page.
bool LinkTargetIsFile(LinkType linkType);

// True when `name` is the target or the popup text of an object other than `i`, or of the
// link clipboard (record 0), so its file must stay.
bool LinkFileInUse(const Page& page, int i, const QString& name);

// Deletes `name` from the working folder unless it is no bare name or another user of it
// remains (LinkFileInUse); a missing file or one that cannot be deleted is passed over.
void DeleteLinkFileUnlessShared(PageDocument& doc, int i, const QString& name);

// Clears the link of object i as Remove Link and its deletion need: a drop-down menu link
// resets the page's menu (width "Standard", text size "30", item names and links emptied;
// the item count, types and photo settings stay); the files the link names in the working
// folder (a file target and the popup text) are deleted unless another object still names
// them; the object's link kind, target and popup text name are cleared.
void ClearObjectLinkFiles(PageDocument& doc, int i);

}  // namespace kv::page
