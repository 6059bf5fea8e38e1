#pragma once

#include <QString>

struct AppContext;
class MenuHost;

// The menu choices that the second- and third-level lists finish themselves.

// [Slideshow Control]: makes the selected object step, or show and hide, the page's
// slideshow ("Next", "Previous", "Show").
void SetSlideshowControlLink(AppContext& app, MenuHost& host, const QString& row);
inline constexpr const char* kOtherLinkMessage =
    "This object has been assigned a different type of link.  You must first delete that "
    "link before assigning this link type.";
// [Card Size]: starts a greeting-card page of the paper size and the chosen fold.
void SetCardPageSize(AppContext& app, MenuHost& host, const QString& row);
// [User Selected Guide]: arms the drag that draws a transparent or solid guide.
void SetUserGuideKind(AppContext& app, MenuHost& host, const QString& row);

// The first-level [New] menu: keeps a selected text box's first line for the family
// tree, then runs the row (DoNewMenuItem).
void NewMenuRow(AppContext& app, MenuHost& host, const QString& row);
