#include "page/Confirmations.h"

#include "base/AppContext.h"
#include "page/Page.h"
#include "platform/Prompter.h"

bool DoNonReversibleOperation(AppContext& app, const QString& message)
{
    if (app.page.graphicCount == 0)
        return true;
    return app.prompter.askWarningYesNo(message);
}
