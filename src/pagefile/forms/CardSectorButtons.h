#pragma once

#include <QObject>

#include <array>
#include <functional>

namespace kv::base { struct AppContext; }
class QLabel;
class QPushButton;
class QWidget;

// The greeting card's controls over the page view: on the whole sheet, one button per
// quadrant (the page itself takes no clicks, so only the buttons react); inside a
// quadrant, "Return to Quad Layout" and the name of the quadrant shown.
class CardSectorButtons : public QObject
{
public:
    CardSectorButtons(kv::base::AppContext& app, QWidget* pageView);

    // Shows the controls that fit the page's state (none for a page that is no card).
    void refresh();

    // Runs after a quadrant was entered or left (the window redraws the page).
    std::function<void()> onChanged;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enter(int sector);

    kv::base::AppContext& mApp;
    QWidget* mPageView;
    std::array<QPushButton*, 5> mSectorButtons{};  // 1..4
    QPushButton* btnFullCardLayout;
    QLabel* CurrentSectorLabel;
};
