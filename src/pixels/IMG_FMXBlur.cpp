// IMG_FMXBlur: a picture at most 300 x 300 gets the stack blur of radius blurFactor in
// place; a wider or taller one is smooth-resized to half its size (each half at least one
// pixel, so thin pictures keep a picture to blur), blurred there with radius
// blurFactor div 2 and smooth-resized back. A radius below 1 blurs nothing, so factor 1
// on a large picture only scales it down and up.
#include "pixels/BlurMasks.h"
#include "pixels/Primitives.h"

#include <algorithm>

namespace kv::pixels {

FMXBlurPlan fmxBlurPlan(QSize size, int blurFactor)
{
    FMXBlurPlan plan;
    if (size.width() > 300 || size.height() > 300) {
        plan.halved = true;
        plan.workSize = QSize(std::max(1, size.width() / 2), std::max(1, size.height() / 2));
        plan.radius = blurFactor / 2;
    } else {
        plan.workSize = size;
        plan.radius = blurFactor;
    }
    return plan;
}

void IMG_FMXBlur(Bitmap& bitmap, int blurFactor, PixelThreads threads)
{
    if (bitmap.isEmpty())
        return;
    const FMXBlurPlan plan = fmxBlurPlan(bitmap.size(), blurFactor);
    if (!plan.halved) {
        StackBlur(bitmap, plan.radius, threads);
        return;
    }
    // Written whole by the resize: cleared first, its quarter of the picture was a
    // one-thread fill before the threads started.
    Bitmap half = Bitmap::forOverwrite(plan.workSize.width(), plan.workSize.height());
    BMP_SmoothResize(half, bitmap, threads);
    StackBlur(half, plan.radius, threads);
    BMP_SmoothResize(bitmap, half, threads);
}

}  // namespace kv::pixels
