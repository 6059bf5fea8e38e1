/*
 * Carries the show settings between the page's stored form and the editor's controls, in both
 * directions. ShowSettingsOf fills the controls; ApplyShowSettings writes them back, reading the
 * two durations through ReadDurationField and deriving the slides' file extension from the fill.
 * On/off settings held as numbers are on only at 1, so another value reads as off and is stored as
 * 0 when the controls are applied.
 */
#include "projects/slideshow/ShowSettings.h"

#include "base/AppContext.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageLifecycle.h"
#include "projects/ProjectSettings.h"
#include "projects/slideshow/SlideTable.h"

#include <QLocale>

#include <cmath>

#include <algorithm>

using namespace kv::base;
using namespace kv::page;

namespace kv::projects {

std::optional<float> ReadDurationField(const QString& text)
{
    QString value = text.trimmed();
    if (value.isEmpty())
        return std::nullopt;
    // With the replacement below, ",5" becomes "0,5" and then "0.5".
    if (value.startsWith(u'.') || value.startsWith(u','))
        value.prepend(u'0');
    // Either separator, whatever the locale: a value typed or written on a system with
    // the other separator reads the same.
    value.replace(u',', u'.');
    bool ok = false;
    double seconds = QLocale::c().toDouble(value, &ok);
    // The parser also accepts "inf" and "nan", and a NaN would pass through std::clamp unchanged;
    // both count as 0 here and so end up as 0.05.
    if (!ok || !std::isfinite(seconds))
        seconds = 0;
    return float(std::clamp(seconds, double(kMinDuration), double(kMaxDuration)));
}

bool IsDurationCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u',';
}

QString DurationText(float seconds)
{
    // Six significant digits hide the float's rounding: 0.05f is about 0.0500000007 as a double
    // and shows as 0.05.
    return QLocale().toString(double(seconds), 'g', 6);
}

ShowSettingsChoice ShowSettingsOf(const PageProjectSettings& m)
{
    ShowSettingsChoice c;
    c.slideDuration = DurationText(m.ssDuration);
    c.fadeTime = DurationText(m.ssTransition);
    c.manualControlled = m.ssType == 1;
    c.carousel = m.carouselStyleSS;
    c.loop = m.loopSS;
    c.vertical = m.ssCarouselDirection == 1;
    c.tap = m.ssSingleTap == 1;
    c.tapSides = m.ssLRTap == 1;
    c.visibleAtStartup = m.slideshowHolder.visible == 1;
    c.closingX = m.slideshowHolder.closingX == 1;
    c.fillColor = m.slideshowHolder.fillColor;
    return c;
}

QString TapSidesText(bool vertical)
{
    return vertical ? QStringLiteral("Tap Top/Botoom") : QStringLiteral("Tap Left/Right");
}

QString SlideExtensionForFill(QRgb fill)
{
    // Opaque black is 0xFF000000 and therefore counts as a fill. JPEG has no alpha channel, so an
    // unfilled slide needs .png to keep transparency.
    return fill != 0 ? QStringLiteral(".jpg") : QStringLiteral(".png");
}

void ApplyShowSettings(PageDocument& doc, ProjectSettings& projects, const ShowSettingsChoice& c)
{
    PageProjectSettings& m = doc.page.multiPage;
    // Slides count from 1, so 0 makes HasCurrentSlide false until another slide is chosen.
    projects.currentSlide = 0;
    if (const std::optional<float> d = ReadDurationField(c.slideDuration))
        m.ssDuration = *d;
    if (const std::optional<float> d = ReadDurationField(c.fadeTime))
        m.ssTransition = *d;
    m.ssType = c.manualControlled ? 1 : 0;
    m.carouselStyleSS = c.carousel;
    m.loopSS = c.loop;
    m.ssCarouselDirection = c.vertical ? 1 : 0;
    m.ssSingleTap = c.tap ? 1 : 0;
    m.ssLRTap = c.tapSides ? 1 : 0;
    m.slideshowHolder.closingX = c.closingX ? 1 : 0;
    m.slideshowHolder.visible = c.visibleAtStartup ? 1 : 0;
    m.slideshowHolder.fillColor = c.fillColor;
    m.slideshowHolder.ext = SlideExtensionForFill(c.fillColor);
    SyncSlideList(m);
    doc.lifecycle.pageChanged = true;
}

}  // namespace kv::projects
