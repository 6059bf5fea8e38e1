/*
 * Turns a picture into a watercolour, chalk or pencil version, or changes its tone, by chaining
 * the pixel operations in a fixed order. The three drawing effects first scale the picture to a
 * working size and return their result at that size, so a caller that needs the original size must
 * scale it back. An empty picture or a variant outside 1 to 4 comes back unchanged. ApplyTone
 * differs in working on the caller's bitmap in place.
 */
#include "effects/ArtisticEffects.h"

#include "pixels/Blends.h"
#include "pixels/BlurMasks.h"
#include "pixels/Kernels.h"
#include "pixels/Primitives.h"

#include <algorithm>
#include <array>

using namespace kv::pixels;

namespace kv::effects {

namespace {

// The source's height over its width, in single precision as the sizes have always been
// worked out.
float heightRatio(QSize source)
{
    // The width must not be zero; the callers turn away empty sizes first.
    return float(source.height()) / float(source.width());
}

Bitmap atSize(const Bitmap& picture, QSize size, PixelThreads threads)
{
    if (picture.size() == size)
        return picture;
    return stretchedBitmap(picture, size, threads);
}

// The picture at the sketches' working size and then on their 64-pixel grid.
Bitmap sketchBase(const Bitmap& picture, PixelThreads threads)
{
    const Bitmap working =
        atSize(picture, ArtisticWorkingSize(picture.size(), kSketchSide), threads);
    return atSize(working, SketchGridSize(working.size(), picture.size()), threads);
}

Bitmap opaqueWhite(QSize size)
{
    return Bitmap(size.width(), size.height(), 0xFFFFFFFF);
}

}  // namespace

QSize ArtisticWorkingSize(QSize source, int longSide)
{
    if (source.isEmpty())
        return source;
    // A picture already at the long side is left alone, so rounding cannot shift its other side.
    if (std::max(source.width(), source.height()) == longSide)
        return source;
    const float x = heightRatio(source);
    // With a long side of 800, 1000 x 500 has the ratio 0.5 and gives 800 x 400, while 500 x 1000
    // has 2 and gives 400 x 800. A very flat 5000 x 2 would come to height 0, which max raises to
    // 1.
    if (source.width() > source.height())
        return {longSide, std::max(1, int(x * float(longSide)))};
    return {std::max(1, int(float(longSide) / x)), longSide};
}

QSize SketchGridSize(QSize working, QSize source)
{
    if (working.isEmpty() || source.isEmpty())
        return working;
    // Only the width is cut to a multiple of 64, and one below 64 is kept. The height follows from
    // the source's ratio: a working width of 800 becomes 768, and a 1000 x 500 source then gives
    // 384.
    const int w = working.width() >= 64 ? working.width() / 64 * 64 : working.width();
    return {w, std::max(1, int(heightRatio(source) * float(w)))};
}

Bitmap WatercolorEffect(const Bitmap& picture, int variant, PixelThreads threads)
{
    if (picture.isEmpty() || variant < 1 || variant > 4)
        return picture;
    static constexpr std::array<float, 4> a1{0.2f, 0.3f, 0.35f, 0.4f};
    static constexpr std::array<float, 4> a2{0.2f, 0.24f, 0.28f, 0.32f};
    static constexpr std::array<float, 4> a3{0.2f, 0.23f, 0.26f, 0.29f};
    const size_t n = size_t(variant - 1);

    Bitmap p = atSize(picture, ArtisticWorkingSize(picture.size(), kWatercolorSide), threads);
    // The grey copy is blurred and posterized on its own, then screened over the blurred colours;
    // a higher variant means larger blur values and a higher posterize argument.
    Bitmap g = p;
    Img_Grayscale(g, threads);
    Img_Blur(g, a1[n], threads);
    Img_Posterize(g, variant, threads);
    Img_Blur(g, a2[n], threads);

    Img_Blur(p, a3[n], threads);
    Img_Screen(p, g, threads);
    SharpenImageStrong(p, threads);
    SharpenImageStrong(p, threads);
    const Bitmap self = p;
    Img_Multiply(p, self, 0.4, threads);
    SharpenImage(p, threads);
    return p;
}

Bitmap ChalkSketchEffect(const Bitmap& picture, int variant, const Bitmap& texture,
                         PixelThreads threads)
{
    if (picture.isEmpty() || variant < 1 || variant > 4)
        return picture;
    Bitmap r = sketchBase(picture, threads);
    Bitmap p = r;

    Img_Grayscale(r, threads);
    // In a flat area the blur leaves the inverse as it is, and dodging a grey with its own inverse
    // gives white. Near edges the blurred inverse differs, and that difference leaves the lines.
    Bitmap q = r;
    Img_Invert(q, threads);
    IMG_FMXBlur(q, 60, threads);
    IMG_FMXBlur(q, 60, threads);
    Img_ColorDodge(r, q, threads);

    if (!texture.isEmpty()) {
        const Bitmap grain = stretchedBitmap(texture, r.size(), threads);
        Img_Overlay(r, grain, 1.5, threads);
    }
    // Variants 2 and 4 are the darker pair, and 1 and 2 the grey pair. The copy is taken anew in
    // each pass, so the darkenings build on one another.
    const int darkenings = (variant == 2 || variant == 4) ? 3 : 1;
    for (int k = 0; k < darkenings; ++k) {
        const Bitmap copy = r;
        Img_Multiply(r, copy, 1.5, threads);
    }
    IMG_FMXBlur(r, 2, threads);

    if (variant <= 2)
        p = r;
    else
        Img_ColorBlend(p, r, threads);  // the photograph's colours over the drawing's light
    IMG_FMXBlur(p, 4, threads);
    return p;
}

Bitmap PencilSketchEffect(const Bitmap& picture, int variant, const Bitmap& texture,
                          PixelThreads threads)
{
    if (picture.isEmpty() || variant < 1 || variant > 4)
        return picture;
    const bool grey = variant >= 3;
    Bitmap p = sketchBase(picture, threads);
    Bitmap s = p;
    // Kept from before the line drawing, in grey for variants 3 and 4, to lay a faint blurred
    // picture back under the lines near the end.
    Bitmap k = p;
    if (grey)
        Img_Grayscale(k, threads);

    Img_Grayscale(s, threads);
    Bitmap r = s;
    Img_Invert(r, threads);
    IMG_FMXBlur(r, 80, threads);
    IMG_FMXBlur(r, 80, threads);
    Img_ColorDodge(s, r, threads);

    Img_ColorBlend(p, s, threads);
    IMG_FMXBlur(p, 4, threads);
    s = p;
    Img_Multiply(p, s, 0.75, threads);
    if (grey)
        Img_Grayscale(p, threads);

    // Lightened by 30 % toward white.
    s = opaqueWhite(p.size());
    Img_Multiply(s, p, 0.7, threads);
    p = s;

    // Without a texture a new bitmap of the same size takes its place, so Img_SoftLight gets
    // matching sizes either way.
    const Bitmap grain = texture.isEmpty() ? Bitmap(p.width(), p.height())
                                           : stretchedBitmap(texture, p.size(), threads);
    IMG_FMXBlur(k, 10, threads);
    Img_Multiply(p, k, (variant == 2 || variant == 4) ? 0.2 : 0.05, threads);
    Img_SoftLight(p, grain, threads);

    s = opaqueWhite(p.size());
    Img_Multiply(s, p, 0.7, threads);
    return s;
}

void ApplyTone(Bitmap& picture, Tone tone, PixelThreads threads)
{
    if (picture.isEmpty())
        return;
    switch (tone) {
    case Tone::BlackAndWhite:
        Img_Grayscale(picture, threads);
        break;
    case Tone::Sepia: {
        // Grey first, so that the picture's own hues are gone before the single warm colour is
        // laid over it.
        Img_Grayscale(picture, threads);
        const Bitmap warm(picture.width(), picture.height(), 0xFFC4AF6E);
        Img_Overlay(picture, warm, 1, threads);
        break;
    }
    case Tone::Invert:
        Img_Invert(picture, threads);
        break;
    }
}

}  // namespace kv::effects
