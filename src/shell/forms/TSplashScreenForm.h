#pragma once

#include <QWidget>

// The splash window shown while the main window is built: borderless, sky blue, centred
// on the screen, with the product name, its picture and "Initializing...".
class TSplashScreenForm : public QWidget
{
public:
    TSplashScreenForm();

protected:
    void paintEvent(QPaintEvent* event) override;
};
