#include "pagefile/ColorChoice.h"

#include "base/AppContext.h"
#include "page/PageDocument.h"
#include "pagefile/NewPages.h"

bool ApplyColorPanelChoice(AppContext& app, QRgb colour)
{
    if (app.page.startingNewProject)
        return CreateNewPage(app, colour);
    return false;
}
