#pragma once

#include <QColor>
#include <QFrame>
#include <QRgb>
#include <QString>
#include <QVariant>

// The fill colour swatches of the picture editors: a small frame painted in its colour,
// which it keeps as the property "swatchColour". "No fill" (a transparent colour) shows as a
// white square with a red border.
inline void PaintFillSwatch(QFrame* frame, QRgb colour)
{
    const QColor c = qAlpha(colour) == 0 ? QColor(Qt::white) : QColor::fromRgba(colour);
    frame->setStyleSheet(QStringLiteral("QFrame { background-color: %1; border: 1px solid %2; }")
                             .arg(c.name(QColor::HexRgb),
                                  qAlpha(colour) == 0 ? QStringLiteral("red") : QStringLiteral("gray")));
    frame->setProperty("swatchColour", QVariant::fromValue(uint(colour)));
}
