/*
 * Mirrors the strip state in mApp.view.canvas.strip and turns clicks into calls on the page's core
 * functions. The button, box and thumbnail handlers call the core first and then changed(), which
 * copies the resulting state into the widgets and calls afterChange. Rows count from 1 at the
 * bottom, and adding strip.thumbnailOffset to a row gives the object it shows. While showState
 * writes to the widgets, mShowing is true, so that their signals are not taken for user input.
 */
#include "page/forms/LayerStripPanel.h"

#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "page/LayerStrip.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/Restacking.h"
#include "pixels/Bitmap.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>

using namespace kv::base;
using namespace kv::page;

namespace {

constexpr int kButtonX = 171;
// Thumbnail labels are 44 pixels high as well, so neighbouring rows touch without overlapping; the
// picture inside is held to 44 - 8 = 36.
constexpr int kRowPitch = 44;
// A thumbnail fits inside the selection marker's 4-pixel outline, so a tall picture
// neither covers the outline nor touches the rows above and below.
constexpr QSize kThumbnailFit(46, kRowPitch - 8);

// The y of row r's thumbnail, lock buttons and visibility box (row 10 at the top).
int thumbnailY(int r) { return 150 + (10 - r) * kRowPitch; }
// Rows below the top one sit 2 pixels higher than the pitch alone would put them: row 10 is at
// 158, row 9 at 158 + 44 - 2 = 200 and row 1 at 158 + 396 - 2 = 552.
int buttonY(int r) { return 158 + (10 - r) * kRowPitch - ((10 - r) > 0 ? 2 : 0); }
int boxY(int r) { return 164 + (10 - r) * kRowPitch; }

}  // namespace

LayerStripPanel::LayerStripPanel(AppContext& app, MenuHost* host, QWidget* parent)
    : QWidget(parent), mApp(app), mHost(host)
{
    setObjectName(QStringLiteral("LayerStripPanel"));
    setFixedWidth(208);

    // Both markers are created before the rows, and Qt stacks later siblings on top, so the
    // thumbnails are drawn over the markers.
    SelectedImageRect = new QFrame(this);
    SelectedImageRect->setObjectName(QStringLiteral("SelectedImageRect"));
    SelectedImageRect->setGeometry(2, 0, 146, 44);
    SelectedImageRect->setStyleSheet(QStringLiteral("border: 4px solid #7CFC00;"));
    SelectedImageRect->setAttribute(Qt::WA_TransparentForMouseEvents);
    SelectedImageRect->hide();
    MainImageRect = new QFrame(this);
    MainImageRect->setObjectName(QStringLiteral("MainImageRect"));
    MainImageRect->setGeometry(0, 0, 48, 46);
    MainImageRect->setStyleSheet(QStringLiteral("border: 4px solid #8B0000;"));
    MainImageRect->setAttribute(Qt::WA_TransparentForMouseEvents);
    MainImageRect->hide();

    for (int r = 1; r <= kLayerStripRows; ++r) {
        auto* thumb = new QLabel(this);
        thumb->setObjectName(QStringLiteral("TNailCtrl%1").arg(r));
        thumb->setGeometry(96, thumbnailY(r), 46, 44);
        thumb->setAlignment(Qt::AlignCenter);
        // A QLabel has no clicked signal, so eventFilter catches the press instead.
        thumb->installEventFilter(this);
        // The arrays are indexed by the row number itself, so entry 0 stays null and loops must
        // start at 1.
        TNailCtrl[size_t(r)] = thumb;

        auto* unlock = new QPushButton(QStringLiteral("U"), this);
        unlock->setObjectName(QStringLiteral("UnLockCtrl%1").arg(r));
        unlock->setGeometry(28, buttonY(r), 32, 32);
        unlock->setToolTip(QStringLiteral("Unlock"));
        // The offset is read at the time of the click, not captured, so the button follows
        // scrolling: with an offset of 5, row 3 unlocks object 8.
        connect(unlock, &QPushButton::clicked, this, [this, r] {
            UnlockObject(mApp.doc, mApp.view.canvas.strip.thumbnailOffset + r);
            changed();
        });
        UnLockCtrl[size_t(r)] = unlock;

        auto* lock = new QPushButton(QStringLiteral("L"), this);
        lock->setObjectName(QStringLiteral("LockCtrl%1").arg(r));
        lock->setGeometry(62, buttonY(r), 32, 32);
        lock->setToolTip(QStringLiteral("Lock"));
        connect(lock, &QPushButton::clicked, this, [this, r] {
            LockObject(mApp.doc, mApp.view.canvas.strip.thumbnailOffset + r);
            changed();
        });
        LockCtrl[size_t(r)] = lock;

        auto* box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("VisibleCB%1").arg(r));
        box->setGeometry(4, boxY(r), 22, 19);
        connect(box, &QCheckBox::clicked, this, [this, r](bool checkedNow) {
            if (mShowing)
                return;
            // This call takes the row number without the offset, unlike the lock calls, and the
            // state the box had before the click, which is the opposite of checkedNow.
            ToggleRowVisibility(mApp.doc, r, !checkedNow);
            changed();
        });
        VisibleCB[size_t(r)] = box;
    }

    TNailUpDownSB = new QScrollBar(Qt::Vertical, this);
    TNailUpDownSB->setObjectName(QStringLiteral("TNailUpDownSB"));
    TNailUpDownSB->setGeometry(151, 152, 18, 437);
    TNailUpDownSB->setRange(0, kThumbnailScrollMax);
    TNailUpDownSB->setSingleStep(2);
    // The range is set before the value, which would otherwise be clamped to the default range,
    // and the signal is connected afterwards so that this first value does not scroll the strip.
    TNailUpDownSB->setValue(mApp.view.canvas.strip.scrollValue);
    connect(TNailUpDownSB, &QScrollBar::valueChanged, this, [this](int value) {
        if (mShowing)
            return;
        ScrollLayerStrip(mApp.doc, value);
        // Scrolling changes which rows show but not the page, so showState is called directly and
        // afterChange is not.
        showState();
    });

    btnUndoLastMove = addButton("btnUndoLastMove", QStringLiteral("Undo"),
                                QStringLiteral("Undo Position and Size"), 176);
    connect(btnUndoLastMove, &QPushButton::clicked, this, [this] {
        UndoSelectedMove(mApp.doc, mApp.operations);
        changed();
    });
    btnMergeVisibleLayers = addButton("btnMergeVisibleLayers", QStringLiteral("Mrg"),
                                      QStringLiteral("Merge Visible Layers"), 224);
    connect(btnMergeVisibleLayers, &QPushButton::clicked, this, [this] {
        // Merging takes two steps. An empty bitmap ends it with the menus left as they were;
        // otherwise the menu panels close before the merged layer is added, and all panels close
        // only when AddMergedLayers returns a number above 0. The strip is shown again in either
        // case.
        const kv::pixels::Bitmap merged = ComposeLayersToMerge(mApp.doc, mApp.prompter, mApp.operations);
        if (!merged.isEmpty()) {
            if (mHost)
                mHost->hideMenuPanels();
            if (AddMergedLayers(mApp.doc, mApp.prompter, mApp.operations, merged) > 0 && mHost)
                mHost->hideAllPanels();
        }
        changed();
    });
    btnDeleteAllHiddenObjects = addButton("btnDeleteAllHiddenObjects", QStringLiteral("DelH"),
                                          QStringLiteral("Delete All Hidden Layers"), 264);
    connect(btnDeleteAllHiddenObjects, &QPushButton::clicked, this, [this] {
        ConfirmDeleteHiddenObjects(mApp.doc, mApp.prompter);
        changed();
    });
    btnDeleteObject = addButton("btnDeleteObject", QStringLiteral("Del"),
                                QStringLiteral("Delete Selected Layer"), 304);
    connect(btnDeleteObject, &QPushButton::clicked, this, [this] {
        DeleteSelectedObject(mApp.doc, mApp.prompter);
        changed();
    });
    // Each entry holds the address of the member to fill, so one loop can create the four
    // restacking buttons and connect them.
    const struct {
        QPushButton** button;
        const char* name;
        const char* text;
        const char* hint;
        int y;
        Restack move;
    } restack[] = {
        {&btnTNailMoveToTop, "btnTNailMoveToTop", "Top", "Move to Top", 352, Restack::BringToFront},
        {&btnTNailUpOne, "btnTNailUpOne", "Up", "Move Up One", 392, Restack::ForwardOne},
        {&btnTNailDownOne, "btnTNailDownOne", "Dn", "Move Down One", 432, Restack::BackOne},
        {&btnTNailMoveToBottom, "btnTNailMoveToBottom", "Bot", "Move to Bottom", 472,
         Restack::SendToBack},
    };
    for (const auto& b : restack) {
        *b.button = addButton(b.name, QString::fromLatin1(b.text), QString::fromLatin1(b.hint), b.y);
        // The handler captures a copy of the move because the table is a local that is gone once
        // the constructor returns.
        const Restack move = b.move;
        connect(*b.button, &QPushButton::clicked, this, [this, move] {
            if (mHost && RestackClosesMenus(move))
                mHost->hideMenuPanels();
            ReorderLayer(mApp.doc, mApp.prompter, mApp.operations, move);
            changed();
        });
    }
    btnDeselectCtrl = addButton("btnDeselectCtrl", QStringLiteral("Desel"),
                                QStringLiteral("Deselect"), 514);
    connect(btnDeselectCtrl, &QPushButton::clicked, this, [this] {
        Deselect(mApp.doc);
        changed();
    });
    // This must come last, since showState writes to all the rows, the markers and most of the
    // tool buttons, whose pointers have to be set by then.
    refresh();
}

// The panel owns the button as its parent, and the caller connects the click. The 9-pixel font
// lets captions such as "DelH" fit a button 32 pixels wide.
QPushButton* LayerStripPanel::addButton(const char* name, const QString& text,
                                        const QString& hint, int y)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(kButtonX, y, 32, 32);
    button->setToolTip(hint);
    QFont font = button->font();
    font.setPixelSize(9);
    button->setFont(font);
    return button;
}

// Any mouse button pressed on a thumbnail selects that row's object. Returning true ends the event
// there, so the label does not handle it as well; everything else goes on to the base class.
bool LayerStripPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (int r = 1; r <= kLayerStripRows; ++r) {
            if (watched == TNailCtrl[size_t(r)]) {
                SelectObjectByThumbnail(mApp.doc, mApp.operations, mApp.desktop, mApp.view.canvas.strip.thumbnailOffset + r);
                changed();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LayerStripPanel::refresh()
{
    // The rows have to be rebuilt first, because showState only copies what the strip state
    // already holds.
    LoadThumbnailImages(mApp.doc);
    showState();
}

// Unlike refresh, this does not reload the thumbnails itself; it relies on the core call before it
// to have updated the strip state. The widgets are brought up to date before afterChange runs, and
// that callback may be unset.
void LayerStripPanel::changed()
{
    showState();
    if (afterChange)
        afterChange();
}

void LayerStripPanel::showState()
{
    // Setting the scroll bar below emits valueChanged, which would call ScrollLayerStrip and
    // re-enter this method without the guard. A return added before the flag is cleared would
    // leave the scroll bar and visibility boxes ignoring the user.
    mShowing = true;
    const LayerStripState& strip = mApp.view.canvas.strip;
    for (int r = 1; r <= kLayerStripRows; ++r) {
        const LayerStripRow& row = strip.rows[size_t(r)];
        QLabel* thumb = TNailCtrl[size_t(r)];
        // A row without a picture is cleared so that the one shown earlier does not remain. Others
        // are scaled to fit 46 by 36 with their proportions kept: 100 by 200 becomes 18 by 36, and
        // smaller pictures are enlarged.
        if (row.thumbnail.isEmpty())
            thumb->clear();
        else
            thumb->setPixmap(QPixmap::fromImage(row.thumbnail.toImage().scaled(
                kThumbnailFit, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        LockCtrl[size_t(r)]->setEnabled(row.lockEnabled);
        UnLockCtrl[size_t(r)]->setEnabled(row.unlockEnabled);
        VisibleCB[size_t(r)]->setEnabled(row.visibleEnabled);
        VisibleCB[size_t(r)]->setChecked(row.visibleChecked);
    }
    TNailUpDownSB->setValue(strip.scrollValue);
    SelectedImageRect->setVisible(strip.selectedMarkerVisible);
    SelectedImageRect->move(2, strip.selectedMarkerY);
    MainImageRect->setVisible(strip.mainImageMarkerVisible);
    MainImageRect->move(strip.mainImageMarkerX, strip.mainImageMarkerY);

    // The merge and delete-hidden buttons are left out of this list because they act on layers by
    // visibility and need no selected object.
    const bool tools = mApp.view.canvas.live.objectToolsEnabled;
    for (QPushButton* b : {btnDeleteObject, btnTNailMoveToTop, btnTNailUpOne, btnTNailDownOne,
                           btnTNailMoveToBottom, btnUndoLastMove, btnDeselectCtrl})
        b->setEnabled(tools);
    mShowing = false;
}
