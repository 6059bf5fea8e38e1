#pragma once

#include <QString>

struct AppContext;
class MenuHost;

// The menu choices that the second- and third-level lists finish themselves.

// [Slideshow Control]: makes the selected object step, or show and hide, the page's
// slideshow ("Next", "Previous", "Show").
void SetSlideshowControlLink(AppContext& app, MenuHost& host, const QString& row);
// [Card Size]: starts a greeting-card page of the paper size and the chosen fold.
void SetCardPageSize(AppContext& app, MenuHost& host, const QString& row);
// [Orientation]: the orientation of the new page whose size was chosen one level up.
void SetNewPageOrientation(AppContext& app, MenuHost& host, const QString& row);
// [User Selected Guide]: arms the drag that draws a transparent or solid guide.
void SetUserGuideKind(AppContext& app, MenuHost& host, const QString& row);
// [Book Holder] opened as "Book Holder Page": a new page for a standard or an up/down book.
void SetBookHolderPageKind(AppContext& app, MenuHost& host, const QString& row);
