#pragma once

#include <QDialog>
#include <QSize>

namespace kv::base { struct AppContext; }
class QLineEdit;

// The custom page size dialog ("Custom Project Size"): a width and a height in pixels.
// OK hands the fields to the core and closes only on an accepted size; the size is empty
// after Cancel, the close box, or until OK succeeds.
class TCustomSizeForm : public QDialog
{
public:
    TCustomSizeForm(kv::base::AppContext& app, bool resizePageMode, QWidget* parent);

    // Fills the fields (the resize caller shows the current page size).
    void setFields(int width, int height);
    QSize chosenSize() const { return mChosen; }

    void btnCustomSizeOKClick();
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    kv::base::AppContext& mApp;
    bool mResizePageMode;
    QSize mChosen;
    QLineEdit* CustomSizeWidthEF;
    QLineEdit* CustomSizeHeightEF;
};
