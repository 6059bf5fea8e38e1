/*
 * Gives a new object record its starting values by kind. The plain fields shared by the kinds are
 * set first and the switch then overrides some of them, so the order of the two must stay. Several
 * kinds share one typeID, and flags such as isLine, isLinkTag and isGrid tell them apart.
 */
#include "page/NewObjectFields.h"

namespace kv::page {

void SetNewObjectFields(TCollageGraphic& g, NewObjectKind kind)
{
    SetPlainObjectFields(g);
    switch (kind) {
    case NewObjectKind::Picture:
        g.typeID = ObjectKind::Picture;
        g.geometry.proportional = 1;
        g.frame.color = 0x00000000;
        g.frame.isTextured = false;
        g.frame.textureStr.clear();
        g.blendMode = 0;
        g.isMainImage = false;
        {
            // The captions go; their outline stays as the slot had it.
            const bool outline = g.captions.outline;
            // A fresh CaptionBands replaces the outline flag too, so it is read before and put
            // back after.
            g.captions = CaptionBands{};
            g.captions.outline = outline;
        }
        g.captionBannerPos = 0;
        break;
    // Leaves proportional as the plain fields set it, unlike the text box, panel, line and link
    // tag.
    case NewObjectKind::Holder:
        g.typeID = ObjectKind::Picture;
        g.color = 0xFF008000;
        break;
    case NewObjectKind::TextBox:
        g.typeID = ObjectKind::TextBox;
        g.geometry.proportional = 0;
        g.text.clear();
        g.textStyle.outline = 0;
        g.textStyle.outlineColor = 0xFF000000;
        g.isTextured = false;
        g.threeD.depth = 0;
        g.threeD.type = 2;
        break;
    case NewObjectKind::ColorPanel:
        g.typeID = ObjectKind::Panel;
        g.geometry.proportional = 0;
        break;
    case NewObjectKind::Line:
        g.typeID = ObjectKind::Panel;
        g.isLine = true;
        g.color = 0xFF000000;
        g.geometry.proportional = 0;
        break;
    case NewObjectKind::LinkTag:
        g.typeID = ObjectKind::Picture;
        g.isLinkTag = true;
        g.geometry.proportional = 0;
        g.color = 0x00000000;
        g.dropShadow.opacity = 100;
        break;
    case NewObjectKind::GridOrFrame:
        g.typeID = ObjectKind::Panel;
        g.isLoadedPhoto = true;
        g.threeD.type = 1;
        g.color = 0xFF000000;
        // Set for a frame as well; isFrame comes on top of it from the caller.
        g.isGrid = true;
        break;
    }
}

}  // namespace kv::page
