#pragma once

#include "pixels/Bitmap.h"
#include "page/PageView.h"

#include <QWidget>

#include <functional>

namespace kv::base { struct AppContext; }
namespace kv::base { class MenuHost; }

// The editing layer of the page view, laid over the page picture (Image1) and sized with
// it: it shows the live selection (FrameImage, SubImage, the selection frame with its
// grips and the four rotation handles, the crop frame), the objects above the selection
// (OverlayImage) and the multi-selection outlines (MultiSelectImage), and turns mouse and
// key events into the core handlers. A press on the frame or one of its grips goes to the
// frame's handlers, any other press to the page's.
// Paste and Duplicate as the page's keys and the tool buttons run them (`host` may be
// null): Paste closes the menus once the clipboard holds a picture it can add, and every
// panel once the picture is on the page; Duplicate closes them before the copy is
// restacked above its source, and at its end.
void PasteClosingMenus(kv::base::AppContext& app, kv::base::MenuHost* host);
void DuplicateClosingMenus(kv::base::AppContext& app, kv::base::MenuHost* host);

class PageArea : public QWidget
{
public:
    // `host` (may be null) hides panels for the handlers. When `parent` is given the area
    // follows its size.
    PageArea(kv::base::AppContext& app, kv::base::MenuHost* host, QWidget* parent = nullptr);

    // Where the composed pictures come from: the page picture (drawn only when set; the
    // page image below usually shows it) and the overlay of the objects above the
    // selection. Unset, the area reads them from app.view.canvas.
    std::function<kv::pixels::Bitmap()> pagePicture;
    std::function<kv::pixels::Bitmap()> overlayPicture;
    // Called after every handled event, so that the window can refresh what follows the
    // page (the layer strip, the composed picture).
    std::function<void()> afterEdit;
    // Called at the end of refresh(), for the panels that follow the selection.
    std::function<void()> afterRefresh;
    // Adds a step run after every edit and every refresh, after the steps already added.
    void followEdits(std::function<void()> step);

    // Takes the page image's size from the core state, shows a selection a command made
    // in the live controls, and repaints.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void edited();
    // A release outside the frame, in the steps of page/CanvasEditing.
    void releaseOnPage(QPointF at);
    kv::base::AppContext& mApp;
    kv::base::MenuHost* mHost;
    bool mFramePress = false;  // the press in progress began on the selection frame
};
