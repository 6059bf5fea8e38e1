/*
 * Blurs the selected picture in two stages. Moving the slider blurs a copy of the small working
 * picture and shows it as the canvas's live image, without storing anything; Apply reads the full
 * picture, blurs it and stores it. Both first make sure that the selection is a picture, and the
 * selection is committed once Apply has succeeded.
 */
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

double BlurValueChanged(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations,
                        double value)
{
    Page& page = doc.page;
    if (!page.isObjectIndex(page.currentGraphic))
        return value;
    if (!selectedPicture(page)) {
        ShowAlert(prompter, QString::fromLatin1(kOnlyImagesBlurMessage), AlertKind::Information);
        doc.commitSelection();
        return 0;
    }
    // Each move starts from a fresh copy of the unblurred working picture, so successive slider
    // positions do not add up.
    Bitmap shown = page.object(page.currentGraphic).picture;
    Img_Blur(shown, float(value / 10.0));
    doc.view.canvas.live.subImagePicture = ShownPicture(doc.page, operations, page.currentGraphic, shown);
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

bool ApplyBlurPanel(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations,
                    double value)
{
    Page& page = doc.page;
    const int i = page.currentGraphic;
    if (!CheckApplyBlur(doc, prompter))
        return false;
    if (value < 0.5) {
        // The object is marked as changed before the commit so that it is drawn again without the
        // live blur.
        page.object(i).graphicChanged = true;
        doc.commitSelection();
        return false;
    }
    ShowComputingPanel(prompter, QStringLiteral("Computing"), true);
    // The destructor takes the busy panel down on every return below, including the failures.
    struct HideBusy
    {
        platform::Prompter& prompter;
        ~HideBusy() { ShowComputingPanel(prompter, QStringLiteral("Dummy"), false); }
    } hideBusy{prompter};
    const int workingWidth = page.object(i).picture.width();
    Bitmap picture = ObjectFullPicture(doc, i);
    if (picture.isEmpty() || workingWidth < 1)
        return false;
    // At slider 10, a working copy 500 wide and a stored picture 2000 wide give 1.0 x 2000 / 500 =
    // 4. The width check above keeps the divisor from being zero.
    Img_Blur(picture, float(value / 10.0 * picture.width() / workingWidth));
    if (!StoreChangedPicture(doc, operations, i, picture))
        return false;
    doc.commitSelection();
    return true;
}

}  // namespace kv::effects
