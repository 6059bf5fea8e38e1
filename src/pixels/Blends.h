#pragma once

#include "pixels/Bitmap.h"
#include "pixels/PixelThreads.h"

#include <array>
#include <cstdint>

namespace kv::pixels {

// Tone operations and two-bitmap blends on the stored (premultiplied) bytes. A blend
// changes its first bitmap A and only reads the second, S, pairing pixels at the same
// (x, y); callers stretch S to A's size first. Where S is smaller, only the area the two
// have in common is blended and the rest of A is left as it was. S may be A itself.

// Red, green and blue become (min div 2) + (max div 2) of the three; alpha kept.
void Img_Grayscale(Bitmap& a, PixelThreads threads = {});
// Grey levels from the red byte by set 1..4, alpha 255; another set changes nothing.
void Img_Posterize(Bitmap& a, int set, PixelThreads threads = {});

// colour trunc(t S + (1 - t) A), alpha trunc(A.a S.a / 255).
void Img_Mix(Bitmap& a, const Bitmap& s, double t, PixelThreads threads = {});
// colour round(255 - (255 - S)(255 - A) / 255), alpha round(A.a S.a / 255).
void Img_Screen(Bitmap& a, const Bitmap& s, PixelThreads threads = {});
// colour 0 where S is 0 or 255, else round(A x 255 / (255 - S)) capped at 255;
// alpha trunc(A.a S.a / 255).
void Img_ColorDodge(Bitmap& a, const Bitmap& s, PixelThreads threads = {});
// amount >= 1: every byte round(A S / 255). amount < 1: M = round(A S / 255), then colour
// trunc(amount M + (1 - amount) A) and alpha trunc(A.a A.a / 255).
void Img_Multiply(Bitmap& a, const Bitmap& s, double amount, PixelThreads threads = {});
// colour trunc(255 (2ab + a^2 (1 - 2b))) with a = A / 255, b = S / 255;
// alpha trunc(A.a S.a / 255).
void Img_SoftLight(Bitmap& a, const Bitmap& s, PixelThreads threads = {});
// colour round(255 - 2 (255 - S)(255 - A) / 255) where A >= 128, else round(2 A S / 255);
// alpha A's. `amount` has no effect.
void Img_Overlay(Bitmap& a, const Bitmap& s, double amount, PixelThreads threads = {});
// Hue and saturation of A, lightness of S, each channel rounded; alpha trunc(A.a S.a / 255).
void Img_ColorBlend(Bitmap& a, const Bitmap& s, PixelThreads threads = {});

// A result byte for every pair of bytes, indexed [s x 256 + a].
using BlendTable = std::array<uint8_t, 65536>;

// The tables the fixed blends use, built once on first use.
enum class BlendChannel {
    ScreenColour,
    ColorDodgeColour,
    MultiplyRounded,   // round(a s / 255): Multiply's colour and alpha, Screen's alpha
    ProductTruncated,  // trunc(a s / 255): the truncated alphas and the masks
    SoftLightColour,
    OverlayColour,
};
const BlendTable& blendTable(BlendChannel channel);

}  // namespace kv::pixels
