/*
 * Tries tone, brightness, contrast, blur and sharpening changes on a small preview of an object's
 * picture, then repeats them on the full picture. A session, started once per object, keeps the
 * object's index, its full size, a mask taken from its alpha and the untouched preview base. Each
 * preview starts again from that base, so level changes never pile up on each other. Applying
 * reads the full picture again, runs the same steps in the same order and stores the result.
 */
#include "render/ImageAdjust.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "page/PageDocument.h"
#include "page/Selection.h"
#include "render/EditMenu.h"
#include "render/pixels/BlurMasks.h"
#include "render/pixels/Canvas.h"
#include "render/pixels/Kernels.h"
#include "render/pixels/Primitives.h"

#include <algorithm>
#include <cmath>

namespace {

// Lays the picture over a solid ground, so the tone and level steps that follow work on pixels
// without transparency.
Bitmap flattenedOn(const Bitmap& picture, QRgb colour)
{
    Bitmap result(picture.width(), picture.height(), colour);
    Canvas canvas(result);
    canvas.drawBitmap(picture, QPointF(0, 0));
    return result;
}

void applyTones(Bitmap& picture, const std::vector<Tone>& tones)
{
    for (const Tone tone : tones)
        ApplyTone(picture, tone);
}

// A level of zero skips its step altogether. Brightness is doubled on the way, so level 10 passes
// 20 to Img_Brightness.
void applyLevels(Bitmap& picture, const ImageAdjustLevels& levels)
{
    if (levels.brightness != 0)
        Img_Brightness(picture, float(levels.brightness * 2));
    if (levels.contrast != 0)
        Img_Contrast(picture, levels.contrast, ContrastOffsets());
}

void sharpen(Bitmap& picture, int passes)
{
    for (int k = 0; k < passes; ++k)
        SharpenImage(picture);
}

}  // namespace

// A step that would leave lo..hi is refused, not clamped: from 9 with delta 2 and hi 10 the level
// stays 9 and the result is false.
bool StepAdjustLevel(int& level, int delta, int lo, int hi)
{
    const int next = level + delta;
    if (next < lo || next > hi)
        return false;
    level = next;
    return true;
}

// Presets count from 1, and any other number leaves the levels alone. Preset 3 sets both values to
// 7, which reach the picture only once TryAutoEnhance copies them.
void ChooseAutoEnhance(ImageAdjustLevels& levels, int preset)
{
    static constexpr int kPresets[] = {3, 5, 7, 10};
    if (preset < 1 || preset > 4)
        return;
    levels.hdrBrightness = levels.hdrContrast = kPresets[preset - 1];
}

void TryAutoEnhance(ImageAdjustLevels& levels)
{
    levels.brightness = levels.hdrBrightness;
    levels.contrast = levels.hdrContrast;
}

// The longer side becomes box and the other follows the ratio: 4000 x 3000 in a box of 400 gives
// 400 x 300. The lower limit of 1 keeps a very thin picture from rounding to an empty size.
QSize AdjustPreviewSize(QSize picture, int box)
{
    if (picture.isEmpty() || box < 1)
        return {};
    const double ratio = double(picture.width()) / double(picture.height());
    if (picture.width() > picture.height())
        return {box, std::max(1, int(std::nearbyint(box / ratio)))};
    return {std::max(1, int(std::nearbyint(box * ratio))), box};
}

// When the picture or the preview size is empty, the session comes back as constructed, with an
// empty previewBase.
ImageAdjustSession StartImageAdjust(AppContext& app, int i, int box)
{
    ImageAdjustSession session;
    const Bitmap picture = ObjectFullPicture(app, i);
    const QSize preview = AdjustPreviewSize(picture.size(), box);
    if (picture.isEmpty() || preview.isEmpty())
        return session;
    session.object = i;
    session.fullSize = picture.size();
    session.mask = Bitmap(picture.width(), picture.height(), 0xFFFFFFFF);
    MaskFromAlpha(session.mask, picture);
    session.previewBase = stretchedBitmap(flattenedOn(picture, 0xFFFFFFFF), preview);
    return session;
}

Bitmap AdjustedPreview(const ImageAdjustSession& session)
{
    Bitmap q = session.previewBase;
    if (q.isEmpty())
        return q;
    applyTones(q, session.levels.tones);
    applyLevels(q, session.levels);
    // Blur levels are tenths: 15 means a blur of 1.5 at preview size.
    if (session.levels.blur > 0)
        Img_Blur(q, float(session.levels.blur) / 10.0f);
    sharpen(q, session.levels.sharpen);
    return q;
}

Bitmap AdjustedPicture(const Bitmap& full, const Bitmap& mask, const ImageAdjustLevels& levels,
                       int previewWidth)
{
    if (full.isEmpty())
        return full;
    // The ground is mid grey here, while the preview stands on white.
    Bitmap s = flattenedOn(full, 0xFF808080);
    applyTones(s, levels.tones);
    applyLevels(s, levels);
    // Transparency returns before blurring and sharpening, so those two steps also work on the
    // cut-out edges.
    MakePngFromMask(s, mask);
    // The blur grows with the picture to look as it did in the preview: level 20 on a picture 4000
    // wide, previewed at 400, gives 2.0 * 10 = 20.
    if (levels.blur > 0 && previewWidth > 0)
        Img_Blur(s, float(levels.blur) / 10.0f * float(s.width()) / float(previewWidth));
    sharpen(s, levels.sharpen);
    return s;
}

bool ApplyImageAdjust(AppContext& app, const ImageAdjustSession& session)
{
    PageDocument& page = app.page;
    if (!page.isObjectIndex(session.object))
        return false;
    ShowComputingPanel(app, QStringLiteral("Loading"), true);
    // The destructor takes the busy panel down on every way out, including the early returns
    // below.
    struct HideBusy
    {
        AppContext& app;
        ~HideBusy() { ShowComputingPanel(app, QStringLiteral("Dummy"), false); }
    } hideBusy{app};
    const Bitmap full = ObjectFullPicture(app, session.object);
    if (full.isEmpty())
        return false;
    const Bitmap adjusted =
        AdjustedPicture(full, session.mask, session.levels, session.previewBase.width());
    if (!StoreChangedPicture(app, session.object, adjusted))
        return false;
    if (page.currentGraphic == session.object)
        RegisterSelectedGraphic(app);
    return true;
}

void OpenImageAdjust(AppContext& app, MenuHost& host)
{
    PageDocument& page = app.page;
    if (!page.isObjectIndex(page.currentGraphic)) {
        ShowAlert(app, QStringLiteral("No object has been selected for this operation"),
                  AlertKind::Error);
        return;
    }
    if (page.graphic(page.currentGraphic).typeID != kPictureObject) {
        ShowAlert(app, QStringLiteral("This command does not apply to this type of object"),
                  AlertKind::Information);
        RegisterSelectedGraphic(app);
        host.hideMenuPanels();
        return;
    }
    host.hideMenuPanels();
    if (app.services.showImageAdjust)
        app.services.showImageAdjust(app);
}
