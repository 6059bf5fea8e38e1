#pragma once

#include <QDialog>

namespace kv::base { struct AppContext; }
class QLineEdit;
class QPushButton;

// "QR Code Maker": any address as a QR picture on the clipboard. Not modal; keeps its
// address between openings.
class TQRCodeForm : public QDialog
{
public:
    explicit TQRCodeForm(kv::base::AppContext& app, QWidget* parent = nullptr);

    QLineEdit* URLEF;
    QPushButton* Button1;  // "Create Code"
    QPushButton* Button2;  // "Cancel"

    void Button1Click();
    void Button2Click();

private:
    kv::base::AppContext& mApp;
};
