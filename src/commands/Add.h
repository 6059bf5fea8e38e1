#pragma once

#include "page/CollageGraphic.h"

struct AppContext;
class MenuHost;
struct MenuCommand;
enum class CommandId;

// The [Add] menu and its lists: new objects, media holders and their guides, the border.
namespace kv::commands {

// Before any [Add] row: new frames start at the smallest drag size.
void ResetDragMinimum(AppContext& app, MenuHost& host, const MenuCommand& row);

void AddPictures(AppContext& app, MenuHost& host, const MenuCommand& row);
void AddFromFavoriteFolders(AppContext& app, MenuHost& host, const MenuCommand& row);
void AddTextBox(AppContext& app, MenuHost& host, const MenuCommand& row);
void AddColorPanel(AppContext& app, MenuHost& host, const MenuCommand& row);
void AddLine(AppContext& app, MenuHost& host, const MenuCommand& row);
void AddButton(AppContext& app, MenuHost& host, const MenuCommand& row);
void AddLinkTag(AppContext& app, MenuHost& host, const MenuCommand& row);
void AddPhotoGrid(AppContext& app, MenuHost& host, const MenuCommand& row);
void AddPhotoFrame(AppContext& app, MenuHost& host, const MenuCommand& row);
void AddImageMask(AppContext& app, MenuHost& host, const MenuCommand& row);
void AddMediaButton(AppContext& app, MenuHost& host, const MenuCommand& row);
void OpenMediaHolders(AppContext& app, MenuHost& host, const MenuCommand& row);
void AddSlideshowImages(AppContext& app, MenuHost& host, const MenuCommand& row);
void AddBookPages(AppContext& app, MenuHost& host, const MenuCommand& row);
void OpenMediaHolderGuide(AppContext& app, MenuHost& host, const MenuCommand& row);
void AddScrollingBanner(AppContext& app, MenuHost& host, const MenuCommand& row);
void OpenBorder(AppContext& app, MenuHost& host, const MenuCommand& row);

// [Media Holders]: sets the video orientation a video row names and adds the row's holder.
void AddHolderOfRow(AppContext& app, MenuHost& host, const MenuCommand& row);
// The holder kind of a [Media Holders] row (None for any other) and, for the video rows, the
// video orientation it chooses (0 horizontal, 1 vertical; -1 for the others).
struct HolderOfRow
{
    HolderType holderType = HolderType::None;
    int videoOrientation = -1;
};
HolderOfRow HolderOf(CommandId id);

// [Media Holder Guide]: the guide is matched to the page as committed, so every row
// commits the live selection first.
void CommitSelection(AppContext& app, MenuHost& host, const MenuCommand& row);
// Adds the guide of a holder on the page.
void MatchGuideToHolder(AppContext& app, MenuHost& host, const MenuCommand& row);
// The book page and user guides: one per page, then their kinds.
void OpenBookPageGuide(AppContext& app, MenuHost& host, const MenuCommand& row);
void OpenUserGuide(AppContext& app, MenuHost& host, const MenuCommand& row);
// [Book Page Guide]: the guide of a standard book (holder kind 8) or of a book that opens
// up and down (9).
void AddBookPageGuide(AppContext& app, MenuHost& host, const MenuCommand& row);

// [Border]: the page border's width class or colour; the colour panel follows.
void ChoosePageBorder(AppContext& app, MenuHost& host, const MenuCommand& row);
// [User Selected Guide]: arms the drag that draws a transparent or solid guide.
void ArmUserGuide(AppContext& app, MenuHost& host, const MenuCommand& row);

}  // namespace kv::commands
