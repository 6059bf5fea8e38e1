/*
 * Translates the 3D part of an object's record into plain panel values and back. Preset3DPanel
 * fills the values when the panel opens, and Store3DPanel sends them through Apply3DSettings into
 * the selected object before committing it. Gradient and depth can also be written at once, which
 * marks the change but commits nothing. A direction is stored as an index and shown as a dial
 * angle, so the two conversions must stay inverse to each other for indexes 1 to 16.
 */
#include "editing/ThreeDSettings.h"

#include "base/AppContext.h"
#include "base/Windows.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageLifecycle.h"
#include "page/Selection.h"

#include <algorithm>
#include <cmath>

using namespace kv::base;
using namespace kv::page;

namespace kv::editing {

namespace {

// Sixteen of these steps make a full turn, which is why the direction search ends at 16.
constexpr double kStep = 22.5;

TCollageGraphic* selected(PageDocument& doc)
{
    Page& page = doc.page;
    return page.isObjectIndex(page.currentGraphic) ? &page.graphic(page.currentGraphic) : nullptr;
}

void markSelectedChanged(PageDocument& doc)
{
    doc.page.object(doc.page.currentGraphic).graphicChanged = true;
    doc.lifecycle.pageChanged = true;
}

}  // namespace

// Index 1 gives 337.5 and index 16 gives 0. Index 0 gives 360, which the dial also reads as 0, so
// a record holding 0 comes back from the panel as 16.
double Angle3DFromIndex(int index)
{
    return 360.0 - kStep * index;
}

double DialReading(double degrees)
{
    // fmod keeps the sign of its input and stays within a full turn, so one correction is enough:
    // 337.5 becomes -22.5 and -180 becomes 180.
    double a = std::fmod(degrees, 360.0);
    if (a <= -180.0)
        a += 360.0;
    else if (a > 180.0)
        a -= 360.0;
    return a;
}

int AngleToDirectionIndex(double dialValue)
{
    const double a = DialReading(dialValue);
    // Both sides are brought into the dial's range before comparing: 90 matches k = 12, because
    // -270 reads as 90. The tolerance absorbs floating-point error.
    for (int k = 1; k <= 16; ++k)
        if (std::abs(DialReading(-kStep * k) - a) < 1e-6)
            return k;
    return 0;
}

QStringList Depth3DItems()
{
    return {"0", "1", "2", "3", "4", "6", "8", "10", "12", "14", "16", "18", "20", "24", "28",
            "32", "36", "40"};
}

int Depth3DFromText(const QString& text, int current)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return std::clamp(current, 0, kMaxDepth3D);
    // The value need not be in the offered list: 5 is kept, 55 becomes 40 and -3 becomes 0.
    return std::clamp(value, 0, kMaxDepth3D);
}

void Preset3DPanel(const TCollageGraphic& g, ThreeDPanelValues& v)
{
    // v may still hold the state of an earlier object, so both groups are enabled first and the
    // tests at the end switch them off again.
    v.typeEnabled = true;
    v.contrastEnabled = true;
    if (g.threeD.type == 0 || g.threeD.type == 1) {
        v.jpg = g.threeD.type == 0;
        v.png = g.threeD.type == 1;
    }
    if (g.threeD.gradient >= 0 && g.threeD.gradient <= 2) {
        v.gradientNone = g.threeD.gradient == 0;
        v.gradientRegular = g.threeD.gradient == 1;
        v.gradientStrong = g.threeD.gradient == 2;
    }
    if (g.threeD.contrast >= 0 && g.threeD.contrast <= 2) {
        v.contrastLow = g.threeD.contrast == 0;
        v.contrastMed = g.threeD.contrast == 1;
        v.contrastHigh = g.threeD.contrast == 2;
    }
    v.use3DColor = g.threeD.useColor;
    v.depthText = QString::number(g.threeD.depth);
    v.dial = DialReading(Angle3DFromIndex(g.threeD.angle));
    v.colour = g.threeD.color;
    if (g.typeID == ObjectKind::TextBox) {
        v.typeEnabled = false;
        v.contrastEnabled = false;
    }
    if (g.threeD.type == 1)
        v.contrastEnabled = false;
}

void Image3DPNGChanged(ThreeDPanelValues& v, bool pngChecked)
{
    v.png = pngChecked;
    v.jpg = !pngChecked;
    v.contrastEnabled = !pngChecked;
}

void Apply3DSettings(const ThreeDPanelValues& v, TCollageGraphic& g)
{
    g.threeD.color = v.colour;
    g.threeD.depth = Depth3DFromText(v.depthText, g.threeD.depth);
    g.threeD.useColor = v.use3DColor;
    g.threeD.angle = AngleToDirectionIndex(v.dial);
    g.threeD.type = v.png ? 1 : 0;
    // With no button of a group set, the record keeps its value; the same holds for contrast
    // below.
    if (v.gradientNone)
        g.threeD.gradient = 0;
    else if (v.gradientRegular)
        g.threeD.gradient = 1;
    else if (v.gradientStrong)
        g.threeD.gradient = 2;
    if (v.contrastLow)
        g.threeD.contrast = 0;
    else if (v.contrastMed)
        g.threeD.contrast = 1;
    else if (v.contrastHigh)
        g.threeD.contrast = 2;
}

void SetSelected3DGradient(PageDocument& doc, int gradient)
{
    if (TCollageGraphic* g = selected(doc)) {
        g->threeD.gradient = std::clamp(gradient, 0, 2);
        markSelectedChanged(doc);
    }
}

void SetSelected3DDepth(PageDocument& doc, const QString& text)
{
    if (TCollageGraphic* g = selected(doc)) {
        g->threeD.depth = Depth3DFromText(text, g->threeD.depth);
        markSelectedChanged(doc);
    }
}

void Store3DPanel(PageDocument& doc, const ThreeDPanelValues& v)
{
    if (TCollageGraphic* g = selected(doc)) {
        Apply3DSettings(v, *g);
        markSelectedChanged(doc);
        // The commit composes the page, so the record has to be complete by now.
        doc.commitSelection();
    }
}

void Open3DColorPanel(AppContext& app)
{
    TCollageGraphic* g = selected(app.doc);
    if (!g)
        return;
    app.windows.showColorPanel(ColorTarget::ThreeD, g->threeD.color);
}

}  // namespace kv::editing
