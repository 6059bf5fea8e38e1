#pragma once

#include "effects/ArtisticEffects.h"
#include "pixels/Bitmap.h"

#include <QSize>

#include <vector>

namespace kv::base {
class PageOperations;
}  // namespace kv::base

namespace kv::platform {
class Prompter;
}  // namespace kv::platform
namespace kv::page {
struct PageDocument;
enum class SelectionCheck;
}  // namespace kv::page

namespace kv::effects {

// The adjustment panel's work, apart from its window: the levels and one-click tones a
// user has chosen, a preview built from them and the full picture built from the same
// choices at Apply, so that what the preview shows is what is stored.

inline constexpr int kMaxAdjustPreviewSide = 700;

struct ImageAdjustLevels
{
    int brightness = 0;  // -10..10: 2 x the step in percent
    int contrast = 0;    // -10..10
    int blur = 0;        // 0..10: amount step / 10 on the preview
    int sharpen = 0;     // 0..10 sharpening passes
    // The tone buttons in the order they were pressed (a tone pressed twice counts twice).
    std::vector<Tone> tones;
    // The "Auto Enhance" preset the "Try" button takes (3 at opening).
    int hdrBrightness = 3;
    int hdrContrast = 3;

    bool operator==(const ImageAdjustLevels&) const = default;
};

// Moves `level` by `delta` within lo..hi; false (and the level unchanged) when the step
// would leave the range, so that nothing is recomputed.
bool StepAdjustLevel(int& level, int delta, int lo, int hi);
// The "Auto Enhance" preset 1..4: brightness and contrast 3, 5, 7 or 10 each.
void ChooseAutoEnhance(ImageAdjustLevels& levels, int preset);
// "Try": the preset becomes the brightness and contrast levels.
void TryAutoEnhance(ImageAdjustLevels& levels);

// The open panel: the selected object, its picture's transparency and the preview-size
// picture flattened on white as it was at opening.
struct ImageAdjustSession
{
    int object = 0;
    QSize fullSize;
    pixels::Bitmap mask;  // the full picture's alpha as grey
    pixels::Bitmap previewBase;
    ImageAdjustLevels levels;
};

// The preview's size for a picture inside a square box of side `box`: the long side
// becomes `box`, the other follows the ratio (rounded, at least 1).
QSize AdjustPreviewSize(QSize picture, int box);
// Opens a session on object i's full picture for a preview box of side `box`; an empty
// session (object 0) when the object has no picture.
ImageAdjustSession StartImageAdjust(page::PageDocument& doc, int i, int box);
// The preview of the session's choices.
pixels::Bitmap AdjustedPreview(const ImageAdjustSession& session);
// The same choices on a full-size picture: flattened on grey, tones, brightness and
// contrast, its own transparency back from the mask, the blur scaled by the full width
// over the preview width, then sharpening.
pixels::Bitmap AdjustedPicture(const pixels::Bitmap& full, const pixels::Bitmap& mask, const ImageAdjustLevels& levels,
                       int previewWidth);
// AdjustedPicture of a picture without transparency under an all-white mask, which the
// flattening and the mask leave as they are: the same bytes without those two passes.
pixels::Bitmap AdjustedOpaquePicture(const pixels::Bitmap& full, const ImageAdjustLevels& levels,
                                     int previewWidth);
// Apply: stores the adjusted full picture of the session's object (its previous version
// kept for "Recall Prev") under the busy panel. false when nothing was stored.
bool ApplyImageAdjust(page::PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations,
                      const ImageAdjustSession& session);
// The tool panel's "Adjust" before the panel (app.windows.showImageAdjust) opens: a
// selected picture opens it; without a selection, or for another kind of object, says why
// (the other kind is committed).
page::SelectionCheck CheckImageAdjust(page::PageDocument& doc, platform::Prompter& prompter);

}  // namespace kv::effects
