#pragma once

#include <QDialog>

class QLineEdit;

// The JPEG size dialog of the "User Defined" export ("Kolvane JPEG Resize"): a width and a
// height in pixels that keep the page's ratio, each at most 4800.
class TJPEGSizeManagerForm : public QDialog
{
public:
    TJPEGSizeManagerForm(int pageWidth, int pageHeight, QWidget* parent);

    // The size typed, once OK closed the dialog.
    QSize chosenSize() const;

    void WidthEFKeyUp();
    void HeightEFKeyUp();

    // Shown when a typed side would pass the limit (the fields go back to the page size).
    std::function<void(const QString&)> onSizeLimit;

private:
    void resetToPage();
    // A side typed: the other follows the page's ratio, or both go back to the page size.
    void sideKeyUp(QLineEdit* typed, QLineEdit* other, int pageTyped, int pageOther);

    int mPageWidth;
    int mPageHeight;
    QLineEdit* WidthEF;
    QLineEdit* HeightEF;
};
