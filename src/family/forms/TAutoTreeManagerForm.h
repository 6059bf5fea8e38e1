#pragma once

#include <QDialog>

namespace kv::base { struct AppContext; }
class QLineEdit;
class QPushButton;
class QRadioButton;

// The Auto-Tree Manager: after a tree template is made, the user says whether it is a
// standard tree or a couples tree and how many child places a couples tree has.
class TAutoTreeManagerForm : public QDialog
{
public:
    TAutoTreeManagerForm(kv::base::AppContext& app, QWidget* parent);

    void Button1Click();

    QRadioButton* StandardAutoTreeRB;
    QRadioButton* CouplesAutoTreeRB;
    QLineEdit* NumAutoTreeChildrenEF;
    QPushButton* Button1;

private:
    kv::base::AppContext& mApp;
};

// Shows the Auto-Tree Manager modally over the main window.
void ShowAutoTreeManager(kv::base::AppContext& app, QWidget* mainWindow);
