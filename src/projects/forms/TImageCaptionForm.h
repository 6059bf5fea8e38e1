#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace kv::base { struct AppContext; }

// "Caption Manager": the captions of the selected picture or of the page, applied at once.
// A tool window that stays over the main window; hidden and shown, never freed.
class TImageCaptionForm : public QWidget
{
public:
    TImageCaptionForm(kv::base::AppContext& app, QWidget* mainWindow);

    // Opens for the selection as it is now (the page's captions without one); a selected
    // object of another kind gets the alert and the window stays closed. `anchor` is the
    // main window's caption button, which the window's right edge lines up with.
    void openFromMainWindow(QWidget* anchor);

    // The main window shows the page again after each change.
    std::function<void()> afterChange;

    void btnBannerHeightClick();
    void TextSizeBtnClick();
    void btnCaptionColorClick();
    void btnUpdateCaptionClick();
    void ClearTextBtnClick();
    void CaptionBGClick(int semi);
    void Button1Click();

    QLabel* lblCaptionPanelTitle;
    QPushButton* btnBannerHeight;
    QPushButton* TextSizeBtn;
    QPushButton* btnCaptionColor;
    QPushButton* btnUpdateCaption;
    QPushButton* ClearTextBtn;
    QLineEdit* CaptionUpperEF;
    QLineEdit* CaptionLowerEF;
    QRadioButton* CaptionBGSolidRB;
    QRadioButton* CaptionBGSemiTransparentRB;
    QRadioButton* CaptionBGTransparentRB;
    QCheckBox* CaptionOutlineCB;
    QPushButton* Button1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    kv::base::AppContext& mApp;
    QWidget* mMain;
};

// The application's entry: makes the window on first use, then opens it.
void ShowCaptionManager(kv::base::AppContext& app, QPointer<TImageCaptionForm>& form, QWidget* mainWindow,
                        QWidget* anchor, std::function<void()> afterChange);
