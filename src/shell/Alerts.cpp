/*
 * Routes the shell's alerts, questions and busy panel through the context's prompter, so no window
 * is created here. The remaining functions compute the titles, panel position and caption as plain
 * values from their arguments.
 */
#include "shell/Alerts.h"

#include "platform/Prompter.h"
#include "shell/AppContext.h"

QString AlertTitle(int kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("Information");
    case 2:
        return QStringLiteral("Caution Alert");
    case 3:
        return QStringLiteral("Error Alert");
    default:
        return QStringLiteral("Unknowm Error");
    }
}

void ShowAlert(AppContext& app, const QString& message, int kind)
{
    app.prompter.alert(AlertTitle(kind), message);
}

bool AskYesNo(AppContext& app, const QString& message)
{
    return app.prompter.askYesNo(message);
}

bool DoNonReversibleOperation(AppContext& app, const QString& message)
{
    // The object count alone decides; an empty page never reaches the prompter.
    if (app.page.graphicCount == 0)
        return true;
    return app.prompter.askWarningYesNo(message);
}

void ShowComputingPanel(AppContext& app, const QString& text, bool show)
{
    app.prompter.busy(text, show);
}

QPointF ComputingPanelPosition(const QSizeF& windowSize)
{
    // A 1000 by 800 window gives (419.5, 233.5); a height below 333 makes y negative.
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
