/*
 * Sets up the colour panel's texture controls for its target, and stores or clears that target's
 * texture name. Both choosers run the same file dialog and pass the result to StoreChosenTexture.
 * Storing and removing find the name through one lookup, so they act on the same string for the
 * same selection and target.
 */
#include "editing/ColorPanelTargets.h"

#include "base/AppContext.h"
#include "page/Page.h"
#include "page/PageCommandState.h"
#include "page/PageDocument.h"
#include "platform/Prompter.h"
#include "render/RenderState.h"

using namespace kv::base;
using namespace kv::page;

namespace kv::editing {

namespace {

// Gives a pointer into the page itself, or null when currentGraphic is no valid object number.
TCollageGraphic* selected(PageDocument& doc)
{
    Page& page = doc.page;
    return page.isObjectIndex(page.currentGraphic) ? &page.graphic(page.currentGraphic) : nullptr;
}

// The texture name the target keeps.
QString* targetTextureName(PageDocument& doc, ColorTarget target)
{
    // The selection is tested before the target, so with no object selected the page background's
    // name is returned.
    TCollageGraphic* g = selected(doc);
    if (!g)
        return &doc.page.mainTextureStr;
    return target == ColorTarget::Frame ? &g->frame.textureStr : &g->textureStr;
}

bool chooseTexture(PageDocument& doc, platform::Prompter& prompter, const platform::ProductPaths& paths,
                   ColorTarget target, const QString& filter)
{
    const QString file = prompter.chooseOpenFile(QStringLiteral("Texture"), paths.texturesDir, filter);
    // A cancelled dialog gives an empty name, and returning here keeps the old texture.
    if (file.isEmpty())
        return false;
    StoreChosenTexture(doc, target, file);
    return true;
}

}  // namespace

void TextureControlsOnOpening(const PageDocument& doc, ColorTarget target, TextureControls& c)
{
    const Page& page = doc.page;
    // The caller's controls may still hold values from an earlier opening, so these two are reset
    // before the cases below hide them.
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
    // The frame target is tested before the object's type, so a text box's frame shows the frame's
    // tick and not the text box's own.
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

void StoreChosenTexture(PageDocument& doc, ColorTarget target, const QString& file)
{
    doc.command.colorPanelTextureStr = file;
    *targetTextureName(doc, target) = file;
}

bool ChooseStdTexture(PageDocument& doc, platform::Prompter& prompter, const platform::ProductPaths& paths,
                      ColorTarget target)
{
    return chooseTexture(doc, prompter, paths, target, QString());
}

bool ChooseImageTexture(PageDocument& doc, platform::Prompter& prompter, const platform::ProductPaths& paths,
                        ColorTarget target)
{
    return chooseTexture(doc, prompter, paths, target, QString::fromLatin1(kImageTextureFilter));
}

void RemoveTexture(PageDocument& doc, ColorTarget target)
{
    // Only the target's name is cleared; colorPanelTextureStr still holds the last chosen file.
    targetTextureName(doc, target)->clear();
}

}  // namespace kv::editing
