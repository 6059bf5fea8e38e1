/*
 * Adds a button that steps through a slideshow holder's slides to the widget named "ToolPanel".
 * The click handler and the edit callback both end in sync(), which copies visibility and enabled
 * state from the canvas's live flags.
 */
#include "projects/forms/SlideTools.h"

#include "base/AppContext.h"
#include "page/CanvasState.h"
#include "page/PageView.h"
#include "page/forms/PageArea.h"
#include "projects/slideshow/SlidePreview.h"

#include <QPushButton>

using namespace kv::base;
using namespace kv::page;

namespace {

class SlideTools : public QObject
{
public:
    // Being a child of the tool bar, the helper is deleted with it; nobody else keeps a pointer to
    // it.
    SlideTools(AppContext& app, QWidget* toolBar, PageArea* pageView, std::function<void()> refresh)
        : QObject(toolBar), mApp(app), mRefresh(std::move(refresh))
    {
        SSCycleBtn = new QPushButton(QStringLiteral("Preview Slides"), toolBar);
        SSCycleBtn->setObjectName(QStringLiteral("SSCycleBtn"));
        // The tool row's free stretch between "Caption" and the blur tools: on the menu row
        // it would cover "Copy Media Guide" whenever a slideshow holder is selected.
        SSCycleBtn->setGeometry(868, 2, 112, 24);
        SSCycleBtn->setFocusPolicy(Qt::NoFocus);
        connect(SSCycleBtn, &QPushButton::clicked, this, [this] { SSCycleBtnClick(); });
        pageView->followEdits([this] { sync(); });
        sync();
    }

private:
    void SSCycleBtnClick()
    {
        // The page is repainted only when a slide was shown, but the button is synchronised either
        // way.
        if (kv::projects::PreviewNextSlide(mApp))
            mRefresh();
        sync();
    }

    void sync()
    {
        const LiveControls& live = mApp.view.canvas.live;
        SSCycleBtn->setVisible(live.slideCycleVisible);
        SSCycleBtn->setEnabled(live.slideCycleEnabled);
    }

    AppContext& mApp;
    std::function<void()> mRefresh;
    QPushButton* SSCycleBtn = nullptr;
};

}  // namespace

void InstallSlideTools(AppContext& app, QWidget* window, PageArea* pageView,
                       std::function<void()> refresh)
{
    // Without that panel nothing is installed, and refresh is dropped.
    if (QWidget* toolBar = window->findChild<QWidget*>(QStringLiteral("ToolPanel")))
        new SlideTools(app, toolBar, pageView, std::move(refresh));
}
