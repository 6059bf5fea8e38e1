#pragma once

#include <QRgb>
#include <QString>

#include <optional>

namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::page {
struct PageDocument;
struct PageProjectSettings;
}  // namespace kv::page

namespace kv::projects {

struct ProjectSettings;

// The show settings as the slideshow editor's controls hold them.
struct ShowSettingsChoice
{
    QString slideDuration;  // SlideDurationEF
    QString fadeTime;       // TransitionDurationEF
    bool manualControlled = false;
    bool carousel = false;
    bool loop = false;
    bool vertical = false;
    bool tap = false;
    bool tapSides = false;
    bool visibleAtStartup = false;
    bool closingX = false;
    QRgb fillColor = 0;  // 0: no fill
};

inline constexpr float kMinDuration = 0.05f;
inline constexpr float kMaxDuration = 10.0f;

// A duration field's seconds: a leading separator gets a "0" before it, either decimal
// separator is read, text that is no number counts as 0, and the value is held within
// 0.05..10. Nothing for an empty field, which keeps the setting as it was.
std::optional<float> ReadDurationField(const QString& text);

// Whether a character may be typed into a duration field: a digit or either separator.
bool IsDurationCharacter(QChar c);

// A setting's seconds as the duration fields show them (the locale's separator).
QString DurationText(float seconds);

// The editor's controls as the page's show settings set them when it opens.
ShowSettingsChoice ShowSettingsOf(const page::PageProjectSettings& m);

// The text of the second tap box: "Tap Top/Botoom" for a vertical carousel, else
// "Tap Left/Right".
QString TapSidesText(bool vertical);

// The file extension of the built slides for a fill: ".png" for no fill, else ".jpg".
QString SlideExtensionForFill(QRgb fill);

// The editor's "OK": the show settings from the controls (durations by
// ReadDurationField), the fill with its extension; ssCount follows the list. No slide is
// current afterwards.
void ApplyShowSettings(page::PageDocument& doc, ProjectSettings& projects, const ShowSettingsChoice& choice);

}  // namespace kv::projects
