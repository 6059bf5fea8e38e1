#pragma once

#include "family/trees/TreeBuilder.h"

#include <QWidget>

#include <functional>

namespace kv::base { struct AppContext; }
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QShowEvent;

// The family database window: look a person up in the index, read and edit the record,
// enter new persons, delete them, back the file up, import a GEDCOM file and copy a record,
// turn the page into a person's side-to-side, double-sided, vertical or descendants tree,
// give a page object a person's popup text, fill a tree template page, and make pictures of
// the record.
class TDatabaseForm : public QWidget
{
public:
    TDatabaseForm(kv::base::AppContext& app, QWidget* parent);

    // What the menu rows do: create the file when missing, reload it, show the window idle
    // with the person a tree waits for in the index field.
    void openFromMenus();
    // Called after a tree was built or a popup text linked, so the main window shows the
    // page as it now is.
    std::function<void()> afterPageChange;

    void btnDBNewClick();
    void btnDBSaveClick();
    void IndexLBItemClick(QListWidgetItem* item);
    void btnUpdateCurrentRecordClick();
    void btnDBDeleteItemClick();
    void SearchPromptEFKeyUp();
    void btnDoSearchClick();
    void btnClearPromptClick();
    void btnSaveDatabaseClick();
    void btnCopySelectedInfoClick();
    void btnCopyAllContentClick();
    void btnCopyFomattedInfoClick();
    void btnExtractGEDCOMDataClick();
    void btnCloseInfoDatabaseFormClick();
    void btnPedigreeTreeClick();
    void btnDoubleSidedTreeClick();
    void btnVerticalTreeClick();
    void btnChildrenClick();
    void btnLinkDataToObjectClick();
    void btnFillStandardTreeClick();
    void btnFillCoupleTreeClick();
    void btnFullInfoImageClick();
    void btnSiblngsClick();
    void btnChildrenImageClick();

    QLineEdit* DBIndexEF;
    QPlainTextEdit* ContentMemo;
    QPushButton* btnDBNew;
    QPushButton* btnDBSave;
    QPushButton* btnUpdateCurrentRecord;
    QPushButton* btnDBDeleteItem;
    QPushButton* btnExtractGEDCOMData;
    QPushButton* btnSaveDatabase;
    QPushButton* btnOpenDatabase;
    QLineEdit* SearchPromptEF;
    QPushButton* btnClearPrompt;
    QPushButton* btnDoSearch;
    QListWidget* IndexLB;
    QPushButton* btnPedigreeTree;
    QPushButton* btnDoubleSidedTree;
    QPushButton* btnVerticalTree;
    QPushButton* btnChildren;
    QLineEdit* NumGenerationsEF;
    QPushButton* btnFillStandardTree;
    QPushButton* btnFillCoupleTree;
    QLineEdit* SpouseNumEF;
    QLabel* lblSpouseNum;
    QPushButton* btnFullInfoImage;
    QPushButton* btnSiblngs;
    QPushButton* btnChildrenImage;
    QPushButton* btnSiblings;
    QCheckBox* AddPopupTextDataCB;
    QCheckBox* AddBackHomeCB;
    QCheckBox* AddPhotoHolderCB;
    QCheckBox* AddHistoryEventsBtnCB;
    QCheckBox* AddMenuCB;
    QCheckBox* PopulateTreeCB;
    QPushButton* btnLinkDataToObject;
    QPushButton* btnCopyAllContent;
    QPushButton* btnCopySelectedInfo;
    QPushButton* btnCopyFomattedInfo;
    QPlainTextEdit* FormattedTextMemo;
    QPushButton* btnCloseInfoDatabaseForm;
    QFrame* ComputingTreePanel;
    QLabel* KFTProgressLabel;
    QPushButton* btnCancelImport;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Offers the fills of a template page or the drawn trees, by what the page is.
    void offerTreeButtons();
    QStringList memoLines() const;
    void setRecordControls(bool memoAndName);
    void showComputingTreePanel(const QString& text, bool show);
    kv::family::TreeOptions treeOptions();
    // The window's part of a build that drew a tree: it closes.
    void treeBuilt(const kv::family::TreeBuildResult& result);

    kv::base::AppContext& mApp;
    bool mCancelImport = false;
};
