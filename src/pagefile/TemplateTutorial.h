#pragma once

#include <QString>

struct Page;

// The template dialog's OK: the page becomes a template, and each non-empty field sets
// its tutorial link (an empty field keeps the link the page had). The page is not marked
// changed; the links reach the page file at the next save.
void ApplyTemplateTutorialLinks(Page& page, const QString& videoLink, const QString& textLink);
