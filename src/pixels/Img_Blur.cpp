// Img_Blur: a copy turned a quarter when it is taller than wide, stretched to
// W64 = (W div 64) x 64 pixels wide (at least 64) and H64 = trunc(W64 x H / W) high (at
// least 1), blurred by IMG_FMXBlur with factor round(amount x 10), turned back and
// stretched to the bitmap's own size. The floors keep pictures under 64 pixels long and
// very thin ones from shrinking to nothing.
#include "pixels/BlurMasks.h"
#include "pixels/Canvas.h"
#include "pixels/Primitives.h"

#include <algorithm>
#include <cmath>

namespace kv::pixels {

ImgBlurPlan imgBlurPlan(QSize size, float amount)
{
    ImgBlurPlan plan;
    plan.turned = size.width() < size.height();
    const QSize t = plan.turned ? size.transposed() : size;
    const double ratio = double(t.height()) / double(t.width());
    const int w64 = std::max(64, (t.width() / 64) * 64);
    const int h64 = std::max(1, int(std::min(ratio * w64, 1.0e9)));
    plan.workSize = QSize(w64, h64);
    const double factor = std::clamp(double(amount) * 10.0, -1.0e9, 1.0e9);
    plan.blurFactor = std::isfinite(factor) ? int(std::nearbyint(factor)) : 0;
    return plan;
}

void Img_Blur(Bitmap& bitmap, float amount, PixelThreads threads)
{
    if (bitmap.isEmpty() || !std::isfinite(amount))
        return;
    const ImgBlurPlan plan = imgBlurPlan(bitmap.size(), amount);
    Bitmap work;
    {
        // An unturned t shares the bitmap's pixels: let them go before the bitmap is
        // written, or that write copies the whole picture first, on one thread.
        const Bitmap t = plan.turned ? rotatedQuarterTurns(bitmap, 1) : bitmap;
        work = stretchedBitmap(t, plan.workSize, threads);
    }
    IMG_FMXBlur(work, plan.blurFactor, threads);
    if (plan.turned)
        work = rotatedQuarterTurns(work, -1);
    BMP_StretchDraw(bitmap, work, threads);
}

}  // namespace kv::pixels
