#include "editing/ColorPanelTargets.h"

#include "base/AppContext.h"
#include "page/PageDocument.h"
#include "platform/Prompter.h"
#include "render/RenderState.h"

namespace {

TCollageGraphic* selected(AppContext& app)
{
    PageDocument& page = app.page;
    return page.isObjectIndex(page.currentGraphic) ? &page.graphic(page.currentGraphic) : nullptr;
}

// The texture name the current target keeps.
QString* targetTextureName(AppContext& app)
{
    TCollageGraphic* g = selected(app);
    if (!g)
        return &app.page.mainTextureStr;
    return app.page.doFrameColor ? &g->frameTextureStr : &g->textureStr;
}

bool chooseTexture(AppContext& app, const QString& filter)
{
    const QString file =
        app.prompter.chooseOpenFile(QStringLiteral("Texture"), app.paths.texturesDir, filter);
    if (file.isEmpty())
        return false;
    StoreChosenTexture(app, file);
    return true;
}

}  // namespace

void TextureControlsOnOpening(const AppContext& app, TextureControls& c)
{
    const PageDocument& page = app.page;
    c.stdTextureVisible = true;
    c.imageTextureVisible = true;
    if (!page.isObjectIndex(page.currentGraphic)) {
        if (app.render.doBorderColor) {
            c.texturizeVisible = c.stdTextureVisible = c.imageTextureVisible = false;
            c.removeTextureVisible = false;
        } else {
            c.texturizeChecked = page.mainTexturized;
        }
        return;
    }
    const TCollageGraphic& g = page.graphic(page.currentGraphic);
    if (page.doFrameColor) {
        c.imageTextureVisible = false;
        c.texturizeChecked = g.isFrameTexture != 0;
    } else if (g.typeID == kTextBoxObject || g.typeID == kPanelObject) {
        c.texturizeChecked = g.isTextured != 0;
    } else {
        c.texturizeVisible = c.stdTextureVisible = c.removeTextureVisible = true;
        c.imageTextureVisible = false;
    }
}

void StoreChosenTexture(AppContext& app, const QString& file)
{
    app.page.colorPanelTextureStr = file;
    *targetTextureName(app) = file;
}

bool ChooseStdTexture(AppContext& app)
{
    return chooseTexture(app, QString());
}

bool ChooseImageTexture(AppContext& app)
{
    return chooseTexture(app, QString::fromLatin1(kImageTextureFilter));
}

void RemoveTexture(AppContext& app)
{
    targetTextureName(app)->clear();
}

void ClearColorPanelTargets(AppContext& app)
{
    PageDocument& page = app.page;
    page.startingNewProject = false;
    page.doSetFontColor = false;
    page.doTextOutlineColor = false;
    page.doSet3DColor = false;
    page.doFrameColor = false;
    page.doImageColor = false;
    page.newGrid = false;
    page.newFrame = false;
    app.render.doBorderColor = false;
}
