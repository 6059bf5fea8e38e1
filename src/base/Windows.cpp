/*
 * Tells the user, through the prompter, that the feature named in `what` is unavailable.
 */
#include "base/Windows.h"

#include "base/AppContext.h"
#include "platform/Prompter.h"

namespace kv::base {

void Windows::notAvailableYet(AppContext& app, const char* what)
{
    app.prompter.message(QStringLiteral("%1 is not available yet.").arg(QLatin1String(what)));
}

}  // namespace kv::base
