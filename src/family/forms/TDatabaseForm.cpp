/*
 * Shows the family database window, where records are searched, edited, imported from GEDCOM and
 * turned into trees or pictures on the page. The name field and the memo hold the current record:
 * a click in the index list fills them, and the save, update, copy, link and tree buttons read
 * them back. The records themselves live in mApp.family and are changed through functions that get
 * the paths and the prompter. Work that changes the page ends in afterPageChange, which the opener
 * sets. Long work shows a panel over the window and pumps events so that it is painted.
 */
#include "family/forms/TDatabaseForm.h"

#include "base/AppContext.h"
#include "family/FamilyData.h"
#include "family/FamilyDatabase.h"
#include "family/GedcomImport.h"
#include "family/pictures/RecordPictures.h"
#include "family/templates/TreeTemplates.h"
#include "page/Page.h"
#include "platform/Desktop.h"
#include "platform/Prompter.h"
#include "platform/forms/PlacedWidgets.h"

#include <QCheckBox>
#include <QFrame>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QWindow>

#include <initializer_list>

using namespace kv::base;
using namespace kv::family;

// Builds the controls at fixed places, then connects them, then sets the starting state. The
// widgets have the form or one of its children as parent, so Qt deletes them with it.
TDatabaseForm::TDatabaseForm(AppContext& app, QWidget* parent)
    // An ordinary window: the main window's drop-down menus, drawn inside it, must be able
    // to come up over this one while it stays open beside the page.
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      mApp(app)
{
    setObjectName(QStringLiteral("DatabaseForm"));
    setWindowTitle(QStringLiteral("Family Tree Database"));
    setFixedSize(626, 656);

    auto* heading = label(this, QStringLiteral("Family Info Database"), QRect(8, 4, 380, 28));
    QFont headingFont = heading->font();
    headingFont.setPixelSize(20);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    label(this, QStringLiteral("Index Item:"), QRect(8, 40, 80, 24));
    DBIndexEF = named(new QLineEdit(this), "DBIndexEF", QRect(88, 40, 302, 24));
    label(this, QStringLiteral("Content:"), QRect(8, 68, 80, 20));
    ContentMemo = named(new QPlainTextEdit(this), "ContentMemo", QRect(8, 88, 382, 384));
    ContentMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    // Each button gets its object name and geometry through named(), so text, name and place stand
    // together in one call.
    auto button = [this](const char* name, const QString& text, const QRect& geometry) {
        return named(new QPushButton(text, this), name, geometry);
    };
    btnDBNew = button("btnDBNew", QStringLiteral("New Entry"), QRect(400, 40, 105, 26));
    btnDBSave = button("btnDBSave", QStringLiteral("Save"), QRect(513, 40, 105, 26));
    btnUpdateCurrentRecord =
        button("btnUpdateCurrentRecord", QStringLiteral("Update Record"), QRect(400, 72, 105, 26));
    btnDBDeleteItem = button("btnDBDeleteItem", QStringLiteral("Delete Record"), QRect(513, 72, 105, 26));
    btnExtractGEDCOMData =
        button("btnExtractGEDCOMData", QStringLiteral("Extract GEDCOM"), QRect(400, 104, 105, 26));
    btnSaveDatabase = button("btnSaveDatabase", QStringLiteral("Backup Database"), QRect(513, 104, 105, 26));
    btnOpenDatabase = button("btnOpenDatabase", QStringLiteral("Restore Backup DB"), QRect(400, 136, 218, 26));
    btnOpenDatabase->setEnabled(false);  // no operation is bound to it

    label(this, QStringLiteral("Search Prompt:"), QRect(400, 168, 218, 20));
    SearchPromptEF = named(new QLineEdit(this), "SearchPromptEF", QRect(400, 188, 150, 24));
    btnClearPrompt = button("btnClearPrompt", QStringLiteral("X"), QRect(554, 188, 28, 24));
    btnDoSearch = button("btnDoSearch", QStringLiteral("Go"), QRect(586, 188, 32, 24));
    IndexLB = named(new QListWidget(this), "IndexLB", QRect(400, 216, 218, 256));
    // The list puts new entries in their sorted place, so a row number in it says nothing about
    // the position in DBList or IndexList; lookups between them go by text.
    IndexLB->setSortingEnabled(true);

    btnCopyAllContent = button("btnCopyAllContent", QStringLiteral("Copy All Info"), QRect(8, 480, 124, 26));
    btnCopySelectedInfo =
        button("btnCopySelectedInfo", QStringLiteral("Copy Selected Info"), QRect(137, 480, 124, 26));
    btnCopyFomattedInfo =
        button("btnCopyFomattedInfo", QStringLiteral("Copy Fomatted Info"), QRect(266, 480, 124, 26));
    btnLinkDataToObject = button("btnLinkDataToObject", QStringLiteral("Link Data to Selected Object"),
                                 QRect(400, 480, 218, 26));
    // Hidden for good; btnCopyFomattedInfoClick puts the formatted text here as well as on the
    // clipboard.
    FormattedTextMemo = named(new QPlainTextEdit(this), "FormattedTextMemo", QRect(8, 480, 10, 10));
    FormattedTextMemo->hide();

    btnPedigreeTree = button("btnPedigreeTree", QStringLiteral("Side-to-Side Tree"), QRect(8, 516, 148, 26));
    btnDoubleSidedTree =
        button("btnDoubleSidedTree", QStringLiteral("Double Sided Tree"), QRect(161, 516, 148, 26));
    btnVerticalTree = button("btnVerticalTree", QStringLiteral("Vertical Phone Tree"), QRect(314, 516, 148, 26));
    btnChildren = button("btnChildren", QStringLiteral("Descendants Tree"), QRect(467, 516, 151, 26));
    label(this, QStringLiteral("Num Gens:"), QRect(8, 550, 70, 24));
    NumGenerationsEF = named(new QLineEdit(QStringLiteral("4"), this), "NumGenerationsEF", QRect(78, 550, 28, 24));
    // Typing can give only one digit from 1 to 6, but the field can also be left empty, and the
    // tree builders get its text as it stands.
    NumGenerationsEF->setMaxLength(1);
    NumGenerationsEF->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-6]")), NumGenerationsEF));
    label(this, QStringLiteral("Tree Template:"), QRect(118, 550, 96, 24));
    btnFillStandardTree = button("btnFillStandardTree", QStringLiteral("Standard"), QRect(214, 550, 80, 24));
    btnFillCoupleTree = button("btnFillCoupleTree", QStringLiteral("Couple"), QRect(298, 550, 80, 24));
    lblSpouseNum = label(this, QStringLiteral("Spouse#"), QRect(382, 550, 52, 24));
    lblSpouseNum->setObjectName(QStringLiteral("lblSpouseNum"));
    SpouseNumEF = named(new QLineEdit(QStringLiteral("1"), this), "SpouseNumEF", QRect(434, 550, 28, 24));
    // "Standard" fills either kind of template; the couples group is never shown.
    for (QWidget* w : std::initializer_list<QWidget*>{btnFillCoupleTree, lblSpouseNum, SpouseNumEF})
        w->hide();
    btnFullInfoImage = button("btnFullInfoImage", QStringLiteral("Info Image"), QRect(8, 582, 148, 26));
    btnSiblngs = button("btnSiblngs", QStringLiteral("Siblngs Image"), QRect(161, 582, 148, 26));
    btnChildrenImage = button("btnChildrenImage", QStringLiteral("Children Image"), QRect(314, 582, 148, 26));
    btnSiblings = button("btnSiblings", QStringLiteral("Siblings"), QRect(467, 582, 151, 26));
    btnSiblings->hide();
    btnLinkDataToObject->setEnabled(false);

    // The last argument is the starting state. treeOptions() reads the boxes anew for each build,
    // so no slot is needed when one is toggled.
    auto check = [this](const char* name, const QString& text, const QRect& geometry, bool on) {
        auto* box = named(new QCheckBox(text, this), name, geometry);
        box->setChecked(on);
        return box;
    };
    AddPopupTextDataCB =
        check("AddPopupTextDataCB", QStringLiteral("Add Popup Text Data"), QRect(8, 614, 160, 20), true);
    AddBackHomeCB = check("AddBackHomeCB", QStringLiteral("Add Back/Home Buttons"), QRect(172, 614, 170, 20), true);
    AddPhotoHolderCB =
        check("AddPhotoHolderCB", QStringLiteral("Add Popup Photo Holder"), QRect(346, 614, 180, 20), false);
    AddHistoryEventsBtnCB = check("AddHistoryEventsBtnCB", QStringLiteral("Add History Events Button"),
                                  QRect(8, 634, 200, 20), false);
    AddMenuCB = check("AddMenuCB", QStringLiteral("Add Menu"), QRect(212, 634, 100, 20), false);
    PopulateTreeCB = check("PopulateTreeCB", QStringLiteral("Populate"), QRect(316, 634, 90, 20), true);
    PopulateTreeCB->hide();
    btnCloseInfoDatabaseForm =
        button("btnCloseInfoDatabaseForm", QStringLiteral("Close"), QRect(540, 624, 78, 26));

    // Centred in the window: 163 + 300 / 2 is 313, half of 626, and 280 + 96 / 2 is 328, half of
    // 656. A change of the window size needs new numbers here.
    ComputingTreePanel = named(new QFrame(this), "ComputingTreePanel", QRect(163, 280, 300, 96));
    // The selector names the panel because a QLabel is a QFrame too: a plain QFrame rule would
    // also reach the progress label inside.
    ComputingTreePanel->setStyleSheet(QStringLiteral("QFrame#ComputingTreePanel { background: #d00000; }"));
    KFTProgressLabel = named(new QLabel(QStringLiteral("Computing Tree"), ComputingTreePanel),
                             "KFTProgressLabel", QRect(8, 8, 284, 44));
    KFTProgressLabel->setAlignment(Qt::AlignCenter);
    QFont progressFont(QStringLiteral("Impact"));
    progressFont.setPixelSize(24);
    KFTProgressLabel->setFont(progressFont);
    KFTProgressLabel->setStyleSheet(QStringLiteral("color: yellow;"));
    // As a child of the panel the button is seen only while the panel is, but it also has its own
    // visibility, because a tree build shows the panel without it.
    btnCancelImport = named(new QPushButton(QStringLiteral("Cancel"), ComputingTreePanel),
                            "btnCancelImport", QRect(110, 60, 80, 26));
    ComputingTreePanel->hide();

    connect(btnDBNew, &QPushButton::clicked, this, &TDatabaseForm::btnDBNewClick);
    connect(btnDBSave, &QPushButton::clicked, this, &TDatabaseForm::btnDBSaveClick);
    connect(IndexLB, &QListWidget::itemClicked, this, &TDatabaseForm::IndexLBItemClick);
    connect(btnUpdateCurrentRecord, &QPushButton::clicked, this,
            &TDatabaseForm::btnUpdateCurrentRecordClick);
    connect(btnDBDeleteItem, &QPushButton::clicked, this, &TDatabaseForm::btnDBDeleteItemClick);
    // textEdited comes only from the user's typing, not from clear() or setText(), so emptying the
    // prompt in code does not start a lookup.
    connect(SearchPromptEF, &QLineEdit::textEdited, this, &TDatabaseForm::SearchPromptEFKeyUp);
    connect(SearchPromptEF, &QLineEdit::returnPressed, this, &TDatabaseForm::btnDoSearchClick);
    connect(btnDoSearch, &QPushButton::clicked, this, &TDatabaseForm::btnDoSearchClick);
    connect(btnClearPrompt, &QPushButton::clicked, this, &TDatabaseForm::btnClearPromptClick);
    connect(btnSaveDatabase, &QPushButton::clicked, this, &TDatabaseForm::btnSaveDatabaseClick);
    connect(btnCopySelectedInfo, &QPushButton::clicked, this, &TDatabaseForm::btnCopySelectedInfoClick);
    connect(btnCopyAllContent, &QPushButton::clicked, this, &TDatabaseForm::btnCopyAllContentClick);
    connect(btnCopyFomattedInfo, &QPushButton::clicked, this, &TDatabaseForm::btnCopyFomattedInfoClick);
    connect(btnExtractGEDCOMData, &QPushButton::clicked, this, &TDatabaseForm::btnExtractGEDCOMDataClick);
    connect(btnCloseInfoDatabaseForm, &QPushButton::clicked, this,
            &TDatabaseForm::btnCloseInfoDatabaseFormClick);
    // Only sets a flag. The click arrives while the import pumps events, and the progress function
    // reports the flag back at its next call.
    connect(btnCancelImport, &QPushButton::clicked, this, [this] { mCancelImport = true; });
    connect(btnPedigreeTree, &QPushButton::clicked, this, &TDatabaseForm::btnPedigreeTreeClick);
    connect(btnDoubleSidedTree, &QPushButton::clicked, this, &TDatabaseForm::btnDoubleSidedTreeClick);
    connect(btnVerticalTree, &QPushButton::clicked, this, &TDatabaseForm::btnVerticalTreeClick);
    connect(btnChildren, &QPushButton::clicked, this, &TDatabaseForm::btnChildrenClick);
    connect(btnLinkDataToObject, &QPushButton::clicked, this, &TDatabaseForm::btnLinkDataToObjectClick);
    connect(btnFillStandardTree, &QPushButton::clicked, this, &TDatabaseForm::btnFillStandardTreeClick);
    connect(btnFillCoupleTree, &QPushButton::clicked, this, &TDatabaseForm::btnFillCoupleTreeClick);
    connect(btnFullInfoImage, &QPushButton::clicked, this, &TDatabaseForm::btnFullInfoImageClick);
    connect(btnSiblngs, &QPushButton::clicked, this, &TDatabaseForm::btnSiblngsClick);
    connect(btnChildrenImage, &QPushButton::clicked, this, &TDatabaseForm::btnChildrenImageClick);

    // Nothing can be typed until "New Entry" or a click in the list gives the fields a record to
    // hold.
    setRecordControls(false);
    btnDBSave->setEnabled(false);
}

// The native window must exist before its transient parent can be cleared. That is so by the time
// of the show event, while in the constructor windowHandle() would still be null.
void TDatabaseForm::showEvent(QShowEvent* event)
{
    // Not kept above the main window by the window manager either (a window with an owner
    // is, on most desktops).
    if (QWindow* window = windowHandle())
        window->setTransientParent(nullptr);
    QWidget::showEvent(event);
}

// A closed window starts afresh with an empty list and memo and the pending person's name; one
// that is still visible keeps its contents. Both are then brought to the front.
void TDatabaseForm::openFromMenus()
{
    // Open already: it comes to the front as it is, with the person found and the search.
    const bool open = isVisible();
    if (!open) {
        PrepareFamilyDatabase(mApp.family, mApp.paths, mApp.prompter);
        IndexLB->clear();
        ContentMemo->clear();
        setRecordControls(false);
        // The name is filled in while its field is locked: the tree buttons read DBIndexEF, so a
        // tree can be built for this person without a search first.
        DBIndexEF->setText(mApp.family.pendingTreePerson);
        btnDBSave->setEnabled(false);
        btnUpdateCurrentRecord->setEnabled(false);
        btnDBDeleteItem->setEnabled(false);
        btnLinkDataToObject->setEnabled(false);
    }
    // Also needed when the window was open already, because the page may have become a template,
    // or stopped being one, since the last call.
    offerTreeButtons();
    if (!open) {
        if (QWidget* owner = parentWidget()) {
            // The window's own centre is taken off the owner's centre on the screen. With the
            // owner centred at (960, 540) and this window's centre at (312, 327), its top left
            // corner goes to (648, 213).
            const QPoint centre = owner->mapToGlobal(owner->rect().center());
            move(centre - rect().center());
        }
        show();
    }
    // Comes after show(), since a hidden window cannot be brought forward or take the focus.
    raise();
    activateWindow();
}

void TDatabaseForm::offerTreeButtons()
{
    // A template page is filled, not drawn over: its own kind of fill is offered, and the
    // trees that draw a full page are not.
    const kv::page::PageTreeTemplate& tree = mApp.page.treeTemplate;
    // Read from the page at each call and not remembered, so this must run again after whatever
    // may change the page; openFromMenus and treeBuilt do so.
    const bool onTemplate = tree.hasAutoTreePoints;
    btnPedigreeTree->setEnabled(!onTemplate);
    btnDoubleSidedTree->setEnabled(!onTemplate);
    btnFillStandardTree->setEnabled(onTemplate && tree.autoTreeType != 1);
    btnFillCoupleTree->setEnabled(onTemplate && tree.autoTreeType == 1);
    // A template's own number of generations replaces what the user typed; an empty one leaves the
    // field alone.
    if (onTemplate && !tree.numGenerationsText.isEmpty())
        NumGenerationsEF->setText(tree.numGenerationsText);
}

QStringList TDatabaseForm::memoLines() const
{
    const QString text = ContentMemo->toPlainText();
    // Splitting an empty text would give a list with one empty line, so the empty memo is handled
    // apart. Blank lines between others are kept: "a", a blank line and "b" give three entries.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// The memo and the name field are locked and freed together, so the name cannot be changed while
// the memo is locked.
void TDatabaseForm::setRecordControls(bool memoAndName)
{
    ContentMemo->setEnabled(memoAndName);
    DBIndexEF->setEnabled(memoAndName);
}

void TDatabaseForm::btnDBNewClick()
{
    DBIndexEF->clear();
    // Fills the memo with the lines of an empty record. Nothing is stored until btnDBSaveClick.
    ContentMemo->setPlainText(NewEntryTemplate().join(QLatin1Char('\n')));
    setRecordControls(true);
    IndexLB->clearSelection();
    // Clearing the selection alone leaves the list's current item in place. With both gone,
    // btnDBDeleteItemClick finds no entry and does nothing.
    IndexLB->setCurrentItem(nullptr);
    btnDBSave->setEnabled(true);
}

void TDatabaseForm::btnDBSaveClick()
{
    const QString name = DBIndexEF->text();
    // On failure Save stays enabled and the text stays in the memo, so the user can correct it and
    // try again.
    if (!SaveNewDBRecord(mApp.family, mApp.paths, mApp.prompter, name, memoLines()))
        return;
    // The same entry cannot be saved as new a second time; Save comes back with the next "New
    // Entry".
    btnDBSave->setEnabled(false);
    IndexLB->addItem(name);
}

void TDatabaseForm::IndexLBItemClick(QListWidgetItem* item)
{
    if (!item)
        return;
    const QString name = item->text().trimmed();
    DBIndexEF->setText(name);
    // The record is fetched anew from DBList by its name, so edits left in the memo without an
    // update are replaced.
    ContentMemo->setPlainText(DBRecordMemoLines(mApp.family.DBList, name).join(QLatin1Char('\n')));
    btnDBDeleteItem->setEnabled(true);
    btnUpdateCurrentRecord->setEnabled(true);
    // Linking needs a selected object on the page. The test is made at the click, so an object
    // selected later counts only from the next click in the list.
    btnLinkDataToObject->setEnabled(mApp.page.currentGraphic >= 1);
    setRecordControls(true);
}

void TDatabaseForm::btnUpdateCurrentRecordClick()
{
    // The first memo line is left out and the name comes from its own field. A memo of three lines
    // passes on the last two; an empty memo or one with a single line passes on an empty list.
    UpdateDBRecord(mApp.family, mApp.paths, mApp.prompter, DBIndexEF->text(), memoLines().mid(1));
}

void TDatabaseForm::btnDBDeleteItemClick()
{
    QListWidgetItem* item = IndexLB->currentItem();
    // Both tests are needed, as an entry can be current without being selected, for example after
    // SearchPromptEFKeyUp has cleared the selection.
    if (!item || !item->isSelected())
        return;
    if (!DeleteDBRecord(mApp.family, mApp.paths, mApp.prompter, item->text()))
        return;
    // takeItem only removes the entry from the list and gives up its ownership, so it has to be
    // deleted here. This runs after the record itself is gone, so a refused deletion leaves the
    // list as it was.
    delete IndexLB->takeItem(IndexLB->row(item));
    DBIndexEF->clear();
    SearchPromptEF->clear();
    ContentMemo->clear();
    setRecordControls(false);
    IndexLB->clearSelection();
    IndexLB->setCurrentItem(nullptr);
    btnUpdateCurrentRecord->setEnabled(false);
    btnDBDeleteItem->setEnabled(false);
}

void TDatabaseForm::SearchPromptEFKeyUp()
{
    // Looks in DBList while the user types, whereas btnDoSearchClick fills the list box from
    // IndexList. A negative result leaves the selection alone; 0 clears it.
    const int p = FindIndexLineByPrefix(mApp.family.DBList, SearchPromptEF->text());
    if (p < 0)
        return;
    if (p == 0) {
        IndexLB->clearSelection();
        return;
    }
    // The list box is sorted: select the entry of that index line, wherever it stands.
    const QList<QListWidgetItem*> found = IndexLB->findItems(mApp.family.DBList.line(p), Qt::MatchExactly);
    // The line may be absent from the list box, which holds the last search's hits and entries
    // saved since; then the selection stays. Selecting here does not load the record, because
    // IndexLBItemClick answers only to a real click.
    if (!found.isEmpty())
        IndexLB->setCurrentItem(found.first());
}

void TDatabaseForm::btnDoSearchClick()
{
    // The old hits go first, since addItems would add to them. The link button waits for a new
    // click in the list.
    IndexLB->clear();
    IndexLB->addItems(SearchDBIndex(mApp.family.IndexList, SearchPromptEF->text()));
    btnLinkDataToObject->setEnabled(false);
}

void TDatabaseForm::btnClearPromptClick()
{
    SearchPromptEF->clear();
}

void TDatabaseForm::btnSaveDatabaseClick()
{
    const QString target = mApp.prompter.chooseSaveFile(QStringLiteral("Backup Database"),
                                                         mApp.paths.programDataDir,
                                                         QStringLiteral("Kolvane DB (*.sdb)"));
    // An empty name means that no file was chosen. The backup gets the paths and not the memo, so
    // text that has not been saved is no part of it.
    if (!target.isEmpty())
        BackupDatabase(mApp.paths, mApp.prompter, target);
}

void TDatabaseForm::btnCopySelectedInfoClick()
{
    // The memo gives paragraph separators between selected lines.
    QString selected = ContentMemo->textCursor().selectedText();
    mApp.desktop.setClipboardText(selected.replace(QChar(0x2029), QLatin1Char('\n')));
}

void TDatabaseForm::btnCopyAllContentClick()
{
    // Selecting only shows the user what was copied; the clipboard text is taken from the whole
    // memo and not from the selection.
    ContentMemo->selectAll();
    mApp.desktop.setClipboardText(ContentMemo->toPlainText());
}

void TDatabaseForm::btnCopyFomattedInfoClick()
{
    const QString name = DBIndexEF->text();
    // The formatted text is built around the name, so the user gets a message and the clipboard
    // keeps its contents when there is none.
    if (name.isEmpty()) {
        mApp.prompter.message(QString::fromLatin1(kDBNoNameSelectedMessage));
        return;
    }
    const QString text = FormattedRecordText(name, memoLines());
    FormattedTextMemo->setPlainText(text);
    FormattedTextMemo->selectAll();
    mApp.desktop.setClipboardText(text);
}

// Shows or hides the panel together with its Cancel button. Callers whose work cannot be cancelled
// hide the button again straight afterwards.
void TDatabaseForm::showComputingTreePanel(const QString& text, bool show)
{
    KFTProgressLabel->setText(text);
    btnCancelImport->setVisible(show);
    ComputingTreePanel->setVisible(show);
    if (show)
        ComputingTreePanel->raise();
}

void TDatabaseForm::btnExtractGEDCOMDataClick()
{
    const QString path = mApp.prompter.chooseOpenFile(QStringLiteral("Extract GEDCOM"),
                                                      mApp.settings.lastOpenedImageDir,
                                                      QString::fromLatin1(kGedcomFilter));
    if (path.isEmpty())
        return;
    // The flag stays set after a cancelled import and would stop the next one at its first
    // progress report.
    mCancelImport = false;
    showComputingTreePanel(QStringLiteral("Decoding GEDCOM"), true);
    // Lets the panel be painted before the import keeps this thread busy.
    mApp.prompter.pumpEvents();
    // Called with the progress: 40 shows "Decoding GEDCOM 40%". Pumping events here paints the
    // label and delivers a click on Cancel, and the returned false then tells the import of that
    // click.
    RunGedcomImport(mApp.family, mApp.paths, mApp.prompter, path, [this](int percent) {
        KFTProgressLabel->setText(QStringLiteral("Decoding GEDCOM %1%").arg(percent));
        mApp.prompter.pumpEvents();
        return !mCancelImport;
    });
    // Runs however the import ended: the list, the name and the memo may belong to records that it
    // replaced, so the user starts again with a search.
    ContentMemo->clear();
    setRecordControls(false);
    DBIndexEF->clear();
    IndexLB->clear();
    btnDBSave->setEnabled(false);
    btnUpdateCurrentRecord->setEnabled(false);
    btnDBDeleteItem->setEnabled(false);
    showComputingTreePanel(QStringLiteral("Computing Tree"), false);
}

void TDatabaseForm::btnCloseInfoDatabaseFormClick()
{
    hide();
}

// Collects the check boxes for one build. The showPanel function keeps a pointer to this form, so
// the options must not outlive it.
TreeOptions TDatabaseForm::treeOptions()
{
    TreeOptions options;
    options.addBackHome = AddBackHomeCB->isChecked();
    options.addMenu = AddMenuCB->isChecked();
    options.populate = PopulateTreeCB->isChecked();
    options.addPopupTexts = AddPopupTextDataCB->isChecked();
    options.addPhotoHolder = AddPhotoHolderCB->isChecked();
    options.addHistoryEventsBtn = AddHistoryEventsBtnCB->isChecked();
    options.showPanel = [this](bool show) {
        showComputingTreePanel(QStringLiteral("Computing Tree"), show);
        btnCancelImport->hide();  // a tree build cannot be cancelled
        // Without this the panel would not appear before the build starts, as painting waits for
        // the event loop.
        mApp.prompter.pumpEvents();
    };
    return options;
}

void TDatabaseForm::treeBuilt(const TreeBuildResult& result)
{
    // The window stays open with the person found, for the next tree.
    if (result.outcome != TreeOutcome::Built)
        return;
    // The build may have changed the page's template state, so the buttons are set anew before the
    // opener is told.
    offerTreeButtons();
    if (afterPageChange)
        afterPageChange();
}

// The tree slots share one pattern: the builder runs to its end with the name and the options read
// now, and treeBuilt then acts on its result.
void TDatabaseForm::btnPedigreeTreeClick()
{
    treeBuilt(BuildSideToSideTree(mApp, DBIndexEF->text(), NumGenerationsEF->text(), treeOptions()));
}

void TDatabaseForm::btnDoubleSidedTreeClick()
{
    treeBuilt(BuildDoubleSidedTree(mApp, DBIndexEF->text(), NumGenerationsEF->text(), treeOptions()));
}

void TDatabaseForm::btnVerticalTreeClick()
{
    treeBuilt(BuildVerticalTree(mApp, DBIndexEF->text(), NumGenerationsEF->text(), treeOptions()));
}

// Takes no number of generations, unlike the three trees above.
void TDatabaseForm::btnChildrenClick()
{
    treeBuilt(BuildDescendantsTree(mApp, DBIndexEF->text(), treeOptions()));
}

void TDatabaseForm::btnLinkDataToObjectClick()
{
    // The link is made first, and the opener is told only when it succeeded and a callback is set.
    if (LinkDataToSelectedObject(mApp, DBIndexEF->text()) && afterPageChange)
        afterPageChange();
}

void TDatabaseForm::btnFillStandardTreeClick()
{
    TemplateFillOptions options;
    options.tree = treeOptions();
    // The spouse field is hidden and this form does not change it after construction, so the
    // number passed is its starting "1".
    options.spouseNumber = SpouseNumEF->text();
    treeBuilt(FillTreeTemplate(mApp, DBIndexEF->text(), options));
}

void TDatabaseForm::btnFillCoupleTreeClick()
{
    // A couples template is filled by the same operation, which reads its kind.
    btnFillStandardTreeClick();
}

// Makes a picture of the memo as it stands, edits included. It does not go on the page, so
// afterPageChange is not called.
void TDatabaseForm::btnFullInfoImageClick()
{
    showComputingTreePanel(QStringLiteral("Computing Tree"), true);
    btnCancelImport->hide();
    mApp.prompter.pumpEvents();
    CopyRecordInfoPicture(mApp.desktop, mApp.prompter, memoLines());
    // Hides the panel again by hand, because this work does not go through the showPanel function
    // of treeOptions().
    showComputingTreePanel(QStringLiteral("Computing Tree"), false);
}

void TDatabaseForm::btnSiblngsClick()
{
    // The list comes from the memo text and not from the stored record. On false the opener is not
    // told of a page change.
    if (!PasteRecordListPicture(mApp, memoLines(), RecordListKind::Siblings))
        return;
    if (afterPageChange)
        afterPageChange();
}

void TDatabaseForm::btnChildrenImageClick()
{
    if (!PasteRecordListPicture(mApp, memoLines(), RecordListKind::Children))
        return;
    // The callback may be empty, as ShowFamilyDatabase gives it an empty default, and calling an
    // empty std::function throws.
    if (afterPageChange)
        afterPageChange();
}
