#pragma once

#include <QString>

struct AppContext;
class MenuHost;

// The preset lists of the canvas tools: rotation, guide lines, crop and page aspects.

// [Set Rotation]: turns the selected object to a preset angle.
void SetRotationPreset(AppContext& app, MenuHost& host, const QString& row);
// [Guide Lines]: the guide-line overlay of the canvas.
void SelectGuideLines(AppContext& app, MenuHost& host, const QString& row);
// [Crop]: starts the crop frame of the selected object with an aspect; "Standard Aspects"
// opens the list of print aspects.
void SetCropAspect(AppContext& app, MenuHost& host, const QString& row);
// [Crop Full Page]: starts the page crop frame; "Standard Aspects" opens the print sizes.
void SetPageCropAspect(AppContext& app, MenuHost& host, const QString& row);
// Open the third-level lists of standard aspects.
void ShowStandardAspectsMenu(AppContext& app, MenuHost& host);
void ShowStandardPageAspectsMenu(AppContext& app, MenuHost& host);
// [Standard Aspects], [Standard BG Aspects]: the chosen print aspect.
void SetStandardCropAspect(AppContext& app, MenuHost& host, const QString& row);
void SetStandardPageAspect(AppContext& app, MenuHost& host, const QString& row);
