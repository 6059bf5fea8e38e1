#pragma once

#include <QObject>

#include <QList>
#include <functional>

class QPushButton;
class QWidget;
namespace kv::base { struct AppContext; }
namespace kv::base { class MenuHost; }
class PageArea;
class TBlurPanel;
class TEraserPanel;

// The picture tools of the main window's tool panel: "Recall Prev", "Recall Orig",
// "Adjust", "Eraser" (with the eraser's panel) and "Caption" (the caption manager), and the blur strip at the panel's right
// end. Each button calls one core operation; sync() follows the selection.
class PictureTools : public QObject
{
public:
    // The buttons go into `toolPanel`; the eraser's panel floats in `window` below the tool
    // panel and paints on `pageView`, whose edits and refreshes the tools follow.
    // `lockedWhileErasing` are the window's controls that take no input while the eraser is
    // on (the tool bar, the layer strip).
    PictureTools(kv::base::AppContext& app, kv::base::MenuHost& host, QWidget* window, QWidget* toolPanel,
                 PageArea* pageView, QList<QWidget*> lockedWhileErasing);

    // Enables the buttons and the strip for the selection as the core's state has it.
    void sync();
    // Called after a tool changed the page (the window shows the page again).
    std::function<void()> afterChange;

    void btnRestorePreviousImageClick();
    void btnRestoreOriginalImageClick();
    void btnAdjustImageClick();
    void btnBrushEnableClick();
    // "Caption": the caption manager, on the selected picture or on the page.
    void btnImageCaptionClick();

    QPushButton* btnRestorePreviousImage;
    QPushButton* btnRestoreOriginalImage;
    QPushButton* btnAdjustImage;
    QPushButton* btnBrushEnable;
    QPushButton* btnImageCaption;
    // The red marker over "Eraser" while the eraser is on.
    QWidget* BrushOnRect;
    TBlurPanel* BlurPanel;
    TEraserPanel* EraserSizePanel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeBlurPanel();
    void changed();
    kv::base::AppContext& mApp;
    kv::base::MenuHost& mHost;
    QWidget* mWindow;
    QWidget* mToolPanel;
    QList<QWidget*> mLocked;
};
