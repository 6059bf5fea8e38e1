/*
 * Gathers from the page the values the holder picture editor starts with: box size, colour,
 * options, captions and picture name. One path reads an object's link record together with the
 * page's photo or message holder settings, the other reads slot 0 of the menu arrays. Both shape
 * the box with HolderBoxSize and pass the picture name through existingPicture. The document is
 * taken as const, so building a setup leaves the page unchanged.
 */
#include "page/HolderPictureSetup.h"

#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/WorkingFolder.h"

#include <QFile>

using namespace kv::base;

namespace kv::page {

namespace {

// The picture a holder names, when it is a file of the working folder.
QString existingPicture(const PageDocument& doc, const QString& name)
{
    // Returns the bare name and not the path; an empty name, a name filePath gives no path for and
    // a file that does not exist all end as an empty string.
    if (name.isEmpty())
        return {};
    const std::optional<QString> path = doc.folder.filePath(name);
    return path && QFile::exists(*path) ? name : QString();
}

}  // namespace

QSizeF HolderBoxSize(double ratio)
{
    // Written as a negated test so that NaN gets the square box too, along with zero and negative
    // ratios.
    if (!(ratio > 0))
        return {double(kHolderBoxSide), double(kHolderBoxSide)};
    if (ratio > 1)
        return {double(kHolderBoxSide), kHolderBoxSide / ratio};
    // Ratio 2 gives 460 x 230 above; here 0.5 gives 230 x 460, and exactly 1 gives 460 x 460.
    return {kHolderBoxSide * ratio, double(kHolderBoxSide)};
}

HolderPictureSetup HolderSetupForObject(const PageDocument& doc, HolderMode mode, int index)
{
    const Page& page = doc.page;
    const PageProjectSettings& m = page.multiPage;
    HolderPictureSetup s;
    s.mode = mode;
    // An index off the page, or the menu photo mode, returns the default setup with target 0,
    // before any record is read.
    if (!page.isObjectIndex(index) || mode == HolderMode::MenuPhoto)
        return s;
    s.target = index;
    const TCollageGraphic& g = page.graphic(index);
    HolderOptions& o = s.options;
    if (mode == HolderMode::PopupPhoto) {
        s.box = HolderBoxSize(m.photoHolder.ratio);
        s.boxColor = kPhotoHolderBoxColor;
        o.visibleAtStartup = m.photoHolder.visible == 1;
        o.closingX = m.photoHolder.closingX == 1;
        o.boundingRect = m.photoHolder.boundingRect == 1;
        o.whiteRect = m.photoHolder.boundingRectColor == QLatin1String("white");
        o.fixedPosition = m.photoHolder.fixedPosition == 1;
        o.mouseover = m.popupPhotoMouseover == 1;
        o.fillColor = m.photoHolder.fillColor;
        o.initialPicture = g.link.photoShowOnOpen;
    } else {
        s.box = HolderBoxSize(m.messageHolder.ratio);
        s.boxColor = kMessageHolderBoxColor;
        o.visibleAtStartup = m.messageHolder.visible == 1;
        o.closingX = m.messageHolder.closingX == 1;
        o.boundingRect = m.messageHolder.boundingRect == 1;
        o.whiteRect = m.messageHolder.boundingRectColor == QLatin1String("white");
        o.fixedPosition = m.messageHolder.fixedPosition == 1;
        o.fillColor = m.messageHolder.fillColor;
        o.initialPicture = g.link.messageShowOnOpen;
    }
    o.isPano = g.link.popupIsPano;
    s.captions = g.link.popupCaptions;
    const LinkType kind = mode == HolderMode::PopupPhoto ? LinkType::PopupPhoto : LinkType::GraphicMessage;
    // The link target counts as a picture of this mode only when the link type agrees; an object
    // linked to something else opens with no picture name, though its captions and panorama flag
    // are still taken.
    if (g.link.type == kind)
        s.pictureName = existingPicture(doc, g.link.target);
    return s;
}

HolderPictureSetup HolderSetupForMenuItem(const PageDocument& doc, int item)
{
    const PageProjectSettings& m = doc.page.multiPage;
    const PageWebSettings& w = doc.page.webPage;
    HolderPictureSetup s;
    s.mode = HolderMode::MenuPhoto;
    // The number is only recorded, with anything outside 1..kMaxMenuItems becoming 0; the values
    // below come from slot 0 whatever the item is.
    s.menuItem = item >= 1 && item <= kMaxMenuItems ? item : 0;
    s.modal = true;
    s.box = HolderBoxSize(m.menuPhotoHolder.ratio);
    s.boxColor = kPhotoHolderBoxColor;
    HolderOptions& o = s.options;
    // The option defaults to true, so it has to be cleared here.
    o.visibleAtStartup = false;
    o.boundingRect = m.menuPhotoHolder.boundingRect == 1;
    o.whiteRect = m.menuPhotoHolder.boundingRectColor == QLatin1String("white");
    o.fillColor = m.menuPhotoHolder.fillColor;
    o.isPano = w.menuItemIsPano[0] == 1;
    CaptionBands& c = s.captions;
    c.upper = w.menuCaptionUpper[0];
    c.lower = w.menuCaptionLower[0];
    c.textSize = w.menuCaptionTextSize[0];
    c.colorScheme = w.menuCaptionColor[0];
    c.semi = w.menuCaptionSemi[0];
    c.banner = w.menuCaptionBanner[0];
    c.outline = w.menuCaptionOutline[0] == 1;
    s.pictureName = existingPicture(doc, w.menuItemLinks[0]);
    return s;
}

}  // namespace kv::page
