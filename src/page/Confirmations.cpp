#include "page/Confirmations.h"

#include "base/AppContext.h"
#include "page/Page.h"
#include "platform/Prompter.h"

using namespace kv::base;

namespace kv::page {

bool DoNonReversibleOperation(AppContext& app, const QString& message)
{
    if (app.page.graphicCount == 0)
        return true;
    return app.prompter.askWarningYesNo(message);
}

}  // namespace kv::page
