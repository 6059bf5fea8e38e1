#pragma once

#include <QDialog>

class QLineEdit;

// The line thickness dialog ("Line Thickness"): one or two digits, 1 to 99.
class TLineThicknessForm : public QDialog
{
public:
    explicit TLineThicknessForm(QWidget* parent);

    // The thickness the entry stands for once OK closed the dialog; 0 after Cancel.
    int chosenThickness() const;

    QLineEdit* LineThicknessEF;
};
