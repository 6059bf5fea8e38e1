#pragma once

#include <QWidget>

#include <functional>

class QPushButton;
namespace kv::base { class MenuHost; }
namespace kv::base { struct AppContext; }

// The crop frames over the page view: the picture crop frame inside the selection frame,
// with its "Crop", "Copy" and "X" buttons, and the page crop frame (BGCropRect) with "Do
// Crop" and "Cancel". It lies over the page area with its size and takes the mouse only
// while a frame is up (the page itself then takes no presses); the frames move and size
// through the crop tool's core handlers.
class CropFrameOverlay : public QWidget
{
public:
    CropFrameOverlay(kv::base::AppContext& app, kv::base::MenuHost* host, QWidget* pageArea);

    // Called after each command: the page view is redrawn.
    std::function<void()> afterCommand;

    // Shows what the core state holds: the frames, the buttons, mouse input.
    void sync();

    QPushButton* btnCropOK;
    QPushButton* btnCopyCropSelection;
    QPushButton* btnCropCancel;
    QPushButton* btnDoBGCrop;
    QPushButton* btnBGCropCancel;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The picture frame's origin on the page view (the selection frame's corner).
    QPointF pictureOrigin() const;
    void commandDone();

    kv::base::AppContext& mApp;
    kv::base::MenuHost* mHost;
    int mDragging = 0;  // 0 none, 1 the picture frame, 2 the page frame
    bool mPictureShown = false;
};
