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
    return slide >= 1 && slide <= std::min(show.ssEditCount, kMaxSlides);
}

}  // namespace

CaptionSettings SlideCaptions(const PageProjectSettings& show, int slide, const QString& upper,
                              const QString& lower)
{
    if (slide < 0 || slide > kMaxSlides)
        return CaptionSettings{upper, lower};
    const auto i = size_t(slide);
    return CaptionSettings{upper,
                           lower,
                           show.ssCaptionTextSizes[i],
                           show.ssCaptionColors[i],
                           show.ssCaptionSemis[i],
                           show.ssCaptionBanners[i],
                           show.ssCaptionOutlines[i]};
}

CaptionSettings SlideCaptions(const PageProjectSettings& show, int slide)
{
    if (slide < 0 || slide > kMaxSlides)
        return {};
    return SlideCaptions(show, slide, show.ssCaptionUppers[size_t(slide)],
                         show.ssCaptionLowers[size_t(slide)]);
}

bool StoreSlideCaptionTexts(PageProjectSettings& show, int slide, const QString& upper,
                            const QString& lower, bool outline)
{
    if (!isSlide(show, slide))
        return false;
    const auto i = size_t(slide);
    show.ssCaptionUppers[i] = upper;
    show.ssCaptionLowers[i] = lower;
    show.ssCaptionOutlines[i] = outline ? 1 : 0;
    return true;
}

bool CycleSlideCaption(PageProjectSettings& show, int slide, SlideCaptionCycle which)
{
    if (!isSlide(show, slide))
        return false;
    const auto i = size_t(slide);
    switch (which) {
    case SlideCaptionCycle::TextSize:
        show.ssCaptionTextSizes[i] = NextCaptionValue(show.ssCaptionTextSizes[i], kSlideCaptionTextSizes);
        break;
    case SlideCaptionCycle::Color:
        show.ssCaptionColors[i] = NextCaptionValue(show.ssCaptionColors[i], kCaptionColorSchemes);
        break;
    case SlideCaptionCycle::BannerSize:
        show.ssCaptionBanners[i] = NextCaptionValue(show.ssCaptionBanners[i], kCaptionBannerSizes);
        break;
    }
    return true;
}

bool SetSlideCaptionBackground(PageProjectSettings& show, int slide, int semi)
{
    if (!isSlide(show, slide))
        return false;
    show.ssCaptionSemis[size_t(slide)] = std::clamp(semi, 0, 2);
    return true;
}

}  // namespace kv::projects
