#include "page/PresetMenus.h"

#include "base/MenuHost.h"
#include "page/CanvasTools.h"

// The presets act on the selection, which comes with canvas editing.

void SetRotationPreset(AppContext& app, MenuHost& host, const QString& row)
{
    ApplyRotationPreset(app, host, row);
}

void SelectGuideLines(AppContext& app, MenuHost& host, const QString& row)
{
    ChooseGuideLines(app, host, row);
}

// The crop and page aspect presets are in CropPresets.cpp.
