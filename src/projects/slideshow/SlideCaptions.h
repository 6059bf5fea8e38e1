#pragma once

#include "render/Captions.h"

#include <QString>

namespace kv::page {
struct PageProjectSettings;
}  // namespace kv::page

namespace kv::projects {

// The captions of one slide, kept in the slide table beside its picture.

// The caption settings of `slide` with the texts being edited (`upper`, `lower`).
render::CaptionSettings SlideCaptions(const page::PageProjectSettings& show, int slide, const QString& upper,
                              const QString& lower);
// The caption settings of `slide` as stored.
render::CaptionSettings SlideCaptions(const page::PageProjectSettings& show, int slide);

// "Update Text": the slide's texts and outline flag from the editor's fields; false when
// `slide` is no slide of the show.
bool StoreSlideCaptionTexts(page::PageProjectSettings& show, int slide, const QString& upper,
                            const QString& lower, bool outline);

// The slideshow editor's cycling caption buttons and its background choice.
enum class SlideCaptionCycle { TextSize, Color, BannerSize };
// Moves the slide's setting one step ("Text Size" 0 .. 3, "Color" 0 .. 10, "Banner Size"
// 0 .. 2, each starting again at 0); false, and nothing changed, without such a slide.
bool CycleSlideCaption(page::PageProjectSettings& show, int slide, SlideCaptionCycle which);
// "Solid", "Semi Transparent", "Transparent": background mode 0, 1 or 2.
bool SetSlideCaptionBackground(page::PageProjectSettings& show, int slide, int semi);

}  // namespace kv::projects
