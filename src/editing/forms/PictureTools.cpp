/*
 * Builds one row of picture buttons on the tool panel and routes each click to a picture
 * operation, the eraser panel or a window. The commands that work on the picture end in changed(),
 * which first brings the buttons in line through sync() and then lets the window redraw through
 * afterChange. sync() takes its answers from the shared page and canvas state, not from the
 * buttons, so edits of the page view, the eraser and the blur strip can all lead to it.
 */
#include "editing/forms/PictureTools.h"

#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "base/Windows.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "page/Selection.h"
#include "page/forms/PageArea.h"
#include "editing/PictureEdits.h"
#include "effects/ImageAdjust.h"
#include "effects/forms/TBlurPanel.h"
#include "editing/forms/PaintedOverlay.h"
#include "editing/forms/TEraserPanel.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>

using namespace kv::base;
using namespace kv::page;
using namespace kv::effects;
using namespace kv::editing;

namespace {

// Where the picture tools sit on the tool panel: after its first button, in one row.
constexpr int kFirstToolX = 96;
constexpr int kToolGap = 4;
constexpr int kBlurPanelWidth = 260;
constexpr int kCaptionToolX = 796;

// A red rounded rectangle at 0.6 opacity.
void paintRedMarker(QPainter& painter, const QRectF& area)
{
    painter.setOpacity(0.6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 0, 0));
    painter.drawRoundedRect(area, 5, 5);
}

}  // namespace

PictureTools::PictureTools(AppContext& app, MenuHost& host, QWidget* window, QWidget* toolPanel,
                           PageArea* pageView, QList<QWidget*> lockedWhileErasing)
    : QObject(window), mApp(app), mHost(host), mWindow(window), mToolPanel(toolPanel),
      mLocked(std::move(lockedWhileErasing))
{
    setObjectName(QStringLiteral("PictureTools"));
    int x = kFirstToolX;
    // Each call places a button at x and moves x past it: widths 84, 84, 64 and 64 with the gap of
    // 4 start at 96, 184, 272 and 340.
    auto button = [&](const char* name, const QString& caption, int width) {
        auto* b = new QPushButton(caption, toolPanel);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(x, 2, width, 24);
        b->setFocusPolicy(Qt::NoFocus);
        x += width + kToolGap;
        return b;
    };
    btnRestorePreviousImage = button("btnRestorePreviousImage", QStringLiteral("Recall Prev"), 84);
    btnRestoreOriginalImage = button("btnRestoreOriginalImage", QStringLiteral("Recall Orig"), 84);
    btnAdjustImage = button("btnAdjustImage", QStringLiteral("Adjust"), 64);
    btnBrushEnable = button("btnBrushEnable", QStringLiteral("Eraser"), 64);
    btnImageCaption = button("btnImageCaption", QStringLiteral("Caption"), 64);
    // The colour tools, the crop buttons and the object tools follow the first four; the
    // caption button closes the row after "Duplicate".
    btnImageCaption->move(kCaptionToolX, 2);
    // The overlay lets the mouse through, so "Eraser" under it still takes clicks while erasing.
    BrushOnRect = new PaintedOverlay(toolPanel, QStringLiteral("BrushOnRect"), paintRedMarker);
    BrushOnRect->setGeometry(btnBrushEnable->geometry());

    BlurPanel = new TBlurPanel(app, &host, toolPanel);
    BlurPanel->afterChange = [this] { changed(); };
    placeBlurPanel();
    // A later resize of the tool panel must move the strip too, as no layout does it.
    toolPanel->installEventFilter(this);

    EraserSizePanel = new TEraserPanel(app, pageView, window);
    EraserSizePanel->afterChange = [this] { changed(); };
    EraserSizePanel->onToolChanged = [this](bool on) {
        for (QWidget* w : mLocked)
            w->setEnabled(!on);
        sync();
    };

    // The tools follow every edit and refresh of the page view.
    pageView->followEdits([this] { sync(); });

    connect(btnRestorePreviousImage, &QPushButton::clicked, this,
            [this] { btnRestorePreviousImageClick(); });
    connect(btnRestoreOriginalImage, &QPushButton::clicked, this,
            [this] { btnRestoreOriginalImageClick(); });
    connect(btnAdjustImage, &QPushButton::clicked, this, [this] { btnAdjustImageClick(); });
    connect(btnBrushEnable, &QPushButton::clicked, this, [this] { btnBrushEnableClick(); });
    connect(btnImageCaption, &QPushButton::clicked, this, [this] { btnImageCaptionClick(); });
    sync();
}

void PictureTools::sync()
{
    const Page& page = mApp.page;
    const LiveControls& live = mApp.view.canvas.live;
    const bool erasing = mApp.view.canvas.brushOn;
    const bool tools = live.objectToolsEnabled && !live.textObjectTools && !erasing;
    btnRestorePreviousImage->setEnabled(tools);
    btnRestoreOriginalImage->setEnabled(tools);
    btnAdjustImage->setEnabled(tools);
    // isObjectIndex() is tested first, so graphic() is read only for an index that names an
    // object.
    const bool picture = page.isObjectIndex(page.currentGraphic) &&
                         page.graphic(page.currentGraphic).typeID == ObjectKind::Picture;
    // While erasing, the button stays enabled whatever is selected, so it can still be pressed.
    btnBrushEnable->setEnabled(erasing || (live.objectToolsEnabled && picture));
    btnImageCaption->setEnabled(!erasing);
    BrushOnRect->setVisible(erasing);
    if (erasing)
        BrushOnRect->raise();
    BlurPanel->sync();
}

void PictureTools::changed()
{
    sync();
    if (afterChange)
        afterChange();
}

void PictureTools::btnRestorePreviousImageClick()
{
    RestorePreviousImage(mApp);
    mHost.hideMenuPanels();
    changed();
}

void PictureTools::btnRestoreOriginalImageClick()
{
    RestoreOriginalImage(mApp);
    mHost.hideMenuPanels();
    changed();
}

void PictureTools::btnAdjustImageClick()
{
    const SelectionCheck check = CheckImageAdjust(mApp.doc, mApp.prompter);
    // With nothing selected the menu panels stay as they are; any other result closes them, even
    // when the adjust window does not open.
    if (check != SelectionCheck::NoSelection)
        mHost.hideMenuPanels();
    if (check == SelectionCheck::Opens)
        mApp.windows.showImageAdjust();
    changed();
}

void PictureTools::btnBrushEnableClick()
{
    // mapTo() needs mWindow to be an ancestor of the tool panel. With a panel 28 high the point
    // lies at y 36 in panel coordinates, 8 pixels under its bottom edge and in line with the
    // button's left side.
    const QPoint under = mToolPanel->mapTo(mWindow, QPoint(btnBrushEnable->x(), mToolPanel->height() + 8));
    EraserSizePanel->btnBrushEnableClick(under);
    sync();
}

void PictureTools::btnImageCaptionClick()
{
    mHost.hideMenuPanels();
    mApp.windows.showCaptionManager();
    changed();
}

void PictureTools::placeBlurPanel()
{
    // The strip keeps 8 pixels from the right edge: a tool panel 1200 wide puts its left side at
    // 1200 - 260 - 8 = 932.
    BlurPanel->setGeometry(mToolPanel->width() - kBlurPanelWidth - 8, 0, kBlurPanelWidth,
                           mToolPanel->height());
}

bool PictureTools::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends the resize event after the new size is set, so placeBlurPanel() reads the new
    // width. The event is then passed on, not consumed.
    if (watched == mToolPanel && event->type() == QEvent::Resize)
        placeBlurPanel();
    return QObject::eventFilter(watched, event);
}
