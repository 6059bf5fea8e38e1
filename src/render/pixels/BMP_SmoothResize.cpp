// BMP_SmoothResize: dest (already sized) receives source scaled to dest's size. Equal
// sizes copy; growing on both axes is one stretch; otherwise the picture is halved (integer
// halves, at most ten times) while both halves stay strictly larger than the target, and
// the last one is stretched to the target, which is why the aspect is not kept: the
// caller chose the target. Empty dest: nothing; empty source: dest transparent black.
#include "render/pixels/Primitives.h"

QList<QSize> smoothResizeSteps(QSize source, QSize target)
{
    QList<QSize> steps;
    if (source == target || (target.width() > source.width() && target.height() > source.height()))
        return steps;
    int w = source.width();
    int h = source.height();
    // The halving goes on in every pass even when no step is taken, so the steps end at
    // the first pass whose halves are not both larger than the target.
    for (int pass = 0; pass < 10; ++pass) {
        w /= 2;
        h /= 2;
        if (w > target.width() && h > target.height())
            steps.append(QSize(w, h));
    }
    return steps;
}

void BMP_SmoothResize(Bitmap& dest, const Bitmap& source, PixelThreads threads)
{
    if (dest.isEmpty())
        return;
    if (source.size() == dest.size()) {
        dest = source;
        return;
    }
    Bitmap t = source;  // shared, never written
    for (const QSize& step : smoothResizeSteps(source.size(), dest.size()))
        t = stretchedBitmap(t, step, threads);
    if (t.size() == dest.size())
        dest = t;
    else
        BMP_StretchDraw(dest, t, threads);
}
