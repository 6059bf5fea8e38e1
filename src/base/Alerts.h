#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>

class QUrl;

namespace kv::platform {
class Prompter;
}  // namespace kv::platform

namespace kv::base {

struct AppContext;

// The kinds of alert. Stored values outside these may still arrive from old callers'
// numbers; they get the "unknown" title.
enum class AlertKind : int { Information = 1, Caution = 2, Error = 3 };

// The title that the alert window shows for an alert kind: "Information",
// "Caution Alert", "Error Alert", any other value "Unknowm Error".
QString AlertTitle(AlertKind kind);

// The one alert window; returns when the user has closed it.
void ShowAlert(platform::Prompter& prompter, const QString& message, AlertKind kind);
void ShowAlert(AppContext& app, const QString& message, AlertKind kind);

// A message over the name of what it is about, on a line of its own: the file's path as
// the system writes it, or the web address.
QString MessageNaming(const QString& message, const QString& what);

// Opens an address or a file through the desktop. When the desktop cannot open it (at
// once, or later when its opener gives up) the alert shows `message` naming it.
void OpenThroughDesktop(AppContext& app, const QUrl& url, const QString& message, AlertKind kind);

// The platform's confirmation dialog; true only for Yes.
bool AskYesNo(platform::Prompter& prompter, const QString& message);
bool AskYesNo(AppContext& app, const QString& message);

// The busy panel ("Computing", "Loading", "Closing", "Starting New Page").
void ShowComputingPanel(platform::Prompter& prompter, const QString& text, bool show);
void ShowComputingPanel(AppContext& app, const QString& text, bool show);

// Shows the busy panel for its life: it goes away on every way out, a failure included.
class ComputingPanelScope
{
public:
    ComputingPanelScope(platform::Prompter& prompter, const QString& text) : mPrompter(prompter)
    {
        ShowComputingPanel(mPrompter, text, true);
    }
    ComputingPanelScope(AppContext& app, const QString& text);
    ~ComputingPanelScope() { ShowComputingPanel(mPrompter, QString(), false); }
    ComputingPanelScope(const ComputingPanelScope&) = delete;
    ComputingPanelScope& operator=(const ComputingPanelScope&) = delete;

private:
    platform::Prompter& mPrompter;
};

// Where the busy panel sits in a window of the given size: centred horizontally, 150
// above the centre.
constexpr QSizeF kComputingPanelSize{161, 33};
QPointF ComputingPanelPosition(const QSizeF& windowSize);

// The main window's caption for a page name ("" = no page).
QString WindowCaption(const QString& pageName);

// The product caption.
inline const char* const kProductCaption = "Kolvane Pro";

}  // namespace kv::base
