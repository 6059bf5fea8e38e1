#include "editing/ColorPanelTargets.h"

#include "base/AppContext.h"
#include "page/Page.h"
#include "page/PageCommandState.h"
#include "platform/Prompter.h"
#include "render/RenderState.h"

using namespace kv::base;
using namespace kv::page;

namespace kv::editing {

namespace {

TCollageGraphic* selected(AppContext& app)
{
    Page& page = app.page;
    return page.isObjectIndex(page.currentGraphic) ? &page.graphic(page.currentGraphic) : nullptr;
}

// The texture name the target keeps.
QString* targetTextureName(AppContext& app, ColorTarget target)
{
    TCollageGraphic* g = selected(app);
    if (!g)
        return &app.page.mainTextureStr;
    return target == ColorTarget::Frame ? &g->frame.textureStr : &g->textureStr;
}

bool chooseTexture(AppContext& app, ColorTarget target, const QString& filter)
{
    const QString file =
        app.prompter.chooseOpenFile(QStringLiteral("Texture"), app.paths.texturesDir, filter);
    if (file.isEmpty())
        return false;
    StoreChosenTexture(app, target, file);
    return true;
}

}  // namespace

void TextureControlsOnOpening(const AppContext& app, ColorTarget target, TextureControls& c)
{
    const Page& page = app.page;
    c.stdTextureVisible = true;
    c.imageTextureVisible = true;
    if (!page.isObjectIndex(page.currentGraphic)) {
        if (target == ColorTarget::PageBorder) {
            c.texturizeVisible = c.stdTextureVisible = c.imageTextureVisible = false;
            c.removeTextureVisible = false;
        } else {
            c.texturizeChecked = page.mainTexturized;
        }
        return;
    }
    const TCollageGraphic& g = page.graphic(page.currentGraphic);
    if (target == ColorTarget::Frame) {
        c.imageTextureVisible = false;
        c.texturizeChecked = g.frame.isTextured;
    } else if (g.typeID == ObjectKind::TextBox || g.typeID == ObjectKind::Panel) {
        c.texturizeChecked = g.isTextured;
    } else {
        c.texturizeVisible = c.stdTextureVisible = c.removeTextureVisible = true;
        c.imageTextureVisible = false;
    }
}

void StoreChosenTexture(AppContext& app, ColorTarget target, const QString& file)
{
    app.command.colorPanelTextureStr = file;
    *targetTextureName(app, target) = file;
}

bool ChooseStdTexture(AppContext& app, ColorTarget target)
{
    return chooseTexture(app, target, QString());
}

bool ChooseImageTexture(AppContext& app, ColorTarget target)
{
    return chooseTexture(app, target, QString::fromLatin1(kImageTextureFilter));
}

void RemoveTexture(AppContext& app, ColorTarget target)
{
    targetTextureName(app, target)->clear();
}

}  // namespace kv::editing
