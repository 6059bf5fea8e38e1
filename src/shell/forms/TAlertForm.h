#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The one alert window: the kind's title over the message, and OK.
class TAlertForm : public QDialog
{
public:
    explicit TAlertForm(QWidget* parent);
    // Shows the alert modally over the centre of the parent window.
    void showAlert(const QString& title, const QString& message);

    QLabel* AlertLabel;
    QLabel* MessageLabel;
    QPushButton* Button1;
};
