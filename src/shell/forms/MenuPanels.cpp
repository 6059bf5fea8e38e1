/*
 * Builds and drives a drop-down menu of up to three levels, made of plain child widgets of one
 * window instead of native menus. A level's list is filled from the tables in the context, widened
 * to its longest row, placed by the geometry functions and then shown. Each deeper level is
 * positioned from the panel and the chosen row of the level before it, so the levels must be
 * opened in order. Opening a sub level disables its parent panel, and restack keeps the
 * overlapping pieces in their drawing order.
 */
#include "shell/forms/MenuPanels.h"

#include "base/AppContext.h"
#include "commands/MenuGeometry.h"
#include "commands/MenuTables.h"

#include <QFont>
#include <QFontMetrics>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

using namespace kv::base;
using namespace kv::commands;

namespace {

const QColor kCornflowerBlue(0x64, 0x95, 0xED);  // FF6495ED

// A plain fill in the menu colour: the panels' background rectangles, the connector bar
// and, turned 45 degrees about its centre, the pointer square.
class MenuFill : public QWidget
{
public:
    MenuFill(QWidget* parent, const char* name, bool turned = false)
        : QWidget(parent), mTurned(turned)
    {
        setObjectName(QString::fromLatin1(name));
        // These fills are decoration, so clicks pass through to whatever lies beneath them.
        setAttribute(Qt::WA_TransparentForMouseEvents, true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, mTurned);
        if (!mTurned) {
            p.fillRect(rect(), kCornflowerBlue);
            return;
        }
        // Moving the origin to the centre before rotating makes the square turn in place; in the
        // other order it would swing out of the widget. The widget is larger than the square to
        // leave room for the corners.
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(45);
        const double half = kPointerSide / 2.0;
        p.fillRect(QRectF(-half, -half, kPointerSide, kPointerSide), kCornflowerBlue);
    }

public:
    // Public because applySubPanel derives the pointer widget's size from it; painting and sizing
    // have to agree.
    static constexpr double kPointerSide = 24;

private:
    bool mTurned;
};

// Window pixels are whole; a half pixel of the layout goes to the even neighbour.
int px(double v)
{
    // nearbyint follows the current rounding mode, which by default takes halves to even: 10.5
    // gives 10 and 11.5 gives 12.
    return int(std::nearbyint(v));
}

QRect toRect(const QRectF& r)
{
    // Position and size are rounded separately, so a right or bottom edge can differ by a pixel
    // from its own rounded value: x 10.5 with width 20.5 ends at 30, not 31.
    return QRect(px(r.x()), px(r.y()), px(r.width()), px(r.height()));
}

QListWidget* makeList(QWidget* panel, const char* name)
{
    auto* list = new QListWidget(panel);
    list->setObjectName(QString::fromLatin1(name));
    // With both scroll bars off, a row outside the list's rectangle has no scroll bar to reach it.
    // That is why the placing code sizes the list from its row count and its widest text.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFocusPolicy(Qt::NoFocus);
    list->setFrameShape(QFrame::NoFrame);
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setTextElideMode(Qt::ElideRight);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    // The font is set on the widget and not in the style sheet below, and fittedListWidth measures
    // with this same font.
    list->setFont(font);
    list->setStyleSheet(QStringLiteral(
        "QListWidget { background: #FFFFFF; color: #1C1C1C; border: none; outline: none; }"
        "QListWidget::item { padding-left: 3px; border: none; }"
        "QListWidget::item:hover { background: #DDE7FB; color: #1C1C1C; }"
        "QListWidget::item:selected { background: #B3C9F4; color: #000000; }"
        "QListWidget:disabled { background: #ECEFF5; color: #8C8C8C; }"));
    return list;
}

// The tables give each list a width; a row whose text is wider than that (the font here
// is not the one the widths were chosen for) widens the list so no row is cut off.
int fittedListWidth(const QListWidget* list, int listWidth)
{
    // The 3 must match the item padding in makeList's style sheet.
    constexpr int kItemPadding = 3 + 10;  // the item's left padding and a right margin
    const QFontMetrics metrics(list->font());
    // The table's width is a minimum. With 150 given, a text 130 wide needs 143 and changes
    // nothing, while one 160 wide raises the result to 173.
    int widest = listWidth;
    for (int i = 0; i < list->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(list->item(i)->text()) + kItemPadding);
    return widest;
}

QPushButton* makeButton(QWidget* panel, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, panel);
    button->setObjectName(QString::fromLatin1(name));
    button->resize(int(kMenuButtonSize.width()), int(kMenuButtonSize.height()));
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    // The button is transparent so that the panel's blue shows through; hovering lightens it and
    // pressing darkens it with a translucent layer.
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: transparent; color: #FFFFFF; border: none;"
        " font-family: Arial; font-size: 15px; font-weight: bold; }"
        "QPushButton:hover { background: rgba(255, 255, 255, 60); }"
        "QPushButton:pressed { background: rgba(0, 0, 0, 40); }"));
    return button;
}

// Makes a hidden panel and hands its background back through the last parameter. The background is
// the panel's first child, so the list and buttons added later lie above it. It has no layout to
// follow the panel, so whoever resizes the panel must resize the background too.
QWidget* makePanel(QWidget* window, const char* name, const char* backgroundName,
                   QWidget** background)
{
    auto* panel = new QWidget(window);
    panel->setObjectName(QString::fromLatin1(name));
    *background = new MenuFill(panel, backgroundName);
    panel->hide();
    return panel;
}

}  // namespace

// The panels, the connector and the pointers are direct children of the window, not of each other,
// because they overlap and are placed in window coordinates. Everything starts hidden and is owned
// by the window, as is this object.
MenuPanels::MenuPanels(AppContext& app, QWidget* window) : QObject(window), mApp(app), mWindow(window)
{
    MenuVertLine1 = new MenuFill(window, "MenuVertLine1");
    MenuVertLine1->hide();

    MainMenuPanel = makePanel(window, "MainMenuPanel", "MenuPanelBGRect", &MenuPanelBGRect);
    MainDropdownMenu = makeList(MainMenuPanel, "MainDropdownMenu");
    btnMainMenuCancel = makeButton(MainMenuPanel, "btnMainMenuCancel", QStringLiteral("X"));

    SecondMenuPointerRect = new MenuFill(window, "SecondMenuPointerRect", true);
    SecondMenuPointerRect->hide();
    SecondMenuPanel =
        makePanel(window, "SecondMenuPanel", "SecondMenuPanelGBRect", &SecondMenuPanelGBRect);
    SecondDropdownMenu = makeList(SecondMenuPanel, "SecondDropdownMenu");
    btnSecondMenuBack = makeButton(SecondMenuPanel, "btnSecondMenuBack", QStringLiteral("<"));
    btnSecondMenuCancel = makeButton(SecondMenuPanel, "btnSecondMenuCancel", QStringLiteral("X"));

    ThirdMenuPointerRect = new MenuFill(window, "ThirdMenuPointerRect", true);
    ThirdMenuPointerRect->hide();
    ThirdMenuPanel =
        makePanel(window, "ThirdMenuPanel", "ThirdMenuPanelBGRect", &ThirdMenuPanelBGRect);
    ThirdDropdownMenu = makeList(ThirdMenuPanel, "ThirdDropdownMenu");
    btnThirdMenuBack = makeButton(ThirdMenuPanel, "btnThirdMenuBack", QStringLiteral("<"));
    btnThirdMenuCancel = makeButton(ThirdMenuPanel, "btnThirdMenuCancel", QStringLiteral("X"));
}

void MenuPanels::fill(QListWidget* list, const QStringList& table, const QString& bracketedSection)
{
    list->clear();
    for (const QString& line : MenuSectionLines(table, bracketedSection)) {
        // Giving the list as parent appends the item, so no separate add is needed. Only the
        // height of the size hint matters; the row takes its width from the list.
        auto* item = new QListWidgetItem(line, list);
        item->setSizeHint(QSize(0, kMenuRowHeight));
        // Captions and separators are rows like any other (their handlers simply do not
        // answer them); they are only drawn so that they read as headings and rules.
        if (IsMenuSeparator(line))
            item->setForeground(QColor(0x8C, 0x8C, 0x8C));
        else if (IsMenuCaption(line))
            item->setForeground(QColor(0x2F, 0x55, 0xA4));  // a darker shade of the panels
    }
}

void MenuPanels::FillMainDropdownMenu(const QString& bracketedSection)
{
    fill(MainDropdownMenu, mApp.menus.MainDropdownItems, bracketedSection);
}

void MenuPanels::FillSecondDropdownMenu(const QString& bracketedSection)
{
    fill(SecondDropdownMenu, mApp.menus.SecondDropdownItems, bracketedSection);
}

void MenuPanels::FillThirdDropdownMenu(const QString& bracketedSection)
{
    fill(ThirdDropdownMenu, mApp.menus.ThirdDropdownItems, bracketedSection);
}

// The list must be filled before this call, because its row count and widest text decide the
// panel's size. The button's parent is taken as the tool bar whose height sets the position. The
// connector is shown here already, while the panel waits for showMainLevel.
void MenuPanels::PlaceMainMenuPanel(QWidget* button, int listWidth)
{
    QWidget* toolBar = button->parentWidget();
    const QPoint buttonAt = button->mapTo(mWindow, QPoint(0, 0));
    const MainMenuGeometry g =
        PlaceMainMenuGeometry(toolBar->height(), buttonAt.x(), button->width(),
                              fittedListWidth(MainDropdownMenu, listWidth),
                              MainDropdownMenu->count());
    MainMenuPanel->setGeometry(toRect(g.panel));
    MenuPanelBGRect->setGeometry(MainMenuPanel->rect());
    MainDropdownMenu->setGeometry(toRect(g.list));
    btnMainMenuCancel->move(g.cancelButton.toPoint());
    MenuVertLine1->setGeometry(toRect(g.connector));
    // Qt keeps the current row and the selection apart, so both are reset; otherwise a reopened
    // menu could still show the last choice.
    MainDropdownMenu->setCurrentRow(-1);
    MainDropdownMenu->clearSelection();
    MenuVertLine1->show();
    // Undoes the disabling that applySubPanel did when a second level was last opened.
    MainMenuPanel->setEnabled(true);
}

// The row is 1-based, with 0 standing for no current row. The list's present width goes into the
// geometry, so the caller must have filled and resized the list first.
void MenuPanels::placeSubPanel(int level, int row)
{
    const bool second = level == 2;
    QWidget* parent = second ? MainMenuPanel : SecondMenuPanel;
    QListWidget* list = second ? SecondDropdownMenu : ThirdDropdownMenu;
    const SubMenuGeometry g =
        PlaceSubMenuGeometry(second ? SubMenuLevel::Second : SubMenuLevel::Third,
                             QRectF(parent->geometry()), row, list->count(), list->width());
    applySubPanel(level, g);
}

// Puts a computed geometry on the widgets of level 2 or 3; any level other than 2 is treated as
// the third. Nothing is shown here, so the callers can finish stacking first.
void MenuPanels::applySubPanel(int level, const SubMenuGeometry& g)
{
    const bool second = level == 2;
    QWidget* parent = second ? MainMenuPanel : SecondMenuPanel;
    QWidget* panel = second ? SecondMenuPanel : ThirdMenuPanel;
    QWidget* background = second ? SecondMenuPanelGBRect : ThirdMenuPanelBGRect;
    QWidget* pointer = second ? SecondMenuPointerRect : ThirdMenuPointerRect;
    QListWidget* list = second ? SecondDropdownMenu : ThirdDropdownMenu;
    QPushButton* back = second ? btnSecondMenuBack : btnThirdMenuBack;
    QPushButton* cancel = second ? btnSecondMenuCancel : btnThirdMenuCancel;
    panel->setGeometry(toRect(g.panel));
    background->setGeometry(panel->rect());
    list->setGeometry(toRect(g.list));
    back->move(g.backButton.toPoint());
    cancel->move(g.cancelButton.toPoint());
    // The pointer widget holds the square turned about its centre.
    const QPointF centre = g.pointer.center();
    // A square of side 24 turned by 45 degrees spans 24 x 1.414 = 33.9, rounded up to 34. The 2
    // added make a 36 pixel box, which leaves about a pixel around the corners for their smoothed
    // edges.
    const int box = int(std::ceil(MenuFill::kPointerSide * std::sqrt(2.0))) + 2;
    pointer->setGeometry(px(centre.x() - box / 2.0), px(centre.y() - box / 2.0), box, box);
    // Only the deepest open level should answer the mouse. Disabling the parent also gives its
    // list the grey look from the style sheet.
    parent->setEnabled(false);
    panel->setEnabled(true);
}

void MenuPanels::PlaceSecondMenuPanel(int row)
{
    placeSubPanel(2, row);
}

// Opens the second level straight from a button, without a main menu row. The caller must already
// have filled the second list and given it its width, and must show the panel afterwards.
void MenuPanels::PlaceSecondMenuUnder(QWidget* button, double toolBarHeight)
{
    QWidget* holder = button->parentWidget();
    const QPoint buttonAt = button->mapTo(mWindow, QPoint(0, 0));
    // A button on a panel below the tool bar opens its list below that panel.
    const double holderBottom = holder->mapTo(mWindow, QPoint(0, holder->height())).y();
    // The extra offset is how far the button's holder reaches below the tool bar: with a bar of 36
    // and a holder ending at 64 it is 28, and for a button on the bar itself it is 0.
    applySubPanel(2, PlaceSecondMenuUnderButton(toolBarHeight, buttonAt.x(),
                                                std::max(0.0, holderBottom - toolBarHeight),
                                                SecondDropdownMenu->count(),
                                                SecondDropdownMenu->width()));
    restack();
}

void MenuPanels::PlaceThirdMenuPanel(int row)
{
    placeSubPanel(3, row);
}

void MenuPanels::showMainLevel()
{
    restack();
    MainMenuPanel->show();
}

void MenuPanels::showSecondLevel(const QString& bracketedSection, int listWidth)
{
    FillSecondDropdownMenu(bracketedSection);
    // Widened before placing, since placeSubPanel reads the width back from the list.
    SecondDropdownMenu->resize(fittedListWidth(SecondDropdownMenu, listWidth),
                               SecondDropdownMenu->height());
    SecondDropdownMenu->setCurrentRow(-1);
    SecondDropdownMenu->clearSelection();
    // Uses the main list's current row, counted from 1, so that selection must not be cleared
    // before this point: row index 4 is passed as 5.
    PlaceSecondMenuPanel(MainDropdownMenu->currentRow() + 1);
    restack();
    SecondMenuPointerRect->show();
    SecondMenuPanel->show();
}

void MenuPanels::showThirdLevel(const QString& bracketedSection, int listWidth)
{
    FillThirdDropdownMenu(bracketedSection);
    ThirdDropdownMenu->resize(fittedListWidth(ThirdDropdownMenu, listWidth),
                              ThirdDropdownMenu->height());
    ThirdDropdownMenu->setCurrentRow(-1);
    ThirdDropdownMenu->clearSelection();
    // Showing the second level reset its current row, so a row has to be chosen there before the
    // third level can be lined up with it.
    PlaceThirdMenuPanel(SecondDropdownMenu->currentRow() + 1);
    restack();
    ThirdMenuPointerRect->show();
    ThirdMenuPanel->show();
}

// The main panel is not enabled again here; that happens in PlaceMainMenuPanel. In the same way
// the second panel is enabled when it is next placed.
void MenuPanels::hideSecondLevel()
{
    SecondMenuPanel->hide();
    SecondMenuPointerRect->hide();
}

void MenuPanels::hideThirdLevel()
{
    ThirdMenuPanel->hide();
    ThirdMenuPointerRect->hide();
}

void MenuPanels::hideAll()
{
    MainMenuPanel->hide();
    MenuVertLine1->hide();
    hideSecondLevel();
    hideThirdLevel();
}

// The third list is left out because showThirdLevel resets it at each opening.
void MenuPanels::clearSelections()
{
    MainDropdownMenu->setCurrentRow(-1);
    MainDropdownMenu->clearSelection();
    SecondDropdownMenu->setCurrentRow(-1);
    SecondDropdownMenu->clearSelection();
}

void MenuPanels::restack()
{
    // Each pointer lies under its own panel, so that only its tip shows, and over the
    // panel it points into.
    MenuVertLine1->raise();
    // Each raise puts its widget above all its siblings, so the calls run from bottom to top and
    // the last one ends up in front. Moving one line changes what covers what.
    MainMenuPanel->raise();
    SecondMenuPointerRect->raise();
    SecondMenuPanel->raise();
    ThirdMenuPointerRect->raise();
    ThirdMenuPanel->raise();
}
