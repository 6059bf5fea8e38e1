#pragma once

#include <QDialog>

namespace kv::base { struct AppContext; }
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Four link dialogs that no menu row opens and nothing creates: a page-in-page dialog, a
// map link dialog, a phone dialer and a text message dialog. They set no link on any
// object; the phone and message dialogs save their number in "phone.txt" and
// "message.txt".

// "Page-In-Page Manager".
class TPageInPageForm : public QDialog
{
public:
    explicit TPageInPageForm(kv::base::AppContext& app, QWidget* parent = nullptr);

    QLineEdit* PageInPageEF;
    QPushButton* btnSelectPIPFile;
    QPushButton* btnRemovePIPLink;
    QCheckBox* PIPHideLinkCB;
    QCheckBox* PIPClosingXCB;
    QCheckBox* PIPDisplayOnOpenCB;
    QCheckBox* PIPFixedPositionCB;
    QCheckBox* PIPFixedCenterCB;
    QPushButton* btnPIPOK;
    QPushButton* btnPIPCancel;

    void btnSelectPIPFileClick();
    void btnRemovePIPLinkClick();
    void PIPFixedPositionCBClick();
    void PIPFixedCenterCBClick();
    void btnPIPCancelClick();

private:
    kv::base::AppContext& mApp;
};

// "Map Link Manager": a map point by its address or by its GPS coordinates.
class TMapLinkManagerForm : public QDialog
{
public:
    explicit TMapLinkManagerForm(QWidget* parent = nullptr);

    QRadioButton* ByAddressRB;
    QRadioButton* ByLatLongRB;
    QLineEdit* Map_StreetNumberEF;
    QLineEdit* Map_CityEF;
    QLineEdit* Map_StateEF;
    QLineEdit* Map_ZipEF;
    QLineEdit* Map_CountryEF;
    QLineEdit* Map_LatitudeEF;
    QLineEdit* Map_LongitudeEF;
    QPushButton* btnMapLinkOK;
    QPushButton* btnMapLinkCancel;

    bool accepted = false;

    void FormActivate();
    void ByAddressRBClick();
    void ByLatLongRBClick();
    void btnMapLinkOKClick();
    void btnMapLinkCancelClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The fields of the chosen mode are enabled, the others disabled.
    void enableFields(bool byAddress);
};

// The phone dialer and text message dialogs differ only in their texts and their file.
class TNumberLinkForm : public QDialog
{
public:
    bool accepted = false;

protected:
    struct Texts
    {
        const char* objectName;
        const char* title;
        const char* note;
        const char* fileName;
        const char* numberField;
        const char* saveButton;
        const char* okButton;
        const char* cancelButton;
    };
    TNumberLinkForm(kv::base::AppContext& app, const Texts& texts, QWidget* parent);
    void showEvent(QShowEvent* event) override;

    QLineEdit* mNumber;
    QPushButton* mSave;
    QPushButton* mOK;
    QPushButton* mCancel;

    void save();
    void ok();
    void cancel();

private:
    kv::base::AppContext& mApp;
    QString mFileName;
};

// "Phone Dialer Manager": the number a viewer's phone would dial, saved in "phone.txt".
class TWebPhoneManagerForm : public TNumberLinkForm
{
public:
    explicit TWebPhoneManagerForm(kv::base::AppContext& app, QWidget* parent = nullptr);

    QLineEdit* WebPhoneNumberEF;
    QPushButton* btnPhoneManagerSave;
    QPushButton* btnPhoneManagerOK;
    QPushButton* btnPhoneManagerCancel;

    void btnPhoneManagerSaveClick() { save(); }
    void btnPhoneManagerOKClick() { ok(); }
    void btnPhoneManagerCancelClick() { cancel(); }
};

// "Text Message Manager": the number a viewer would text, saved in "message.txt".
class TWebMessageManagerForm : public TNumberLinkForm
{
public:
    explicit TWebMessageManagerForm(kv::base::AppContext& app, QWidget* parent = nullptr);

    QLineEdit* WebMessageNumberEF;
    QPushButton* btnMessageManagerSave;
    QPushButton* btnMessageManagerOK;
    QPushButton* btnMessageManagerCancel;

    void btnMessageManagerSaveClick() { save(); }
    void btnMessageManagerOKClick() { ok(); }
    void btnMessageManagerCancelClick() { cancel(); }
};
