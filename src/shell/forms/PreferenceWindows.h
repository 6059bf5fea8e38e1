#pragma once

#include <QDialog>
#include <QStringList>
#include <QWidget>

namespace kv::base { struct AppContext; }
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

// The recent pages dialog: one row per recent page (its file name; the row keeps the
// path), the full path of the clicked row (or one typed), OK, Cancel, "Clear List" and
// "Remove Item".
class TRecentFilesForm : public QDialog
{
public:
    TRecentFilesForm(kv::base::AppContext& app, const QStringList& pages, QWidget* parent);

    // The confirmed path; "" unless OK closed the dialog.
    QString recentPageSelection() const { return mSelection; }

    void RecentFilesListBoxItemClick();
    void btnRecentFilesOKClick();
    void btnClearAllRecentPagesClick();
    void btnRemoveIRecentPageListingClick();

private:
    kv::base::AppContext& mApp;
    QString mSelection;
    QListWidget* RecentFilesListBox;
    QLineEdit* RecentFileEF;
};

// The favourite folders dialog: the folders in the order added; "Add Last Folder",
// "Remove Folder", OK (the selected folder) and "Close".
class TFavoriteFoldersForm : public QDialog
{
public:
    TFavoriteFoldersForm(kv::base::AppContext& app, QWidget* parent);

    QString favoriteFolderSelection() const { return mSelection; }

    void btnAddFavoriteFolderClick();
    void btnRemoveFavoriteFolderClick();
    void btnFavoriteFolderOKClick();

private:
    void fill();

    kv::base::AppContext& mApp;
    QString mSelection;
    QListWidget* FavoriteFoldersListBox;
};

// The preferred fonts manager (not modal): the system fonts beside the preferred ones.
// Its lists are filled at the first showing after start-up and then keep what the user
// left in them; OK makes the preferred list the user's.
class TFontSelectionForm : public QWidget
{
public:
    TFontSelectionForm(kv::base::AppContext& app, QWidget* parent);

    // Called when the window is shown: fills the lists once per run.
    void FormActivate();
    void FontSelectionTBKeyUp();
    void btnAddToPreferredListClick();
    void btnRemoveFromPreferredListClick();
    void Button1Click();
    void Button2Click();
    void OKBtnClick();

    // What the main window's font list shows after OK (a repeated name repeated).
    QStringList fontsListRows;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showSample(QPlainTextEdit* preview, const QString& family);

    kv::base::AppContext& mApp;
    QListWidget* SystemFontsLB;
    QListWidget* PreferredFontsLB;
    QLineEdit* FontSelectionTB;
    QLineEdit* Edit1;
    QPlainTextEdit* SystemFontSelectionDisplay;
    QPlainTextEdit* PreferredFontSelectionDisplay;
};

// The recent pages dialog, modal ("RecentFilesForm"); the chosen page's path, "" when
// none was chosen or the list could not be prepared.
QString ChooseRecentPage(kv::base::AppContext& app, QWidget* mainWindow);
// The favourite folders dialog, modal, filled from "FavoriteFolders.txt"; the folder
// confirmed, "" for none.
QString ShowFavoriteFoldersDialog(kv::base::AppContext& app, QWidget* parent);
