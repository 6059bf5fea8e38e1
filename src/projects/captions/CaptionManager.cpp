/*
 * Lets one window edit the captions of either the whole page or the selected picture.
 * OpenCaptionManager chooses between them and records the choice in render.captionMode, so it has
 * to run before the other calls. Each of those asks editedFields for pointers to the stored values
 * and writes straight through them. Cycling a setting or choosing a background only stores the
 * value; ApplyCaptionManager stores the texts and outline and brings the result onto the screen.
 */
#include "projects/captions/CaptionManager.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "page/Page.h"
#include "page/PageLifecycle.h"
#include "page/PageView.h"
#include "projects/captions/CaptionControls.h"
#include "render/Captions.h"
#include "render/Compositor.h"
#include "render/RenderState.h"

#include <algorithm>
#include <variant>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::render;

namespace kv::projects {

namespace {

bool pageMode(const AppContext& app)
{
    return app.render.captionMode != 0;
}

// The picture the window acts on in object mode: the one selected at the moment of the
// click; 0 when none is (the selection was dropped while the window stayed open).
int selectedPicture(const AppContext& app)
{
    const Page& page = app.page;
    const int i = page.currentGraphic;
    // The index is checked before the graphic is read, since the selection may have gone since the
    // window opened.
    if (!page.isObjectIndex(i) || page.graphic(i).typeID != ObjectKind::Picture)
        return 0;
    return i;
}

// The seven values of whatever the window edits.
struct CaptionFields
{
    QString* upper;
    QString* lower;
    int* textSize;
    int* color;
    int* semi;
    int* banner;
    // The page keeps its caption outline as a number, an object as a flag.
    std::variant<int*, bool*> outline;
};

// One generic lambda serves both kinds of pointer: true becomes 1 in the page's number, the value
// OpenCaptionManager tests for, and stays a flag in an object.
void setOutline(const CaptionFields& fields, bool on)
{
    std::visit([on](auto* outline) { *outline = on; }, fields.outline);
}

// The pointers lead into the page or the selected object itself, so they are good only for the
// current call and must not be kept while objects can change. Nothing is returned in object mode
// without a selected picture.
std::optional<CaptionFields> editedFields(AppContext& app)
{
    // In page mode the selection is not looked at, so a picture selected while the window is open
    // does not receive the page's edits.
    if (pageMode(app)) {
        PageProjectSettings& m = app.page.multiPage;
        return CaptionFields{&m.pageCaptionUpper, &m.pageCaptionLower, &m.pageCaptionTextSize,
                             &m.pageCaptionColor, &m.pageCaptionSemi, &m.pageCaptionBanner,
                             &m.pageCaptionOutline};
    }
    const int i = selectedPicture(app);
    if (i == 0)
        return std::nullopt;
    TCollageGraphic& g = app.page.graphic(i);
    CaptionBands& c = g.captions;
    return CaptionFields{&c.upper, &c.lower,  &c.textSize, &c.colorScheme,
                         &c.semi,  &c.banner, &c.outline};
}

// Shows the selected picture's captions on its live selection image, drawn on its
// uncaptioned working copy, and has the object rendered again at the next composition.
void showObjectCaptions(AppContext& app, int i)
{
    PageObject& object = app.page.object(i);
    const TCollageGraphic& g = object.graphic;
    // Each call starts from the picture without captions, so old text does not remain beneath the
    // new. When both texts are empty the plain picture is shown, which is how cleared captions
    // disappear.
    Bitmap picture = object.picture;
    if (!g.captions.upper.isEmpty() || !g.captions.lower.isEmpty())
        AddCaptionsToImage(app.page, app.render, picture,
                           CaptionSettings{g.captions.upper, g.captions.lower,
                                           g.captions.textSize, g.captions.colorScheme,
                                           g.captions.semi, g.captions.banner,
                                           g.captions.outline});
    // The live image is replaced only when it belongs to this object; otherwise the flag below
    // alone carries the change to the next composition.
    if (app.view.canvas.liveObject == i)
        app.view.canvas.live.subImagePicture = picture;
    object.graphicChanged = true;
}

}  // namespace

std::optional<CaptionManagerFields> OpenCaptionManager(AppContext& app)
{
    const Page& page = app.page;
    if (!page.isObjectIndex(page.currentGraphic)) {
        const PageProjectSettings& m = page.multiPage;
        // The mode is set only on the two paths that open the window. The setting for the
        // background is limited to 0..2 in the returned copy alone: a stored 5 is shown as 2 and
        // stays 5 until SetCaptionBackground writes it.
        app.render.captionMode = 1;
        return CaptionManagerFields{QStringLiteral("Page Captions"), m.pageCaptionUpper,
                                    m.pageCaptionLower, m.pageCaptionOutline == 1,
                                    std::clamp(m.pageCaptionSemi, 0, 2)};
    }
    const TCollageGraphic& g = page.graphic(page.currentGraphic);
    // Another kind of object gets the alert and leaves captionMode unchanged.
    if (g.typeID != ObjectKind::Picture) {
        ShowAlert(app, QLatin1String(kCaptionsOnlyForImagesMessage), AlertKind::Information);
        return std::nullopt;
    }
    app.render.captionMode = 0;
    return CaptionManagerFields{QStringLiteral("Image Captions"), g.captions.upper,
                                g.captions.lower, g.captions.outline,
                                std::clamp(g.captions.semi, 0, 2)};
}

bool ApplyCaptionManager(AppContext& app, const QString& upper, const QString& lower,
                         bool outline)
{
    // Without a target nothing is stored and the page is not marked as changed.
    const std::optional<CaptionFields> fields = editedFields(app);
    if (!fields)
        return false;
    *fields->upper = upper;
    *fields->lower = lower;
    app.lifecycle.pageChanged = true;
    if (pageMode(app)) {
        // The outline has to be stored before ApplyGraphics, which would otherwise compose the
        // page with the earlier value. In page mode it is stored even when both texts are empty.
        setOutline(*fields, outline);
        ApplyGraphics(app);
        return true;
    }
    // Clearing both texts leaves the outline flag as it was.
    if (!upper.isEmpty() || !lower.isEmpty())
        setOutline(*fields, outline);
    // Asking for the selection again gives the picture whose fields were just written, because
    // nothing in between changes it, and it cannot be 0 after editedFields returned fields.
    showObjectCaptions(app, selectedPicture(app));
    return true;
}

bool CycleCaptionSetting(AppContext& app, CaptionCycle which)
{
    const std::optional<CaptionFields> fields = editedFields(app);
    if (!fields)
        return false;
    // Each limit is a number of values, one more than the highest: text size goes from 4 to 5 and
    // then to 0, banner size from 2 to 0.
    switch (which) {
    case CaptionCycle::Color:
        *fields->color = NextCaptionValue(*fields->color, kCaptionColorSchemes);
        break;
    case CaptionCycle::TextSize:
        *fields->textSize = NextCaptionValue(*fields->textSize, kCaptionTextSizes);
        break;
    case CaptionCycle::BannerSize:
        *fields->banner = NextCaptionValue(*fields->banner, kCaptionBannerSizes);
        break;
    }
    return true;
}

// Values outside the range are pulled to its nearest end, 7 to 2 and -1 to 0, the same limits
// OpenCaptionManager uses for what the window shows.
bool SetCaptionBackground(AppContext& app, int semi)
{
    const std::optional<CaptionFields> fields = editedFields(app);
    if (!fields)
        return false;
    *fields->semi = std::clamp(semi, 0, 2);
    return true;
}

}  // namespace kv::projects
