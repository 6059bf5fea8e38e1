#pragma once

struct AppContext;
class MenuHost;
struct MenuCommand;

// The [Layer] menu and its lists: selection, restacking, merging, flattening, visibility,
// locks and cut-outs.
namespace kv::commands {

// An object is selected; otherwise "No Object is selected for this operation".
bool ObjectSelectedForLayer(AppContext& app, MenuHost& host);

void ReSelect(AppContext& app, MenuHost& host, const MenuCommand& row);
void SelectAll(AppContext& app, MenuHost& host, const MenuCommand& row);
void OpenReorderLayer(AppContext& app, MenuHost& host, const MenuCommand& row);
void OpenGuideLines(AppContext& app, MenuHost& host, const MenuCommand& row);
void ChangeBackground(AppContext& app, MenuHost& host, const MenuCommand& row);
void OpenMergeSelected(AppContext& app, MenuHost& host, const MenuCommand& row);
void MergeAllLayers(AppContext& app, MenuHost& host, const MenuCommand& row);
void FlattenAll(AppContext& app, MenuHost& host, const MenuCommand& row);
void FullFillBackground(AppContext& app, MenuHost& host, const MenuCommand& row);
void HideObject(AppContext& app, MenuHost& host, const MenuCommand& row);
// "Freeze Ratio" and "UnFreeze Ratio".
void FreezeRatio(AppContext& app, MenuHost& host, const MenuCommand& row);
void UnlockAll(AppContext& app, MenuHost& host, const MenuCommand& row);
void ShowAll(AppContext& app, MenuHost& host, const MenuCommand& row);
void DeleteHiddenLayers(AppContext& app, MenuHost& host, const MenuCommand& row);
void SetAsCutoutLayer(AppContext& app, MenuHost& host, const MenuCommand& row);
void ApplyCutouts(AppContext& app, MenuHost& host, const MenuCommand& row);
// [Guide Lines]: the guide-line overlay of the canvas, or none.
void ShowGuideLines(AppContext& app, MenuHost& host, const MenuCommand& row);
// [Reorder Layer]: moves the selected object in the stacking order.
void Reorder(AppContext& app, MenuHost& host, const MenuCommand& row);
// [MergePrev] "Keep Base Layers" and "Delete Base Layers".
void MergeSelected(AppContext& app, MenuHost& host, const MenuCommand& row);

}  // namespace kv::commands
