/*
 * Turns the choices of the object panel, the border menu and the shadow button into page state
 * that the compositor draws from. The slider path changes one object and hands back a preview
 * width without composing. The shadow and border paths compose the page themselves, except when
 * the border colour is chosen.
 */
#include "editing/FrameSettings.h"

#include "base/AppContext.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/Selection.h"
#include "render/Compositor.h"
#include "render/Paste.h"
#include "render/RenderState.h"

using namespace kv::base;
using namespace kv::page;
using namespace kv::render;

namespace kv::editing {

double FrameWidthFactor(int p)
{
    // The first matching limit wins and limits are inclusive: a page 1000 wide gets 2, one 1001
    // wide gets 1.5.
    if (p <= 1000)
        return 2;
    if (p <= 2000)
        return 1.5;
    if (p <= 3000)
        return 1;
    if (p <= 5000)
        return 1 / 1.5;
    if (p <= 6000)
        return 1 / 2.0;
    if (p <= 7000)
        return 1 / 2.5;
    return 1 / 3.0;
}

int FrameWidthForSlider(int v, int pageWidth)
{
    // Value 20 on a page 2000 wide gives 20 * 0.0005 * 1.5 * 2000 = 30.
    return RoundHalfEven(v * 0.0005 * FrameWidthFactor(pageWidth) * pageWidth);
}

std::optional<int> SetFrameWidth(PageDocument& doc, int v)
{
    Page& page = doc.page;
    if (!page.isObjectIndex(page.currentGraphic))
        return std::nullopt;
    TCollageGraphic& g = page.graphic(page.currentGraphic);
    if (g.frame.color == 0)
        g.frame.color = 0xFFD3D3D3;
    page.object(page.currentGraphic).graphicChanged = true;
    g.frame.sizeStep = v;
    // Kept unrounded, so the stored width and the zoomed preview are each rounded once from the
    // same value.
    const double e = v * 0.0005 * FrameWidthFactor(page.pageWidth);
    g.frame.width = RoundHalfEven(e * page.pageWidth);
    return doc.view.zoomFactor > 0 ? RoundHalfEven(e * doc.view.zoomFactor * page.pageWidth)
                               : RoundHalfEven(e * page.pageWidth);
}

QString ShadowDirectionCaption(int direction)
{
    switch (direction) {
    case 1: return QStringLiteral("Lower R");
    case 2: return QStringLiteral("Upper R");
    case 3: return QStringLiteral("Lower L");
    case 4: return QStringLiteral("Upper L");
    default: return QString();
    }
}

int NextShadowDirection(AppContext& app)
{
    Page& page = app.page;
    page.shadowDirection = page.shadowDirection + 1 > 4 ? 1 : page.shadowDirection + 1;
    // The direction belongs to the page, so objects 1 to graphicCount are marked before composing.
    for (int i = 1; i <= page.graphicCount; ++i)
        page.object(i).graphicChanged = true;
    ApplyGraphics(app, ComposeRequest{.resolution = Resolution::Full});
    return page.shadowDirection;
}

bool SelectPageBorder(AppContext& app, PageBorderChoice choice)
{
    Page& page = app.page;
    app.doc.commitSelection();
    if (choice == PageBorderChoice::Color) {
        if (page.borderColor == 0)
            page.borderColor = 0xFF000000;
        return true;
    }
    // Relies on None to Wide having the enum values 0 to 3; Color has already returned above.
    page.borderWidthNum = int(choice);
    ApplyGraphics(app);
    return false;
}

}  // namespace kv::editing
