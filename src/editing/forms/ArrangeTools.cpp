/*
 * Builds the zoom and rotation buttons on the tool bar, the align, match and style controls in the
 * side panel, and the guide-line overlay on the page. A button click runs its command, refreshes
 * the page and calls sync; a bar movement writes to the selection through the style setters and
 * updates the field beside it. sync also follows page edits and brings enabled states, captions
 * and values in line with the selection. It loads the bars with their signals blocked, since
 * showing a style would otherwise write it back as an edit.
 */
#include "editing/forms/ArrangeTools.h"

#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "page/AlignMatch.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"
#include "page/forms/PageArea.h"
#include "editing/FrameSettings.h"
#include "editing/StyleControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

using namespace kv::base;
using namespace kv::page;
using namespace kv::editing;

namespace {

// Where the style sliders start: the labels before them ("Shadow", "Opacity") end short
// of it.
constexpr int kBarX = 70;

// The controls, their places and what they show; made once, kept by the main window.
class ArrangeTools : public QObject
{
public:
    // The two panels are found by object name, so they must already exist under mainWindow. If one
    // is missing, its controls stay null and sync passes over them. pageView is used without a
    // test and must not be null.
    ArrangeTools(AppContext& app, QWidget* mainWindow, MenuHost& host, PageArea* pageView,
                 RefitPageView refit, std::function<void()> refresh)
        : QObject(mainWindow), mApp(app), mHost(host), mRefit(std::move(refit)),
          mRefresh(std::move(refresh))
    {
        QWidget* toolBar = mainWindow->findChild<QWidget*>(QStringLiteral("ToolBar1"));
        QWidget* side = mainWindow->findChild<QWidget*>(QStringLiteral("ImageSelectionPanel"));
        if (toolBar) {
            // The handlers use the member mRefit, because the parameter refit has already been
            // moved from at this point.
            btnZoomIn = button(toolBar, "btnZoomIn", "+", 632, 2, 32, 32, [this] {
                ZoomIn(mApp.doc, mApp.operations, mRefit);
            });
            btnZoomOut = button(toolBar, "btnZoomOut", "-", 664, 2, 32, 32, [this] {
                ZoomOut(mApp.doc, mApp.operations, mRefit);
            });
            btnRot = button(toolBar, "btnRot", "Rot", 760, 2, 32, 32, [this] {
                OpenSecondDropdown(mApp, mHost, QStringLiteral("Set Rotation"), 142);
            });
        }
        if (side)
            buildStylePanel(side);
        // The guide lines lie over the page picture and take no mouse input.
        GridImage = new QLabel(pageView);
        GridImage->setObjectName(QStringLiteral("GridImage"));
        GridImage->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        GridImage->hide();

        // Registered once the controls exist, since sync reads their pointers. The direct call
        // after it gives them their first state without waiting for an edit.
        pageView->followEdits([this] { sync(); });
        sync();
    }

private:
    // Makes a button whose click runs the handler, then the page refresh, then sync. The last two
    // follow even if the handler returned early, so a command need not update the controls itself.
    template <typename Handler>
    QPushButton* button(QWidget* parent, const char* name, const char* caption, int x, int y, int w,
                        int h, Handler handler)
    {
        auto* b = new QPushButton(QString::fromLatin1(caption), parent);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(x, y, w, h);
        // A click leaves the keyboard focus where it was, so using a button does not take it away
        // from the page or a field.
        b->setFocusPolicy(Qt::NoFocus);
        // The handler is copied into the connection and so outlives this call. With this as the
        // context object, the connection ends when the tools are destroyed.
        connect(b, &QPushButton::clicked, this, [this, handler] {
            handler();
            mRefresh();
            sync();
        });
        return b;
    }

    QScrollBar* bar(QWidget* parent, const char* name, int y, int maximum, int step)
    {
        auto* b = new QScrollBar(Qt::Horizontal, parent);
        b->setObjectName(QLatin1String(name));
        // The bar ends at x = 152, which makes it 82 wide and leaves 4 pixels before the fields at
        // 156.
        b->setGeometry(kBarX, y, 152 - kBarX, 18);
        b->setRange(0, maximum);
        b->setSingleStep(step);
        // A click beside the slider moves four single steps: 12 for the opacity bar, whose step is
        // 3.
        b->setPageStep(step * 4);
        return b;
    }

    QLineEdit* field(QWidget* parent, const char* name, int y)
    {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QLatin1String(name));
        // Read-only is the default because these fields mirror a bar; buildStylePanel opens the
        // frame field for typing.
        e->setReadOnly(true);
        e->setGeometry(156, y, 44, 18);
        return e;
    }

    QLabel* label(QWidget* parent, const char* text, int x, int y)
    {
        auto* l = new QLabel(QString::fromLatin1(text), parent);
        // Wide enough for its text, and clear of the slider that follows it.
        l->setGeometry(x, y, kBarX - 4 - x, 18);
        l->setStyleSheet(QStringLiteral("color: white;"));
        return l;
    }

    // An align or match button: the menus close first.
    void arrange(void (*command)(kv::page::PageDocument&, kv::platform::Prompter&))
    {
        mHost.hideMenuPanels();
        // The command gets the prompter, so a message it shows appears after the panels have gone.
        command(mApp.doc, mApp.prompter);
    }

    void buildStylePanel(QWidget* side)
    {
        // The rows below are offsets from this value, so changing it moves the whole block of
        // controls together.
        constexpr int top = 604;
        label(side, "Align:", 18, top + 2);
        AlignLeftCtrl = button(side, "AlignLeftCtrl", "L", 62, top, 24, 22, [this] { arrange(&AlignLeftEdges); });
        AlignTopCtrl = button(side, "AlignTopCtrl", "T", 88, top, 24, 22, [this] { arrange(&AlignTopEdges); });
        AlignRightCtrl = button(side, "AlignRightCtrl", "R", 114, top, 24, 22, [this] { arrange(&AlignRightEdges); });
        AlignBottomCtrl = button(side, "AlignBottomCtrl", "B", 140, top, 24, 22, [this] { arrange(&AlignBottomEdges); });
        btnCenterObject = button(side, "btnCenterObject", "+", 174, top, 26, 22, [this] { CenterSelection(mApp.doc); });
        label(side, "Match:", 18, top + 28);
        MatchWidthCtrl = button(side, "MatchWidthCtrl", "W", 62, top + 26, 24, 22, [this] { arrange(&MatchWidth); });
        MAtchHeightCtrl = button(side, "MAtchHeightCtrl", "H", 88, top + 26, 24, 22, [this] { arrange(&MatchHeight); });
        MatchRotationCtrl = button(side, "MatchRotationCtrl", "Rot", 114, top + 26, 36, 22, [this] { arrange(&MatchRotation); });
        AlignLeftCtrl->setToolTip(QStringLiteral("Align Left of Prev"));
        AlignTopCtrl->setToolTip(QStringLiteral("Align Top of Prev"));
        AlignRightCtrl->setToolTip(QStringLiteral("Align Right of Prev"));
        AlignBottomCtrl->setToolTip(QStringLiteral("Align Bottom of Prev"));
        MatchWidthCtrl->setToolTip(QStringLiteral("Match Width of Prev"));
        MAtchHeightCtrl->setToolTip(QStringLiteral("Match Height of Prev"));
        MatchRotationCtrl->setToolTip(QStringLiteral("Match Rotation of Prev"));

        label(side, "Shadow", 8, top + 54);
        ShadowWidthScrollBar = bar(side, "ShadowWidthScrollBar", top + 54, 40, 1);  // half steps
        ShadowWidthEF = field(side, "ShadowWidthEF", top + 54);
        ShadowDensityScrollBar = bar(side, "ShadowDensityScrollBar", top + 76, 200, 1);
        ShadowDensityEF = field(side, "ShadowDensityEF", top + 76);
        btnMatchShadowToPrev = button(side, "btnMatchShadowToPrev", "Match to Prev", 18, top + 98, 96, 22,
                                      [this] { MatchShadowToPrevious(mApp.doc); });
        btnShadowDirection = button(side, "btnShadowDirection", "", 118, top + 98, 82, 22,
                                    [this] { btnShadowDirectionClick(); });
        label(side, "Opacity", 8, top + 124);
        OpacityScrollBar = bar(side, "OpacityScrollBar", top + 124, 100, 3);
        OpacityEF = field(side, "OpacityEF", top + 124);
        label(side, "Frame", 8, top + 146);
        FrameWidthSB = bar(side, "FrameWidthSB", top + 146, 10 * kMaxFrameStep, 5);
        FrameSizeTB = field(side, "FrameSizeTB", top + 146);
        // The step can be typed too; a text the bar cannot take puts its step back.
        FrameSizeTB->setReadOnly(false);
        // editingFinished comes on Enter and also when the field loses focus, so a text that was
        // not altered passes through here as well.
        connect(FrameSizeTB, &QLineEdit::editingFinished, this, [this] {
            if (const std::optional<int> bar = SetFrameStepFromText(mApp.doc, FrameSizeTB->text())) {
                // SetFrameStepFromText has already applied the width. Without the block, setValue
                // would run the bar's handler and apply it a second time.
                const QSignalBlocker block(FrameWidthSB);
                FrameWidthSB->setValue(*bar);
                mRefresh();
            }
            // Runs after success and refusal alike. With the bar at 70, typing "25" is refused as
            // out of range and the field returns to "7"; typing "9" moves the bar to 90 and shows
            // "9".
            FrameSizeTB->setText(QString::number(FrameWidthSB->value() / 10));
        });
        btnMatchFrameToPrev = button(side, "btnMatchFrameToPrev", "Match to Prev", 18, top + 168, 96, 22,
                                     [this] { MatchFrameToPrevious(mApp); });
        FrameColorCtrl = button(side, "FrameColorCtrl", "Color", 118, top + 168, 50, 22,
                                [this] { OpenFrameColorPanel(mApp); });
        FrameColorCtrl->setToolTip(QStringLiteral("Color Frame"));
        btnSaveStyle = button(side, "btnSaveStyle", "Save", 18, top + 194, 44, 22,
                              [this] {
                                  // Checked before the menus close, so they stay open when nothing
                                  // is selected. SaveDefaultStyle makes the same check again,
                                  // which then passes without a second alert.
                                  if (!CheckSaveDefaultStyle(mApp.doc, mApp.prompter))
                                      return;
                                  mHost.hideMenuPanels();
                                  SaveDefaultStyle(mApp);
                              });
        btnDefaultStyle = button(side, "btnDefaultStyle", "Apply", 64, top + 194, 44, 22,
                                 [this] { ApplyDefaultStyle(mApp); });
        btnClearStyles = button(side, "btnClearStyles", "Clear", 110, top + 194, 44, 22,
                                [this] { ClearStyle(mApp.doc); });
        btnMatchBoth = button(side, "btnMatchBoth", "Match", 156, top + 194, 44, 22,
                              [this] { MatchStyleToPrevious(mApp.doc); });

        // The bar counts half units, so 5 means 2.5 and is stored as 2, while 7 means 3.5 and is
        // stored as 4. The field shows the stored integer, not the bar's half.
        connect(ShadowWidthScrollBar, &QScrollBar::valueChanged, this, [this](int v) {
            ShadowWidthEF->setText(QString::number(SetShadowWidth(mApp.doc, v / 2.0)));
        });
        connect(ShadowDensityScrollBar, &QScrollBar::valueChanged, this, [this](int v) {
            ShadowDensityEF->setText(QString::number(SetShadowDensity(mApp.doc, v)));
        });
        // Opacity and frame width change the live selection's appearance, so their handlers
        // refresh the page. The two shadow handlers above only write values and marks.
        connect(OpacityScrollBar, &QScrollBar::valueChanged, this, [this](int v) {
            OpacityEF->setText(QString::number(SetOpacity(mApp.doc, v)));
            mRefresh();
        });
        connect(FrameWidthSB, &QScrollBar::valueChanged, this, [this](int v) {
            SetFrameWidthFromBar(mApp.doc, v);
            // The text comes from the live state, which SetFrameWidthFromBar fills even when no
            // frame width results. Bar value 47 shows as "4".
            FrameSizeTB->setText(mApp.view.canvas.live.frameSizeText);
            mRefresh();
        });
    }

    // The direction is the page's: every shadow is drawn again with the next one.
    void btnShadowDirectionClick()
    {
        // The new direction is captioned at once; the sync after the click sets the caption again
        // from the page's own value.
        SetShadowDirectionButton(NextShadowDirection(mApp));
    }

    // The caption names the direction; any other number leaves it as it was.
    void SetShadowDirectionButton(int direction)
    {
        const QString caption = ShadowDirectionCaption(direction);
        if (!caption.isEmpty())
            btnShadowDirection->setText(caption);
    }

    // The controls follow the selection: enabled for its kind, and showing its values
    // when another object became the selection.
    void sync()
    {
        const Page& page = mApp.page;
        const CanvasToolState& tools = mApp.view.canvas.tools;
        const bool open = mApp.lifecycle.projectOpened;
        // The three tool bar buttons are made together or not at all, so one pointer answers for
        // them.
        if (btnZoomIn) {
            btnZoomIn->setEnabled(open && tools.zoomInEnabled);
            btnZoomOut->setEnabled(open && tools.zoomOutEnabled);
            btnRot->setEnabled(page.isObjectIndex(page.currentGraphic));
        }
        if (GridImage) {
            GridImage->setVisible(tools.gridImageVisible && !tools.gridImage.isEmpty());
            // isHidden tells whether the label itself was hidden, whereas isVisible would also be
            // false while a parent is not yet shown. The cache key changes with the picture's
            // content, so an unchanged grid is not converted to a pixmap again.
            if (!GridImage->isHidden() && tools.gridImage.image().cacheKey() != mGridKey) {
                mGridKey = tools.gridImage.image().cacheKey();
                GridImage->setPixmap(QPixmap::fromImage(tools.gridImage.toImage()));
                GridImage->setGeometry(0, 0, tools.gridImage.width(), tools.gridImage.height());
            }
            // Widgets added to the page view later would otherwise lie over the guide lines.
            GridImage->raise();
        }
        // Null means that there was no side panel; the style controls are built together, so the
        // first one stands for the rest.
        if (!AlignLeftCtrl)
            return;
        // A page opened from a file brings its own direction.
        btnShadowDirection->setEnabled(open);
        SetShadowDirectionButton(page.shadowDirection);
        // Objects count from 1, which leaves 0 free to mean no selection. The kind is then None
        // and the three groups below are disabled.
        const int c = page.isObjectIndex(page.currentGraphic) ? page.currentGraphic : 0;
        const ObjectKind kind = c ? page.graphic(c).typeID : ObjectKind::None;
        const bool any = kind == ObjectKind::Picture || kind == ObjectKind::TextBox || kind == ObjectKind::Panel;
        // A text box takes shadow and opacity but no frame, so it counts in the group above and
        // not in this one.
        const bool framed = kind == ObjectKind::Picture || kind == ObjectKind::Panel;
        // The casts give the braced list a single element type; a mix of button and bar pointers
        // would not form a list the loop can use.
        for (QWidget* w : {static_cast<QWidget*>(AlignLeftCtrl), static_cast<QWidget*>(AlignTopCtrl),
                           static_cast<QWidget*>(AlignRightCtrl), static_cast<QWidget*>(AlignBottomCtrl),
                           static_cast<QWidget*>(MatchWidthCtrl), static_cast<QWidget*>(MAtchHeightCtrl),
                           static_cast<QWidget*>(MatchRotationCtrl), static_cast<QWidget*>(btnCenterObject)})
            w->setEnabled(c > 0);
        for (QWidget* w : {static_cast<QWidget*>(ShadowWidthScrollBar),
                           static_cast<QWidget*>(ShadowDensityScrollBar),
                           static_cast<QWidget*>(OpacityScrollBar),
                           static_cast<QWidget*>(btnClearStyles),
                           static_cast<QWidget*>(btnMatchShadowToPrev)})
            w->setEnabled(any);
        for (QWidget* w : {static_cast<QWidget*>(FrameWidthSB), static_cast<QWidget*>(FrameColorCtrl),
                           static_cast<QWidget*>(btnSaveStyle), static_cast<QWidget*>(btnDefaultStyle),
                           static_cast<QWidget*>(btnMatchBoth),
                           static_cast<QWidget*>(btnMatchFrameToPrev)})
            w->setEnabled(framed);
        // Values are loaded only when the selected index changes. Reloading after each edit would
        // pull a bar back from a position between steps: a shadow bar at 5 stores 2 and would jump
        // to 4.
        if (c == mShown)
            return;
        mShown = c;
        if (!c)
            return;
        const TCollageGraphic& g = page.graphic(c);
        // Setting a bar fires valueChanged, whose handlers write into the selected object and mark
        // it changed. The blockers hold until the function ends, so merely selecting an object
        // does not edit it.
        const QSignalBlocker b1(ShadowWidthScrollBar), b2(ShadowDensityScrollBar),
            b3(OpacityScrollBar), b4(FrameWidthSB);
        // Doubled because the bar counts halves: a width of 7 puts it at 14. The bar stops at 40,
        // so a width above 20 shows in full only in the field.
        ShadowWidthScrollBar->setValue(2 * g.dropShadow.width);
        ShadowWidthEF->setText(QString::number(g.dropShadow.width));
        ShadowDensityScrollBar->setValue(g.dropShadow.opacity);
        ShadowDensityEF->setText(QString::number(g.dropShadow.opacity));
        // Read from the live selection and not from the record g, so the live state must already
        // describe the new object when sync runs.
        OpacityScrollBar->setValue(mApp.view.canvas.live.opacityValue);
        OpacityEF->setText(QString::number(mApp.view.canvas.live.opacityValue));
        // For a text box the bar rests at 0 and the field is empty. For a framed object a sizeStep
        // of 4 puts the bar at 40.
        FrameWidthSB->setValue(framed ? 10 * g.frame.sizeStep : 0);
        FrameSizeTB->setText(framed ? QString::number(g.frame.sizeStep) : QString());
    }

    // Held by reference, like the menu host, so both must outlive this object.
    AppContext& mApp;
    MenuHost& mHost;
    RefitPageView mRefit;
    std::function<void()> mRefresh;
    // The index whose values the bars show, 0 for no selection. The start value -1 equals neither,
    // so the first sync gets past the comparison.
    int mShown = -1;
    // Cache key of the grid picture last put into GridImage.
    qint64 mGridKey = 0;

    // The widgets belong to their Qt parents, so these pointers are not deleted here. They start
    // as null because sync takes null to mean that a group was not built.
    QPushButton* btnZoomIn = nullptr;
    QPushButton* btnZoomOut = nullptr;
    QPushButton* btnRot = nullptr;
    QLabel* GridImage = nullptr;
    QPushButton* AlignLeftCtrl = nullptr;
    QPushButton* AlignTopCtrl = nullptr;
    QPushButton* AlignRightCtrl = nullptr;
    QPushButton* AlignBottomCtrl = nullptr;
    QPushButton* MatchWidthCtrl = nullptr;
    QPushButton* MAtchHeightCtrl = nullptr;
    QPushButton* MatchRotationCtrl = nullptr;
    QPushButton* btnCenterObject = nullptr;
    QScrollBar* ShadowWidthScrollBar = nullptr;
    QLineEdit* ShadowWidthEF = nullptr;
    QScrollBar* ShadowDensityScrollBar = nullptr;
    QLineEdit* ShadowDensityEF = nullptr;
    QScrollBar* OpacityScrollBar = nullptr;
    QLineEdit* OpacityEF = nullptr;
    QScrollBar* FrameWidthSB = nullptr;
    QLineEdit* FrameSizeTB = nullptr;
    QPushButton* FrameColorCtrl = nullptr;
    QPushButton* btnMatchShadowToPrev = nullptr;
    QPushButton* btnShadowDirection = nullptr;
    QPushButton* btnMatchFrameToPrev = nullptr;
    QPushButton* btnSaveStyle = nullptr;
    QPushButton* btnDefaultStyle = nullptr;
    QPushButton* btnClearStyles = nullptr;
    QPushButton* btnMatchBoth = nullptr;
};

}  // namespace

void InstallArrangeTools(AppContext& app, QWidget* mainWindow, MenuHost& host, PageArea* pageView,
                         RefitPageView refit, std::function<void()> refresh)
{
    // The pointer need not be kept: mainWindow becomes the parent and deletes the object with
    // itself. A further call would add a second set of controls on top of the first, so this is
    // meant to run once per window.
    new ArrangeTools(app, mainWindow, host, pageView, std::move(refit), std::move(refresh));
}
