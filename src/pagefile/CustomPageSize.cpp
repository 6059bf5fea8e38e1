/*
 * Checks the typed sides of a custom page and rescales what must keep its look when the page
 * changes size. AcceptCustomPageSize turns two texts into a size and records it in the lifecycle;
 * in resize mode it also sets the page's inches and passes the old and new pixel sizes to
 * RescaleForResizedPage. SavedRatioHeight stands apart: it reads the stored ratio and returns a
 * height without touching the page. Each check that fails shows one message and returns nothing
 * before any state is changed.
 */
#include "pagefile/CustomPageSize.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/Conversions.h"
#include "base/Preferences.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageLifecycle.h"
#include "render/RenderState.h"

#include <QFileInfo>

#include <cmath>
#include <cstdlib>

using namespace kv::base;
using namespace kv::page;
using kv::platform::ProductPaths;
using kv::platform::Prompter;

namespace kv::pagefile {

namespace {

// Accepts the digits 0 to 9 alone, so a sign, a decimal point or an inner space makes the text
// fail: "800" passes, "-800" and "8.5" do not.
bool isWholeNumber(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

int roundToInt(double v)
{
    return int(std::nearbyint(v));
}

}  // namespace

std::optional<QSize> AcceptCustomPageSize(PageDocument& doc, render::RenderState& render, Prompter& prompter,
                                          const QString& widthText, const QString& heightText, bool resizePageMode)
{
    const QString wText = widthText.trimmed();
    const QString hText = heightText.trimmed();
    if (wText.isEmpty() || hText.isEmpty()) {
        ShowAlert(prompter, QStringLiteral("You must specify both width and height dimensions."),
                  AlertKind::Error);
        return std::nullopt;
    }
    // A decimal or any other text that is no whole number counts as 0, under the minimum.
    const int w = StrToIntSafe(wText);
    const int h = StrToIntSafe(hText);
    if (w < kMinCustomPageSide || h < kMinCustomPageSide) {
        ShowAlert(prompter, QStringLiteral("Both width and height must be at least 300 pixels."),
                  AlertKind::Error);
        return std::nullopt;
    }
    // Both limits are themselves accepted: 300 and 8000 pass, 299 and 8001 do not.
    if (w > kMaxCustomPageSide || h > kMaxCustomPageSide) {
        ShowAlert(prompter, QStringLiteral("Neither width nor height can be greater than 8000 pixels"),
                  AlertKind::Error);
        return std::nullopt;
    }
    Page& page = doc.page;
    doc.lifecycle.customPageWidth = w;
    doc.lifecycle.customPageHeight = h;
    if (resizePageMode) {
        const QSize oldSize(page.pageWidth, page.pageHeight);
        // The inches already describe the new size, at 300 pixels to the inch (2400 gives 8.0),
        // while pageWidth and pageHeight still hold the old one.
        page.pageInchesWidth = float(w / 300.0);
        page.pageInchesHeight = float(h / 300.0);
        RescaleForResizedPage(page, render, oldSize, {w, h});
    }
    return QSize(w, h);
}

std::optional<int> SavedRatioHeight(const ProductPaths& paths, Prompter& prompter, const QString& widthText)
{
    const QString wText = widthText.trimmed();
    if (wText.isEmpty()) {
        ShowAlert(prompter, QStringLiteral("You must assign a width before applying the save ratio"),
                  AlertKind::Information);
        return std::nullopt;
    }
    if (!QFileInfo::exists(paths.programDataDir + QStringLiteral("ObjRatio.txt"))) {
        ShowAlert(prompter, QStringLiteral("There is no saved object ratio to apply"),
                  AlertKind::Information);
        return std::nullopt;
    }
    // Tested before the conversion, because text that is no whole number would count as 0 and give
    // a height of 0.
    if (!isWholeNumber(wText)) {
        ShowAlert(prompter, QStringLiteral("The width must be a whole number of pixels"),
                  AlertKind::Error);
        return std::nullopt;
    }
    // A ratio file holding 0 or no number keeps no shape to divide by.
    const float r = GetObjectRatio(paths);
    // The negated comparison also refuses a ratio that is not a number, which "r <= 0" would let
    // through.
    if (!(r > 0.0f)) {
        ShowAlert(prompter, QStringLiteral("There is no saved object ratio to apply"),
                  AlertKind::Information);
        return std::nullopt;
    }
    // A width of 2400 with a ratio of 1.5 gives a height of 1600.
    return roundToInt(StrToIntSafe(wText) / double(r));
}

void RescaleForResizedPage(Page& page, render::RenderState& render, QSize oldSize, QSize newSize)
{
    const double oldW = oldSize.width();
    const double oldH = oldSize.height();
    const double w = newSize.width() / 300.0;   // the new size in inches
    const double h = newSize.height() / 300.0;
    if (oldW <= 0 || oldH <= 0 || w <= 0 || h <= 0)
        return;
    // Which side leads is decided by comparing the old pixel size with the new size in
    // inches, as pages made by earlier versions were rescaled; the outcome is the page's
    // dominant side in practice.
    const double dW = std::abs(oldW - w);
    // From 2400 by 3000 to 3000 by 2400 the new inches are 10 by 8, so dW is 2390 and dH 2992, and
    // the height leads.
    const double dH = std::abs(oldH - h);
    for (int i = 1; i <= page.graphicCount; ++i) {
        TCollageGraphic& g = page.graphic(i);
        if (g.typeID != ObjectKind::TextBox)
            continue;
        if (dH > dW) {
            // The factor is old height over new height: going from 3000 to 2400, a font size of 40
            // becomes 50.
            g.geometry.initialScreenW = float(oldH * g.geometry.initialScreenW / (h * 300.0));
            g.textStyle.fontSize = float(roundToInt(oldH * g.textStyle.fontSize / (h * 300.0)));
        } else {
            // When the width leads, the shared base width becomes the new page width and
            // initialScreenW stays; when the height leads, it is the other way round.
            render.textBaseWidth = roundToInt(w * 300.0);
            g.textStyle.fontSize = float(roundToInt(oldW * g.textStyle.fontSize / (w * 300.0)));
        }
        page.object(i).graphicChanged = true;
    }
    PageTreeTemplate& t = page.treeTemplate;
    const double sx = oldW / newSize.width();
    const double sy = oldH / newSize.height();
    // The larger of the two counts covers every slot in use, and the cap keeps the 1-based index
    // within kMaxTreeTemplateSlots.
    const int slots = std::min(std::max(t.autoTreePointCount, t.autoTreeReadCount), kMaxTreeTemplateSlots);
    for (int j = 1; j <= slots; ++j) {
        // The factors are the inverse of the page's growth: from 2400 to 3000 wide, an X of 600
        // becomes 480, which a growth of 1.25 brings back to 600.
        t.autoTreeRects.X1[size_t(j)] = float(t.autoTreeRects.X1[size_t(j)] * sx);
        t.treeTemplateX2[size_t(j)] = float(t.treeTemplateX2[size_t(j)] * sx);
        t.treeTemplateY1[size_t(j)] = float(t.treeTemplateY1[size_t(j)] * sy);
        t.treeTemplateY2[size_t(j)] = float(t.treeTemplateY2[size_t(j)] * sy);
    }
}

}  // namespace kv::pagefile
