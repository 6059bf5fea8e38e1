/*
 * Builds the main window, lays it out and turns clicks, resizes and close requests into calls on
 * the core, whose state sits in the shared AppContext. The constructor creates the controls, hands
 * callbacks to the tool installers and ends with FormCreate. A toolbar click fills the first-level
 * list, a chosen row goes to the command layer by its text, and RefreshPageView then brings the
 * window in line with mApp. FormResize does the layout and is reached from resize events and
 * refreshes alike. The first activation and the close sequence each check a flag before they do
 * their work.
 */
#include "shell/forms/TForm1.h"

#include "page/PageDocument.h"
#include "platform/Desktop.h"
#include "platform/forms/QtPrompter.h"
#include "base/Alerts.h"
#include "base/AppContext.h"
#include "commands/MenuDispatch.h"
#include "commands/MenuGeometry.h"
#include "base/Numbers.h"
#include "shell/Startup.h"
#include "shell/forms/MenuPanels.h"
#include "shell/forms/TAlertForm.h"
#include "pagefile/ColorChoice.h"
#include "commands/New.h"
#include "pagefile/forms/TJPEGSizeManagerForm.h"
#include "pagefile/forms/TTemplateTutorialForm.h"
#include "pagefile/forms/CardSectorButtons.h"
#include "render/RenderState.h"
#include "editing/forms/ArrangeTools.h"
#include "editing/forms/ColorTools.h"
#include "editing/forms/CropWindows.h"
#include "editing/forms/TColorPanel.h"
#include "editing/forms/PictureTools.h"
#include "effects/forms/TImageAdjustPanel.h"
#include "family/templates/TreeTemplates.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"
#include "projects/forms/SlideTools.h"
#include "page/forms/LayerStripPanel.h"
#include "page/forms/PageWindows.h"
#include "page/forms/PageArea.h"
#include "page/forms/ObjectTools.h"
#include "shell/ShellState.h"

#include <algorithm>

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

using namespace kv::base;
using namespace kv::page;
using namespace kv::effects;
using namespace kv::pagefile;
using namespace kv::commands;
using namespace kv::shell;

namespace {
const QColor kWindowFill(0x40, 0x40, 0x40);  // dark grey
// One set of default sizes, used by the constructor, FormResize and the menu placement, so that
// the panels and the page fit are computed from the same numbers.
const WindowFurniture kFurniture;

// A plain panel (or the window itself) filled with one colour.
void fillWith(QWidget* widget, const QColor& color)
{
    // Without auto-fill a plain child widget lets its parent's background show through, and the
    // palette colour set below has no effect.
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, color);
    widget->setPalette(pal);
}

QWidget* addPanel(QWidget* parent, const char* name, const QColor& color)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    fillWith(panel, color);
    return panel;
}
}  // namespace

TForm1::TForm1(AppContext& app, QtPrompter* windowPrompter,
               const std::function<void(TForm1&)>& attachWindows)
    : QWidget(nullptr), mApp(app), mPrompter(windowPrompter)
{
    setObjectName(QStringLiteral("Form1"));
    // Qt shows hints only over the active window, and a window system without a window
    // manager never activates one: the buttons' hints show regardless.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // The window is still hidden, so Qt holds the resize event back until just before it is shown,
    // and FormResize does not meet controls that are not created yet. FormCreate later replaces
    // the height.
    resize(1300, 800);
    fillWith(this, kWindowFill);

    ToolBar1 = addPanel(this, "ToolBar1", QColor(0xE8, 0xE8, 0xE8));
    ToolBar1->setGeometry(0, 0, width(), int(kFurniture.toolBarHeight));

    for (const ToolbarMenu& m : kToolbarMenus)
        addToolButton(m.buttonName, QString::fromLatin1(m.caption), m.x, m.width, m.fontPixelSize);
    // Finds the buttons made by the loop above by their object names, so the names below must
    // match the table's buttonName entries. An unknown name gives null, and createMenus and
    // FormCreate use the pointers without a test.
    auto button = [this](const char* name) {
        return ToolBar1->findChild<QPushButton*>(QLatin1String(name));
    };
    btnNew = button("btnNew");
    btnAddObject = button("btnAddObject");
    btnEdit = button("btnEdit");
    btnLayer = button("btnLayer");
    btnAction = button("btnAction");
    btnKFT = button("btnKFT");
    btnLinks = button("btnLinks");
    btnTemplate = button("btnTemplate");
    btnInternet = button("btnInternet");
    btnHelp = button("btnHelp");
    btnCopyDataRect = button("btnCopyDataRect");

    ToolPanel = addPanel(this, "ToolPanel", QColor(0x58, 0x58, 0x58));
    ToolPanel->setGeometry(0, int(kFurniture.toolBarHeight), width(),
                           int(kFurniture.toolPanelHeight));
    // Marks the open page as a template with its tutorial links; the dialog is made once
    // and only shown and hidden.
    btnCreateKVPTemplate = new QPushButton(QStringLiteral("Template"), ToolPanel);
    btnCreateKVPTemplate->setObjectName(QStringLiteral("btnCreateKVPTemplate"));
    btnCreateKVPTemplate->setGeometry(8, 2, 80, 24);
    // A button without focus leaves the keyboard with whichever widget had it before the click.
    btnCreateKVPTemplate->setFocusPolicy(Qt::NoFocus);
    connect(btnCreateKVPTemplate, &QPushButton::clicked, this, &TForm1::btnCreateKVPTemplateClick);
    // Makes the selected object and all above the slots of a family-tree template. Hidden
    // from the start: no command shows it.
    btnCreateAutoTree = new QPushButton(QStringLiteral("Auto Tree"), ToolPanel);
    btnCreateAutoTree->setObjectName(QStringLiteral("btnCreateAutoTree"));
    btnCreateAutoTree->setGeometry(92, 2, 80, 24);
    btnCreateAutoTree->setFocusPolicy(Qt::NoFocus);
    btnCreateAutoTree->hide();
    connect(btnCreateAutoTree, &QPushButton::clicked, this, &TForm1::btnCreateAutoTreeClick);

    ImageSelectionPanel = addPanel(this, "ImageSelectionPanel", QColor(0x30, 0x30, 0x30));

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // FormResize sizes the picture label itself; a resizable scroll area would stretch the label
    // to its viewport and override the zoom.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Created without a parent: setWidget below hands the label to the scroll area, which owns and
    // deletes it from then on.
    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    // A pixmap on the label is stretched to the label's size, so resizing the label is enough to
    // change the scale at which it shows.
    Image1->setScaledContents(true);
    ScrollBox1->setWidget(Image1);
    ScrollBox1->hide();
    // At zoom 1 the scroll box is 24 wider than the page picture and reaches into the
    // right panel; the panel stays in front of it so the layer strip is never covered.
    ImageSelectionPanel->raise();
    // The editing layer over the page picture and the layer strip in the right panel;
    // each shows what the other changed.
    PageArea1 = new PageArea(mApp, this, Image1);
    LayerStrip1 = new LayerStripPanel(mApp, this, ImageSelectionPanel);
    LayerStrip1->setGeometry(0, 0, 208, 600);
    PageArea1->afterEdit = [this] { LayerStrip1->refresh(); };
    LayerStrip1->afterChange = [this] { PageArea1->refresh(); };
    CardButtons = new CardSectorButtons(mApp, PageArea1);
    CardButtons->onChanged = [this] { RefreshPageView(); };

    ComputingPanel = new QFrame(this);
    ComputingPanel->setObjectName(QStringLiteral("ComputingPanel"));
    ComputingPanel->setFixedSize(int(kComputingPanelSize.width()), int(kComputingPanelSize.height()));
    ComputingPanel->setFrameShape(QFrame::Box);
    ComputingPanel->setAutoFillBackground(true);
    DelayLabel = new QLabel(QStringLiteral("Computing"), ComputingPanel);
    DelayLabel->setObjectName(QStringLiteral("DelayLabel"));
    DelayLabel->setGeometry(0, 0, ComputingPanel->width(), ComputingPanel->height());
    DelayLabel->setAlignment(Qt::AlignCenter);
    QFont delayFont(QStringLiteral("Arial"));
    delayFont.setPixelSize(18);
    DelayLabel->setFont(delayFont);
    DelayLabel->setStyleSheet(QStringLiteral("color: #DC143C;"));  // crimson
    ComputingPanel->hide();

    // Has to follow the toolbar button lookups above, because it connects the clicks of those
    // buttons.
    createMenus();

    AlertForm = new TAlertForm(this);

    // The callbacks installed here capture this window, which is why the destructor takes them out
    // again. A null prompter is allowed and gets none of them.
    if (mPrompter) {
        mPrompter->parentWindow = this;
        mPrompter->alertPresenter = [this](const QString& title, const QString& message) {
            AlertForm->showAlert(title, message);
        };
        mPrompter->busyPresenter = [this](const QString& text, bool show) {
            ShowComputingPanel(text, show);
        };
    }

    InstallPageWindows(mApp, this, PageArea1);
    InstallCropWindows(mApp, this, this, PageArea1, [this] { RefreshPageView(); });
    PictureTools1 = new PictureTools(mApp, *this, this, ToolPanel, PageArea1,
                                     {ToolBar1, ImageSelectionPanel});
    PictureTools1->afterChange = [this] { RefreshPageView(); };
    // Has to run before InstallColorTools, which is passed the ColorPanel pointer that this call
    // fills in. It also precedes attachWindows, so the attached code finds the panel in place.
    installColorPanel();
    if (attachWindows)
        attachWindows(*this);
    InstallColorTools(mApp, this, ToolPanel, ColorPanel, *this, [this] { RefreshPageView(); });
    InstallArrangeTools(
        mApp, this, *this, PageArea1,
        [this](bool toOrigin) {
            if (toOrigin) {
                ScrollBox1->horizontalScrollBar()->setValue(0);
                ScrollBox1->verticalScrollBar()->setValue(0);
            }
            // Fits the page first, so that the size stored in the view and returned is the label's
            // size at the current zoom. When there is no valid fit, the label keeps its previous
            // size and that one is returned.
            FormResize();
            mApp.view.viewImageSize = QSizeF(Image1->size());
            return mApp.view.viewImageSize;
        },
        [this] { RefreshPageView(); });
    InstallObjectTools(mApp, this, *this, PageArea1, [this] { RefreshPageView(); });
    InstallSlideTools(mApp, this, PageArea1, [this] { RefreshPageView(); });
    // The lists these tool buttons open stand under the button, not beside a menu row
    // (connected after the buttons' own handlers, which open the list).
    for (const char* name : {"btnCropImage", "btnRot"}) {
        // Searches the whole window, nested panels included, and skips a button that does not
        // exist. It runs after the installers, so buttons they add can be found.
        if (auto* button = findChild<QPushButton*>(QLatin1String(name))) {
            connect(button, &QPushButton::clicked, this, [this, button] {
                if (Menus->SecondMenuPanel->isVisible())
                    Menus->PlaceSecondMenuUnder(button, kFurniture.toolBarHeight);
            });
        }
    }
    // Comes last because it sets the state of finished controls, and because the sizes and zoom it
    // sets are what the first layout on showing will read.
    FormCreate();
}

// The prompter is not owned here and can outlive the window. Its callbacks capture this object, so
// leaving them installed would let a later alert or busy message run on a destroyed window. The
// child widgets are deleted afterwards by the QWidget destructor.
TForm1::~TForm1()
{
    if (mPrompter) {
        mPrompter->alertPresenter = nullptr;
        mPrompter->busyPresenter = nullptr;
        mPrompter->parentWindow = nullptr;
    }
}

// The object name is the key by which the constructor and openToolbarMenu find the button again.
// ToolBar1 is the parent and owns the button, so callers may drop the returned pointer.
QPushButton* TForm1::addToolButton(const char* name, const QString& caption, int x, int width,
                                   int fontSize)
{
    auto* button = new QPushButton(caption, ToolBar1);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(x, 2, width, 32);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(fontSize);
    button->setFont(font);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Copies the widget pointers of MenuPanels into this window's own fields, then connects toolbar
// buttons, lists, Cancel and Back to their handlers. The copies are taken once, so they stay right
// only as long as MenuPanels keeps the same widgets.
void TForm1::createMenus()
{
    Menus = new MenuPanels(mApp, this);
    MainMenuPanel = Menus->MainMenuPanel;
    MainDropdownMenu = Menus->MainDropdownMenu;
    btnMainMenuCancel = Menus->btnMainMenuCancel;
    SecondMenuPanel = Menus->SecondMenuPanel;
    SecondDropdownMenu = Menus->SecondDropdownMenu;
    SecondMenuPointerRect = Menus->SecondMenuPointerRect;
    btnSecondMenuBack = Menus->btnSecondMenuBack;
    btnSecondMenuCancel = Menus->btnSecondMenuCancel;
    ThirdMenuPanel = Menus->ThirdMenuPanel;
    ThirdDropdownMenu = Menus->ThirdDropdownMenu;
    btnThirdMenuBack = Menus->btnThirdMenuBack;
    btnThirdMenuCancel = Menus->btnThirdMenuCancel;
    MenuVertLine1 = Menus->MenuVertLine1;

    connect(btnNew, &QPushButton::clicked, this, &TForm1::btnNewClick);
    connect(btnAddObject, &QPushButton::clicked, this, &TForm1::btnAddObjectClick);
    connect(btnEdit, &QPushButton::clicked, this, &TForm1::btnEditClick);
    connect(btnLayer, &QPushButton::clicked, this, &TForm1::btnLayerClick);
    connect(btnAction, &QPushButton::clicked, this, &TForm1::btnActionClick);
    connect(btnInternet, &QPushButton::clicked, this, &TForm1::btnInternetClick);
    connect(btnHelp, &QPushButton::clicked, this, &TForm1::btnHelpClick);
    connect(btnLinks, &QPushButton::clicked, this, &TForm1::btnLinksClick);
    connect(btnCopyDataRect, &QPushButton::clicked, this, &TForm1::btnCopyDataRectClick);
    connect(btnKFT, &QPushButton::clicked, this, &TForm1::btnKFTClick);
    connect(btnTemplate, &QPushButton::clicked, this, &TForm1::btnTemplateClick);

    connect(MainDropdownMenu, &QListWidget::itemClicked, this, &TForm1::MainDropdownMenuItemClick);
    connect(SecondDropdownMenu, &QListWidget::itemClicked, this,
            &TForm1::SecondDropdownMenuItemClick);
    connect(ThirdDropdownMenu, &QListWidget::itemClicked, this,
            &TForm1::ThirdDropdownMenuItemClick);
    connect(btnMainMenuCancel, &QPushButton::clicked, this, &TForm1::btnMainMenuCancelClick);
    connect(btnSecondMenuCancel, &QPushButton::clicked, this, &TForm1::btnSecondMenuCancelClick);
    connect(btnThirdMenuCancel, &QPushButton::clicked, this, &TForm1::btnThirdMenuCancelClick);
    connect(btnSecondMenuBack, &QPushButton::clicked, this, &TForm1::btnSecondMenuBackClick);
    connect(btnThirdMenuBack, &QPushButton::clicked, this, &TForm1::btnThirdMenuBackClick);
}

void TForm1::FormCreate()
{
    FormCreateCore(mApp);

    // Controls for a window with no page yet.
    btnAddObject->setEnabled(false);
    btnLayer->setEnabled(false);
    ScrollBox1->move(0, int(kFurniture.toolBarHeight));
    UpdateWindowCaption(QString());

    // Height fits the screen; the window stays at its designed width, centred.
    const QSize screen = mApp.desktop.screenSize();
    // A screen height of 1080 gives a window of 1300 by 980.
    resize(1300, NearestInt(screen.height() - 100.0));
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        // With a primary screen of 1920 by 1080 at the origin the centre is (959, 539), so a 1300
        // by 980 window moves to (309, 49). Without a primary screen the window is not moved.
        const QRect area = s->geometry();
        move(area.center().x() - width() / 2, area.center().y() - height() / 2);
    }
    // FormResize passes this factor to FitPageToWindow, so it is set before the window is shown
    // and the first resize event arrives.
    mApp.view.zoomFactor = 1.0;
}

// Reached from changeEvent on each activation and from the timer in showEvent on each show,
// whichever comes first. The pending flag in the shell state turns the other calls away.
void TForm1::FormActivate()
{
    if (!mApp.shell.firstActivationPending)
        return;
    FirstActivationCore(mApp);
    btnInternet->setVisible(true);
    if (onFirstActivation)
        onFirstActivation();
}

// The one layout routine. It derives every position afresh from the window size, the page size and
// the zoom, so it can be called again at any time, after any of the three has changed.
void TForm1::FormResize()
{
    const int w = width();
    const int h = height();
    // Only the tool bar is taken off here, not the tool panel. It is stored ahead of the early
    // return below, so the value follows the window even when there is no page to fit.
    mApp.lifecycle.workspace = QSize(w, h - NearestInt(kFurniture.toolBarHeight));
    ToolBar1->setGeometry(0, 0, w, int(kFurniture.toolBarHeight));
    ToolPanel->setGeometry(0, int(kFurniture.toolBarHeight), w, int(kFurniture.toolPanelHeight));
    // The right panel starts below both the tool bar and the tool panel and takes the rest of the
    // height.
    const int sideTop = int(kFurniture.toolBarHeight + kFurniture.toolPanelHeight);
    ImageSelectionPanel->setGeometry(w - int(kFurniture.imageSelectionPanelWidth), sideTop,
                                     int(kFurniture.imageSelectionPanelWidth), h - sideTop);

    const PageFit fit = FitPageToWindow(QSizeF(w, h), kFurniture, mApp.page.pageWidth,
                                        mApp.page.pageHeight, mApp.view.zoomFactor);
    // The bars and the right panel are already placed at this point, so without a usable fit only
    // the page's scroll box disappears.
    if (!fit.valid) {
        ScrollBox1->hide();
        return;
    }
    Image1->resize(fit.imageSize.toSize());
    Image1->move(0, 0);
    ScrollBox1->setGeometry(fit.scrollBox.toRect());
    // AsNeeded would not do for both cases: the picture and the box are rounded to whole pixels
    // separately, and a difference of one pixel could bring up bars the fit does not want.
    const Qt::ScrollBarPolicy policy = fit.scrollBarsShown ? Qt::ScrollBarAsNeeded
                                                           : Qt::ScrollBarAlwaysOff;
    ScrollBox1->setHorizontalScrollBarPolicy(policy);
    ScrollBox1->setVerticalScrollBarPolicy(policy);
    ScrollBox1->show();
}

void TForm1::FormClose()
{
    if (mClosed)
        return;
    // Raised before the core's close work, so that a further close event, even one arriving during
    // that work, does not run the sequence twice.
    mClosed = true;
    FormCloseCore(mApp);
}

void TForm1::GlobalExceptionHandler(const QString&)
{
    // The error's own text is not for the user; the event loop goes on.
    ShowAlert(mApp, QStringLiteral("A program error has occured"), AlertKind::Error);
}

void TForm1::ShowComputingPanel(const QString& text, bool show)
{
    // Hiding ignores the text and must also give the mouse back to the scroll box, or the page
    // would stay deaf to clicks after the work ends. Repeating it changes nothing, so
    // HideAllPanels calls it without asking whether the panel shows.
    if (!show) {
        ComputingPanel->hide();
        ScrollBox1->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        return;
    }
    const QPointF at = ComputingPanelPosition(QSizeF(width(), height()));
    ComputingPanel->move(NearestInt(at.x()), NearestInt(at.y()));
    DelayLabel->setText(text);
    // Child widgets created later stack above this one, so it is brought to the front each time it
    // is shown.
    ComputingPanel->raise();
    ComputingPanel->show();
    // Drawn now: the work that follows holds the event loop.
    ComputingPanel->repaint();
    // The page picture takes no mouse input while the panel shows.
    ScrollBox1->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

// The picture sources are callbacks rather than images, so each call reads what mApp.doc holds at
// that moment. The panel's OK handler clears the panels, applies the colour and refreshes last, so
// that the refresh sees the changed page.
void TForm1::installColorPanel()
{
    // The page area shows what the compositor made of the page.
    PageArea1->pagePicture = [this] { return mApp.doc.pageImage; };
    PageArea1->overlayPicture = [this] { return mApp.doc.overlayImage; };
    ColorPanel = new TColorPanel(mApp, this);
    ColorPanel->onOk = [this](ColorTarget target, QRgb colour) {
        HideAllPanels();
        ApplyColorPanelChoice(mApp, target, colour, ColorPanel->texturizeChecked());
        RefreshPageView();
    };
}

void TForm1::ShowImageAdjustPanel()
{
    // The panel fits the window below the tool bar, at most 700 square.
    const int side = std::min(kMaxAdjustPreviewSide, height() - ToolBar1->height() - 56);
    // The panel lives on the stack and the callable refers to it, so it is usable only until
    // runModal returns. The refresh below runs whatever the result was.
    TImageAdjustPanel panel(mApp, mApp.page.currentGraphic, side, this);
    mApp.prompter.runModal(QStringLiteral("ImageAdjustPanel"), [&panel] { return panel.exec(); });
    RefreshPageView();
}

void TForm1::ShowColorPanel(ColorTarget target, QRgb colour)
{
    HideMenuPanels();
    ColorPanel->ShowColorPanel(target, colour);
}

QSize TForm1::AskJpegSize()
{
    TJPEGSizeManagerForm dialog(mApp.page.pageWidth, mApp.page.pageHeight, this);
    dialog.onSizeLimit = [this](const QString& message) {
        ShowAlert(mApp, message, AlertKind::Error);
    };
    const int result = mApp.prompter.runModal(QStringLiteral("JPEGSizeManagerForm"),
                                              [&dialog] { return dialog.exec(); });
    // The chosen size is read while the dialog object still exists. Any result but Accepted,
    // closing the dialog included, gives a default QSize, whose sides are -1 and for which
    // isEmpty() is true.
    return result == QDialog::Accepted ? dialog.chosenSize() : QSize();
}

// The common last step after a menu row or a tool's change: it reads the lifecycle, render and
// page state anew, so whoever changes that state calls this instead of touching the controls.
void TForm1::RefreshPageView()
{
    const PageLifecycle& l = mApp.lifecycle;
    // A card takes new objects only inside a quadrant.
    btnAddObject->setEnabled(l.projectOpened
                             && (!mApp.lifecycle.isCardProject || mApp.render.activeCardSector > 0));
    btnLayer->setEnabled(l.projectOpened);
    // An empty name leaves the present title alone, "None" gives the caption without a page name,
    // and other text is shown as the page's name.
    if (!l.captionName.isEmpty())
        UpdateWindowCaption(l.captionName == QLatin1String("None") ? QString() : l.captionName);
    // Runs before the refreshes below, so that the editing layer is redrawn over a label that
    // already has its new size.
    FormResize();
    // FormResize goes by the page size and zoom, not by whether a project is open, and may just
    // have shown the scroll box. The hiding therefore has to come after it.
    if (!l.projectOpened) {
        ScrollBox1->hide();
        LayerStrip1->refresh();  // a closed page leaves no thumbnails behind
        return;
    }
    PageArea1->refresh();
    LayerStrip1->refresh();
    CardButtons->refresh();
}

void TForm1::UpdateWindowCaption(const QString& pageName)
{
    setWindowTitle(WindowCaption(pageName));
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

// A refused quit returns before FormClose, so mClosed stays false and the next attempt asks again.
// The question is skipped when closeMainWindow has set mCloseAgreed or when the close sequence has
// already run.
void TForm1::closeEvent(QCloseEvent* event)
{
    // The close box and the window manager's close key ask what Quit asks; the recovery
    // copy is written by the close either way.
    if (!mClosed && !mCloseAgreed) {
        HideMenuPanels();
        if (!kv::commands::MayQuit(mApp)) {
            event->ignore();
            return;
        }
    }
    FormClose();
    event->accept();
}

// The zero timer puts the call off until the event loop runs again, after the show has been
// handled. With this window as its context, the call is dropped if the window is destroyed first.
void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Some window systems (a bare X server, the offscreen platform) never activate the
    // window; the first show stands in for the first activation there.
    QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TForm1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Qt sends ActivationChange for losing activation as well as gaining it; the second test lets
    // only the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

// Looks up the table row for the menu and then its button by name; if either is missing nothing
// changes. The row also decides whether open panels are cleared and pick-point mode is ended
// before the list opens.
void TForm1::openToolbarMenu(TopMenu which)
{
    const ToolbarMenu* menu = ToolbarMenuFor(which);
    auto* button = menu ? ToolBar1->findChild<QPushButton*>(QLatin1String(menu->buttonName))
                        : nullptr;
    if (!button)
        return;
    // ("Project" also unticks the text panel's texture box once that panel exists.)
    if (menu->hidesAllPanels)
        HideAllPanels();
    if (menu->clearsPickPointMode)
        mApp.menus.pickPointMode = false;
    mApp.menus.topMenuIndex = static_cast<int>(menu->topMenu);
    const QString section = QLatin1String(menu->section);
    // Filled and placed before showMainLevel, so that the panel comes up under its button with the
    // rows of the menu just chosen.
    Menus->FillMainDropdownMenu(section);
    Menus->PlaceMainMenuPanel(button, menu->listWidth);
    Menus->showMainLevel();
}

void TForm1::btnNewClick() { openToolbarMenu(TopMenu::New); }
void TForm1::btnAddObjectClick() { openToolbarMenu(TopMenu::Add); }
void TForm1::btnEditClick() { openToolbarMenu(TopMenu::Edit); }
void TForm1::btnLayerClick() { openToolbarMenu(TopMenu::Layer); }
void TForm1::btnActionClick() { openToolbarMenu(TopMenu::Action); }
void TForm1::btnInternetClick() { openToolbarMenu(TopMenu::Internet); }
void TForm1::btnHelpClick() { openToolbarMenu(TopMenu::Help); }
void TForm1::btnLinksClick() { openToolbarMenu(TopMenu::Link); }
void TForm1::btnCopyDataRectClick() { openToolbarMenu(TopMenu::CopyMediaGuide); }
void TForm1::btnKFTClick() { openToolbarMenu(TopMenu::FamilyTree); }
void TForm1::btnCreateKVPTemplateClick()
{
    // Created at the first click and kept, so later clicks skip the placement and the dialog
    // reappears where it was left.
    if (!TemplateTutorialForm) {
        TemplateTutorialForm = new TTemplateTutorialForm(mApp, this);
        // It opens by its button, over the main window, not where the desktop puts it.
        TemplateTutorialForm->adjustSize();
        const QRect frame = geometry();
        QPoint at = btnCreateKVPTemplate->mapToGlobal(QPoint(0, btnCreateKVPTemplate->height() + 4));
        // Keeps the dialog inside the window: with left 100, right 1399 and a dialog 400 wide, x
        // is held to 100..999. For one 1500 wide the upper bound would be -101; the inner max
        // raises it to 100, since std::clamp needs its upper bound to be no less than its lower.
        at.setX(std::clamp(at.x(), frame.left(), std::max(frame.left(), frame.right() - TemplateTutorialForm->width())));
        at.setY(std::clamp(at.y(), frame.top(), std::max(frame.top(), frame.bottom() - TemplateTutorialForm->height())));
        TemplateTutorialForm->move(at);
    }
    TemplateTutorialForm->show();
    TemplateTutorialForm->raise();
}

void TForm1::btnCreateAutoTreeClick()
{
    if (kv::family::MakeTreeTemplate(mApp))
        mApp.prompter.message(QString::fromLatin1(kv::family::kTemplateMadeMessage));
}

void TForm1::btnTemplateClick() { openToolbarMenu(TopMenu::Template); }

// The command layer gets the row's text, not its index, and this window as the menu host, through
// which it can open the next level or hide the menus. The item is not used after the command,
// since clearing a list deletes its items.
void TForm1::MainDropdownMenuItemClick(QListWidgetItem* item)
{
    if (!item)
        return;
    kv::commands::RunFirstLevelRow(mApp, *this, item->text());
    RefreshPageView();
}

void TForm1::SecondDropdownMenuItemClick(QListWidgetItem* item)
{
    if (!item)
        return;
    kv::commands::RunSecondLevelRow(mApp, *this, item->text());
    RefreshPageView();
}

void TForm1::ThirdDropdownMenuItemClick(QListWidgetItem* item)
{
    if (!item)
        return;
    kv::commands::RunThirdLevelRow(mApp, *this, item->text());
    RefreshPageView();
}

void TForm1::btnMainMenuCancelClick() { HideMenuPanels(); }
void TForm1::btnSecondMenuCancelClick() { HideMenuPanels(); }
void TForm1::btnThirdMenuCancelClick() { HideMenuPanels(); }

// Goes up one level only. A disabled panel ignores clicks, so the list returned to is enabled
// again here; btnThirdMenuBackClick does the same one level deeper.
void TForm1::btnSecondMenuBackClick()
{
    Menus->hideSecondLevel();
    MainMenuPanel->setEnabled(true);
}

void TForm1::btnThirdMenuBackClick()
{
    Menus->hideThirdLevel();
    SecondMenuPanel->setEnabled(true);
}

// Leaves the list selections and the computing panel as they are, unlike HideAllPanels.
void TForm1::HideMenuPanels()
{
    Menus->hideAll();
    mApp.prompter.pumpEvents();
}

void TForm1::HideAllPanels()
{
    // Also gives mouse input back to the page, in case a computation left it blocked.
    ShowComputingPanel(QString(), false);
    Menus->clearSelections();
    Menus->hideAll();
    mApp.prompter.pumpEvents();
}

void TForm1::showSecondMenu(const QString& bracketedSection, int listWidth)
{
    Menus->showSecondLevel(bracketedSection, listWidth);
}

void TForm1::showThirdMenu(const QString& bracketedSection, int listWidth)
{
    Menus->showThirdLevel(bracketedSection, listWidth);
}

void TForm1::OpenPageFileArgument(const QString& path)
{
    kv::commands::OpenPageFromCommandLine(mApp, *this, path);
    RefreshPageView();
}

void TForm1::closeMainWindow()
{
    // Set before close(), which delivers the close event before it returns; closeEvent would
    // otherwise ask the question again.
    mCloseAgreed = true;
    close();
}
