/*
 * Paints up to two full-width caption bands with bold text into a bitmap. The settings overload
 * works out the outline offset and band rows once, then calls drawBand for each text that is not
 * empty; the page overload only picks the base width for the scale first. Band positions and font
 * size are fractions of the picture's height, so they keep their proportions at any resolution.
 * Table lookups clamp their index, so an out-of-range setting takes the nearest entry.
 */
#include "render/Captions.h"

#include "page/Page.h"
#include "render/RenderState.h"
#include "pixels/Canvas.h"

#include <QFont>
#include <QPaintDevice>

#include <algorithm>
#include <array>

using namespace kv::pixels;

namespace kv::render {

namespace {

// Indexed by colorScheme; the row count must agree with the upper limit of 10 in
// CaptionSchemeColors.
constexpr std::array<CaptionColors, 11> kSchemes{{
    {0xFF000000, 0xFFFFFFFF, 0xFF000000},
    {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF},
    {0xFF8B4513, 0xFFFFE4B5, 0xFFA52A2A},
    {0xFF800000, 0xFFFFFFFF, 0xFF000000},
    {0xFFDAA520, 0xFF000000, 0xFFFFFFFF},
    {0xFF00008B, 0xFFFFFFFF, 0xFF000000},
    {0xFFFFFF00, 0xFF000000, 0xFFFFFFFF},
    {0xFFADD8E6, 0xFF000000, 0xFFFFFFFF},
    {0xFF006400, 0xFFFFFFFF, 0xFF000000},
    {0xFFCD5C5C, 0xFF000000, 0xFFFFFFFF},
    {0xFF7FFFD4, 0xFF000000, 0xFFFFFFFF},
}};

// Per banner size: upper band bottom, upper text top, upper text bottom, lower band top,
// lower text top (the bands reach the picture's edges).
struct BandRows
{
    double upperFillBottom;
    double upperTextTop;
    double upperTextBottom;
    double lowerFillTop;
    double lowerTextTop;
};
// On a picture 1000 pixels high, banner 1 fills rows 0 to 100 and 900 to 1000, while its upper
// text box runs from -10 to 100, which centres the text at 45 instead of 50.
constexpr std::array<BandRows, 3> kBands{{
    {0.06, -0.01, 0.06, 0.94, 0.93},
    {0.10, -0.01, 0.10, 0.90, 0.89},
    {0.14, -0.01, 0.14, 0.86, 0.84},
}};

// Rows are banner sizes, columns text sizes: banner 1 with text size 2 gives 0.06, or 60 pixels on
// a height of 1000.
constexpr double kTextFactors[3][6] = {
    {0.05, 0.045, 0.04, 0.035, 0.03, 0.025},
    {0.08, 0.07, 0.06, 0.05, 0.04, 0.03},
    {0.11, 0.095, 0.08, 0.065, 0.05, 0.035},
};

constexpr double kFillOpacity[3] = {1.0, 0.4, 0.0};

void drawBand(Bitmap& bitmap, const QString& text, double fillTop, double fillBottom,
              double textTop, double textBottom, const CaptionSettings& c, double d)
{
    const double W = bitmap.width();
    const double H = bitmap.height();
    const CaptionColors colors = CaptionSchemeColors(c.colorScheme);
    Canvas canvas(bitmap);
    if (!canvas.isActive())
        return;
    const double opacity = kFillOpacity[std::clamp(c.semi, 0, 2)];
    if (opacity > 0)
        canvas.fillRect(QRectF(QPointF(0, H * fillTop), QPointF(W, H * fillBottom)),
                        colors.banner, opacity);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    const double px = CaptionTextFactor(c.banner, c.textSize) * H;
    // Converts pixels to points for the device: 60 pixels at 96 dpi become 45 points. The lower
    // bound keeps the size positive, as Qt requires.
    font.setPointSizeF(std::max(0.1, px * 72.0 / canvas.painter().device()->logicalDpiY()));
    const QRectF box(QPointF(0, H * textTop), QPointF(W, H * textBottom));
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
    if (c.outline == 1) {
        // Four diagonally shifted copies form the outline; they must come before the main text,
        // which would otherwise be covered.
        const QPointF shifts[4] = {{d, -d}, {-d, d}, {-d, -d}, {d, d}};
        for (const QPointF& shift : shifts)
            canvas.fillText(text, box.translated(shift), font, colors.outline, centred);
    }
    canvas.fillText(text, box, font, colors.text, centred);
}

}  // namespace

CaptionColors CaptionSchemeColors(int scheme)
{
    return kSchemes[size_t(std::clamp(scheme, 0, 10))];
}

double CaptionOutlineOffset(const CaptionScale& scale, int banner)
{
    const double pageWidth = scale.pageWidth > 0 ? scale.pageWidth : scale.baseWidth;
    double d = pageWidth > 0 ? 6.0 * scale.baseWidth / pageWidth : 6.0;
    // The minimum applies before the banner multiplier: baseWidth 1200 on a page 7200 wide gives
    // 1, raised to 2, then 6 for banner 2.
    if (d < 2)
        d = 2;
    if (banner == 1)
        d *= 2;
    else if (banner == 2)
        d *= 3;
    return d;
}

double CaptionTextFactor(int banner, int textSize)
{
    return kTextFactors[std::clamp(banner, 0, 2)][std::clamp(textSize, 0, 5)];
}

void AddCaptionsToImage(Bitmap& bitmap, const CaptionSettings& captions, const CaptionScale& scale)
{
    if (bitmap.isEmpty() || (captions.upper.isEmpty() && captions.lower.isEmpty()))
        return;
    const double d = CaptionOutlineOffset(scale, captions.banner);
    const BandRows& rows = kBands[size_t(std::clamp(captions.banner, 0, 2))];
    if (!captions.upper.isEmpty())
        drawBand(bitmap, captions.upper, 0, rows.upperFillBottom, rows.upperTextTop,
                 rows.upperTextBottom, captions, d);
    if (!captions.lower.isEmpty())
        drawBand(bitmap, captions.lower, rows.lowerFillTop, 1.0, rows.lowerTextTop, 1.0, captions, d);
}

void AddCaptionsToImage(const page::Page& page, const RenderState& render, Bitmap& bitmap,
                        const CaptionSettings& captions)
{
    // An empty composite has no usable width, so the bitmap's own is taken even in caption mode.
    const double base =
        render.captionMode != 0 && !render.pageComposite.isEmpty() ? render.pageComposite.width() : bitmap.width();
    AddCaptionsToImage(bitmap, captions, CaptionScale{base, page.pageWidth});
}

}  // namespace kv::render
