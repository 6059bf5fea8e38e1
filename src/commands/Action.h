#pragma once

namespace kv::base {
struct AppContext;
class MenuHost;
}  // namespace kv::base

namespace kv::commands {

struct MenuCommand;

// The [Action] menu: page-wide actions, and its [Crop Full Page] list.
void HiResRender(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void MakePanoImage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void FontManager(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void FamilyDatabase(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void SaveSelectedImage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void OpenCropFullPage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void ResizePage(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);

// [Crop Full Page]: the page crop frame in the row's aspect; "Standard Aspects" opens the
// print sizes.
void CropPageToAspect(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void OpenStandardPageAspects(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// [Standard BG Aspects]: the page crop frame of the row's print size.
void CropPageToPrintAspect(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);

}  // namespace kv::commands
