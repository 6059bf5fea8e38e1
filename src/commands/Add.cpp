/*
 * Carries out the rows that put new things on the page: pictures, text, lines, holders with their
 * guides, and the border. The handlers share three helpers, which first check or read what is to
 * be added and close the menus only when that succeeded, so a refused or cancelled choice leaves
 * them open. Holder and guide rows are translated through small tables from command id to holder
 * kind. The page's holder flags decide whether a guide, the slideshow editor or the book editor
 * may open. Lines and user guides are not added here at once: their handlers only prepare a drag
 * on the page.
 */
#include "commands/Add.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/PageOperations.h"
#include "base/Windows.h"
#include "base/MenuHost.h"
#include "commands/MenuCommand.h"
#include "page/AddObjects.h"
#include "page/DrawnLines.h"
#include "page/Holders.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "platform/Desktop.h"
#include "platform/Prompter.h"
#include "editing/FrameSettings.h"
#include "web/links/LinkMenu.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

using namespace kv::base;
using namespace kv::page;
using namespace kv::editing;

namespace kv::commands {

namespace {

// A holder or guide: the menus close once it may be added, and again once it is.
void addHolder(AppContext& app, MenuHost& host, HolderType holderType)
{
    // The check yields the shape that the add step needs, so an empty result means there is
    // nothing to add and the menus stay as they are.
    const std::optional<HolderShape> shape = CheckMediaHolder(app, holderType);
    if (!shape)
        return;
    host.hideMenuPanels();
    if (AddMediaHolder(app.doc, app.prompter, app.operations, holderType, *shape))
        host.hideMenuPanels();
}

// A button, mask or media button: the menus close once its picture is read, and every
// panel once it is on the page.
void addContentPicture(AppContext& app, MenuHost& host, ContentPicture kind)
{
    // Empty when no usable picture came back; returning here keeps the menus open.
    const std::optional<ContentPictureFile> chosen = ChooseContentPicture(app.doc, app.prompter, app.paths, kind);
    if (!chosen)
        return;
    host.hideMenuPanels();
    if (AddContentPicture(app.doc, app.prompter, app.operations, kind, *chosen))
        host.hideAllPanels();
}

// The picture files chosen (AddPicturesFromFiles in its steps): the menus close as each
// file read goes on the page, and every panel once it is there.
void addChosenPictures(AppContext& app, MenuHost& host)
{
    // The files are chosen once, before the first is read, and added in that order. The first
    // failure ends the run: if the second of three files cannot be read, the first stays on the
    // page and the third is not tried.
    for (const QString& file : ChoosePictureFiles(app, QString::fromLatin1(kAddMenuPictureFilter))) {
        const std::optional<pixels::Bitmap> picture = ReadPictureToAdd(app.doc, app.prompter, file);
        if (!picture)
            break;
        host.hideMenuPanels();
        // Zero means that no object was added. The menus are already closed by then, but the other
        // panels stay open.
        if (AddPictureFromFile(app.doc, app.prompter, app.settings, file, *picture) == 0)
            break;
        host.hideAllPanels();
    }
}

}  // namespace

void ResetDragMinimum(AppContext& app, MenuHost&, const MenuCommand&)
{
    app.view.canvas.live.selectionRect.minSize = 16;
}

void AddPictures(AppContext& app, MenuHost& host, const MenuCommand&)
{
    // Comes before the file dialog, so the selection is committed even if the user then chooses no
    // file.
    CommitSelectionBeforeAdding(app.doc);
    addChosenPictures(app, host);
}

void AddFromFavoriteFolders(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    CommitSelectionBeforeAdding(app.doc);
    // Without a chosen folder no file dialog follows, though the menus are closed and the
    // selection is committed by now.
    if (ChooseFavoritePictureFolder(app))
        addChosenPictures(app, host);
}

void AddTextBox(AppContext& app, MenuHost& host, const MenuCommand&)
{
    // The `page::` prefix is needed: inside kv::commands the bare name finds this handler first,
    // not the page layer's function.
    if (page::AddTextBox(app))
        host.hideMenuPanels();
}

void AddColorPanel(AppContext& app, MenuHost& host, const MenuCommand&)
{
    if (page::AddColorPanel(app.doc, app.prompter, app.operations))
        host.hideMenuPanels();
}

void AddLine(AppContext& app, MenuHost& host, const MenuCommand&)
{
    // The menus go before the drag, so that the whole page can take it.
    host.hideMenuPanels();
    StartDrawnLine(app);
}

void AddButton(AppContext& app, MenuHost& host, const MenuCommand&)
{
    addContentPicture(app, host, ContentPicture::Button);
}

void AddLinkTag(AppContext& app, MenuHost& host, const MenuCommand&)
{
    if (page::AddLinkTag(app))
        host.hideMenuPanels();
}

void AddPhotoGrid(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    // The flag tells the shared function which to make: false for a grid, true for a frame.
    AddGridOrFrame(app, false);
}

void AddPhotoFrame(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    AddGridOrFrame(app, true);
}

void AddImageMask(AppContext& app, MenuHost& host, const MenuCommand&)
{
    addContentPicture(app, host, ContentPicture::Mask);
}

void AddMediaButton(AppContext& app, MenuHost& host, const MenuCommand&)
{
    addContentPicture(app, host, ContentPicture::MediaButton);
}

void OpenMediaHolders(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    OpenSecondDropdown(app, host, QStringLiteral("Media Holders"), row.listWidth);
}

void AddSlideshowImages(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    CommitSelectionBeforeAdding(app.doc);
    // The editor needs a slideshow holder on the page; without one the user gets a message and no
    // window opens.
    if (!app.page.holderPresentFlags.slideshowHolder)
        app.prompter.message(QString::fromLatin1(kNeedSlideshowHolderMessage));
    else
        app.windows.showSlideshowEditor();
}

void AddBookPages(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    CommitSelectionBeforeAdding(app.doc);
    if (!app.page.holderPresentFlags.bookHolder)
        app.prompter.message(QString::fromLatin1(kNeedBookHolderMessage));
    else
        app.windows.showBookPageEditor();
}

void OpenMediaHolderGuide(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    CommitSelectionBeforeAdding(app.doc);
    OpenSecondDropdown(app, host, QStringLiteral("Media Holder Guide"), row.listWidth);
}

void AddScrollingBanner(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    app.windows.showScrollingBanner();
}

void AddHyperlink(AppContext& app, MenuHost&, const MenuCommand&)
{
    web::ShowCurrentLinkKind(app.doc, app.prompter);
}

void OpenBorder(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    OpenSecondDropdown(app, host, QStringLiteral("Border"), row.listWidth);
}

HolderOfRow HolderOf(CommandId id)
{
    using C = CommandId;
    using H = HolderType;
    // The two video rows share one holder kind and differ only in the orientation, 0 or 1. The
    // other rows carry -1, which tells the caller to leave the current orientation alone.
    static constexpr std::pair<C, HolderOfRow> kHolders[] = {
        {C::MediaHoldersSlideshowHolder, {H::SlideshowHolder, -1}},
        {C::MediaHoldersPhotoHolder, {H::PhotoHolder, -1}},
        {C::MediaHoldersMenuPhotoHolder, {H::MenuPhotoHolder, -1}},
        {C::MediaHoldersPDFHolder, {H::PdfHolder, -1}},
        {C::MediaHoldersPopupTextHolder, {H::TextHolder, -1}},
        {C::MediaHoldersHorizVideoHolder, {H::VideoHolder, 0}},
        {C::MediaHoldersVertVideoHolder, {H::VideoHolder, 1}},
        {C::MediaHoldersEmbeddedPageHolder, {H::EmbeddedPageHolder, -1}},
        {C::MediaHoldersGraphicMessageHolder, {H::GraphicMessageHolder, -1}},
        {C::MediaHoldersBookHolder, {H::BookHolder, -1}},
    };
    for (const auto& [rowId, holder] : kHolders)
        if (rowId == id)
            return holder;
    // An id outside the table gets the defaults, None and -1, which callers can test for.
    return {};
}

void AddHolderOfRow(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    const HolderOfRow holder = HolderOf(row.id);
    if (holder.holderType == HolderType::None)
        return;
    // Zero is a real orientation, so the test is for negative values. The vertical video row gives
    // 1, which is stored before the holder is checked and added, and stays stored even if the
    // holder is refused.
    if (holder.videoOrientation >= 0)
        app.menus.videoOrientation = holder.videoOrientation;
    addHolder(app, host, holder.holderType);
}

void CommitSelection(AppContext& app, MenuHost&, const MenuCommand&)
{
    CommitSelectionBeforeAdding(app.doc);
}

void MatchGuideToHolder(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    // The member pointer lets each table row name the page flag that must be set before its guide
    // can be added.
    struct Guide { CommandId id; bool HolderPresentFlags::*holder; HolderType guide; };
    static constexpr Guide kGuides[] = {
        {CommandId::MediaHolderGuideSlideshowHolder, &HolderPresentFlags::slideshowHolder,
         HolderType::SlideshowGuide},
        {CommandId::MediaHolderGuidePhotoHolder, &HolderPresentFlags::photoHolder,
         HolderType::PopupPhotoGuide},
        {CommandId::MediaHolderGuideMenuPhotoHolder, &HolderPresentFlags::menuPhotoHolder,
         HolderType::MenuPhotoGuide},
        {CommandId::MediaHolderGuideGraphicMessageHolder,
         &HolderPresentFlags::graphicMessageHolder, HolderType::GraphicMessageGuide},
    };
    for (const Guide& g : kGuides) {
        if (g.id != row.id)
            continue;
        host.hideMenuPanels();
        // Reads the flag that the matching table row points to. If it is clear, the alert names
        // the holder by the row's label, trimmed so that padding spaces do not end up inside the
        // sentence.
        if (app.page.holderPresentFlags.*g.holder)
            addHolder(app, host, g.guide);
        else
            ShowAlert(app,
                      QStringLiteral("Project must have a %1 for guide to match")
                          .arg(row.label().trimmed()),
                      AlertKind::Information);
        // Only one table row can match, so the search ends here; an id that is not in the table
        // falls out of the loop with no effect.
        return;
    }
}

void OpenBookPageGuide(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    // The missing holder is reported first, then a guide that already exists; the list of guide
    // kinds opens only when the page has the holder and no guide yet.
    const HolderPresentFlags& present = app.page.holderPresentFlags;
    if (!present.bookHolder) {
        ShowAlert(app, QStringLiteral("Project must have a Book Holder for guide to match"),
                  AlertKind::Information);
    } else if (present.bookPageGuide) {
        app.prompter.message(QStringLiteral("A page can only have one Book Page Guide."));
    } else {
        OpenThirdDropdown(app, host, QStringLiteral("Book Page Guide"),
                          QStringLiteral("Book Page Guide"), row.listWidth);
    }
}

void OpenUserGuide(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    if (app.page.holderPresentFlags.userGuide)
        app.prompter.message(QStringLiteral("A page can only have one Screen Data Guide."));
    else
        OpenThirdDropdown(app, host, QStringLiteral("User Selected Guide"),
                          QStringLiteral("User Selected Guide"), row.listWidth);
}

void AddBookPageGuide(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    // Any row other than the standard book gives the up-and-down guide, so this handler must be
    // bound only to the two rows of that list.
    addHolder(app, host,
              row.id == CommandId::BookPageGuideStandardBook ? HolderType::BookPageGuide
                                                             : HolderType::BookPageGuideUpDown);
}

void ChoosePageBorder(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    // Closes the panels before the row is looked up, so a colour panel opened below is not closed
    // again by this call.
    host.hideAllPanels();
    using C = CommandId;
    static constexpr std::pair<C, PageBorderChoice> kChoices[] = {
        {C::BorderNone, PageBorderChoice::None},     {C::BorderThin, PageBorderChoice::Thin},
        {C::BorderMedium, PageBorderChoice::Medium}, {C::BorderWide, PageBorderChoice::Wide},
        {C::BorderColor, PageBorderChoice::Color},
    };
    // Gives the table's end when no entry has the row's id; that must be tested before the result
    // is used.
    const auto* choice = std::find_if(std::begin(kChoices), std::end(kChoices),
                                      [&](const auto& c) { return c.first == row.id; });
    // The first test guards the dereference in the second. The panel opens only if
    // SelectPageBorder returns true, and it is preset to the border colour as it stands after that
    // call.
    if (choice != std::end(kChoices) && SelectPageBorder(app, choice->second))
        app.windows.showColorPanel(ColorTarget::PageBorder, app.page.borderColor);
}

void ArmUserGuide(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    // The next drag on the page draws the guide's rectangle (the release adds it).
    host.hideMenuPanels();
    // The press mode, the pick flag and the guide kind below belong together; changing one without
    // the others would leave the drag half prepared.
    app.view.canvas.pressMode = PressMode::PickGuideRect;
    app.menus.pickPointMode = true;
    app.desktop.setCursor(Qt::PointingHandCursor);
    // The kind is kept on the canvas because this row is no longer at hand when the drag ends.
    // Every id other than the transparent row selects the plain user guide.
    app.view.canvas.guideRectKind = row.id == CommandId::UserSelectedGuideTransparent
                                        ? HolderType::TransparentUserGuide
                                        : HolderType::UserGuide;
}

}  // namespace kv::commands
