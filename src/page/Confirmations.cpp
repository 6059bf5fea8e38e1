/*
 * Callers go ahead only on true; an empty page skips the dialog because it has no objects to lose.
 */
#include "page/Confirmations.h"

#include "page/Page.h"
#include "page/PageDocument.h"
#include "platform/Prompter.h"

using namespace kv::base;

namespace kv::page {

bool DoNonReversibleOperation(PageDocument& doc, platform::Prompter& prompter, const QString& message)
{
    if (doc.page.graphicCount == 0)
        return true;
    return prompter.askWarningYesNo(message);
}

}  // namespace kv::page
