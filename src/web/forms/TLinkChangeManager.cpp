/*
 * Puts a Link Change Manager window over one LinkChangeState. A click or pick passes mState to a
 * function of the link module, and showLists then redraws the lists, boxes and page name from it,
 * so the widgets hold copies and mState is what counts. The two link fields are the exception:
 * they live only in their edits and are read when the repair starts. A source, local or internet,
 * is chosen first, which reveals the controls for that source. The window is hidden rather than
 * closed by its button, and ShowLinkChangeManager resets it at each opening.
 */
#include "web/forms/TLinkChangeManager.h"

#include "base/AppContext.h"
#include "base/Windows.h"
#include "platform/forms/KeptWindow.h"
#include "platform/forms/PlacedWidgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

using namespace kv::base;
using namespace kv::web;

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& text, const QRect& at)
{
    return named(new QPushButton(text, parent), name, at);
}

QLabel* namedLabel(QWidget* parent, const char* name, const QString& text, const QRect& at)
{
    return named(new QLabel(text, parent), name, at);
}

// A box listing `items`, showing `chosen` when it is one of them and `prompt` otherwise.
void fillBox(QComboBox* box, const QStringList& items, const QString& chosen, const QString& prompt)
{
    // Refilling changes the current index several times; blocking keeps those steps from reaching
    // any listener as if they were choices.
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(items);
    box->setPlaceholderText(prompt);
    // Set explicitly because adding to an empty box can make its first item current. With items
    // "a" and "b", a chosen "b" gives index 1, while "c" gives -1 and the box shows the prompt.
    // The empty test keeps an empty choice from matching an empty item.
    box->setCurrentIndex(chosen.isEmpty() ? -1 : items.indexOf(chosen));
}

// Clearing also drops the selection, so rows picked in a list do not survive a refill.
void fillList(QListWidget* list, const QStringList& items)
{
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(items);
}

}  // namespace

TLinkChangeManager::TLinkChangeManager(AppContext& app, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      mApp(app)
{
    setObjectName(QStringLiteral("LinkChangeManager"));
    setWindowTitle(QStringLiteral("Link Change Manager"));
    setModal(false);
    setFixedSize(640, 566);

    QLabel* heading = label(this, QStringLiteral("Action Page Links Change"), {20, 10, 600, 30});
    QFont big = heading->font();
    big.setPointSize(16);
    big.setBold(true);
    heading->setFont(big);
    heading->setAlignment(Qt::AlignCenter);

    // Where the pages are.
    Label9 = namedLabel(this, "Label9", QStringLiteral("Location of Pages to Fix:"), {20, 50, 180, 24});
    btnLocalPages = button(this, "btnLocalPages", QStringLiteral("Local Pages"), {200, 48, 130, 28});
    btnInternetPages = button(this, "btnInternetPages", QStringLiteral("Internet Pages"), {340, 48, 130, 28});
    // A button group is exclusive by default, so checking one source unchecks the other.
    mSource = new QButtonGroup(this);
    for (QPushButton* b : {btnLocalPages, btnInternetPages}) {
        b->setCheckable(true);
        mSource->addButton(b);
    }

    // Local mode.
    btnSelectLocalPage = button(this, "btnSelectLocalPage", QStringLiteral("Select Local Page"), {20, 96, 160, 28});
    lblSelectedPageName =
        namedLabel(this, "lblSelectedPageName", QStringLiteral("Selected Page Name:"), {200, 98, 140, 24});
    SelectedPageNameEF = named(new QLineEdit(this), "SelectedPageNameEF", {340, 98, 280, 24});
    // Read-only because the name comes from mState.fixPageName; typed text would never reach the
    // state.
    SelectedPageNameEF->setReadOnly(true);

    // Server mode, in the same place.
    lblFolderName = namedLabel(this, "lblFolderName", QStringLiteral("Folder Name"), {20, 84, 200, 20});
    InternetFoldersComboBox = named(new QComboBox(this), "InternetFoldersComboBox", {20, 104, 200, 26});
    btnGetInternetFolders =
        button(this, "btnGetInternetFolders", QStringLiteral("Get Internet Folders"), {230, 103, 160, 28});
    lblPagesInFolder = namedLabel(this, "lblPagesInFolder", QStringLiteral("Pages In Folder"), {400, 84, 220, 20});
    InternetPagesComboBox = named(new QComboBox(this), "InternetPagesComboBox", {400, 104, 220, 26});

    // The link to change.
    Label3 = namedLabel(this, "Label3", QStringLiteral("Selected Link to Change:"), {20, 146, 170, 24});
    ChangeLinkFromEF = named(new QLineEdit(this), "ChangeLinkFromEF", {190, 146, 200, 24});
    // Filled by a click in LinkNamesLB, so the link to replace is picked from the listed names and
    // not typed.
    ChangeLinkFromEF->setReadOnly(true);
    Label4 = namedLabel(this, "Label4", QStringLiteral("Change Link to:"), {20, 176, 170, 24});
    ChangeLinkToEF = named(new QLineEdit(this), "ChangeLinkToEF", {190, 176, 200, 24});

    // The links found and the pages to repair.
    Label5 = namedLabel(this, "Label5", QStringLiteral("Action Page Links on Selected Page"), {20, 212, 290, 20});
    LinkNamesLB = named(new QListWidget(this), "LinkNamesLB", {20, 234, 290, 200});
    Label6 = namedLabel(this, "Label6", QStringLiteral("Action Pages in Selected Directory"), {330, 212, 290, 20});
    ActionPagesLB = named(new QListWidget(this), "ActionPagesLB", {330, 234, 290, 200});
    // Each click toggles one row without a modifier key, so several pages can be gathered for one
    // repair.
    ActionPagesLB->setSelectionMode(QAbstractItemView::MultiSelection);
    btnSelectedAllPages =
        button(this, "btnSelectedAllPages", QStringLiteral("Select All Pages"), {330, 440, 150, 28});

    // The repair and its progress.
    btnDoLinkFix = button(this, "btnDoLinkFix", QStringLiteral("Do Link Change"), {20, 440, 150, 32});
    Label7 = namedLabel(this, "Label7", QStringLiteral("Repairing Page"), {20, 486, 110, 24});
    Edit1 = named(new QLineEdit(this), "Edit1", {130, 486, 260, 24});
    Edit1->setReadOnly(true);
    btnFixLinksHelp = button(this, "btnFixLinksHelp", QStringLiteral("Help"), {400, 522, 100, 30});
    Button1 = button(this, "Button1", QStringLiteral("Close"), {520, 522, 100, 30});

    connect(btnLocalPages, &QPushButton::clicked, this, [this] { btnLocalPagesClick(); });
    connect(btnInternetPages, &QPushButton::clicked, this, [this] { btnInternetPagesClick(); });
    connect(btnSelectLocalPage, &QPushButton::clicked, this, [this] { btnSelectLocalPageClick(); });
    connect(btnGetInternetFolders, &QPushButton::clicked, this, [this] { btnGetInternetFoldersClick(); });
    // textActivated is emitted for a user's pick, not for changes made in code, so the handler can
    // refill this same box through showLists without calling itself again.
    connect(InternetFoldersComboBox, &QComboBox::textActivated, this,
            [this](const QString& t) { InternetFoldersComboBoxChange(t); });
    connect(InternetPagesComboBox, &QComboBox::textActivated, this,
            [this](const QString& t) { InternetPagesComboBoxChange(t); });
    connect(LinkNamesLB, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { LinkNamesLBItemClick(LinkNamesLB->row(item)); });
    connect(btnSelectedAllPages, &QPushButton::clicked, this, [this] { btnSelectedAllPagesClick(); });
    connect(btnDoLinkFix, &QPushButton::clicked, this, [this] { btnDoLinkFixClick(); });
    connect(btnFixLinksHelp, &QPushButton::clicked, this, [this] { btnFixLinksHelpClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    // Needed before the first show: the local and server controls overlap in the same strip, and
    // new child widgets would otherwise all appear together.
    resetForOpening();
}

void TLinkChangeManager::hideBothModes()
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             btnSelectLocalPage, lblSelectedPageName, SelectedPageNameEF, lblFolderName, InternetFoldersComboBox,
             btnGetInternetFolders, lblPagesInFolder, InternetPagesComboBox})
        w->setVisible(false);
}

// Shows one group and hides the other. A control added to either mode belongs here and in
// hideBothModes, or it stays visible when the window is reset.
void TLinkChangeManager::showMode(bool internet)
{
    for (QWidget* w : std::initializer_list<QWidget*>{btnSelectLocalPage, lblSelectedPageName, SelectedPageNameEF})
        w->setVisible(!internet);
    for (QWidget* w : std::initializer_list<QWidget*>{lblFolderName, InternetFoldersComboBox, btnGetInternetFolders,
                                                      lblPagesInFolder, InternetPagesComboBox})
        w->setVisible(internet);
}

void TLinkChangeManager::emptyLinkFields()
{
    ChangeLinkFromEF->clear();
    ChangeLinkToEF->clear();
}

// Redraws from mState alone and leaves ChangeLinkFromEF and ChangeLinkToEF untouched, so a caller
// that wants them blank also calls emptyLinkFields. The folder and page texts serve as both choice
// and prompt, which keeps a name readable even when its list does not contain it.
void TLinkChangeManager::showLists()
{
    fillList(LinkNamesLB, mState.linkNames);
    fillList(ActionPagesLB, mState.actionPages);
    fillBox(InternetFoldersComboBox, mState.internetFolders, mState.folderText, mState.folderText);
    fillBox(InternetPagesComboBox, mState.internetPages, mState.pageText, mState.pageText);
    SelectedPageNameEF->setText(mState.fixPageName);
}

void TLinkChangeManager::resetForOpening()
{
    // The state is reset first so that showLists, at the end, draws the reset values and not those
    // of the last opening.
    ResetLinkChange(mState);
    hideBothModes();
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while
    // both are cleared and restored afterwards.
    mSource->setExclusive(false);
    btnLocalPages->setChecked(false);
    btnInternetPages->setChecked(false);
    mSource->setExclusive(true);
    emptyLinkFields();
    Edit1->clear();
    showLists();
}

void TLinkChangeManager::btnLocalPagesClick()
{
    // A real click has already checked the button; this keeps it right when the handler is called
    // directly.
    btnLocalPages->setChecked(true);
    ChooseLinkSource(mState, false);
    showMode(false);
    emptyLinkFields();
    showLists();
}

void TLinkChangeManager::btnInternetPagesClick()
{
    btnInternetPages->setChecked(true);
    ChooseLinkSource(mState, true);
    showMode(true);
    emptyLinkFields();
    showLists();
}

void TLinkChangeManager::btnSelectLocalPageClick()
{
    // On false nothing is redrawn, so the lists and the rows selected in them stay as they were.
    if (SelectLocalPage(mApp.prompter, mApp.settings, mState))
        showLists();
}

void TLinkChangeManager::btnGetInternetFoldersClick()
{
    // The result is not tested: the boxes are redrawn from mState whatever the call did.
    GetInternetFolders(mApp, mState);
    showLists();
}

void TLinkChangeManager::InternetFoldersComboBoxChange(const QString& text)
{
    ChooseInternetFolder(mApp.server, mApp.prompter, mState, text);
    showLists();
}

void TLinkChangeManager::InternetPagesComboBoxChange(const QString& text)
{
    ChooseInternetPage(mApp.server, mApp.prompter, mState, text);
    showLists();
}

void TLinkChangeManager::LinkNamesLBItemClick(int row)
{
    // item() returns null for a row outside the list, so the range is checked before its text is
    // read. A row of -1 leaves the field as it was.
    if (row >= 0 && row < LinkNamesLB->count())
        ChangeLinkFromEF->setText(LinkNamesLB->item(row)->text());
}

void TLinkChangeManager::btnSelectedAllPagesClick()
{
    ActionPagesLB->selectAll();
}

void TLinkChangeManager::btnDoLinkFixClick()
{
    // Names are gathered from the rows selected at this moment, since the selection is kept in the
    // list widget and not in mState.
    QStringList selected;
    for (const QListWidgetItem* item : ActionPagesLB->selectedItems())
        selected << item->text();
    // The callback puts each page name it receives into Edit1. Empty link fields or an empty
    // selection are passed on as they are, without a check here.
    DoLinkChange(mApp.server, mApp.prompter, mState, ChangeLinkFromEF->text(), ChangeLinkToEF->text(), selected,
                 [this](const QString& page) { Edit1->setText(page); });
}

void TLinkChangeManager::btnFixLinksHelpClick()
{
    mApp.windows.showPopupHelp(QStringLiteral("Fix Links"));
}

void TLinkChangeManager::Button1Click()
{
    // Hiding keeps the window and its state in memory; the next opening clears them through
    // resetForOpening.
    hide();
}

// Resets even a window that is already open, so calling this again discards the mode, lists and
// link fields on show.
void ShowLinkChangeManager(AppContext& app, QWidget* parent)
{
    auto* form = KeptWindow<TLinkChangeManager>(parent, "LinkChangeManager", app);
    form->resetForOpening();
    // Centred only when hidden, so an open window stays where the user moved it. For a parent
    // centred on (500, 400), the 640 by 566 form has its own centre at (319, 282) and moves to
    // (181, 118).
    if (parent && !form->isVisible())
        form->move(parent->geometry().center() - form->rect().center());
    form->show();
    // show() does nothing to a window already visible, so raising and activating bring it forward
    // in that case.
    form->raise();
    form->activateWindow();
}
