/*
 * Runs the rows of the [Link] menu and its [Slideshow Control] list. Most rows are passed to the
 * web layer, which does the linking; the slideshow controls are written straight into the selected
 * object's record here. When the menus close depends on the row: some close them first, while
 * others wait until the link is set, so that the user can put right what is lacking and choose
 * again.
 */
#include "commands/Link.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "page/Page.h"
#include "commands/MenuCommand.h"
#include "platform/Prompter.h"
#include "web/links/LinkMenu.h"

using namespace kv::base;
using namespace kv::page;
using namespace kv::web;

namespace kv::commands {

void OpenLinkRow(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    using web::LinkRow;
    struct Entry { CommandId id; LinkRow row; };
    static constexpr Entry kEntries[] = {
        {CommandId::LinkBookShowPerHide, LinkRow::BookShowHide},
        {CommandId::LinkPopupPhoto, LinkRow::PopupPhoto},
        {CommandId::LinkGraphicMessage, LinkRow::GraphicMessage},
        {CommandId::LinkPopupText, LinkRow::PopupText},
        {CommandId::LinkAudioLink, LinkRow::Audio},
        {CommandId::LinkVideoLink, LinkRow::Video},
        {CommandId::LinkEmbeddedPageLink, LinkRow::EmbeddedPage},
        {CommandId::LinkPDFLink, LinkRow::Pdf},
        {CommandId::LinkPageLink, LinkRow::Page},
        {CommandId::LinkMediaLink, LinkRow::Media},
        {CommandId::LinkDropdownMenu, LinkRow::DropdownMenu},
        {CommandId::LinkEMailLink, LinkRow::Email},
        {CommandId::LinkExternalURLLink, LinkRow::ExternalUrl},
        {CommandId::LinkInsertHTMLCode, LinkRow::InsertHtml},
    };
    for (const Entry& entry : kEntries) {
        if (entry.id != row.id)
            continue;
        // "Book Show/Hide" sets its link at once, so its menus close and its confirmation shows
        // only when `RunLinkRow` reports success. For the other rows the menus close before the
        // call, and its result is not used.
        if (entry.row != LinkRow::BookShowHide) {
            host.hideMenuPanels();
            web::RunLinkRow(app, entry.row);
        } else if (web::RunLinkRow(app, entry.row)) {
            host.hideMenuPanels();
            ShowAlert(app, QStringLiteral("Link to Show and Hide the Flip Page Book has been set"),
                      AlertKind::Information);
        }
        return;
    }
}

void CopyLinkRow(AppContext& app, MenuHost&, const MenuCommand&)
{
    // Copying leaves the menus open and changes nothing in them, unlike pasting and removing.
    web::CopyLink(app.doc);
}

void PasteLinkRow(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    web::PasteLink(app.doc, app.prompter);
}

void RemoveLinkRow(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    web::RemoveLink(app.doc, app.prompter);
}

bool ObjectSelectedForControl(AppContext& app, MenuHost&)
{
    // The menus stay open, so the user can select an object and choose again.
    if (app.page.currentGraphic != 0)
        return true;
    app.prompter.message(QStringLiteral("No object is selected for control."));
    return false;
}

void OpenSlideshowControl(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    OpenSecondDropdown(app, host, QStringLiteral("Slideshow Control"), row.listWidth);
}

void SetSlideshowControlLink(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    struct Link { CommandId id; const char* pointer; const char* confirmation; };
    static constexpr Link kLinks[] = {
        {CommandId::SlideshowControlNext, "Next", "Link to slideshow Next Image has been set"},
        {CommandId::SlideshowControlPrevious, "Previous", "Link to slideshow Previous Image has been set"},
        {CommandId::SlideshowControlShow, "ShowSS", "Link to Show and Hide the Slideshow has been set"},
    };
    // Stays null for an id outside the table, and the handler then returns before it touches the
    // page or the menus.
    const Link* link = nullptr;
    for (const Link& l : kLinks)
        if (l.id == row.id)
            link = &l;
    if (!link)
        return;
    Page& page = app.page;
    const int c = page.currentGraphic;
    // An object may take this link if it has none or already has a slideshow control, so "Next"
    // can be replaced by "Previous" without removing it first. The index is tested before the
    // record is read, since `c` may be 0.
    if (page.isObjectIndex(c) && page.graphic(c).link.type != LinkType::None
        && page.graphic(c).link.type != LinkType::SlideshowControl) {
        app.prompter.message(QString::fromLatin1(kOtherLinkMessage));
        host.hideMenuPanels();
        return;
    }
    // The menus stay open, so the user can select an object and choose again.
    if (!page.isObjectIndex(c)) {
        app.prompter.message(QStringLiteral("No object is selected for control."));
        return;
    }
    // A control needs a slideshow to act on. The menus stay open here, and the object's link is
    // still unchanged.
    if (!page.holderPresentFlags.slideshowHolder) {
        ShowAlert(app,
                  QStringLiteral("You must first add a Slideshow Holder before controls can be set"),
                  AlertKind::Information);
        return;
    }
    // Type and target belong together and are written only after all the checks have passed. The
    // "Show" row, for example, stores the type `SlideshowControl` with the target "ShowSS", which
    // is not the row's own text.
    page.graphic(c).link.type = LinkType::SlideshowControl;
    page.graphic(c).link.target = QLatin1String(link->pointer);
    host.hideMenuPanels();
    ShowAlert(app, QLatin1String(link->confirmation), AlertKind::Information);
}

}  // namespace kv::commands
