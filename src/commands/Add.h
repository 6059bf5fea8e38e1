#pragma once

#include "page/CollageGraphic.h"

namespace kv::base {
struct AppContext;
class MenuHost;
}  // namespace kv::base

namespace kv::commands {

struct MenuCommand;
enum class CommandId;

// The [Add] menu and its lists: new objects, media holders and their guides, the border.
// Before any [Add] row: new frames start at the smallest drag size.
void ResetDragMinimum(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);

void AddPictures(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void AddFromFavoriteFolders(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void AddTextBox(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void AddColorPanel(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void AddLine(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void AddButton(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void AddLinkTag(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void AddPhotoGrid(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void AddPhotoFrame(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void AddImageMask(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void AddMediaButton(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void OpenMediaHolders(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void AddSlideshowImages(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void AddBookPages(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void OpenMediaHolderGuide(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void AddScrollingBanner(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void OpenBorder(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// "  Hyperlink": the selected object's link kind in a message. No menu table lists the row,
// so nothing reaches it but kvprobe link-kind.
void AddHyperlink(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);

// [Media Holders]: sets the video orientation a video row names and adds the row's holder.
void AddHolderOfRow(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// The holder kind of a [Media Holders] row (None for any other) and, for the video rows, the
// video orientation it chooses (0 horizontal, 1 vertical; -1 for the others).
struct HolderOfRow
{
    page::HolderType holderType = page::HolderType::None;
    int videoOrientation = -1;
};
HolderOfRow HolderOf(CommandId id);

// [Media Holder Guide]: the guide is matched to the page as committed, so every row
// commits the live selection first.
void CommitSelection(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// Adds the guide of a holder on the page.
void MatchGuideToHolder(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// The book page and user guides: one per page, then their kinds.
void OpenBookPageGuide(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
void OpenUserGuide(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// [Book Page Guide]: the guide of a standard book (holder kind 8) or of a book that opens
// up and down (9).
void AddBookPageGuide(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);

// [Border]: the page border's width class or colour; the colour panel follows.
void ChoosePageBorder(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// [User Selected Guide]: arms the drag that draws a transparent or solid guide.
void ArmUserGuide(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);

}  // namespace kv::commands
