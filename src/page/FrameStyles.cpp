#include "page/FrameStyles.h"

#include "base/AppContext.h"
#include "base/Preferences.h"
#include "page/PageDocument.h"

bool SaveFrameStyle(AppContext& app)
{
    if (app.page.currentGraphic <= 0)
        return false;
    // The shadow direction is page-wide; the default keeps the one in use when saved.
    return WriteFrameStyleFile(app, app.page.shadowDirection);
}
