/*
 * Puts pictures of the composed page on the clipboard, either whole or cut to the area under a
 * guide object. Both copies commit the selection first, compose at full resolution into the shared
 * page composite and then read that composite. The guide copy looks up the holder types of the
 * requested kind, finds the highest matching object, composes the layers above it and cuts out its
 * region. It then composes once more, because its partial picture has replaced the ordinary page
 * in the composite.
 */
#include "editing/GuideCopy.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/Conversions.h"
#include "base/Numbers.h"
#include "page/CollageGraphic.h"
#include "page/Page.h"
#include "page/PageCommandState.h"
#include "page/PageDocument.h"
#include "page/Selection.h"
#include "platform/Desktop.h"
#include "platform/Prompter.h"
#include "render/Compositor.h"
#include "render/RenderState.h"
#include "pixels/Canvas.h"

#include <cmath>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::render;

namespace kv::editing {

namespace {

// The name a guide's message uses, and the holder types of its kind.
struct GuideCopyKind
{
    GuideKind kind;
    const char* name;
    HolderType holderType;
    HolderType otherHolderType;
};

// A kind with a single holder type lists it twice, so the search can compare two types without a
// special case.
constexpr GuideCopyKind kGuideKinds[] = {
    {GuideKind::Slideshow, "Slideshow", HolderType::SlideshowGuide, HolderType::SlideshowGuide},
    {GuideKind::PopupPhoto, "Popup Photo", HolderType::PopupPhotoGuide,
     HolderType::PopupPhotoGuide},
    {GuideKind::MenuPhoto, "Menu Photo", HolderType::MenuPhotoGuide, HolderType::MenuPhotoGuide},
    {GuideKind::GraphicMessage, "Graphic Message", HolderType::GraphicMessageGuide,
     HolderType::GraphicMessageGuide},
    {GuideKind::BookPage, "Book Page", HolderType::BookPageGuide,
     HolderType::BookPageGuideUpDown},
    {GuideKind::UserSelected, "User Selected", HolderType::UserGuide,
     HolderType::TransparentUserGuide},
};

// The top-most object of either holder type; 0 when there is none.
int topGuide(const Page& page, HolderType a, HolderType b)
{
    // Objects are numbered from 1 with the top-most last, so counting down meets the upper guide
    // first and leaves 0 free to mean none.
    for (int i = page.graphicCount; i >= 1; --i) {
        const HolderType h = page.graphic(i).holderType;
        if (h == a || h == b)
            return i;
    }
    return 0;
}

const GuideCopyKind* guideCopyKind(std::optional<GuideKind> kind)
{
    // An empty `kind` matches no row and ends in the null result, which the caller treats like a
    // missing guide.
    for (const GuideCopyKind& k : kGuideKinds)
        if (kind && k.kind == *kind)
            return &k;
    return nullptr;
}

}  // namespace

Bitmap GuideRegion(const Bitmap& source, const TCollageGraphic& guide)
{
    const auto [x1, y1, x2, y2] = guide.geometry.corners;
    if (source.isEmpty())
        return Bitmap();
    // Corners are fractions of the source: 0.25 to 0.75 across a source 2000 wide is 500 to 1500.
    // Normalizing keeps the size positive when the corners are stored in swapped order.
    const QRectF area = QRectF(QPointF(x1 * source.width(), y1 * source.height()),
                               QPointF(x2 * source.width(), y2 * source.height()))
                            .normalized();
    const int w = NearestInt(area.width()), h = NearestInt(area.height());
    if (w < 1 || h < 1)
        return Bitmap();
    Bitmap out(w, h);
    {
        // The inner scope ends the canvas before the bitmap it draws on is returned.
        Canvas canvas(out);
        canvas.drawBitmap(source, area, QRectF(0, 0, w, h), 1.0);
    }
    return out;
}

void CopyWholePage(AppContext& app)
{
    app.doc.commitSelection();
    ApplyGraphics(app, ComposeRequest{.resolution = Resolution::Full});
    const Bitmap& page = app.render.pageComposite;
    if (!page.isEmpty())
        app.desktop.setClipboardImage(page.toImage());
}

bool CopyMediaGuide(AppContext& app, std::optional<GuideKind> which)
{
    Page& page = app.page;
    RenderState& rs = app.render;
    // Cleared up front so that no layer from an earlier copy remains while this one is being
    // prepared.
    app.command.copiedGuideLayer = 0;
    app.doc.commitSelection();

    const GuideCopyKind* kind = guideCopyKind(which);
    const int g = kind ? topGuide(page, kind->holderType, kind->otherHolderType) : 0;
    app.command.copiedGuideLayer = g;
    if (g <= 0) {
        ShowAlert(app, QStringLiteral("There is no %1 Guide in this project page")
                           .arg(QLatin1String(kind ? kind->name : "")),
                  AlertKind::Information);
        return false;
    }
    const TCollageGraphic& guide = page.graphic(g);
    // A transparent user guide is a picture of its own and belongs to the copy.
    ApplyGraphics(app, ComposeRequest{.resolution = Resolution::Full,
                                      .from = guide.holderType == HolderType::TransparentUserGuide
                                                  ? g
                                                  : g + 1,
                                      .to = page.graphicCount,
                                      .transparentStart = true});
    // Must be cut before the next compose, which overwrites the composite; the result is a bitmap
    // of its own.
    const Bitmap copy = GuideRegion(rs.pageComposite, guide);
    // Runs before the empty check, so the ordinary page comes back on the failure path too.
    ApplyGraphics(app);
    if (copy.isEmpty()) {
        app.prompter.message(QString::fromLatin1(kGuideCoordinatesMessage));
        return false;
    }
    app.desktop.setClipboardImage(copy.toImage());
    ShowAlert(app, QString::fromLatin1(kGuideCopiedMessage), AlertKind::Information);
    return true;
}

}  // namespace kv::editing
