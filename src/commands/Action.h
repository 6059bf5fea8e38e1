#pragma once

struct AppContext;
class MenuHost;
struct MenuCommand;

// The [Action] menu: page-wide actions, and its [Crop Full Page] list.
namespace kv::commands {

void HiResRender(AppContext& app, MenuHost& host, const MenuCommand& row);
void MakePanoImage(AppContext& app, MenuHost& host, const MenuCommand& row);
void FontManager(AppContext& app, MenuHost& host, const MenuCommand& row);
void FamilyDatabase(AppContext& app, MenuHost& host, const MenuCommand& row);
void SaveSelectedImage(AppContext& app, MenuHost& host, const MenuCommand& row);
void OpenCropFullPage(AppContext& app, MenuHost& host, const MenuCommand& row);
void ResizePage(AppContext& app, MenuHost& host, const MenuCommand& row);

// [Crop Full Page]: the page crop frame in the row's aspect; "Standard Aspects" opens the
// print sizes.
void CropPageToAspect(AppContext& app, MenuHost& host, const MenuCommand& row);
void OpenStandardPageAspects(AppContext& app, MenuHost& host, const MenuCommand& row);
// [Standard BG Aspects]: the page crop frame of the row's print size.
void CropPageToPrintAspect(AppContext& app, MenuHost& host, const MenuCommand& row);

}  // namespace kv::commands
