/*
 * Reads and changes the caption settings held in each slide's table entry. The two SlideCaptions
 * overloads gather an entry into the form the caption renderer takes, one with texts still being
 * typed and one with the stored texts. The other functions write single settings, and they first
 * check that the slide belongs to the show, returning false with nothing changed if it does not.
 */
#include "projects/slideshow/SlideCaptions.h"

#include "page/Page.h"
#include "projects/captions/CaptionControls.h"

#include <algorithm>

using namespace kv::page;
using namespace kv::render;

namespace kv::projects {

namespace {

bool isSlide(const PageProjectSettings& show, int slide)
{
    // The smaller bound keeps the index inside the table even when ssEditCount is larger than
    // kMaxSlides.
    return slide >= 1 && slide <= std::min(show.ssEditCount, kMaxSlides);
}

}  // namespace

CaptionSettings SlideCaptions(const PageProjectSettings& show, int slide, const QString& upper,
                              const QString& lower)
{
    // Reading is looser than writing: slot 0 and slots past ssEditCount are accepted. An index
    // outside the table gives the texts with every other setting at its default.
    if (slide < 0 || slide > kMaxSlides)
        return CaptionSettings{upper, lower};
    const auto i = size_t(slide);
    // The values go in by position, so their order must follow CaptionSettings.
    return CaptionSettings{upper,
                           lower,
                           show.slides[i].captionTextSize,
                           show.slides[i].captionColor,
                           show.slides[i].captionSemi,
                           show.slides[i].captionBanner,
                           show.slides[i].captionOutline};
}

CaptionSettings SlideCaptions(const PageProjectSettings& show, int slide)
{
    // Checked here too, because the stored texts are read from the table before the other overload
    // can check the index.
    if (slide < 0 || slide > kMaxSlides)
        return {};
    return SlideCaptions(show, slide, show.slides[size_t(slide)].captionUpper,
                         show.slides[size_t(slide)].captionLower);
}

bool StoreSlideCaptionTexts(PageProjectSettings& show, int slide, const QString& upper,
                            const QString& lower, bool outline)
{
    if (!isSlide(show, slide))
        return false;
    const auto i = size_t(slide);
    show.slides[i].captionUpper = upper;
    show.slides[i].captionLower = lower;
    show.slides[i].captionOutline = outline ? 1 : 0;
    return true;
}

bool CycleSlideCaption(PageProjectSettings& show, int slide, SlideCaptionCycle which)
{
    if (!isSlide(show, slide))
        return false;
    const auto i = size_t(slide);
    // A new SlideCaptionCycle value needs its own case; without one the call would return true and
    // change nothing.
    switch (which) {
    case SlideCaptionCycle::TextSize:
        show.slides[i].captionTextSize = NextCaptionValue(show.slides[i].captionTextSize, kSlideCaptionTextSizes);
        break;
    case SlideCaptionCycle::Color:
        show.slides[i].captionColor = NextCaptionValue(show.slides[i].captionColor, kCaptionColorSchemes);
        break;
    case SlideCaptionCycle::BannerSize:
        show.slides[i].captionBanner = NextCaptionValue(show.slides[i].captionBanner, kCaptionBannerSizes);
        break;
    }
    return true;
}

bool SetSlideCaptionBackground(PageProjectSettings& show, int slide, int semi)
{
    if (!isSlide(show, slide))
        return false;
    // A mode out of range is stored as the nearest one, 5 as 2 and -1 as 0, and still returns
    // true.
    show.slides[size_t(slide)].captionSemi = std::clamp(semi, 0, 2);
    return true;
}

}  // namespace kv::projects
