#include "base/Alerts.h"

#include "platform/Prompter.h"
#include "base/AppContext.h"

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
