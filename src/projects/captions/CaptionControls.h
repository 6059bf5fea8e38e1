#pragma once

#include <QString>

namespace kv::projects {

// The caption controls every caption editor shares: the cycling buttons and "Clear Text".

// How many values each cycling button goes through before it starts again at 0.
inline constexpr int kCaptionColorSchemes = 11;  // "Color": schemes 0 .. 10
inline constexpr int kCaptionTextSizes = 6;      // "Text Size": 0 .. 5
inline constexpr int kCaptionBannerSizes = 3;    // "Banner Size": 0 .. 2
// The slideshow editor offers the four largest text sizes only.
inline constexpr int kSlideCaptionTextSizes = 4;

// The next value of a cycling button: one up, and back to 0 after count - 1 (a value
// outside 0 .. count - 1 also starts again at 0).
int NextCaptionValue(int value, int count);

// "Clear Text": empties the field clicked last (lastCaptionField, which the caption
// manager's fields and the slideshow editor's both set): the upper text for 0 (also when
// none was clicked yet), else the lower text.
void ClearLastCaptionField(int lastCaptionField, QString& upper, QString& lower);

}  // namespace kv::projects
