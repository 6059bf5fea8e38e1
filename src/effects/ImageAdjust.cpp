/*
 * Runs an adjustment session on one picture. StartImageAdjust keeps the full picture's
 * transparency as a mask and a small opaque copy; AdjustedPreview rebuilds the preview from that
 * copy, and ApplyImageAdjust repeats the same choices on the full picture and stores the result.
 * The order is tones, brightness, contrast, blur, sharpening in both, since changing it would
 * change the result. Blur is scaled to the picture's width so that the stored picture matches the
 * preview.
 */
#include "effects/ImageAdjust.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/Selection.h"
#include "page/StoredPicture.h"
#include "pixels/BlurMasks.h"
#include "pixels/Canvas.h"
#include "pixels/Kernels.h"
#include "pixels/PixelLoops.h"
#include "pixels/Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;

namespace kv::effects {

namespace {

// Draws the picture over a solid colour, so that the tones and levels that follow work on opaque
// pixels.
Bitmap flattenedOn(const Bitmap& picture, QRgb colour)
{
    Bitmap result(picture.width(), picture.height(), colour);
    Canvas canvas(result);
    canvas.drawBitmap(picture, QPointF(0, 0));
    return result;
}

// Runs one pass for each press, in the order pressed, because one tone works on the result of the
// one before.
void applyTones(Bitmap& picture, const std::vector<Tone>& tones)
{
    for (const Tone tone : tones)
        ApplyTone(picture, tone);
}

// Brightness and contrast each map every colour byte through one table. Run in turn over
// a ramp of all 256 byte values they give the single table that does both, so the picture
// is passed over once instead of twice.
std::array<uint8_t, 256> levelsTable(const ImageAdjustLevels& levels)
{
    Bitmap ramp(256, 1);
    // Pixel c starts as grey c, so after the operations it holds the value that c maps to.
    for (int c = 0; c < 256; ++c)
        ramp.setPixel(c, 0, qRgba(c, c, c, 255));
    // Brightness must run before contrast, as the table fixes their order for the whole picture.
    // Step 3 is passed on as 6.
    if (levels.brightness != 0)
        Img_Brightness(ramp, float(levels.brightness * 2));
    if (levels.contrast != 0)
        Img_Contrast(ramp, levels.contrast, ContrastOffsets());
    std::array<uint8_t, 256> table;
    // Reading red alone is enough: the ramp is grey, and all three colour bytes are mapped through
    // the same table.
    for (int c = 0; c < 256; ++c)
        table[size_t(c)] = uint8_t(qRed(ramp.pixel(c, 0)));
    return table;
}

bool hasLevels(const ImageAdjustLevels& levels)
{
    return levels.brightness != 0 || levels.contrast != 0;
}

void applyLevels(Bitmap& picture, const ImageAdjustLevels& levels)
{
    if (!hasLevels(levels))
        return;
    const std::array<uint8_t, 256> table = levelsTable(levels);
    forEachRow(picture, {}, [&](uint8_t* row, int width) { mapColourBytes(row, width, table); });
}

// The picture through the levels' table into a new bitmap: one pass and one allocation,
// where a copy mapped in place would write every byte twice.
Bitmap withLevels(const Bitmap& picture, const ImageAdjustLevels& levels)
{
    if (!hasLevels(levels))
        return picture;
    const std::array<uint8_t, 256> table = levelsTable(levels);
    Bitmap out = Bitmap::forOverwrite(picture.width(), picture.height());
    forEachRowPair(out, picture, {}, [&](uint8_t* o, const uint8_t* p, int width) {
        for (int x = 0; x < width; ++x, o += 4, p += 4) {
            o[0] = table[p[0]];
            o[1] = table[p[1]];
            o[2] = table[p[2]];
            // Alpha does not go through the table, but it has to be written because the new bitmap
            // does not start as a copy.
            o[3] = p[3];
        }
    });
    return out;
}

void sharpen(Bitmap& picture, int passes)
{
    for (int k = 0; k < passes; ++k)
        SharpenImage(picture);
}

}  // namespace

bool StepAdjustLevel(int& level, int delta, int lo, int hi)
{
    const int next = level + delta;
    // A step too far is refused, not cut short: level 9 with delta 2 and limit 10 stays at 9.
    if (next < lo || next > hi)
        return false;
    level = next;
    return true;
}

void ChooseAutoEnhance(ImageAdjustLevels& levels, int preset)
{
    static constexpr int kPresets[] = {3, 5, 7, 10};
    if (preset < 1 || preset > 4)
        return;
    // Presets count from 1, so preset 3 picks 7. Only the preset fields change here; the picture's
    // levels wait for TryAutoEnhance.
    levels.hdrBrightness = levels.hdrContrast = kPresets[preset - 1];
}

void TryAutoEnhance(ImageAdjustLevels& levels)
{
    // The preset replaces levels set by hand and is not added to them; blur, sharpening and tones
    // stay.
    levels.brightness = levels.hdrBrightness;
    levels.contrast = levels.hdrContrast;
}

QSize AdjustPreviewSize(QSize picture, int box)
{
    if (picture.isEmpty() || box < 1)
        return {};
    const double ratio = double(picture.width()) / double(picture.height());
    // For 3000 x 2000 and box 700 the ratio is 1.5 and the height 466.7 rounds to 467. Smaller
    // pictures are enlarged: 100 x 50 becomes 700 x 350. A square picture takes the other branch,
    // with the same result on both sides.
    if (picture.width() > picture.height())
        return {box, std::max(1, int(std::nearbyint(box / ratio)))};
    return {std::max(1, int(std::nearbyint(box * ratio))), box};
}

ImageAdjustSession StartImageAdjust(PageDocument& doc, int i, int box)
{
    ImageAdjustSession session;
    const Bitmap picture = ObjectFullPicture(doc, i);
    const QSize preview = AdjustPreviewSize(picture.size(), box);
    if (picture.isEmpty() || preview.isEmpty())
        return session;
    session.object = i;
    session.fullSize = picture.size();
    session.mask = Bitmap(picture.width(), picture.height(), 0xFFFFFFFF);
    // The mask is taken at full size for Apply, since the flattened preview keeps no transparency.
    MaskFromAlpha(session.mask, picture);
    session.previewBase = stretchedBitmap(flattenedOn(picture, 0xFFFFFFFF), preview);
    return session;
}

Bitmap AdjustedPreview(const ImageAdjustSession& session)
{
    // Working on a copy lets every change start again from the picture as opened, so adjustments
    // do not pile up.
    Bitmap q = session.previewBase;
    if (q.isEmpty())
        return q;
    applyTones(q, session.levels.tones);
    applyLevels(q, session.levels);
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
    Bitmap s = flattenedOn(full, 0xFF808080);
    applyTones(s, levels.tones);
    applyLevels(s, levels);
    // The mask goes on after the tones and levels, which needed opaque pixels; blur and sharpening
    // then run on the picture with its transparency back.
    MakePngFromMask(s, mask);
    // Blur 5 chosen on a preview 700 wide becomes 0.5 x 2800 / 700 = 2 on a picture 2800 wide.
    // Without a preview width the blur is skipped, which also avoids dividing by zero.
    if (levels.blur > 0 && previewWidth > 0)
        Img_Blur(s, float(levels.blur) / 10.0f * float(s.width()) / float(previewWidth));
    // Sharpening is not scaled: the full picture gets as many passes as the preview.
    sharpen(s, levels.sharpen);
    return s;
}

Bitmap AdjustedOpaquePicture(const Bitmap& full, const ImageAdjustLevels& levels, int previewWidth)
{
    if (full.isEmpty())
        return full;
    // Levels first when they come first anyway (no tones), so the copy is the mapping.
    Bitmap s = levels.tones.empty() ? withLevels(full, levels) : full;
    // Tones have to come before the levels, so here the copy is toned first and then mapped in
    // place.
    if (!levels.tones.empty()) {
        applyTones(s, levels.tones);
        applyLevels(s, levels);
    }
    if (levels.blur > 0 && previewWidth > 0)
        Img_Blur(s, float(levels.blur) / 10.0f * float(s.width()) / float(previewWidth));
    sharpen(s, levels.sharpen);
    return s;
}

bool ApplyImageAdjust(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations,
                      const ImageAdjustSession& session)
{
    Page& page = doc.page;
    if (!page.isObjectIndex(session.object))
        return false;
    ShowComputingPanel(prompter, QStringLiteral("Loading"), true);
    struct HideBusy
    {
        platform::Prompter& prompter;
        ~HideBusy() { ShowComputingPanel(prompter, QStringLiteral("Dummy"), false); }
    } hideBusy{prompter};
    // The picture is read again here, while the mask dates from StartImageAdjust, so the object's
    // picture must not have changed in between.
    const Bitmap full = ObjectFullPicture(doc, session.object);
    if (full.isEmpty())
        return false;
    const Bitmap adjusted =
        AdjustedPicture(full, session.mask, session.levels, session.previewBase.width());
    if (!StoreChangedPicture(doc, operations, session.object, adjusted))
        return false;
    // If another object has been selected meanwhile, that selection is left alone.
    if (page.currentGraphic == session.object)
        doc.commitSelection();
    return true;
}

SelectionCheck CheckImageAdjust(PageDocument& doc, platform::Prompter& prompter)
{
    Page& page = doc.page;
    // This check comes first because reading the object's type needs a valid index.
    if (!page.isObjectIndex(page.currentGraphic)) {
        ShowAlert(prompter, QStringLiteral("No object has been selected for this operation"),
                  AlertKind::Error);
        return SelectionCheck::NoSelection;
    }
    if (page.graphic(page.currentGraphic).typeID != ObjectKind::Picture) {
        ShowAlert(prompter, QStringLiteral("This command does not apply to this type of object"),
                  AlertKind::Information);
        doc.commitSelection();
        return SelectionCheck::Refused;
    }
    return SelectionCheck::Opens;
}

}  // namespace kv::effects
