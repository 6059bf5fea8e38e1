#include "editing/ThreeDSettings.h"

#include "base/AppContext.h"
#include "base/Windows.h"
#include "page/Page.h"
#include "page/PageLifecycle.h"
#include "page/Selection.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kStep = 22.5;

TCollageGraphic* selected(AppContext& app)
{
    Page& page = app.page;
    return page.isObjectIndex(page.currentGraphic) ? &page.graphic(page.currentGraphic) : nullptr;
}

void markSelectedChanged(AppContext& app)
{
    app.page.object(app.page.currentGraphic).graphicChanged = true;
    app.lifecycle.pageChanged = true;
}

}  // namespace

double Angle3DFromIndex(int index)
{
    return 360.0 - kStep * index;
}

double DialReading(double degrees)
{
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
    return std::clamp(value, 0, kMaxDepth3D);
}

void Preset3DPanel(const TCollageGraphic& g, ThreeDPanelValues& v)
{
    v.typeEnabled = true;
    v.contrastEnabled = true;
    if (g.obj3DType == 0 || g.obj3DType == 1) {
        v.jpg = g.obj3DType == 0;
        v.png = g.obj3DType == 1;
    }
    if (g.obj3DGradient >= 0 && g.obj3DGradient <= 2) {
        v.gradientNone = g.obj3DGradient == 0;
        v.gradientRegular = g.obj3DGradient == 1;
        v.gradientStrong = g.obj3DGradient == 2;
    }
    if (g.obj3DContrast >= 0 && g.obj3DContrast <= 2) {
        v.contrastLow = g.obj3DContrast == 0;
        v.contrastMed = g.obj3DContrast == 1;
        v.contrastHigh = g.obj3DContrast == 2;
    }
    v.use3DColor = g.objUse3DColor;
    v.depthText = QString::number(g.obj3DDepth);
    v.dial = DialReading(Angle3DFromIndex(g.obj3DAngle));
    v.colour = g.obj3DColor;
    if (g.typeID == ObjectKind::TextBox) {
        v.typeEnabled = false;
        v.contrastEnabled = false;
    }
    if (g.obj3DType == 1)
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
    g.obj3DColor = v.colour;
    g.obj3DDepth = Depth3DFromText(v.depthText, g.obj3DDepth);
    g.objUse3DColor = v.use3DColor;
    g.obj3DAngle = AngleToDirectionIndex(v.dial);
    g.obj3DType = v.png ? 1 : 0;
    if (v.gradientNone)
        g.obj3DGradient = 0;
    else if (v.gradientRegular)
        g.obj3DGradient = 1;
    else if (v.gradientStrong)
        g.obj3DGradient = 2;
    if (v.contrastLow)
        g.obj3DContrast = 0;
    else if (v.contrastMed)
        g.obj3DContrast = 1;
    else if (v.contrastHigh)
        g.obj3DContrast = 2;
}

void SetSelected3DGradient(AppContext& app, int gradient)
{
    if (TCollageGraphic* g = selected(app)) {
        g->obj3DGradient = std::clamp(gradient, 0, 2);
        markSelectedChanged(app);
    }
}

void SetSelected3DDepth(AppContext& app, const QString& text)
{
    if (TCollageGraphic* g = selected(app)) {
        g->obj3DDepth = Depth3DFromText(text, g->obj3DDepth);
        markSelectedChanged(app);
    }
}

void Store3DPanel(AppContext& app, const ThreeDPanelValues& v)
{
    if (TCollageGraphic* g = selected(app)) {
        Apply3DSettings(v, *g);
        markSelectedChanged(app);
        CommitSelection(app);
    }
}

void Open3DColorPanel(AppContext& app)
{
    TCollageGraphic* g = selected(app);
    if (!g)
        return;
    app.windows.showColorPanel(app, ColorTarget::ThreeD, g->obj3DColor);
}
