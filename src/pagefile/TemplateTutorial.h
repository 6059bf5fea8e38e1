#pragma once

#include <QString>

namespace kv::page {
struct Page;
}  // namespace kv::page

namespace kv::pagefile {

// The template dialog's OK: the page becomes a template, and each non-empty field sets
// its tutorial link (an empty field keeps the link the page had). The page is not marked
// changed; the links reach the page file at the next save.
void ApplyTemplateTutorialLinks(page::Page& page, const QString& videoLink, const QString& textLink);

}  // namespace kv::pagefile
