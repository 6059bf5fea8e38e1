#include "base/Alerts.h"

#include "platform/Desktop.h"
#include "platform/Prompter.h"
#include "base/AppContext.h"

#include <QDir>
#include <QUrl>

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
    return QStringLiteral("Unknowm Error");
}

void ShowAlert(AppContext& app, const QString& message, AlertKind kind)
{
    app.prompter.alert(AlertTitle(kind), message);
}

QString MessageNaming(const QString& message, const QString& what)
{
    return message + QLatin1Char('\n') + what;
}

void OpenThroughDesktop(AppContext& app, const QUrl& url, const QString& message, AlertKind kind)
{
    const QString what = url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile())
                                           : url.toDisplayString();
    app.desktop.openUrl(url, [&app, message, what, kind] {
        ShowAlert(app, MessageNaming(message, what), kind);
    });
}

bool AskYesNo(AppContext& app, const QString& message)
{
    return app.prompter.askYesNo(message);
}

void ShowComputingPanel(AppContext& app, const QString& text, bool show)
{
    app.prompter.busy(text, show);
}

QPointF ComputingPanelPosition(const QSizeF& windowSize)
{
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
