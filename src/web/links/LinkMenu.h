#pragma once

#include "page/CollageGraphic.h"

#include <QString>

namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::platform {
class Prompter;
}  // namespace kv::platform
namespace kv::page {
struct PageDocument;
}  // namespace kv::page

namespace kv::web {

// The [Link] menu on the selected object: the checks each row makes before it opens its
// dialog (in their order; the first that fails says why and ends the row), and the
// clipboard rows. Opening a dialog never changes the object; the dialog's OK does.
// The [Link] rows that open a dialog or a window, or set a link of their own.
enum class LinkRow {
    BookShowHide,
    PopupPhoto,
    GraphicMessage,
    PopupText,
    Audio,
    Video,
    EmbeddedPage,
    Pdf,
    Page,
    Media,
    DropdownMenu,
    Email,
    ExternalUrl,
    InsertHtml,
};

// The words a message uses for the record's link kind ("Popup Text", "PDF Link", ...);
// empty for no link and for the kinds without a description.
QString LinkTypeDescription(const page::TCollageGraphic& g);

// "This object is currently linked as " and the record's kind with its article ("an Audio
// Recording", "a Popup Text", ...; the bare prefix for the kinds without words); empty for
// an object without a link.
QString CurrentLinkKindText(const page::TCollageGraphic& g);

// The [Add] row "  Hyperlink", which no menu lists: the selected object's link kind in a
// plain message, nothing for an object without a link, "No object is selected for
// hyperlink." without a selection.
void ShowCurrentLinkKind(const page::PageDocument& doc, platform::Prompter& prompter);

// Runs one row on the selected object: its checks, then its window (through `app.windows`).
// "Book Show/Hide" sets its link itself; it returns true only then, so that the caller can
// close the menus and confirm. Every other row returns true when its window was opened.
bool RunLinkRow(base::AppContext& app, LinkRow row);

// "Copy Link": the selected object's link fields into the link clipboard (record 0).
// Nothing without a selection.
void CopyLink(page::PageDocument& doc);

// "Paste Link": the link clipboard's fields into the selected object, over whatever link it
// had; no file is copied, so both objects name the same file. A drop-down menu link is
// refused when another object carries the menu. Nothing without a selection.
void PasteLink(page::PageDocument& doc, platform::Prompter& prompter);

// "Remove Link": clears the selected object's link and deletes the files that only it
// named; a drop-down menu link resets the page's menu. "No object is selected to remove
// hyperlink" without a selection.
void RemoveLink(page::PageDocument& doc, platform::Prompter& prompter);

// Object i's link kind and target as the object now carries them, and the label over the
// selection following it when i is the selected object.
void SetObjectLink(page::PageDocument& doc, int i, page::LinkType kind, const QString& target);

}  // namespace kv::web
