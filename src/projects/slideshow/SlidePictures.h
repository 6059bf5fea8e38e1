#pragma once

#include "pixels/Bitmap.h"
#include "projects/WorkingPictures.h"

#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::page {
struct PageDocument;
}  // namespace kv::page

namespace kv::projects {

struct ProjectSettings;

// The pictures of a slideshow's slides: each slide is one working picture in the working
// folder (the slide's image), stored without captions (every use draws the slide's
// captions again from its settings). The slideshow editor's picture tools act on
// the current slide: crop, turn, flip, brightness and contrast steps with a preview, and
// the preview with the captions being typed.

inline constexpr int kSlideAdjustLimit = 10;  // brightness and contrast steps: -10 .. 10

// The picture view of the editor: `picture` fitted inside `background` keeping its
// proportions and centred (full width when it is relatively wider, else full height).
QRectF ShownSlideRect(QSizeF picture, QSizeF background);
// The crop frame of "Crop with SS Ratio" on a shown picture: at (10, 10), half the shown
// width wide and that over `ratio` high, or, when that is more than half the shown height,
// half the shown height high and `ratio` times that wide.
QRectF RatioCropFrame(QSizeF shown, double ratio);
// The crop frame of "Crop Random": at (10, 10), half the shown width by half its height.
QRectF FreeCropFrame(QSizeF shown);
// "Auto Crop"'s frame on a picture of `picture` pixels: the largest rectangle of `ratio`
// (width / height) centred on it, in whole pixels; the whole picture when it has the ratio.
QRect AutoCropRect(QSize picture, double ratio);

// The current slide's working picture decoded once (with its alpha as grey when it has
// transparency), so that each brightness or contrast step redraws from memory. The slide
// the tools act on and the pending steps are the editor's (ProjectSettings: currentSlide,
// slideBrightnessStep, slideContrastStep).
struct SlidePictureCache
{
    QString key;  // the file's name, size and time it was read from
    pixels::Bitmap picture;
    pixels::Bitmap mask;
};

enum class SlideAdjustment { Brightness, Contrast };
using SlideTurn = PictureTurn;

// Whether the current slide is a slide of the show (1 .. ssEditCount) with a picture name.
bool HasCurrentSlide(const page::PageDocument& doc, const ProjectSettings& projects);
// The current slide's working picture as stored (read once per slide and version); empty
// without a current slide or when its file cannot be read.
const pixels::Bitmap& CurrentSlidePicture(page::PageDocument& doc, ProjectSettings& projects, SlidePictureCache& cache);
// The stored picture with the pending steps applied, without captions.
pixels::Bitmap AdjustedSlidePicture(page::PageDocument& doc, ProjectSettings& projects, SlidePictureCache& cache);
// What the editor shows: the adjusted picture with the captions typed in the fields
// (`upper`, `lower`) drawn with the current slide's other caption settings.
pixels::Bitmap SlidePreview(base::AppContext& app, SlidePictureCache& cache, const QString& upper,
                    const QString& lower);

// "+" or "-": moves a step by `delta` within -10 .. 10. false, and nothing to redraw, when
// there is no current slide or the step is at its limit.
bool StepSlideAdjustment(page::PageDocument& doc, ProjectSettings& projects, SlideAdjustment which, int delta);
// "Apply": stores the adjusted picture over the working picture and sets both steps to 0.
bool ApplySlideAdjustments(page::PageDocument& doc, ProjectSettings& projects, SlidePictureCache& cache);
// The crop frame's "Crop": cuts the part under `frame` (in the coordinates of the picture
// shown at `shown` size), applies the pending steps (which stay) and stores the result.
bool CropSlideToFrame(page::PageDocument& doc, ProjectSettings& projects, SlidePictureCache& cache, QSizeF shown,
                      const QRectF& frame);
// "Auto Crop": crops the slide to the slideshow holder's proportions (`ratio`), centred.
bool AutoCropSlide(page::PageDocument& doc, ProjectSettings& projects, SlidePictureCache& cache, double ratio);
// "Rotate 90 deg. CW" / "CCW", "Flip H", "Flip V": the stored picture turned or mirrored.
bool TurnSlidePicture(page::PageDocument& doc, ProjectSettings& projects, SlidePictureCache& cache, SlideTurn turn);

// The descriptive text band: the picture from 0.92 of its height to its bottom edge is
// filled opaque black and `text` is written there in white bold Arial, 0.04 of the
// height high when `small`, else 0.05, centred both ways on one line. No command of the
// slideshow editor calls it (kvprobe descriptive-text does).
void AddDescriptiveTextToImage(pixels::Bitmap& picture, const QString& text, bool small);

}  // namespace kv::projects
