#pragma once

#include <QWidget>

#include <functional>

class QPainter;

// A marker laid over other widgets: it shows what `paint` draws over its whole rectangle
// (antialiased, on a see-through background) and lets the mouse through to what it covers.
// It starts hidden.
class PaintedOverlay : public QWidget
{
public:
    using Paint = std::function<void(QPainter&, const QRectF&)>;
    PaintedOverlay(QWidget* parent, const QString& objectName, Paint paint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Paint mPaint;
};
