#include "page/FrameStyles.h"

#include "base/AppContext.h"
#include "base/Preferences.h"
#include "page/Page.h"
#include "page/PageView.h"

using namespace kv::base;

namespace kv::page {

bool SaveFrameStyle(AppContext& app)
{
    Page& page = app.page;
    if (!page.isObjectIndex(page.currentGraphic))
        return false;
    const TCollageGraphic& g = page.graphic(page.currentGraphic);
    FrameStyle& style = app.settings.frameStyle;
    // The shadow values are those the bars show; the frame step is the one its field
    // shows, and a field that holds no whole number leaves the file as it was.
    style.shadowWidth = app.view.shadowControls.width;
    style.shadowDensity = app.view.shadowControls.density;
    const QString stepText = app.view.canvas.live.frameSizeText.trimmed();
    int step = g.frame.sizeStep;
    if (!stepText.isEmpty()) {
        bool ok = false;
        step = stepText.toInt(&ok);
        if (!ok)
            return false;
    }
    style.frameWidth = step;
    style.frameColor = g.frame.color;
    style.isFrameTextured = g.frame.isTextured;
    style.frameTexture = g.frame.textureStr;
    // The shadow direction is page-wide; the default keeps the one in use when saved.
    return WriteFrameStyleFile(app.paths, app.settings.frameStyle, page.shadowDirection);
}

}  // namespace kv::page
