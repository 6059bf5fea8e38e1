#pragma once

#include <QString>

struct AppContext;
class MenuHost;

// The [iEdit] menu and the picture operations its lists reach.

// The handler of the first-level [iEdit] menu; the row's exact text is the command.
void DoEditMenuItem(AppContext& app, MenuHost& host, const QString& row);
// [Flip Image]: "Vertical" or "Horizontal".
void FlipImage(AppContext& app, MenuHost& host, const QString& row);

// [Bevel Image] and [Artistic] rows that open a third level.
void ShowRectangularBevelMenu(AppContext& app, MenuHost& host);
void ShowOvalBevelMenu(AppContext& app, MenuHost& host);
void ShowWatercolorMenu(AppContext& app, MenuHost& host);
void ShowChalkSketchMenu(AppContext& app, MenuHost& host);
void ShowPencilSketchMenu(AppContext& app, MenuHost& host);
void ShowTexturizeMenu(AppContext& app, MenuHost& host);
// [Artistic] "Color Image": tints the selected picture with a colour from the colour panel.
void StartColorImage(AppContext& app, MenuHost& host);

// [Rectangular], [Oval]: the bevel in the size the row names ("Small", "Medium", "Large").
void BevelRectangular(AppContext& app, MenuHost& host, const QString& row);
void BevelOval(AppContext& app, MenuHost& host, const QString& row);
// The artistic effects on the selected picture, variant 1 to 4; the caller shows the busy
// panel around them.
void ApplyWatercolor(AppContext& app, int variant);
void ApplyChalkSketch(AppContext& app, int variant);
void ApplyPencilSketch(AppContext& app, int variant);
// [Texturize Image] "Get Texture": blends a texture picture the user picks into the
// selected picture.
void PickAndApplyTexture(AppContext& app, MenuHost& host);
// [Texturize Image] blend-mode rows: blends the selected picture's texture again with the
// mode (1 Normal, 2 Light, 3 Dark, 4 Bold) and marks the mode in the menu.
void SetTextureBlendMode(AppContext& app, MenuHost& host, int blendMode);
