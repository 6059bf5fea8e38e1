#pragma once

#include <QString>

namespace kv::page {
struct PageDocument;
}  // namespace kv::page

namespace kv::web {

struct WebSettings;

// The link a new media button gets from its picture's file name: a button of the factory
// "MediaButtons" folder stands for a social site, e-mail or a pin button, and links to the
// address the user keeps for it in "MediaLinks.txt".

// Clears object i's link, then gives it the link kind (11 media link, 9 e-mail, 12 pin
// button) and default target that `fileName` (its exact file name, folder ignored) stands
// for. Another name leaves the object without a link.
void SetMediaButtonLink(page::PageDocument& doc, const WebSettings& web, int i, const QString& fileName);

}  // namespace kv::web
