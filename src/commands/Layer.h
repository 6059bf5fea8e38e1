#pragma once

namespace kv::base {
struct AppContext;
class MenuHost;
}  // namespace kv::base

namespace kv::commands {

struct MenuCommand;

// The [Layer] menu and its lists: selection, restacking, merging, flattening, visibility,
// locks and cut-outs.
// An object is selected; otherwise "No Object is selected for this operation".
bool ObjectSelectedForLayer(base::AppContext& app, base::MenuHost& host);

void ReSelect(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void SelectAll(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void OpenReorderLayer(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void OpenGuideLines(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void ChangeBackground(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void OpenMergeSelected(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void MergeAllLayers(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void FlattenAll(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void FullFillBackground(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void HideObject(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// "Freeze Ratio" and "UnFreeze Ratio".
void FreezeRatio(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void UnlockAll(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void ShowAll(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void DeleteHiddenLayers(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void SetAsCutoutLayer(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void ApplyCutouts(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// [Guide Lines]: the guide-line overlay of the canvas, or none.
void ShowGuideLines(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// [Reorder Layer]: moves the selected object in the stacking order.
void Reorder(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// [MergePrev] "Keep Base Layers" and "Delete Base Layers".
void MergeSelected(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);

}  // namespace kv::commands
