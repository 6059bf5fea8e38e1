#pragma once

#include "editing/Eraser.h"

#include <QFrame>

#include <functional>

class QLineEdit;
class QPushButton;
class QSlider;
namespace kv::base { struct AppContext; }

// The eraser's controls (EraserSizePanel: the brush size, "UnDo" and "Apply") and its
// painting on the page. While the tool is on, the panel takes the page view's mouse and
// keys and hands them to the eraser's core; the page's own handlers see none of them. The
// session of strokes lives here, the work in editing/Eraser.
class TEraserPanel : public QFrame
{
public:
    // `pageView` is the page's editing layer, whose points are page-image pixels.
    TEraserPanel(kv::base::AppContext& app, QWidget* pageView, QWidget* parent);

    // "Eraser": starts (or starts over) on the selected picture, the panel at `at` in its
    // parent. false when the tool could not start.
    bool btnBrushEnableClick(QPoint at);
    void BrushSizeSBChange();
    void btnUndoEraserClick();
    void btnApplyEraserClick();

    bool toolOn() const;
    const kv::editing::EraserSession& session() const { return mSession; }

    // Told when the tool starts (true) and ends (false), for the controls it disables.
    std::function<void(bool on)> onToolChanged;
    // Called after the tool changed what the page shows.
    std::function<void()> afterChange;

    QSlider* BrushSizeSB;
    QLineEdit* BrushSizeTB;
    QPushButton* btnUndoEraser;
    QPushButton* btnApplyEraser;
    // The unfilled circle that follows the pointer while the brush is down.
    QWidget* BrushCircle;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeCircle(QPointF centre);
    void changed();
    kv::base::AppContext& mApp;
    QWidget* mPageView;
    kv::editing::EraserSession mSession;
};
