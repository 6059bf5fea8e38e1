/*
 * Decides whether a row of the link menu may be used on the current object, then sets the link or
 * opens the window for it. RunLinkRow looks up the row in kRows and runs its checks through
 * passes, which tells the user what is missing. CopyLink, PasteLink and RemoveLink work on the
 * current object, with graphic(0) of the page holding the copied link. Changes to an object's link
 * are followed by showLabelOf, so that the displayed link type stays in step.
 */
#include "web/links/LinkMenu.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/Windows.h"
#include "page/HolderPictureSetup.h"
#include "page/ObjectLinks.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "platform/Prompter.h"

using namespace kv::base;
using namespace kv::page;
using namespace kv::platform;

namespace kv::web {

namespace {

const char* const kNoSelection = "No object is selected for this hyperlink";
const char* const kOnlyOneMenu = "Only one Dropdown Menu can be on a active page";
const char* const kOtherLink =
    "This object has been assigned a different type of link.  You must first delete that "
    "link before assigning this link type.";

// Selection needs a current object. Kind needs that object to have no link yet or one of the row's
// own kind, so an existing link can be opened again. Holder needs the page to have the matching
// holder, except for the drop-down menu, where it means that no other object has the menu.
enum class Check { Selection, Kind, Holder };

// One menu row with the link kind it makes and the checks it must pass.
struct Row
{
    LinkRow row;
    LinkType kind;
    Check checks[3];
    // Has to match the checks listed. An unused place in the array is zero, which reads as
    // Check::Selection, so a count that is too high would run a check the row does not ask for.
    int checkCount;
    // The page flag that tells whether the needed holder exists. It may be null only for a row
    // without Check::Holder or for the drop-down menu, because passes reads the flag through this
    // pointer for the other rows.
    bool HolderPresentFlags::*holder;
    const char* noHolder;
};

// The checks of each row in the order they are made.
constexpr Row kRows[] = {
    {LinkRow::BookShowHide, LinkType::SlideshowControl, {Check::Kind, Check::Holder}, 2,
     &HolderPresentFlags::bookHolder, "You must first add a Book Holder before controls can be set"},
    {LinkRow::PopupPhoto, LinkType::PopupPhoto, {Check::Kind, Check::Selection, Check::Holder}, 3,
     &HolderPresentFlags::photoHolder, "You must add a Popup Photo Holder before adding Popup Photos"},
    {LinkRow::GraphicMessage, LinkType::GraphicMessage, {Check::Kind, Check::Selection, Check::Holder}, 3,
     &HolderPresentFlags::graphicMessageHolder,
     "You must add a Graphic Message Holder before adding Graphic Messages"},
    {LinkRow::PopupText, LinkType::PopupText, {Check::Selection, Check::Kind, Check::Holder}, 3,
     &HolderPresentFlags::textHolder, "You must first add a popup text holder before adding a popup text."},
    {LinkRow::Audio, LinkType::Audio, {Check::Selection, Check::Kind}, 2, nullptr, nullptr},
    {LinkRow::Video, LinkType::Video, {Check::Selection, Check::Kind, Check::Holder}, 3,
     &HolderPresentFlags::videoHolder, "You must add a Video Holder before adding the video link."},
    {LinkRow::EmbeddedPage, LinkType::EmbeddedPage, {Check::Selection, Check::Kind}, 2, nullptr, nullptr},
    {LinkRow::Pdf, LinkType::Pdf, {Check::Selection, Check::Kind, Check::Holder}, 3,
     &HolderPresentFlags::pdfHolder, "You must add a PDF Holder before adding the PDF link."},
    {LinkRow::Page, LinkType::ActionPage, {Check::Selection, Check::Kind}, 2, nullptr, nullptr},
    {LinkRow::Media, LinkType::SocialMedia, {Check::Selection, Check::Kind}, 2, nullptr, nullptr},
    {LinkRow::DropdownMenu, LinkType::Menu, {Check::Selection, Check::Kind, Check::Holder}, 3, nullptr,
     kOnlyOneMenu},
    {LinkRow::Email, LinkType::Email, {Check::Selection, Check::Kind}, 2, nullptr, nullptr},
    {LinkRow::ExternalUrl, LinkType::ExternalUrl, {Check::Kind, Check::Selection}, 2, nullptr, nullptr},
    {LinkRow::InsertHtml, LinkType::HtmlCode, {Check::Selection, Check::Kind}, 2, nullptr, nullptr},
};

// Gives null for a row that is not in the table, which RunLinkRow answers with false. The pointer
// leads into the constant table and stays valid.
const Row* findRow(LinkRow row)
{
    for (const Row& r : kRows)
        if (r.row == row)
            return &r;
    return nullptr;
}

bool anotherObjectCarriesMenu(const Page& page, int i)
{
    // Counting starts at 1 because graphic(0) holds the copied link, and a copied menu is not one
    // on the page. Object i is skipped so that the object that already has the menu can be edited
    // or pasted onto.
    for (int k = 1; k <= page.graphicCount; ++k)
        if (k != i && page.graphic(k).link.type == LinkType::Menu)
            return true;
    return false;
}

// False, after saying why, when the check fails.
bool passes(AppContext& app, const Row& row, Check check)
{
    Page& page = app.page;
    const int c = page.currentGraphic;
    const bool selected = page.isObjectIndex(c);
    switch (check) {
    case Check::Selection:
        if (selected)
            return true;
        // "Book Show/Hide" does nothing without a selection.
        if (row.row != LinkRow::BookShowHide)
            app.prompter.message(QLatin1String(kNoSelection));
        return false;
    case Check::Kind: {
        // Without a selection there is no kind to test; the selection check says why.
        const LinkType kind = selected ? page.graphic(c).link.type : LinkType::None;
        // Without a selection kind is None and the check passes here, so the message below reads
        // page.graphic(c) only for a valid index.
        if (kind == LinkType::None || kind == row.kind)
            return true;
        if (row.row == LinkRow::EmbeddedPage)
            app.prompter.message(QLatin1String(kOtherLink));
        else
            app.prompter.message(QStringLiteral("This object has been assigned as a %1.  You must "
                                                "first delete that link before assigning this link type.")
                                     .arg(LinkTypeDescription(page.graphic(c))));
        return false;
    }
    case Check::Holder:
        // This row has no holder flag, so it must be handled before the pointer is used below.
        if (row.row == LinkRow::DropdownMenu) {
            if (!anotherObjectCarriesMenu(page, c))
                return true;
            app.prompter.message(QLatin1String(kOnlyOneMenu));
            return false;
        }
        if (page.holderPresentFlags.*row.holder)
            return true;
        if (row.row == LinkRow::BookShowHide)
            ShowAlert(app, QLatin1String(row.noHolder), AlertKind::Information);
        else
            app.prompter.message(QLatin1String(row.noHolder));
        return false;
    }
    return false;
}

// The displayed text belongs to the current object, so a change to another object leaves it alone.
// Call it after the link has changed, since it reads the type from the object.
void showLabelOf(PageDocument& doc, int i)
{
    if (i == doc.page.currentGraphic)
        doc.view.canvas.live.linkTypeText = LinkTypeName(doc.page.graphic(i).link.type);
}

// The fields Copy Link and Paste Link carry, the kind and target last.
void copyLinkFields(const TCollageGraphic& from, TCollageGraphic& to)
{
    // Fields are copied one by one, and a link field that is not listed keeps its value in the
    // receiving object. A new field has to be added here if it is to travel with a copied link.
    to.link.textShowOnOpen = from.link.textShowOnOpen;
    to.link.popupCaptions.upper = from.link.popupCaptions.upper;
    to.link.popupCaptions.lower = from.link.popupCaptions.lower;
    to.link.popupCaptions.outline = from.link.popupCaptions.outline;
    to.link.popupCaptions.colorScheme = from.link.popupCaptions.colorScheme;
    to.link.popupCaptions.semi = from.link.popupCaptions.semi;
    to.link.popupCaptions.banner = from.link.popupCaptions.banner;
    to.link.popupCaptions.textSize = from.link.popupCaptions.textSize;
    to.link.popupText = from.link.popupText;
    to.link.popupIsPano = from.link.popupIsPano;
    to.link.photoShowOnOpen = from.link.photoShowOnOpen;
    to.link.videoShowOnOpen = from.link.videoShowOnOpen;
    to.link.videoStartMin = from.link.videoStartMin;
    to.link.videoStartSec = from.link.videoStartSec;
    to.link.videoAutoPlay = from.link.videoAutoPlay;
    to.link.videoLoop = from.link.videoLoop;
    to.link.actionPageFit = from.link.actionPageFit;
    to.link.actionPageShowOnOpen = from.link.actionPageShowOnOpen;
    to.link.mediaNewPage = from.link.mediaNewPage;
    to.link.target = from.link.target;
    to.link.type = from.link.type;
}

}  // namespace

// The phrases carry no article because passes puts them after "assigned as a". A kind without a
// phrase gives an empty text.
QString LinkTypeDescription(const TCollageGraphic& g)
{
    switch (g.link.type) {
    case LinkType::Audio: return QStringLiteral("Audio Link");
    case LinkType::PopupText: return QStringLiteral("Popup Text");
    case LinkType::ActionPage: return QStringLiteral("link to another page");
    case LinkType::PopupPhoto: return QStringLiteral("Popup Photo");
    case LinkType::SlideshowControl:
        // Two controls share this kind and only the target tells them apart. The text must stay
        // the same as the one RunLinkRow stores, or a book control would be described as a
        // slideshow control.
        return g.link.target == QLatin1String("Book Show/Hide") ? QStringLiteral("Book Show/Hide Control")
                                                                : QStringLiteral("Manual Slideshow Control");
    case LinkType::Menu: return QStringLiteral("Dropdown Menu");
    case LinkType::Video: return QStringLiteral("Video Link");
    case LinkType::Pdf: return QStringLiteral("PDF Link");
    case LinkType::Email: return QStringLiteral("Email Link");
    case LinkType::HtmlCode: return QStringLiteral("inserted HTML Code");
    case LinkType::SocialMedia: return QStringLiteral("Media Link");
    case LinkType::GraphicMessage: return QStringLiteral("Graphic Message");
    case LinkType::EmbeddedPage: return QStringLiteral("Embedded Page Link");
    case LinkType::ExternalUrl: return QStringLiteral("External URL Link");
    default: return QString();
    }
}

// These phrases bring their own article, unlike those of LinkTypeDescription. An object without a
// link gives an empty text, and ShowCurrentLinkKind then shows no message.
QString CurrentLinkKindText(const TCollageGraphic& g)
{
    const char* kind = "";
    switch (g.link.type) {
    case LinkType::None: return QString();
    case LinkType::Audio: kind = "an Audio Recording"; break;
    case LinkType::PopupText: kind = "a Popup Text"; break;
    case LinkType::ActionPage: kind = "an HTML Page"; break;
    case LinkType::PopupPhoto: kind = "a Popup Photo"; break;
    case LinkType::SlideshowControl: kind = "an SS Manual Control"; break;
    case LinkType::Menu: kind = "a Dropdown Menu"; break;
    case LinkType::Video: kind = "a Video"; break;
    case LinkType::Pdf: kind = "a PDF link"; break;
    case LinkType::Email: kind = "a Email link"; break;
    case LinkType::HtmlCode: kind = "inserted HTML Code"; break;
    case LinkType::SocialMedia: kind = "a Media Page"; break;
    case LinkType::GraphicMessage: kind = "a Graphic Message"; break;
    case LinkType::EmbeddedPage: kind = "an Embedded Action Page"; break;
    default: break;  // Pinterest, user button, book link, outside address, menu photo
    }
    return QStringLiteral("This object is currently linked as ") + QLatin1String(kind);
}

void ShowCurrentLinkKind(const PageDocument& doc, Prompter& prompter)
{
    const Page& page = doc.page;
    if (!page.isObjectIndex(page.currentGraphic)) {
        prompter.message(QStringLiteral("No object is selected for hyperlink."));
        return;
    }
    const QString text = CurrentLinkKindText(page.graphic(page.currentGraphic));
    if (!text.isEmpty())
        prompter.message(text);
}

// True means that the link was set or a window was asked for; false means that the row is unknown
// or a check failed.
bool RunLinkRow(AppContext& app, LinkRow row)
{
    const Row* rule = findRow(row);
    if (!rule)
        return false;
    // "Book Show/Hide" needs a selection before anything, and says nothing without one.
    if (row == LinkRow::BookShowHide && !app.page.isObjectIndex(app.page.currentGraphic))
        return false;
    // The first failed check ends the run, so the user gets one message at most. For a video on a
    // page without a video holder, Selection and Kind pass and only the holder message appears.
    for (int k = 0; k < rule->checkCount; ++k)
        if (!passes(app, *rule, rule->checks[k]))
            return false;
    switch (row) {
    case LinkRow::BookShowHide:
        // The one row that changes the object directly; the others open an editor or dialog.
        SetObjectLink(app.doc, app.page.currentGraphic, LinkType::SlideshowControl, QStringLiteral("Book Show/Hide"));
        return true;
    case LinkRow::PopupPhoto:
        app.windows.showHolderPictureEditor(
            HolderSetupForObject(app.doc, HolderMode::PopupPhoto, app.page.currentGraphic));
        return true;
    case LinkRow::GraphicMessage:
        app.windows.showHolderPictureEditor(
            HolderSetupForObject(app.doc, HolderMode::GraphicMessage, app.page.currentGraphic));
        return true;
    case LinkRow::DropdownMenu:
        app.windows.showMenuEditor();
        return true;
    default:
        // The remaining rows share one dialog, which learns from the kind's number which link it
        // is for.
        app.windows.showLinkDialog(int(rule->kind));
        return true;
    }
}

void CopyLink(PageDocument& doc)
{
    Page& page = doc.page;
    // With no object selected nothing is copied, and the link copied earlier stays available.
    if (page.isObjectIndex(page.currentGraphic))
        copyLinkFields(page.graphic(page.currentGraphic), page.graphic(0));
}

void PasteLink(PageDocument& doc, Prompter& prompter)
{
    Page& page = doc.page;
    const int c = page.currentGraphic;
    if (!page.isObjectIndex(c))
        return;
    // The page has one drop-down menu: a second object cannot carry it too.
    if (page.graphic(0).link.type == LinkType::Menu && anotherObjectCarriesMenu(page, c)) {
        prompter.message(QLatin1String(kOnlyOneMenu));
        return;
    }
    copyLinkFields(page.graphic(0), page.graphic(c));
    showLabelOf(doc, c);
}

void RemoveLink(PageDocument& doc, Prompter& prompter)
{
    Page& page = doc.page;
    const int c = page.currentGraphic;
    if (!page.isObjectIndex(c)) {
        prompter.message(QStringLiteral("No object is selected to remove hyperlink"));
        return;
    }
    // The link is cleared before the label is refreshed, otherwise the display would still show
    // the old type.
    ClearObjectLinkFiles(doc, c);
    showLabelOf(doc, c);
}

// Writes only the kind and target, and the object's other link fields keep their values. No check
// for another kind of link or for a holder is made here; RunLinkRow makes them before it calls
// this. An index that is not an object of the page is ignored.
void SetObjectLink(PageDocument& doc, int i, LinkType kind, const QString& target)
{
    Page& page = doc.page;
    if (!page.isObjectIndex(i))
        return;
    page.graphic(i).link.type = kind;
    page.graphic(i).link.target = target;
    showLabelOf(doc, i);
}

}  // namespace kv::web
