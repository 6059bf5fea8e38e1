#pragma once

#include <QString>

struct AppContext;
class MenuHost;
struct MenuRoutes;

// A chosen first-level row goes to the handler of the open menu (topMenuIndex) with its
// exact text.
void MainDropdownMenuItemClick(AppContext& app, MenuHost& host, const MenuRoutes& routes,
                               const QString& row);

// A chosen second-level row goes, by the section on show (sendingDropdownText), to the
// operation that owns the section; the media-holder rows then add their holder whatever
// the section.
void SecondDropdownMenuItemClick(AppContext& app, MenuHost& host, const MenuRoutes& routes,
                                 const QString& row);

// A chosen third-level row goes, by the dispatch name of its opener
// (secondSendingDropdownText), to the operation that finishes the choice.
void ThirdDropdownMenuItemClick(AppContext& app, MenuHost& host, const MenuRoutes& routes,
                                const QString& row);

// The variant (1 to 4) of an artistic-effect row for the dispatch name "Watercolor",
// "Chalk Sketch" or "Pencil Sketch"; 0 for any other row or name.
int ArtisticVariant(const QString& dispatchName, const QString& row);

// The blend mode (1 Normal, 2 Light, 3 Dark, 4 Bold) of a [Texturize Image] row, found by
// the mode word it contains so that the marker in front does not matter; 0 for none.
int BlendModeOfRow(const QString& row);
