#include "pagefile/PageFileSave.h"

#include "platform/Prompter.h"
#include "base/AppContext.h"
#include "page/PageDocument.h"

bool SavePageFile(AppContext& app, const QString& path)
{
    Q_UNUSED(path);
    // Page objects and their page-file container are not part of this build yet, so no
    // page can be written; say so instead of reporting a save that did not happen.
    app.prompter.message("Error occurred in writing the project file @ 1; n=" +
                         QString::number(app.page.graphicCount));
    return false;
}
