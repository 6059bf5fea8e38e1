#include "render/EditMenu.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "page/PageDocument.h"

namespace {

const char* const kNoSelection = "No object has been selected for this operation";

}  // namespace

// The refusals by object kind (text boxes, lines, holders) read the object records; with
// no record to read, the checks here are those of the selection alone.

void DoEditMenuItem(AppContext& app, MenuHost& host, const QString& row)
{
    if (row == QLatin1String("Crop")) {
        OpenSecondDropdown(app, host, QStringLiteral("Crop"), 142);
    } else if (row == QLatin1String("Set Rotation")) {
        // Told, but the list still opens: its rows say nothing without a selection.
        if (app.page.currentGraphic == 0)
            ShowAlert(app, QString::fromLatin1(kNoSelection), AlertKind::Error);
        OpenSecondDropdown(app, host, QStringLiteral("Set Rotation"), 120);
    } else if (row == QLatin1String("Artistic")) {
        if (app.page.currentGraphic == 0)
            ShowAlert(app, QString::fromLatin1(kNoSelection), AlertKind::Error);
        OpenSecondDropdown(app, host, QStringLiteral("Artistic"), 112);
    } else if (row == QLatin1String("Flip Image")) {
        OpenSecondDropdown(app, host, QStringLiteral("Flip Image"), 102);
    } else if (row == QLatin1String("Bevel Image")) {
        OpenSecondDropdown(app, host, QStringLiteral("Bevel Image"), 102);
    }
    // The picture commands come with the object pictures.
}

void FlipImage(AppContext&, MenuHost&, const QString&) {}

void ShowRectangularBevelMenu(AppContext& app, MenuHost& host)
{
    OpenThirdDropdown(app, host, QStringLiteral("Rectangular"), QStringLiteral("Rectangular"), 110);
}

void ShowOvalBevelMenu(AppContext& app, MenuHost& host)
{
    OpenThirdDropdown(app, host, QStringLiteral("Oval"), QStringLiteral("Oval"), 110);
}

void ShowWatercolorMenu(AppContext& app, MenuHost& host)
{
    OpenThirdDropdown(app, host, QStringLiteral("Watercolor"), QStringLiteral("Watercolor"), 110);
}

void ShowChalkSketchMenu(AppContext& app, MenuHost& host)
{
    OpenThirdDropdown(app, host, QStringLiteral("Chalk Sketch"), QStringLiteral("Chalk Sketch"),
                      130);
}

void ShowPencilSketchMenu(AppContext& app, MenuHost& host)
{
    OpenThirdDropdown(app, host, QStringLiteral("Pencil Sketch"), QStringLiteral("Pencil Sketch"),
                      120);
}

void ShowTexturizeMenu(AppContext& app, MenuHost& host)
{
    OpenThirdDropdown(app, host, QStringLiteral("Texturize Image"),
                      QStringLiteral("Texturize Image"), 144);
}

void StartColorImage(AppContext&, MenuHost&) {}

void BevelRectangular(AppContext&, MenuHost&, const QString&) {}

void BevelOval(AppContext&, MenuHost&, const QString&) {}

void ApplyWatercolor(AppContext&, int) {}

void ApplyChalkSketch(AppContext&, int) {}

void ApplyPencilSketch(AppContext&, int) {}

void PickAndApplyTexture(AppContext&, MenuHost&) {}

void SetTextureBlendMode(AppContext&, MenuHost&, int) {}
