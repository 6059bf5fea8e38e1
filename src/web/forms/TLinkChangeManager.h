#pragma once

#include "web/links/LinkChangeManager.h"

#include <QDialog>

namespace kv::base { struct AppContext; }
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Link Change Manager": points the links of chosen Action Pages, in a local folder or in
// a page folder of the user's site, at a renamed page. Not modal, stays on top; made once
// and reset at every opening.
class TLinkChangeManager : public QDialog
{
public:
    explicit TLinkChangeManager(kv::base::AppContext& app, QWidget* parent = nullptr);

    QLabel* Label9;
    QPushButton* btnLocalPages;
    QPushButton* btnInternetPages;
    QPushButton* btnSelectLocalPage;
    QLabel* lblSelectedPageName;
    QLineEdit* SelectedPageNameEF;
    QLabel* lblPagesInFolder;
    QComboBox* InternetPagesComboBox;
    QLabel* lblFolderName;
    QComboBox* InternetFoldersComboBox;
    QPushButton* btnGetInternetFolders;
    QLabel* Label3;
    QLineEdit* ChangeLinkFromEF;
    QLabel* Label4;
    QLineEdit* ChangeLinkToEF;
    QLabel* Label5;
    QListWidget* LinkNamesLB;
    QLabel* Label6;
    QListWidget* ActionPagesLB;
    QPushButton* btnSelectedAllPages;
    QPushButton* btnDoLinkFix;
    QLabel* Label7;
    QLineEdit* Edit1;  // the page being repaired
    QPushButton* btnFixLinksHelp;
    QPushButton* Button1;  // "Close"

    // What the "Broken Link Fixer" command does before showing the window.
    void resetForOpening();

    void btnLocalPagesClick();
    void btnInternetPagesClick();
    void btnSelectLocalPageClick();
    void btnGetInternetFoldersClick();
    void InternetFoldersComboBoxChange(const QString& text);
    void InternetPagesComboBoxChange(const QString& text);
    void LinkNamesLBItemClick(int row);
    void btnSelectedAllPagesClick();
    void btnDoLinkFixClick();
    void btnFixLinksHelpClick();
    void Button1Click();

    const kv::web::LinkChangeState& state() const { return mState; }

private:
    void showMode(bool internet);
    void hideBothModes();
    void emptyLinkFields();
    // The lists and boxes shown from the state.
    void showLists();

    kv::base::AppContext& mApp;
    kv::web::LinkChangeState mState;
    QButtonGroup* mSource;
};

// Opens the window reset, not modal, as a child of `parent` (kept between openings).
void ShowLinkChangeManager(kv::base::AppContext& app, QWidget* parent);
