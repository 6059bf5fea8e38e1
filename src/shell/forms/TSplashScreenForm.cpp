/*
 * Builds a fixed-size, frameless top-level window and draws its whole content by hand in the paint
 * handler, with no child widgets or image files. The constructor settles size and position once.
 * Each repaint then works from back to front, so that later shapes and texts cover the earlier
 * ones.
 */
#include "shell/forms/TSplashScreenForm.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

TSplashScreenForm::TSplashScreenForm()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashScreenForm"));
    setFixedSize(495, 390);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // The size has to be fixed before this, since rect() gives the offset from the window's
        // corner to its middle. On a 1920 x 1080 screen at the origin, (959, 539) less (247, 194)
        // puts the corner at (712, 345).
        move(area.center() - rect().center());
    }
}

void TSplashScreenForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0x87, 0xCE, 0xEB));  // sky blue

    // The product picture: a stack of three tilted "pages" on a 256 x 256 tile.
    const QRect tile(width() / 2 - 128, 58, 256, 256);
    QLinearGradient glow(tile.topLeft(), tile.bottomRight());
    glow.setColorAt(0, QColor(255, 255, 255, 150));
    glow.setColorAt(1, QColor(255, 255, 255, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRoundedRect(tile, 28, 28);
    const QColor pageColors[] = {QColor(0xF4, 0xA2, 0x61), QColor(0x2A, 0x9D, 0x8F),
                                 QColor(0xFF, 0xFF, 0xFF)};
    for (int i = 0; i < 3; ++i) {
        // Without save and restore the shifts and turns would add up from page to page; with them
        // the pages stand at -14, -2 and 10 degrees.
        p.save();
        p.translate(tile.center());
        p.rotate(-14 + i * 12);
        p.setBrush(pageColors[i]);
        p.setPen(QPen(QColor(0x1D, 0x35, 0x57), 3));
        p.drawRoundedRect(QRectF(-70, -90, 140, 180), 10, 10);
        p.restore();
    }
    QFont big(QStringLiteral("Liberation Serif"), 64, QFont::Bold);
    p.setFont(big);
    p.setPen(QColor(0x1D, 0x35, 0x57));
    p.drawText(tile, Qt::AlignCenter, QStringLiteral("K"));

    QFont name(QStringLiteral("Liberation Sans"), 24, QFont::Bold);
    p.setFont(name);
    p.setPen(QColor(0x00, 0x00, 0x8B));
    p.drawText(QRect(0, 10, width(), 44), Qt::AlignCenter, QStringLiteral("Kolvane Pro"));
    QFont small(QStringLiteral("Liberation Sans"), 12);
    p.setFont(small);
    p.drawText(QRect(0, 330, width(), 30), Qt::AlignCenter, QStringLiteral("Initializing..."));

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x00, 0x00, 0x8B), 4));  // dark blue frame
    // The inset of 2 is half the pen's width of 4, so the stroke ends at the window's edge and is
    // not cut off.
    p.drawRect(QRectF(2, 2, width() - 4, height() - 4));
}
