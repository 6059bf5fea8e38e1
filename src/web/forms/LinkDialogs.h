#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace kv::platform { class AudioPreview; }
namespace kv::base { struct AppContext; }
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The link dialogs of the [Link] menu. Each is made once, kept hidden between openings and
// shown without blocking the main window; `prefill` takes the selected object's link, OK
// hands the fields to the core (web/links/LinkTargets) and closes unless it was refused.

// A dialog window of this family: a tool window that stays over the main window.
class LinkDialog : public QDialog
{
public:
    LinkDialog(kv::base::AppContext& app, QWidget* parent, const char* objectName, const QString& title);

protected:
    QPushButton* button(const char* name, const QString& text);
    QLineEdit* field(const char* name, const QString& prompt = QString());
    QCheckBox* checkBox(const char* name, const QString& text);
    QLabel* note(const char* name, const QString& text);

    kv::base::AppContext& mApp;
};

// "Page Link": a page of the user's site (kind 3).
class TTagPageLinkForm : public LinkDialog
{
public:
    TTagPageLinkForm(kv::base::AppContext& app, QWidget* parent = nullptr);
    void prefill();

    QLineEdit* NextPageEF;
    QPushButton* SelectPageLinkBtn;
    QPushButton* RemovePageLinkBtn;
    QPushButton* btnUpdateFolders;
    QComboBox* FoldersCombo;
    QCheckBox* IsSiteIndexCB;
    QPushButton* btnIndexPageLink;
    QLabel* Label3;
    QPushButton* PageLinkOKBtn;
    QPushButton* PageLinkCancelBtn;

    void PageLinkOKBtnClick();
    void SelectPageLinkBtnClick();
    void btnUpdateFoldersClick();
    void IsSiteIndexCBClick();
    void btnIndexPageLinkClick();
    void Label3Click();
};

// "URL Link Page Setup": an outside web address (kind 17).
class TTagURLLinkForm : public LinkDialog
{
public:
    TTagURLLinkForm(kv::base::AppContext& app, QWidget* parent = nullptr);
    void prefill();

    QLineEdit* TagURLLinkEF;
    QPushButton* btnTagURLClear;
    QCheckBox* OpenInNewTabCB;
    QPushButton* btnMD_URL;
    QPushButton* btnSD_URL;
    QPushButton* btnURLLinkOK;

    void btnURLLinkOKClick();
};

// "Web Email Contact info": an e-mail address (kind 9).
class TTagEmailManagerForm : public LinkDialog
{
public:
    TTagEmailManagerForm(kv::base::AppContext& app, QWidget* parent = nullptr);
    void prefill();

    QLineEdit* TagEmailEF;
    QPushButton* btnWebMailOK;
    QPushButton* btnWebMailCancel;

    void btnWebMailOKClick();
};

// "Embedded Action Page Link": a built Action Page shown inside the page (kind 16), or the
// page of a popup photo (kind 4) when `forPopupPhoto` is set by its opener.
class TEmbeddedPageForm : public LinkDialog
{
public:
    TEmbeddedPageForm(kv::base::AppContext& app, QWidget* parent = nullptr);
    void prefill();

    QLineEdit* EmbeddedPageFileSpecEF;
    QPushButton* Button3;
    QCheckBox* EmbeddedPageFitCB;
    QCheckBox* EmbeddedPageShowOnOpenCB;
    QPushButton* btnActionPageOK;
    QPushButton* btnActionPageCancel;
    bool forPopupPhoto = false;

    void Button3Click();
    void btnActionPageOKClick();

private:
    QString mSearchFolder;
};

// "PDF Definiton": a PDF of the page or on the web (kind 8).
class TPDFForm : public LinkDialog
{
public:
    TPDFForm(kv::base::AppContext& app, QWidget* parent = nullptr);
    void prefill();

    QLineEdit* PDFEF;
    QPushButton* btnSearchForPDF;
    QPushButton* Button3;
    QCheckBox* PDFVisibleAtStartupCB;
    QCheckBox* PDFShowThisLinkCB;
    QCheckBox* PDFAddClosingXCB;
    QPushButton* btnPDFOK;
    QPushButton* bnPDFCancel;

    void btnSearchForPDFClick();
    void btnPDFOKClick();

private:
    QString mPendingPDFPath;
};

// "Audio Link Manager": an audio file of the page or on the web (kind 1).
class TAudioFileManagerForm : public LinkDialog
{
public:
    TAudioFileManagerForm(kv::base::AppContext& app, QWidget* parent = nullptr);
    ~TAudioFileManagerForm() override;
    void prefill();
    // The preview player; made on Qt Multimedia at the first preview unless one was set.
    void setPlayer(std::unique_ptr<kv::platform::AudioPreview> player);

    QLineEdit* AudioFileEF;
    QPushButton* btnGetLocalAudioFile;
    QPushButton* btnLocalAudioFileEFClear;
    QPushButton* btnPreviewAudio;
    QPushButton* btnStopPreview;
    QPushButton* btnGetServerAudioFiles;
    QComboBox* InternetAudioCombo;
    QLineEdit* InternetAudioFileEF;
    QPushButton* btnServerAudioFileEFClear;
    QPushButton* btnAudioLinkOK;
    QPushButton* btnAudioLinkMgrCancel;

    void btnGetLocalAudioFileClick();
    void btnPreviewAudioClick();
    void btnStopPreviewClick();
    void btnGetServerAudioFilesClick();
    void InternetAudioComboChange();
    void btnAudioLinkOKClick();

private:
    kv::platform::AudioPreview& player();

    QString mPendingAudioPath;
    std::unique_ptr<kv::platform::AudioPreview> mPlayer;
};

// "HTML Insert Manager": the user's own HTML at the object's place (kind 10).
class THTMLInsertManagerForm : public LinkDialog
{
public:
    THTMLInsertManagerForm(kv::base::AppContext& app, QWidget* parent = nullptr);
    void prefill();

    QPlainTextEdit* HTMLInputMemo;
    QPushButton* btnClearHTMLText;
    QPushButton* btnHTMLOK;
    QPushButton* btnHTMLCancel;

    void btnHTMLOKClick();
};
