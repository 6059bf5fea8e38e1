#pragma once

#include <QWidget>

#include <functional>

struct AppContext;
class QtPrompter;
class QLabel;
class QPushButton;
class QScrollArea;
class QFrame;
class TAlertForm;

// The main window: the toolbar of menu buttons, the tool panel, the picture-selection
// panel on the right and the page picture in its scroll box. It is a thin frame over
// the core: its handlers read their controls, call one core operation and show the
// outcome.
class TForm1 : public QWidget
{
public:
    // `windowPrompter`, when given, is the window prompter of `app` that the alert window
    // and the busy panel are installed into (tests pass a scripted prompter in `app`).
    TForm1(AppContext& app, QtPrompter* windowPrompter);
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

    // Called once the first activation closed the splash window.
    std::function<void()> onFirstActivation;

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
    TAlertForm* AlertForm;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPushButton* addToolButton(const char* name, const QString& caption, int x, int width,
                               int fontSize);
    AppContext& mApp;
    QtPrompter* mPrompter;
    bool mClosed = false;
};
