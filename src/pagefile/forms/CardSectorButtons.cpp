/*
 * Puts a greeting card's navigation controls over the page view and moves between the whole sheet
 * and one quadrant. The controls are built hidden, and refresh picks which to show from the card
 * flags and the active sector, where 0 stands for the whole sheet. A click changes the sector
 * through the card functions and then runs onChanged; nothing here calls refresh, so the owner has
 * to do so after a change. An event filter on the view holds back mouse input while the whole
 * sheet is shown.
 */
#include "pagefile/forms/CardSectorButtons.h"

#include "base/AppContext.h"
#include "page/CardQuadrants.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"
#include "pagefile/CardPages.h"
#include "render/RenderState.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

using namespace kv::base;
using namespace kv::page;
using namespace kv::pagefile;

namespace {

// Where each quadrant's button sits, as fractions of the page view.
constexpr double kButtonPlaces[5][2] = {
    {0, 0}, {0.005, 0.005}, {0.505, 0.005}, {0.505, 0.505}, {0.005, 0.505}};
// Entry 0 is a filler in both tables, so the sectors 1 to 4 index them directly.
constexpr const char* kButtonNames[5] = {"", "btnULEdit", "btnUREdit", "btnLREdit", "btnLLEdit"};

}  // namespace

CardSectorButtons::CardSectorButtons(AppContext& app, QWidget* pageView)
    : QObject(pageView), mApp(app), mPageView(pageView)
{
    for (int s = 1; s <= 4; ++s) {
        auto* b = new QPushButton(pageView);
        b->setObjectName(QLatin1String(kButtonNames[s]));
        b->resize(97, 33);
        b->hide();
        // The sector is captured by value, so each button keeps its own number after the loop
        // ends.
        connect(b, &QPushButton::clicked, this, [this, s] { enter(s); });
        mSectorButtons[size_t(s)] = b;
    }
    btnFullCardLayout = new QPushButton(QStringLiteral("Return to Quad Layout"), pageView);
    btnFullCardLayout->setObjectName(QStringLiteral("btnFullCardLayout"));
    btnFullCardLayout->setGeometry(2, 2, 153, 22);
    btnFullCardLayout->hide();
    connect(btnFullCardLayout, &QPushButton::clicked, this, [this] {
        ReturnToCardLayout(mApp);
        // Calling an empty std::function throws, so an unset callback is skipped.
        if (onChanged)
            onChanged();
    });
    CurrentSectorLabel = new QLabel(pageView);
    CurrentSectorLabel->setObjectName(QStringLiteral("CurrentSectorLabel"));
    CurrentSectorLabel->setStyleSheet(QStringLiteral("background: yellow; color: black;"));
    CurrentSectorLabel->setGeometry(2 + 153 + 20, 2, 225, 25);
    CurrentSectorLabel->hide();
    pageView->installEventFilter(this);
}

void CardSectorButtons::enter(int sector)
{
    EnterCardSector(mApp, sector);
    if (onChanged)
        onChanged();
}

void CardSectorButtons::refresh()
{
    const bool card = mApp.lifecycle.isCardProject && mApp.lifecycle.projectOpened;
    const int sector = mApp.render.activeCardSector;
    const bool layout = card && sector == 0;
    for (int s = 1; s <= 4; ++s) {
        QPushButton* b = mSectorButtons[size_t(s)];
        b->setVisible(layout);
        if (!layout)
            continue;
        b->setText(CardSectorButtonText(s, mApp.menus.cardType));
        // The view names the front quadrant "Cover"; the button's hint says so, so the
        // name the user meets inside matches the button chosen.
        const QString viewName = CardSectorLabelText(s, mApp.menus.cardType);
        b->setToolTip(viewName != b->text() ? viewName : QString());
        // Button 3 on a view of 900 by 700 goes to 454, 353, the fractions 454.5 and 353.5 being
        // cut off. Places are worked out only here, so a resized view needs another refresh.
        b->move(int(kButtonPlaces[s][0] * mPageView->width()),
                int(kButtonPlaces[s][1] * mPageView->height()));
        b->raise();
    }
    const bool inside = card && sector > 0;
    btnFullCardLayout->setVisible(inside);
    CurrentSectorLabel->setVisible(inside);
    if (inside) {
        // The member label of the same name hides the function, so the call needs its full
        // namespace.
        CurrentSectorLabel->setText(kv::pagefile::CurrentSectorLabel(mApp.render, mApp.menus));
        btnFullCardLayout->raise();
        CurrentSectorLabel->raise();
    }
}

bool CardSectorButtons::eventFilter(QObject* watched, QEvent* event)
{
    // On the whole sheet only the quadrant buttons react: the page takes no clicks.
    if (watched == mPageView && mApp.lifecycle.isCardProject && mApp.render.activeCardSector == 0) {
        // Returning true ends the event before the view gets it. Other types, such as painting, go
        // on to the view.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return true;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
