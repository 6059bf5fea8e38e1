#pragma once

#include <QObject>
#include <QString>

namespace kv::base { struct AppContext; }
namespace kv::commands { struct SubMenuGeometry; }
class QListWidget;
class QPushButton;
class QWidget;

// The three floating menu panels of the main window, the pointer squares of the second
// and third levels, and the bar that joins the first-level panel to its toolbar button.
// It builds the widgets (object names as the window's controls), fills the lists from the
// menu tables and places the panels; what a chosen row does is the window's business.
class MenuPanels : public QObject
{
public:
    MenuPanels(kv::base::AppContext& app, QWidget* window);

    void FillMainDropdownMenu(const QString& bracketedSection);
    void FillSecondDropdownMenu(const QString& bracketedSection);
    void FillThirdDropdownMenu(const QString& bracketedSection);

    // Sizes the first-level panel for its list and puts it, with the connector bar, under
    // the button; enables it and selects no row. The caller shows it.
    void PlaceMainMenuPanel(QWidget* button, int listWidth);
    // Beside the parent panel, level with `row` (1-based) of the parent list; disables the
    // parent.
    void PlaceSecondMenuPanel(int row);
    void PlaceThirdMenuPanel(int row);
    // A second level opened by a tool button rather than a first-level row (the tool
    // panel's "Crop", the tool bar's rotation button) stands under that button.
    void PlaceSecondMenuUnder(QWidget* button, double toolBarHeight);

    // Second and third levels: fill, width, no selected row, place beside the chosen row
    // of the parent list, show.
    void showSecondLevel(const QString& bracketedSection, int listWidth);
    void showThirdLevel(const QString& bracketedSection, int listWidth);
    void showMainLevel();

    void hideSecondLevel();
    void hideThirdLevel();
    // Hides the three panels and the connector bar.
    void hideAll();
    // Selects no row in the first- and second-level lists.
    void clearSelections();

    QWidget* MainMenuPanel;
    QWidget* MenuPanelBGRect;
    QListWidget* MainDropdownMenu;
    QPushButton* btnMainMenuCancel;

    QWidget* SecondMenuPanel;
    QWidget* SecondMenuPanelGBRect;
    QWidget* SecondMenuPointerRect;
    QListWidget* SecondDropdownMenu;
    QPushButton* btnSecondMenuBack;
    QPushButton* btnSecondMenuCancel;

    QWidget* ThirdMenuPanel;
    QWidget* ThirdMenuPanelBGRect;
    QWidget* ThirdMenuPointerRect;
    QListWidget* ThirdDropdownMenu;
    QPushButton* btnThirdMenuBack;
    QPushButton* btnThirdMenuCancel;

    QWidget* MenuVertLine1;

private:
    void fill(QListWidget* list, const QStringList& table, const QString& bracketedSection);
    void placeSubPanel(int level, int row);
    void applySubPanel(int level, const kv::commands::SubMenuGeometry& g);
    void restack();

    kv::base::AppContext& mApp;
    QWidget* mWindow;
};
