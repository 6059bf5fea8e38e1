/*
 * Message and window wording goes through here on its way to the Prompter, which does the showing.
 * Each AppContext overload only picks out app.prompter and calls the Prompter overload, so
 * behaviour is changed in one place. OpenThroughDesktop joins the pieces: it hands the Desktop a
 * callback that builds the text with MessageNaming and raises it with ShowAlert.
 */
#include "base/Alerts.h"

#include "platform/Desktop.h"
#include "platform/Prompter.h"
#include "base/AppContext.h"

#include <QDir>
#include <QUrl>

using namespace kv::platform;

namespace kv::base {

QString AlertTitle(AlertKind kind)
{
    switch (kind) {
    case AlertKind::Information:
        return QStringLiteral("Information");
    case AlertKind::Caution:
        return QStringLiteral("Caution Alert");
    case AlertKind::Error:
        return QStringLiteral("Error Alert");
    }
    // Reached when the enum holds a number other than 1, 2 or 3, as a cast from an int can
    // produce.
    return QStringLiteral("Unknowm Error");
}

void ShowAlert(Prompter& prompter, const QString& message, AlertKind kind)
{
    prompter.alert(AlertTitle(kind), message);
}

void ShowAlert(AppContext& app, const QString& message, AlertKind kind)
{
    ShowAlert(app.prompter, message, kind);
}

QString MessageNaming(const QString& message, const QString& what)
{
    return message + QLatin1Char('\n') + what;
}

void OpenThroughDesktop(AppContext& app, const QUrl& url, const QString& message, AlertKind kind)
{
    const QString what = url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile())
                                           : url.toDisplayString();
    // The failure may be reported after this function has returned, so the texts are captured by
    // value; app is held by reference and must outlive the opener.
    app.desktop.openUrl(url, [&app, message, what, kind] {
        ShowAlert(app, MessageNaming(message, what), kind);
    });
}

bool AskYesNo(Prompter& prompter, const QString& message)
{
    return prompter.askYesNo(message);
}

bool AskYesNo(AppContext& app, const QString& message)
{
    return AskYesNo(app.prompter, message);
}

void ShowComputingPanel(Prompter& prompter, const QString& text, bool show)
{
    prompter.busy(text, show);
}

void ShowComputingPanel(AppContext& app, const QString& text, bool show)
{
    ShowComputingPanel(app.prompter, text, show);
}

ComputingPanelScope::ComputingPanelScope(AppContext& app, const QString& text)
    : ComputingPanelScope(app.prompter, text)
{
}

QPointF ComputingPanelPosition(const QSizeF& windowSize)
{
    // A 1000 x 800 window gives (419.5, 233.5); a height under 333 gives a negative y.
    return {windowSize.width() / 2 - kComputingPanelSize.width() / 2,
            windowSize.height() / 2 - kComputingPanelSize.height() / 2 - 150};
}

QString WindowCaption(const QString& pageName)
{
    const QString product = QString::fromLatin1(kProductCaption);
    if (pageName.isEmpty())
        return product;
    return product + "  -  Page: " + pageName;
}

}  // namespace kv::base
