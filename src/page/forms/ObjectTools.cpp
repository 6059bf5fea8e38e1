/*
 * Adds the paste, copy, hide and duplicate buttons to an existing window and keeps them enabled to
 * suit the selection. InstallObjectTools creates one object that looks up the tool bar and tool
 * panel by name, and a container that is not found simply gets no buttons. A click runs its
 * command, then the refresh callback, then sync, which is also handed to pageView->followEdits.
 */
#include "page/forms/ObjectTools.h"

#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "page/LayerStrip.h"
#include "page/ObjectCommands.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"
#include "page/forms/PageArea.h"

#include <QEvent>
#include <QPushButton>

using namespace kv::base;
using namespace kv::page;

namespace {

class ObjectTools : public QObject
{
public:
    ObjectTools(AppContext& app, QWidget* window, MenuHost& host, PageArea* pageView,
                std::function<void()> refresh)
        : QObject(window), mApp(app), mHost(host), mRefresh(std::move(refresh))
    {
        QWidget* toolBar = window->findChild<QWidget*>(QStringLiteral("ToolBar1"));
        QWidget* toolPanel = window->findChild<QWidget*>(QStringLiteral("ToolPanel"));
        if (toolBar) {
            btnPaste = button(toolBar, "btnPaste", "Paste", 800, 32, 56,
                              [this] { PasteClosingMenus(mApp, &mHost); });
            btnCopySelection = button(toolBar, "btnCopySelection", "Copy Selection", 860, 32, 112,
                                      [this] { CopySelectionToClipboard(mApp.doc, mApp.operations, mApp.desktop); });
            // The x of 0 is a placeholder that placeHide replaces below.
            btnHide = button(toolBar, "btnHide", "Hide", 0, 32, 56,
                             [this] {
                                 // The panels close only when HideSelection returns true.
                                 if (HideSelection(mApp.doc))
                                     mHost.hideAllPanels();
                             });
            // The corner button keeps to the tool bar's right end as the window resizes.
            toolBar->installEventFilter(this);
            // Places the button once for the current width; later widths arrive through the resize
            // events.
            placeHide(toolBar->width());
        }
        if (toolPanel) {
            // With the object tools, after "Crop" and "Mask".
            btnDuplicateImage = button(toolPanel, "btnDuplicateImage", "Duplicate", 712, 24, 76,
                                       [this] { DuplicateClosingMenus(mApp, &mHost); });
        }
        // pageView must not be null, unlike the two containers above, which may be missing.
        pageView->followEdits([this] { sync(); });
        sync();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The event is only observed here and still goes on, so the tool bar handles its own
        // resize as usual.
        if (event->type() == QEvent::Resize && btnHide && watched == btnHide->parentWidget())
            placeHide(btnHide->parentWidget()->width());
        return QObject::eventFilter(watched, event);
    }

private:
    template <typename Handler>
    QPushButton* button(QWidget* parent, const char* name, const char* caption, int x, int height,
                        int width, Handler handler)
    {
        auto* b = new QPushButton(QString::fromLatin1(caption), parent);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(x, 2, width, height);
        // A click leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, handler] {
            handler();
            // The refresh comes before sync, so the buttons are set from the state after both the
            // command and the refresh.
            mRefresh();
            sync();
        });
        return b;
    }

    // Keeps a margin of 8 pixels at the right: on a tool bar 1000 wide, the 56-pixel button goes
    // to 1000 - 56 - 8 = 936.
    void placeHide(int toolBarWidth)
    {
        btnHide->move(toolBarWidth - btnHide->width() - 8, btnHide->y());
    }

    // Enabled as the selection allows: pasting needs a page, copying and hiding a
    // selected object, duplicating a selected picture or panel.
    void sync()
    {
        const Page& page = mApp.page;
        const LiveControls& live = mApp.view.canvas.live;
        const bool selected = page.isObjectIndex(page.currentGraphic);
        // The three tool bar buttons are created together, so testing one covers them all.
        if (btnPaste) {
            btnPaste->setEnabled(mApp.lifecycle.projectOpened);
            btnCopySelection->setEnabled(selected);
            btnHide->setEnabled(selected && live.hideEnabled);
        }
        if (btnDuplicateImage)
            btnDuplicateImage->setEnabled(selected && live.objectToolsEnabled &&
                                          !live.textObjectTools);
    }

    AppContext& mApp;
    MenuHost& mHost;
    // Must hold a callable, since each click invokes it without a check and an empty std::function
    // would throw.
    std::function<void()> mRefresh;
    QPushButton* btnPaste = nullptr;
    QPushButton* btnCopySelection = nullptr;
    QPushButton* btnHide = nullptr;
    QPushButton* btnDuplicateImage = nullptr;
};

}  // namespace

void InstallObjectTools(AppContext& app, QWidget* window, MenuHost& host, PageArea* pageView,
                        std::function<void()> refresh)
{
    // No pointer is kept because the window, as QObject parent, deletes the object.
    new ObjectTools(app, window, host, pageView, std::move(refresh));
}
