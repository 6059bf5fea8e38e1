#include "effects/BlurPanel.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/Selection.h"
#include "page/ShownPicture.h"
#include "page/StoredPicture.h"
#include "pixels/BlurMasks.h"

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;

namespace kv::effects {

namespace {

bool selectedPicture(const Page& page)
{
    return page.isObjectIndex(page.currentGraphic) &&
           page.graphic(page.currentGraphic).typeID == ObjectKind::Picture;
}

}  // namespace

double BlurValueChanged(AppContext& app, double value)
{
    Page& page = app.page;
    if (!page.isObjectIndex(page.currentGraphic))
        return value;
    if (!selectedPicture(page)) {
        ShowAlert(app, QString::fromLatin1(kOnlyImagesBlurMessage), AlertKind::Information);
        app.doc.commitSelection();
        return 0;
    }
    Bitmap shown = page.object(page.currentGraphic).picture;
    Img_Blur(shown, float(value / 10.0));
    app.view.canvas.live.subImagePicture = ShownPicture(app.page, app.operations, page.currentGraphic, shown);
    return value;
}

bool CheckApplyBlur(PageDocument& doc, platform::Prompter& prompter)
{
    Page& page = doc.page;
    if (!page.isObjectIndex(page.currentGraphic))
        return false;
    if (!selectedPicture(page)) {
        ShowAlert(prompter, QString::fromLatin1(kOnlyImagesBlurMessage), AlertKind::Information);
        return false;
    }
    return true;
}

bool ApplyBlurPanel(AppContext& app, double value)
{
    Page& page = app.page;
    const int i = page.currentGraphic;
    if (!CheckApplyBlur(app.doc, app.prompter))
        return false;
    if (value < 0.5) {
        page.object(i).graphicChanged = true;
        app.doc.commitSelection();
        return false;
    }
    ShowComputingPanel(app, QStringLiteral("Computing"), true);
    struct HideBusy
    {
        AppContext& app;
        ~HideBusy() { ShowComputingPanel(app, QStringLiteral("Dummy"), false); }
    } hideBusy{app};
    const int workingWidth = page.object(i).picture.width();
    Bitmap picture = ObjectFullPicture(app.doc, i);
    if (picture.isEmpty() || workingWidth < 1)
        return false;
    Img_Blur(picture, float(value / 10.0 * picture.width() / workingWidth));
    if (!StoreChangedPicture(app.doc, app.operations, i, picture))
        return false;
    app.doc.commitSelection();
    return true;
}

}  // namespace kv::effects
