/*
 * Runs two tool windows: one keeps a list of page files to open, the other orders pages into an
 * album, links them and builds it. Each form holds its data in one member, `list` or `album`; the
 * handlers pass that member to functions outside the form, and refill redraws the widgets from it
 * after a change. The widgets thus show the data rather than own it, so a change that skips refill
 * stays unseen. The two count differently: `list.selected` starts at 1 with 0 for none, while
 * `album.selected` is a row index from 0.
 */
#include "projects/forms/AlbumWindows.h"

#include "base/AppContext.h"
#include "pagefile/OpenAndSave.h"
#include "platform/Prompter.h"
#include "platform/forms/PlacedWidgets.h"
#include "platform/forms/OpenFormFlag.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

using namespace kv::base;
using namespace kv::projects;

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    return named(new QPushButton(text, parent), name, geometry);
}

}  // namespace

TAlbumPagesManagerForm::TAlbumPagesManagerForm(AppContext& app, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), mApp(app)
{
    setObjectName(QStringLiteral("AlbumPagesManagerForm"));
    setWindowTitle(QStringLiteral("Album Pages Manager"));
    setFixedSize(460, 360);
    PageNamesListBox = named(new QListWidget(this), "PageNamesListBox", QRect(8, 8, 300, 300));
    AlbumPageFileSpecEF = named(new QLineEdit(this), "AlbumPageFileSpecEF", QRect(8, 316, 444, 24));
    btnAddAlbumPage = button(this, "btnAddAlbumPage", QStringLiteral("Add Page"), QRect(320, 8, 130, 28));
    btnOpenAlbumPage = button(this, "btnOpenAlbumPage", QStringLiteral("Open Page"), QRect(320, 44, 130, 28));
    btnRemoveAlbumPage = button(this, "btnRemoveAlbumPage", QStringLiteral("Remove Page"), QRect(320, 80, 130, 28));
    Button1 = button(this, "Button1", QStringLiteral("Close"), QRect(320, 280, 130, 28));
    connect(btnAddAlbumPage, &QPushButton::clicked, this, [this] { btnAddAlbumPageClick(); });
    connect(btnOpenAlbumPage, &QPushButton::clicked, this, [this] { btnOpenAlbumPageClick(); });
    connect(btnRemoveAlbumPage, &QPushButton::clicked, this, [this] { btnRemoveAlbumPageClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // itemClicked comes from the mouse, so the setCurrentRow in refill does not set off the click
    // handler.
    connect(PageNamesListBox, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { PageNamesListBoxClick(item); });
}

// `list.selected` counts from 1, so 3 highlights row 2, and 0 gives row -1, which leaves no row
// current. The row is set last because clear discards the earlier highlight along with the items.
void TAlbumPagesManagerForm::refill()
{
    PageNamesListBox->clear();
    PageNamesListBox->addItems(list.names);
    PageNamesListBox->setCurrentRow(list.selected - 1);
}

void TAlbumPagesManagerForm::btnAddAlbumPageClick()
{
    const QString path = mApp.prompter.chooseOpenFile(QStringLiteral("Open"), mApp.paths.programDocsDir,
                                                      QString::fromLatin1(kv::pagefile::kPageFileFilter));
    // An empty path, as after a cancelled chooser, ends here before AddAlbumListPage is called.
    // When that call returns false the window keeps what it showed.
    if (path.isEmpty() || !AddAlbumListPage(mApp.paths, list, path))
        return;
    AlbumPageFileSpecEF->setText(path);
    refill();
}

void TAlbumPagesManagerForm::PageNamesListBoxClick(QListWidgetItem* item)
{
    // The box shows names while the row indexes `list.paths`, so both lists must keep the same
    // order. A click on row 0 makes `selected` 1.
    const int row = PageNamesListBox->row(item);
    if (row < 0 || row >= list.paths.size())
        return;
    list.selected = row + 1;
    AlbumPageFileSpecEF->setText(list.paths[row]);
}

void TAlbumPagesManagerForm::btnOpenAlbumPageClick()
{
    // The field's text is passed along with the list, so a path typed by hand reaches
    // AlbumPageToOpen too.
    const QString path = AlbumPageToOpen(mApp.prompter, mApp.paths, list, AlbumPageFileSpecEF->text());
    if (path.isEmpty())
        return;
    // The window is closed and pending events are run before the page is opened. `path` is a local
    // taken beforehand, so it does not depend on the field any more.
    close();
    mApp.prompter.pumpEvents();
    kv::pagefile::DoOpenProject(mApp, path);
}

void TAlbumPagesManagerForm::btnRemoveAlbumPageClick()
{
    if (list.selected == 0)
        return;
    RemoveAlbumListPage(mApp.paths, list);
    refill();
    // refill leaves this field alone, so the removed page's path has to be cleared here.
    AlbumPageFileSpecEF->clear();
}

void TAlbumPagesManagerForm::Button1Click()
{
    close();
}

TAlbumBuilderForm::TAlbumBuilderForm(AppContext& app, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), mApp(app)
{
    setObjectName(QStringLiteral("AlbumBuilderForm"));
    // Takes the object name as an argument, so the name must be set first.
    kv::platform::TrackOpenForm(mApp.formOpenFlags, this, objectName());
    setWindowTitle(QStringLiteral("AlbumBuilder"));
    setFixedSize(760, 520);
    label(this, QStringLiteral("Album Pages"), QRect(8, 8, 200, 20));
    PagesLB = named(new QListWidget(this), "PagesLB", QRect(8, 30, 240, 300));
    auto imageButton = [this](const char* name, QStyle::StandardPixmap icon, const QRect& geometry) {
        auto* b = named(new QToolButton(this), name, geometry);
        b->setIcon(style()->standardIcon(icon));
        return b;
    };
    PageMoveUpCtrl = imageButton("PageMoveUpCtrl", QStyle::SP_ArrowUp, QRect(252, 30, 32, 32));
    PageMoveDownCtrl = imageButton("PageMoveDownCtrl", QStyle::SP_ArrowDown, QRect(252, 66, 32, 32));
    PageTrashCtrl = imageButton("PageTrashCtrl", QStyle::SP_TrashIcon, QRect(252, 102, 32, 32));
    AddAlbumPagesBtn = button(this, "AddAlbumPagesBtn", QStringLiteral("Add Album Pages"), QRect(8, 336, 240, 28));
    SetAlbumCoverBtn = button(this, "SetAlbumCoverBtn", QStringLiteral("Set as Album Cover"), QRect(8, 368, 240, 28));

    label(this, QStringLiteral("Page Links:"), QRect(296, 8, 200, 20));
    label(this, QStringLiteral("Next Page Link"), QRect(296, 30, 120, 20));
    NextPageLinkEF = named(new QLineEdit(this), "NextPageLinkEF", QRect(296, 50, 200, 24));
    SetNextPageLinkBtn = button(this, "SetNextPageLinkBtn", QStringLiteral("Set Next Page Link"), QRect(296, 78, 140, 26));
    ClearNextPageLinkBtn = button(this, "ClearNextPageLinkBtn", QStringLiteral("Clear"), QRect(440, 78, 56, 26));
    label(this, QStringLiteral("Prev Page Link"), QRect(296, 112, 120, 20));
    PrevPageLinkEF = named(new QLineEdit(this), "PrevPageLinkEF", QRect(296, 132, 200, 24));
    SetPrevPageLinkBtn = button(this, "SetPrevPageLinkBtn", QStringLiteral("Set Prev Page Link"), QRect(296, 160, 140, 26));
    ClearPrevPageLinkBtn = button(this, "ClearPrevPageLinkBtn", QStringLiteral("Clear"), QRect(440, 160, 56, 26));
    label(this, QStringLiteral("Jumpback Link"), QRect(296, 194, 120, 20));
    JumpbackPageLinkEF = named(new QLineEdit(this), "JumpbackPageLinkEF", QRect(296, 214, 200, 24));
    SetJumpbackLinkBtn = button(this, "SetJumpbackLinkBtn", QStringLiteral("Set Jumpback Link"), QRect(296, 242, 140, 26));
    ClearJumpbackLinkBtn = button(this, "ClearJumpbackLinkBtn", QStringLiteral("Clear"), QRect(440, 242, 56, 26));
    // These fields show stored links. Text typed in them would be lost at the next refill, so
    // links change through the Set and Clear buttons.
    for (QLineEdit* e : {NextPageLinkEF, PrevPageLinkEF, JumpbackPageLinkEF})
        e->setReadOnly(true);

    label(this, QStringLiteral("Pages to Link to"), QRect(508, 8, 200, 20));
    PageLinksLB = named(new QListWidget(this), "PageLinksLB", QRect(508, 30, 240, 300));

    label(this, QStringLiteral("Album Name:"), QRect(296, 340, 100, 24));
    AlbumNameEF = named(new QLineEdit(this), "AlbumNameEF", QRect(396, 340, 200, 24));
    label(this, QStringLiteral("Location of the album files"), QRect(296, 370, 300, 20));
    auto* note = label(this, QStringLiteral("NOTE:  The album will be built into the folder hosting the assigned cover page"),
                       QRect(296, 390, 452, 36));
    note->setWordWrap(true);
    IncludeBottomNavButtonsCB = named(new QCheckBox(QStringLiteral("Include Bottom of Page Nav Buttons"), this),
                                      "IncludeBottomNavButtonsCB", QRect(8, 404, 280, 20));
    IncludeBottomNavButtonsCB->setChecked(true);
    label(this, QStringLiteral("NOTE: adding nav buttons will add 36 pixels to the page height"), QRect(8, 428, 440, 20));
    Button5 = button(this, "Button5", QStringLiteral("Build The Album"), QRect(600, 470, 148, 32));

    // Takes QAbstractButton so that push buttons and tool buttons share it; the lambda drops the
    // checked flag that `clicked` carries. The button pointer is read at the call, so the calls
    // below must follow the creation of the buttons.
    auto on = [this](QAbstractButton* b, void (TAlbumBuilderForm::*handler)()) {
        connect(b, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    on(AddAlbumPagesBtn, &TAlbumBuilderForm::AddAlbumPagesBtnClick);
    on(SetNextPageLinkBtn, &TAlbumBuilderForm::SetNextPageLinkBtnClick);
    on(SetPrevPageLinkBtn, &TAlbumBuilderForm::SetPrevPageLinkBtnClick);
    on(SetJumpbackLinkBtn, &TAlbumBuilderForm::SetJumpbackLinkBtnClick);
    on(ClearNextPageLinkBtn, &TAlbumBuilderForm::ClearNextPageLinkBtnClick);
    on(ClearPrevPageLinkBtn, &TAlbumBuilderForm::ClearPrevPageLinkBtnClick);
    on(ClearJumpbackLinkBtn, &TAlbumBuilderForm::ClearJumpbackLinkBtnClick);
    on(SetAlbumCoverBtn, &TAlbumBuilderForm::SetAlbumCoverBtnClick);
    on(PageMoveUpCtrl, &TAlbumBuilderForm::PageMoveUpCtrlClick);
    on(PageMoveDownCtrl, &TAlbumBuilderForm::PageMoveDownCtrlClick);
    on(PageTrashCtrl, &TAlbumBuilderForm::PageTrashCtrlClick);
    on(Button5, &TAlbumBuilderForm::Button5Click);
    connect(PagesLB, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { PagesLBClick(item); });
}

// Both boxes are filled from `album.pages` in the same order, so a row in either is an index into
// it. The current row of PageLinksLB is not restored, so an earlier choice of link target is lost
// with each refill.
void TAlbumBuilderForm::refill()
{
    PagesLB->clear();
    PageLinksLB->clear();
    for (const AlbumPage& page : album.pages) {
        PagesLB->addItem(page.listText());
        PageLinksLB->addItem(page.listText());
    }
    PagesLB->setCurrentRow(album.selected);
    // With 3 pages, 0 to 2 pick a page; -1 or 3 falls back to `none`, whose links fill the fields,
    // and no index outside the pages is used. `none` must outlive `page`, which may refer to it.
    const bool any = album.selected >= 0 && album.selected < int(album.pages.size());
    const AlbumPage none;
    const AlbumPage& page = any ? album.pages[size_t(album.selected)] : none;
    NextPageLinkEF->setText(page.nextLink);
    PrevPageLinkEF->setText(page.previousLink);
    JumpbackPageLinkEF->setText(page.jumpbackLink);
}

void TAlbumBuilderForm::AddAlbumPagesBtnClick()
{
    const QStringList files = mApp.prompter.chooseOpenFiles(QStringLiteral("Open"), mApp.settings.lastSavedHTMLDir,
                                                            QString::fromLatin1(kAlbumFileFilter));
    if (AddAlbumPages(mApp.prompter, album, files) > 0)
        refill();
}

void TAlbumBuilderForm::PagesLBClick(QListWidgetItem* item)
{
    // The row is read first: refill clears the box and deletes the item that `item` points to.
    // refill also drops the target choice, so the page to edit is clicked before the page to link
    // to.
    album.selected = PagesLB->row(item);
    refill();
}

void TAlbumBuilderForm::setLink(AlbumLink which)
{
    // Two rows are in play: `album.selected` is the page that gets the link, and the row in
    // PageLinksLB is its target, -1 when none is current. A false result leaves the fields
    // unchanged.
    if (SetAlbumLink(mApp.prompter, album, album.selected, PageLinksLB->currentRow(), which))
        refill();
}

void TAlbumBuilderForm::SetNextPageLinkBtnClick()
{
    setLink(AlbumLink::Next);
}

void TAlbumBuilderForm::SetPrevPageLinkBtnClick()
{
    setLink(AlbumLink::Previous);
}

void TAlbumBuilderForm::SetJumpbackLinkBtnClick()
{
    setLink(AlbumLink::Jumpback);
}

void TAlbumBuilderForm::ClearNextPageLinkBtnClick()
{
    // No row is passed: the function has just `album` to tell it which page to change.
    ClearAlbumLink(album, AlbumLink::Next);
    refill();
}

void TAlbumBuilderForm::ClearPrevPageLinkBtnClick()
{
    ClearAlbumLink(album, AlbumLink::Previous);
    refill();
}

void TAlbumBuilderForm::ClearJumpbackLinkBtnClick()
{
    ClearAlbumLink(album, AlbumLink::Jumpback);
    refill();
}

void TAlbumBuilderForm::SetAlbumCoverBtnClick()
{
    SetAlbumCover(album);
    // refill does not write the name field, so the name is copied here; it replaces what was typed
    // there.
    AlbumNameEF->setText(album.albumName);
    refill();
}

void TAlbumBuilderForm::PageMoveUpCtrlClick()
{
    // -1 moves towards the start of the list. refill takes the highlight from `album.selected`
    // afterwards, so it sits wherever the move left the selection.
    if (MoveAlbumPage(album, -1))
        refill();
}

void TAlbumBuilderForm::PageMoveDownCtrlClick()
{
    if (MoveAlbumPage(album, 1))
        refill();
}

void TAlbumBuilderForm::PageTrashCtrlClick()
{
    RemoveAlbumPage(album);
    refill();
}

void TAlbumBuilderForm::Button5Click()
{
    // BuildAlbum gets `album`, not the field, so the typed name has to be copied before the call.
    album.albumName = AlbumNameEF->text();
    BuildAlbum(mApp.prompter, album);
}
