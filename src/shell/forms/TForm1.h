#pragma once

#include "base/ColorTarget.h"
#include "base/MenuHost.h"
#include "commands/MenuGeometry.h"

#include <QWidget>

#include <functional>

namespace kv::base { struct AppContext; }
class QtPrompter;
class QLabel;
class QPushButton;
class QScrollArea;
class QFrame;
class TAlertForm;
class PageArea;
class LayerStripPanel;
class TColorPanel;
class TTemplateTutorialForm;
class CardSectorButtons;
class PictureTools;
class MenuPanels;
class QListWidget;
class QListWidgetItem;
namespace kv::commands { struct ToolbarMenu; }

// The main window: the toolbar of menu buttons, the tool panel, the picture-selection
// panel on the right and the page picture in its scroll box. It is a thin frame over
// the core: its handlers read their controls, call one core operation and show the
// outcome.
class TForm1 : public QWidget, public kv::base::MenuHost
{
public:
    // `windowPrompter`, when given, is the window prompter of `app` that the alert window
    // and the busy panel are installed into (tests pass a scripted prompter in `app`).
    // `attachWindows` is called once the controls exist and before the start-up work, so
    // that the windows code below this layer opens can reach this window's controls.
    TForm1(kv::base::AppContext& app, QtPrompter* windowPrompter,
           const std::function<void(TForm1&)>& attachWindows = {});
    ~TForm1() override;

    // Start-up: builds the folder tree and state through the core, then sets the
    // controls. Called once by the constructor.
    void FormCreate();
    // Runs its work once, at the first activation (menus, system fonts, splash closed).
    void FormActivate();
    // Fits the page picture to the window.
    void FormResize();
    // The close sequence (also run by the window's close box).
    void FormClose();

    void GlobalExceptionHandler(const QString& what);
    void ShowComputingPanel(const QString& text, bool show);
    void UpdateWindowCaption(const QString& pageName);
    // Shows the page as it now stands: the composed picture, the caption, the page buttons.
    void RefreshPageView();
    // The image adjustment panel for the selected picture, modal; the page view follows.
    void ShowImageAdjustPanel();
    // The colour panel preset to `colour` for `target`, the menus closed first.
    void ShowColorPanel(kv::base::ColorTarget target, QRgb colour);
    // The JPEG size dialog of the "User Defined" export; an empty size when cancelled.
    QSize AskJpegSize();

    // Called once the first activation closed the splash window.
    std::function<void()> onFirstActivation;

    // The menu buttons of the toolbar: each opens its first-level menu under itself.
    void btnNewClick();
    void btnAddObjectClick();
    void btnEditClick();
    void btnLayerClick();
    void btnActionClick();
    void btnInternetClick();
    void btnHelpClick();
    void btnLinksClick();
    void btnCopyDataRectClick();
    void btnKFTClick();
    void btnTemplateClick();
    void btnCreateKVPTemplateClick();
    void btnCreateAutoTreeClick();

    // A chosen row of the first-, second- or third-level list.
    void MainDropdownMenuItemClick(QListWidgetItem* item);
    void SecondDropdownMenuItemClick(QListWidgetItem* item);
    void ThirdDropdownMenuItemClick(QListWidgetItem* item);
    void btnMainMenuCancelClick();
    void btnSecondMenuCancelClick();
    void btnThirdMenuCancelClick();
    void btnSecondMenuBackClick();
    void btnThirdMenuBackClick();

    // Hides the three menu panels, then lets the screen update.
    void HideMenuPanels();
    // Hides every floating panel of the window and the menus, then lets the screen update.
    void HideAllPanels();

    // MenuHost
    void showSecondMenu(const QString& bracketedSection, int listWidth) override;
    void showThirdMenu(const QString& bracketedSection, int listWidth) override;
    void hideMenuPanels() override { HideMenuPanels(); }
    void hideAllPanels() override { HideAllPanels(); }
    // Closes without asking: the caller has asked, or nobody can answer (a termination
    // request).
    void closeMainWindow() override;
    // A page file named when the program was started, opened as "Open Page" opens one.
    void OpenPageFileArgument(const QString& path);

    QWidget* ToolBar1;
    QWidget* ToolPanel;
    QWidget* ImageSelectionPanel;
    QScrollArea* ScrollBox1;
    QLabel* Image1;
    QFrame* ComputingPanel;
    QLabel* DelayLabel;
    QPushButton* btnNew;
    QPushButton* btnAddObject;
    QPushButton* btnEdit;
    QPushButton* btnLayer;
    QPushButton* btnAction;
    QPushButton* btnKFT;
    QPushButton* btnLinks;
    QPushButton* btnTemplate;
    QPushButton* btnInternet;
    QPushButton* btnHelp;
    QPushButton* btnCopyDataRect;
    QPushButton* btnCreateKVPTemplate = nullptr;
    QPushButton* btnCreateAutoTree = nullptr;
    TAlertForm* AlertForm;
    // The page's editing layer (over Image1) and the layer strip.
    PageArea* PageArea1 = nullptr;
    LayerStripPanel* LayerStrip1 = nullptr;
    TColorPanel* ColorPanel = nullptr;
    TTemplateTutorialForm* TemplateTutorialForm = nullptr;
    CardSectorButtons* CardButtons = nullptr;
    // Recall, Adjust, Eraser and the blur strip on the tool panel.
    PictureTools* PictureTools1 = nullptr;

    MenuPanels* Menus;
    QWidget* MainMenuPanel;
    QListWidget* MainDropdownMenu;
    QPushButton* btnMainMenuCancel;
    QWidget* SecondMenuPanel;
    QListWidget* SecondDropdownMenu;
    QWidget* SecondMenuPointerRect;
    QPushButton* btnSecondMenuBack;
    QPushButton* btnSecondMenuCancel;
    QWidget* ThirdMenuPanel;
    QListWidget* ThirdDropdownMenu;
    QPushButton* btnThirdMenuBack;
    QPushButton* btnThirdMenuCancel;
    QWidget* MenuVertLine1;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPushButton* addToolButton(const char* name, const QString& caption, int x, int width,
                               int fontSize);
    void createMenus();
    void openToolbarMenu(kv::commands::TopMenu menu);
    void installColorPanel();
    kv::base::AppContext& mApp;
    QtPrompter* mPrompter;
    bool mClosed = false;
    // The close was agreed to (Quit answered, a termination request): the close box's
    // question is not asked again.
    bool mCloseAgreed = false;
};
