/*
 * Builds three preference windows and carries their edits into the settings lists and preference
 * helpers reached through AppContext. The recent pages and favourite folders dialogs run modally
 * inside the prompter's runModal: a button handler stores the choice in mSelection before
 * accept(), and the free function at the end of each path reads it only when the result is
 * Accepted. The font manager is a tool window that is hidden and shown again, so its list widgets
 * hold uncommitted edits between showings. In the two dialogs, removals go to the settings at
 * once; in the font manager only OK commits.
 */
#include "shell/forms/PreferenceWindows.h"

#include "base/AppContext.h"
#include "base/Preferences.h"
#include "platform/Prompter.h"
#include "shell/PreferenceDialogs.h"
#include "shell/ShellState.h"

#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace kv::base;
using namespace kv::shell;

namespace {

// The owner becomes the Qt parent and deletes the button. Inside a QDialog a push button is
// auto-default unless told otherwise, so without setAutoDefault(false) pressing Enter in a text
// field could click one of these buttons.
QPushButton* makeButton(QWidget* owner, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, owner);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

const QString kSample = QStringLiteral("AaBbCcDdEe");

}  // namespace

// --- Recent pages --------------------------------------------------------------------

TRecentFilesForm::TRecentFilesForm(AppContext& app, const QStringList& pages, QWidget* parent)
    : QDialog(parent), mApp(app)
{
    setObjectName(QStringLiteral("RecentFilesForm"));
    setWindowTitle(QStringLiteral("Recent Pages"));
    resize(546, 451);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select Recent Page To Open"), this));
    RecentFilesListBox = new QListWidget(this);
    RecentFilesListBox->setObjectName(QStringLiteral("RecentFilesListBox"));
    // The row shows only the file name, so "/a/x.kvp" and "/b/x.kvp" both read "x.kvp". The full
    // path under Qt::UserRole is what tells them apart, and both the click and the remove handlers
    // depend on it.
    for (const QString& path : pages) {
        auto* item = new QListWidgetItem(QFileInfo(path).fileName(), RecentFilesListBox);
        item->setData(Qt::UserRole, path);
    }
    layout->addWidget(RecentFilesListBox);
    layout->addWidget(new QLabel(QStringLiteral("Full File Path"), this));
    RecentFileEF = new QLineEdit(this);
    RecentFileEF->setObjectName(QStringLiteral("RecentFileEF"));
    layout->addWidget(RecentFileEF);
    auto* buttons = new QHBoxLayout;
    QPushButton* ok = makeButton(this, "btnRecentFilesOK", QStringLiteral("OK"));
    QPushButton* cancel = makeButton(this, "btnRecentFilesCancel", QStringLiteral("Cancel"));
    QPushButton* clear = makeButton(this, "btnClearAllRecentPages", QStringLiteral("Clear List"));
    QPushButton* remove = makeButton(this, "btnRemoveIRecentPageListing", QStringLiteral("Remove Item"));
    for (QPushButton* b : {ok, cancel, clear, remove})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(RecentFilesListBox, &QListWidget::itemClicked, this, [this] { RecentFilesListBoxItemClick(); });
    connect(ok, &QPushButton::clicked, this, [this] { btnRecentFilesOKClick(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(clear, &QPushButton::clicked, this, [this] { btnClearAllRecentPagesClick(); });
    connect(remove, &QPushButton::clicked, this, [this] { btnRemoveIRecentPageListingClick(); });
}

void TRecentFilesForm::RecentFilesListBoxItemClick()
{
    QListWidgetItem* item = RecentFilesListBox->currentItem();
    if (!item)
        return;
    // The field gets whatever RecentPageRowPath returns for the stored path, and OK later reads
    // the field, so this result decides which page is opened.
    RecentFileEF->setText(RecentPageRowPath(mApp.prompter, item->data(Qt::UserRole).toString()));
}

void TRecentFilesForm::btnRecentFilesOKClick()
{
    // Taken from the edit field rather than the list, so a typed or corrected path counts and no
    // row has to be selected. An empty field yields "", which the caller cannot tell from a
    // cancelled dialog.
    mSelection = RecentFileEF->text();
    accept();
}

void TRecentFilesForm::btnClearAllRecentPagesClick()
{
    // Changes the settings list straight away; a later Cancel does not bring the entries back.
    ClearRecentPagesList(mApp.paths, mApp.settings.recentPages);
    RecentFilesListBox->clear();
}

void TRecentFilesForm::btnRemoveIRecentPageListingClick()
{
    // A list can have a current item that is not selected, so both are checked before anything is
    // removed.
    QListWidgetItem* item = RecentFilesListBox->currentItem();
    if (!item || !item->isSelected())
        return;
    // The row keeps its path, so the entry removed is the one shown even when the list
    // and the file differ.
    const int index = int(mApp.settings.recentPages.indexOf(item->data(Qt::UserRole).toString()));
    // When the path is no longer in the settings list, indexOf gives -1 and that is what is passed
    // on; the row itself still goes. The path has to be read from the item before the delete
    // below.
    RemoveRecentPage(mApp.paths, mApp.settings.recentPages, index);
    // Deleting a QListWidgetItem also takes it out of its list widget.
    delete item;
    RecentFileEF->clear();
    mSelection.clear();
}

// --- Favourite folders ---------------------------------------------------------------

TFavoriteFoldersForm::TFavoriteFoldersForm(AppContext& app, QWidget* parent)
    : QDialog(parent), mApp(app)
{
    setObjectName(QStringLiteral("FavoriteFoldersForm"));
    setWindowTitle(QStringLiteral("Favorite Folders"));
    resize(658, 457);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Favorite Folders"), this));
    FavoriteFoldersListBox = new QListWidget(this);
    FavoriteFoldersListBox->setObjectName(QStringLiteral("FavoriteFoldersListBox"));
    layout->addWidget(FavoriteFoldersListBox);
    auto* buttons = new QHBoxLayout;
    QPushButton* add = makeButton(this, "btnAddFavoriteFolder", QStringLiteral("Add Last Folder"));
    QPushButton* remove = makeButton(this, "btnRemoveFavoriteFolder", QStringLiteral("Remove Folder"));
    QPushButton* ok = makeButton(this, "btnFavoriteFolderOK", QStringLiteral("OK"));
    QPushButton* close = makeButton(this, "btnFavoriteFolderCancel", QStringLiteral("Close"));
    for (QPushButton* b : {add, remove, ok, close})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, [this] { btnAddFavoriteFolderClick(); });
    connect(remove, &QPushButton::clicked, this, [this] { btnRemoveFavoriteFolderClick(); });
    connect(ok, &QPushButton::clicked, this, [this] { btnFavoriteFolderOKClick(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Must come before fill(), which only copies what settings.favoriteFolders holds at that
    // moment.
    GetFavoriteFolders(mApp.paths, mApp.settings.favoriteFolders);
    fill();
}

// Rebuilds the rows in the order of settings.favoriteFolders. Row n is therefore entry n, which
// the remove handler relies on, so call this after each change to the list and do not turn on
// sorting here.
void TFavoriteFoldersForm::fill()
{
    FavoriteFoldersListBox->clear();
    FavoriteFoldersListBox->addItems(mApp.settings.favoriteFolders);
    // Leaves no current row, so Remove and OK act on nothing until the user picks a folder.
    FavoriteFoldersListBox->setCurrentRow(-1);
}

void TFavoriteFoldersForm::btnAddFavoriteFolderClick()
{
    AddLastFolderToFavorites(mApp.paths, mApp.prompter, mApp.settings);
    fill();
    mSelection.clear();
    // Adding also closes the dialog, as rejected, so ShowFavoriteFoldersDialog returns "" and no
    // folder counts as chosen.
    reject();
}

void TFavoriteFoldersForm::btnRemoveFavoriteFolderClick()
{
    const int row = FavoriteFoldersListBox->currentRow();
    // The row test has to come first: with row -1 currentItem() is null and must not be
    // dereferenced.
    if (row < 0 || !FavoriteFoldersListBox->currentItem()->isSelected())
        return;
    RemoveFavoriteFolder(mApp.paths, mApp.settings.favoriteFolders, row);
    fill();
}

void TFavoriteFoldersForm::btnFavoriteFolderOKClick()
{
    QListWidgetItem* item = FavoriteFoldersListBox->currentItem();
    // OK without a selected row still accepts, but with an empty string.
    mSelection = item && item->isSelected() ? item->text() : QString();
    accept();
}

QString ShowFavoriteFoldersDialog(AppContext& app, QWidget* parent)
{
    TFavoriteFoldersForm dialog(app, parent);
    // The dialog is a local captured by reference, so the callback may run only while runModal is
    // running.
    const int result = app.prompter.runModal(QStringLiteral("FavoriteFoldersForm"),
                                             [&dialog] { return dialog.exec(); });
    return result == QDialog::Accepted ? dialog.favoriteFolderSelection() : QString();
}

// --- Preferred fonts manager ---------------------------------------------------------

TFontSelectionForm::TFontSelectionForm(AppContext& app, QWidget* parent)
    : QWidget(parent, Qt::Tool), mApp(app)
{
    setObjectName(QStringLiteral("FontSelectionForm"));
    setWindowTitle(QStringLiteral("Preferred Fonts Manager"));
    resize(605, 601);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Search:"), this), 0, 0);
    FontSelectionTB = new QLineEdit(this);
    FontSelectionTB->setObjectName(QStringLiteral("FontSelectionTB"));
    grid->addWidget(FontSelectionTB, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("System Fonts"), this), 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Preferred Fonts"), this), 1, 3);
    auto list = [this](const char* name) {
        auto* l = new QListWidget(this);
        l->setObjectName(QLatin1String(name));
        // Sorted rows need not match the order of the settings lists, so a settings index must
        // never be used as a row number in these widgets.
        l->setSortingEnabled(true);
        return l;
    };
    SystemFontsLB = list("SystemFontsLB");
    PreferredFontsLB = list("PreferredFontsLB");
    grid->addWidget(SystemFontsLB, 2, 0, 1, 2);
    auto* middle = new QVBoxLayout;
    QPushButton* add = makeButton(this, "btnAddToPreferredList", QStringLiteral(">"));
    QPushButton* remove = makeButton(this, "btnRemoveFromPreferredList", QStringLiteral("<"));
    middle->addWidget(add);
    middle->addWidget(remove);
    grid->addLayout(middle, 2, 2);
    grid->addWidget(PreferredFontsLB, 2, 3);
    auto preview = [this](const char* name) {
        auto* p = new QPlainTextEdit(this);
        p->setObjectName(QLatin1String(name));
        p->setReadOnly(true);
        p->setFont(QFont(QStringLiteral("Arial"), 20));
        p->setMaximumHeight(80);
        return p;
    };
    SystemFontSelectionDisplay = preview("SystemFontSelectionDisplay");
    PreferredFontSelectionDisplay = preview("PreferredFontSelectionDisplay");
    grid->addWidget(SystemFontSelectionDisplay, 3, 0, 1, 2);
    grid->addWidget(PreferredFontSelectionDisplay, 3, 3);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    grid->addWidget(Edit1, 4, 0, 1, 2);
    auto* typed = new QHBoxLayout;
    QPushButton* view = makeButton(this, "Button2", QStringLiteral("View Font"));
    QPushButton* addTyped = makeButton(this, "Button1", QStringLiteral("Add"));
    typed->addWidget(view);
    typed->addWidget(addTyped);
    grid->addLayout(typed, 5, 0, 1, 2);
    auto* bottom = new QHBoxLayout;
    QPushButton* ok = makeButton(this, "OKBtn", QStringLiteral("OK"));
    QPushButton* cancel = makeButton(this, "CancelBtn", QStringLiteral("Cancel"));
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    grid->addLayout(bottom, 6, 0, 1, 4);

    // textEdited fires for the user's typing but not for setText(), so filling the field from code
    // starts no search.
    connect(FontSelectionTB, &QLineEdit::textEdited, this, [this] { FontSelectionTBKeyUp(); });
    connect(SystemFontsLB, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        showSample(SystemFontSelectionDisplay, item->text());
    });
    connect(PreferredFontsLB, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        showSample(PreferredFontSelectionDisplay, item->text());
    });
    connect(add, &QPushButton::clicked, this, [this] { btnAddToPreferredListClick(); });
    connect(remove, &QPushButton::clicked, this, [this] { btnRemoveFromPreferredListClick(); });
    connect(addTyped, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(view, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(ok, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    // Cancel only hides the window: the settings stay as they were, while rows added or removed
    // remain in the widgets for the next showing.
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
}

void TFontSelectionForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormActivate();
}

void TFontSelectionForm::FormActivate()
{
    // The flag lives in the shared shell state, not in this window. While it is false, showing the
    // window again leaves the lists untouched, which preserves edits not yet confirmed.
    if (!mApp.shell.fontListsPending)
        return;
    // Clearing first means a refill, should the flag be set again, replaces the rows instead of
    // doubling them.
    SystemFontsLB->clear();
    SystemFontsLB->addItems(mApp.settings.systemFonts);
    PreferredFontsLB->clear();
    PreferredFontsLB->addItems(mApp.settings.preferredFonts);
    mApp.shell.fontListsPending = false;
}

// Qt substitutes another font when the family is not installed, so an unknown name still displays
// the sample, in the substitute.
void TFontSelectionForm::showSample(QPlainTextEdit* preview, const QString& family)
{
    preview->clear();
    preview->setFont(QFont(family, 20));
    preview->setPlainText(kSample);
}

void TFontSelectionForm::FontSelectionTBKeyUp()
{
    const int index = FindSystemFontByPrefix(mApp.settings.systemFonts, FontSelectionTB->text());
    if (index < 0)
        return;
    // The index belongs to the settings list, so the row is looked up by its text. With settings
    // of "Verdana", "Arial", index 0 is Verdana, but the sorted widget has Arial in row 0.
    const QList<QListWidgetItem*> rows =
        SystemFontsLB->findItems(mApp.settings.systemFonts[index], Qt::MatchExactly);
    // The widget is a copy made at filling time, so a name in the settings may have no row in it.
    if (rows.isEmpty())
        return;
    SystemFontsLB->setCurrentItem(rows.first());
    // Selecting a row from code does not emit itemClicked, so the sample has to be refreshed
    // explicitly.
    showSample(SystemFontSelectionDisplay, rows.first()->text());
}

// Copies the name; the system row stays, and adding it twice gives two rows. The settings do not
// change until OK.
void TFontSelectionForm::btnAddToPreferredListClick()
{
    QListWidgetItem* item = SystemFontsLB->currentItem();
    if (item && item->isSelected())
        PreferredFontsLB->addItem(item->text());
}

void TFontSelectionForm::btnRemoveFromPreferredListClick()
{
    QListWidgetItem* item = PreferredFontsLB->currentItem();
    if (item && item->isSelected())
        delete item;
}

// Takes the typed name as it stands, without checking it against the system fonts; only an empty
// field is ignored.
void TFontSelectionForm::Button1Click()
{
    if (!Edit1->text().isEmpty())
        PreferredFontsLB->addItem(Edit1->text());
}

// Previews the typed name in the system fonts' sample box without adding it to either list.
void TFontSelectionForm::Button2Click()
{
    if (!Edit1->text().isEmpty())
        showSample(SystemFontSelectionDisplay, Edit1->text());
}

// Collects the preferred rows in their displayed, sorted order, commits them to the settings and
// keeps them in fontsListRows for the main window. The window is hidden, not destroyed, so that
// field can still be read afterwards.
void TFontSelectionForm::OKBtnClick()
{
    QStringList rows;
    for (int i = 0; i < PreferredFontsLB->count(); ++i)
        rows << PreferredFontsLB->item(i)->text();
    CommitPreferredFonts(mApp.settings.preferredFonts, rows);
    fontsListRows = rows;
    hide();
}

QString ChooseRecentPage(AppContext& app, QWidget* mainWindow)
{
    // An empty optional means no dialog is opened at all; a list with no pages in it still opens
    // one.
    const std::optional<QStringList> pages = PrepareRecentPages(app.paths, app.prompter, app.settings.recentPages);
    if (!pages)
        return QString();
    TRecentFilesForm dialog(app, *pages, mainWindow);
    const int result = app.prompter.runModal(QStringLiteral("RecentFilesForm"),
                                             [&dialog] { return dialog.exec(); });
    // The result is tested because only OK returns Accepted; Cancel or closing the window gives
    // "".
    return result == QDialog::Accepted ? dialog.recentPageSelection() : QString();
}
