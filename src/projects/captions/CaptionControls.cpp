/*
 * Steps a cycling button's value, wrapping to 0 after the last one, and empties one of two caption
 * texts.
 */
#include "projects/captions/CaptionControls.h"

namespace kv::projects {

int NextCaptionValue(int value, int count)
{
    const int next = value + 1;
    return next >= 1 && next < count ? next : 0;
}

void ClearLastCaptionField(int lastCaptionField, QString& upper, QString& lower)
{
    if (lastCaptionField != 0)
        lower.clear();
    else
        upper.clear();
}

}  // namespace kv::projects
