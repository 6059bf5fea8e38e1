#pragma once

#include <QDialog>

namespace kv::base { struct AppContext; }
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Internet Page Properties": the Action Page's size, background, texts, phone redirect,
// server folder and name, the two builds, the page's address, its view and QR code. Not
// modal, stays on top; its fields live in the application's web settings, so they stay
// between openings and a build started without the window reads them too.
class TInternetPageForm : public QDialog
{
public:
    explicit TInternetPageForm(kv::base::AppContext& app, QWidget* parent = nullptr);
    ~TInternetPageForm() override;

    QLineEdit* PageWidthEF;
    QLineEdit* PageHeightEF;
    QPushButton* btnBuildConfiguration;
    QLabel* lblSizeOptimized;
    QCheckBox* BuildPageAtFullResCB;
    QLabel* WebpageBGColorRect;
    QListWidget* ListBox1;
    QPushButton* btnUsePickedColor;
    QCheckBox* IncludeMobileRedirectCB;
    QLineEdit* MobileRedirectURLEF;
    QLineEdit* InternetPageTitleEF;
    QLineEdit* InternetPageDescriptionEF;
    QLineEdit* InternetPageKeywordsEF;
    QComboBox* FoldersCombo;
    QPushButton* btnRefreshFoldersList;
    QComboBox* InternetPagesComboBox;
    QLineEdit* InternetPageNameEF;
    QPushButton* btnUseProjectName;
    QPushButton* BuildInternetPageBtn;
    QPushButton* btnBuildForLocalViewing;
    QLineEdit* ProgressEF;
    QLineEdit* URLEF;
    QPushButton* btnViewActivePAge;
    QPushButton* btnMakeQRCodedOfPageLink;
    QPushButton* Label11;  // "What's This?" beside the local build
    QPushButton* Label5;   // "What's This?" beside the redirect
    QPushButton* btnInternetPageHelp;
    QPushButton* btnCloseInternetPageForm;

    void FormActivate();
    void BuildInternetPageBtnClick();
    void btnBuildForLocalViewingClick();
    void PageWidthEFKeyUp();
    void PageHeightEFKeyUp();
    void btnBuildConfigurationClick();
    void ListBox1ItemClick(int row);
    void btnUsePickedColorClick();
    void btnUseProjectNameClick();
    void btnRefreshFoldersListClick();
    void FoldersComboChange(const QString& text);
    void InternetPagesComboBoxChange(const QString& text);
    void btnViewActivePAgeClick();
    void btnMakeQRCodedOfPageLinkClick();
    void btnCloseInternetPageFormClick();
    // The encrypt button is never made visible: no control calls this (kvprobe encrypt-page
    // runs its work).
    void btnEncryptPageClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The fields shown in the controls, and the controls read back into the fields.
    void showFields();
    void readFields();
    void showBackground();
    void build(int target);

    kv::base::AppContext& mApp;
    int mChangedConnection = 0;
};
