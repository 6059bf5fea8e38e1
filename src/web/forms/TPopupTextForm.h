#pragma once

#include "web/PopupText.h"

#include <QDialog>

namespace kv::base { struct AppContext; }
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// "Popup Text Manager": the text the selected object shows in the web page's text popup
// (its popup text link, or the caption text of a popup photo), typed or loaded from a
// plain text file, and the page's popup text settings. Modal; "OK" stores and closes,
// "Cancel" closes without a change.
class TPopupTextForm : public QDialog
{
public:
    explicit TPopupTextForm(kv::base::AppContext& app, QWidget* parent = nullptr);

    // The pre-fill from the selected object and the page; `captionForPopupPhoto` says
    // whether the text is a popup photo's caption text or a popup text link.
    void prefill(bool captionForPopupPhoto);

    QPlainTextEdit* InternetTextMemo;
    QPushButton* btnSelectPopupTextFile;
    QCheckBox* InternetTextDisplayOnOpenCB;
    QCheckBox* InternetTextVisibleOnOpenCB;
    QCheckBox* InternetTextClosingXCB;
    QCheckBox* PopupTextFixedPositionCB;
    QCheckBox* InternetTextTransparentCB;
    QCheckBox* InternetTextAddBorderCB;
    QCheckBox* InternetTextBoldCB;
    QCheckBox* InternetTextScriptCB;
    QCheckBox* InternetTextScript2CB;
    QLineEdit* SizeXEF;
    QRadioButton* PopupTextBlackRB;
    QRadioButton* PopupTextWhiteRB;
    QRadioButton* PopupTextRedRB;
    QRadioButton* PopupTextBlueRB;
    QRadioButton* PopupTextGreenRB;
    QPushButton* btnPopupTextOK;
    QPushButton* btnPopupTextCancel;

    // Draws the number of a new text file's name; tests give their own.
    kv::web::NumberDraw draw;

    void btnSelectPopupTextFileClick();
    void btnPopupTextOKClick();
    void btnPopupTextCancelClick();

private:
    kv::base::AppContext& mApp;
    bool mCaption = false;
};
