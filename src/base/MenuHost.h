#pragma once

#include <QString>

namespace kv::base {

struct AppContext;

// What the menu commands ask of the window that shows the menus. The main window
// implements it; tests use a recorder.
class MenuHost
{
public:
    virtual ~MenuHost() = default;

    // Fills the second-level list with a section ("[Crop]"), gives it the width, selects no
    // row, places the panel beside the chosen first-level row and shows it.
    virtual void showSecondMenu(const QString& bracketedSection, int listWidth) = 0;
    // The same for the third level, beside the chosen second-level row.
    virtual void showThirdMenu(const QString& bracketedSection, int listWidth) = 0;
    // Hides the three menu panels and lets the screen update once.
    virtual void hideMenuPanels() = 0;
    // Hides every floating panel of the window and the menus, and lets the screen update.
    virtual void hideAllPanels() = 0;
    // Closes the main window, which runs the close sequence.
    virtual void closeMainWindow() = 0;
};

// Opens a second level: `sendingDropdownText` names the section for the second-level
// dispatch, and the host shows it.
void OpenSecondDropdown(AppContext& app, MenuHost& host, const QString& sectionName,
                        int listWidth);
// Opens a third level: `secondSendingDropdownText` := the dispatch name (usually the
// section's own name), and the host shows the section.
void OpenThirdDropdown(AppContext& app, MenuHost& host, const QString& sectionName,
                       const QString& dispatchName, int listWidth);

}  // namespace kv::base
