#pragma once

#include <QWidget>

#include <functional>

// The slideshow editor's crop frame (SSCropSelection) over the shown picture: dragged by
// its inside, sized by its bottom-right grip, always inside the picture; a proportional
// frame keeps its width / height while it is sized. `onChanged` follows every move.
class SlideCropFrame : public QWidget
{
public:
    explicit SlideCropFrame(QWidget* picture);

    // Shows the frame at `frame` (picture coordinates); `ratio` above 0 keeps that ratio.
    void showFrame(const QRectF& frame, double ratio);
    QRectF frame() const { return mFrame; }

    std::function<void()> onChanged;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void place();
    QRectF mFrame;
    double mRatio = 0;
    enum class Drag { None, Move, Size } mDrag = Drag::None;
    QPointF mPressOffset;
};
