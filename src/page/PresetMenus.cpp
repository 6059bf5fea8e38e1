#include "page/PresetMenus.h"

#include "base/MenuHost.h"
#include "page/CanvasTools.h"

// The presets act on the selection and the crop frames, which come with canvas editing;
// until then only the lists that lead further open.

void SetRotationPreset(AppContext& app, MenuHost& host, const QString& row)
{
    ApplyRotationPreset(app, host, row);
}

void SelectGuideLines(AppContext& app, MenuHost& host, const QString& row)
{
    ChooseGuideLines(app, host, row);
}

void SetCropAspect(AppContext& app, MenuHost& host, const QString& row)
{
    if (row == QLatin1String("Standard Aspects"))
        ShowStandardAspectsMenu(app, host);
}

void SetPageCropAspect(AppContext& app, MenuHost& host, const QString& row)
{
    if (row == QLatin1String("Standard Aspects"))
        ShowStandardPageAspectsMenu(app, host);
}

void ShowStandardAspectsMenu(AppContext& app, MenuHost& host)
{
    OpenThirdDropdown(app, host, QStringLiteral("Standard Aspects"),
                      QStringLiteral("Standard Aspects"), 110);
}

void ShowStandardPageAspectsMenu(AppContext& app, MenuHost& host)
{
    OpenThirdDropdown(app, host, QStringLiteral("Standard BG Aspects"),
                      QStringLiteral("Standard BG Aspects"), 110);
}

void SetStandardCropAspect(AppContext&, MenuHost&, const QString&) {}

void SetStandardPageAspect(AppContext&, MenuHost&, const QString&) {}
