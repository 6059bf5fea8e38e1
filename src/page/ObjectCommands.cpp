/*
 * Pastes, duplicates, copies and deletes whole objects together with their picture files in the
 * working folder. Pasting and duplicating are split in two, so that a caller can act between the
 * check or the copy and the step that finishes the command. Copying a multi-selection goes through
 * a temporary merged object, which DoObjectDelete removes again. Many steps depend on order,
 * because object indexes shift on removal and files are named after slot numbers held in the
 * records.
 */
#include "page/ObjectCommands.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/Numbers.h"
#include "base/PageOperations.h"
#include "page/MoveUndo.h"
#include "page/ObjectLinks.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/PageCommandState.h"
#include "page/PageLifecycle.h"
#include "page/Restacking.h"
#include "page/Selection.h"
#include "page/WorkingFolder.h"
#include "pixels/JpegFiles.h"
#include "platform/Desktop.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <exception>
#include <vector>

using namespace kv::pixels;
using namespace kv::base;

namespace kv::page {

namespace {

// An empty name, or one for which the folder gives no path, is skipped, and a file that cannot be
// removed is passed over silently.
void removeWorkingFile(const WorkingFolder& folder, const QString& name)
{
    if (name.isEmpty())
        return;
    if (const std::optional<QString> path = folder.filePath(name))
        QFile::remove(*path);
}

// Also false when the folder gives no path for the name.
bool workingFileExists(const WorkingFolder& folder, const QString& name)
{
    const std::optional<QString> path = folder.filePath(name);
    return path && QFile::exists(*path);
}

// Every object linked to a holder of this kind loses the link.
void dropLinks(Page& page, LinkType linkType)
{
    for (int k = 1; k <= page.graphicCount; ++k) {
        TCollageGraphic& g = page.graphic(k);
        if (g.link.type == linkType) {
            g.link.type = LinkType::None;
            g.link.target.clear();
        }
    }
}

// The link kind that needs a holder of this kind on the page (None: none).
LinkType linkTypeOfHolder(HolderType holderType)
{
    switch (holderType) {
    case HolderType::TextHolder: return LinkType::PopupText;
    case HolderType::VideoHolder: return LinkType::Video;
    case HolderType::PdfHolder: return LinkType::Pdf;
    case HolderType::GraphicMessageHolder: return LinkType::GraphicMessage;
    case HolderType::BookHolder: return LinkType::BookLink;
    case HolderType::EmbeddedPageHolder: return LinkType::EmbeddedPage;
    default: return LinkType::None;
    }
}

// Duplicates object o (a picture or a panel whose full picture exists); returns the new
// index, 0 when nothing was added. The copy is selected with its source as the previous
// object, to be restacked in front of it.
int duplicateObject(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations, int o)
{
    Page& page = doc.page;
    const WorkingFolder folder = doc.folder;
    // Held by value, because it is still read after the page has gained an object.
    const TCollageGraphic source = page.graphic(o);
    const bool panel = source.typeID == ObjectKind::Panel;
    const std::optional<QString> sourcePath = folder.filePath(ImgJpgFileName(source.pictureSlot));
    const Bitmap picture = sourcePath ? LoadPictureFile(*sourcePath) : Bitmap();
    // Covers both a name without a path and a file that does not load; the alert shows the bare
    // file name when there is no path.
    if (picture.isEmpty()) {
        ShowImageLoadFailed(prompter, sourcePath ? *sourcePath : ImgJpgFileName(source.pictureSlot));
        return 0;
    }
    // Both slots are looked up before a file is written, so running out of either leaves nothing
    // new in the folder.
    const int jpg = page.lowestFreePictureSlot();
    const int saved = page.lowestFreeRenderSlot();
    if (jpg == 0 || saved == 0) {
        ShowAlert(prompter, QString::fromLatin1(kPictureSlotLimitMessage), AlertKind::Information);
        return 0;
    }
    const std::optional<ObjectPictureCopies> copies = StoreObjectPicture(folder, picture, jpg);
    if (!copies) {
        ShowAlert(prompter, QString::fromLatin1(kNewPictureFailedMessage), AlertKind::Error);
        return 0;
    }
    if (!panel && workingFileExists(folder, LastJpgFileName(source.pictureSlot))) {
        const std::optional<QString> from = folder.filePath(LastJpgFileName(source.pictureSlot));
        const std::optional<QString> to = folder.filePath(LastJpgFileName(jpg));
        // QFile::copy does not overwrite, so a file left over under the new slot's name has to go
        // first, or the copy would keep the old picture.
        QFile::remove(*to);
        QFile::copy(*from, *to);
    }

    PageObject copy;
    TCollageGraphic& d = copy.graphic;
    // The record starts from the defaults and takes over just the fields listed below. Links,
    // captions and the holder type are not among them, so the copy of a holder does not become a
    // second holder.
    InitGraphic(d);
    d.typeID = source.typeID;
    d.pictureSlot = jpg;
    d.savedImageID = saved;
    d.isLoadedPhoto = true;
    d.geometry.rotation = source.geometry.rotation;
    d.opacity = source.opacity;
    d.visible = true;
    d.disabled = false;
    d.isMainImage = false;
    d.isMask = source.isMask;
    d.maskSpec = source.maskSpec;
    d.isGrid = source.isGrid;
    d.gridSpec = source.gridSpec;
    d.isFrame = source.isFrame;
    d.frame.width = source.frame.width;
    d.frame.sizeStep = source.frame.sizeStep;
    d.bgColor = source.bgColor;
    d.solid = source.solid;
    d.frame.color = source.frame.color;
    d.frame.isTextured = source.frame.isTextured;
    d.frame.textureStr = source.frame.textureStr;
    d.dropShadow.width = source.dropShadow.width;
    d.dropShadow.opacity = source.dropShadow.opacity;
    d.isTextured = source.isTextured;
    d.textureStr = source.textureStr;
    // A panel carries its fill colour and line settings along, but its shadow angle is set to 45
    // whatever the source has. A picture carries its blend mode and cutout flag instead.
    if (panel) {
        d.color = source.color;
        d.isLine = source.isLine;
        d.lineThickness = source.lineThickness;
        d.dropShadow.angle = 45;
    } else {
        d.blendMode = source.blendMode;
        d.isCutout = source.isCutout;
        // Named after the new slot, so the copy refers to its own original and not to the source's
        // file.
        if (const std::optional<QString> original = folder.filePath(SavedOriginalFileName(jpg)))
            d.fileSpec = *original;
    }
    copy.picture = copies->picture;
    copy.thumbnail = copies->thumbnail;
    copy.renderCache = Bitmap(10, 10);
    copy.graphicChanged = true;

    // The copy stands 10 pixels (a panel 20) right of and below its source.
    const double step = panel ? 20.0 : 10.0;
    // Only the position changes: a picture at (100, 50) gives a copy at (110, 60), a panel one at
    // (120, 70), both in the source's size.
    const QRectF place = ObjectImageRect(doc.view, page, o).translated(step, step);
    // The copy is moved into the page here, so neither it nor d may be used below; the stored
    // record is reached by its index.
    const int d_index = page.appendObject(std::move(copy));
    if (d_index == 0) {
        ShowAlert(prompter, QString::fromLatin1(kObjectLimitMessage), AlertKind::Information);
        return 0;
    }
    SetObjectCorners(doc.view, page, d_index, place);
    // An empty level 1 differs from any geometry, so the first push is stored wherever the copy
    // stands.
    ClearMoveUndo(page, d_index);
    // The shadow controls are brought in line with the copy's record before it is selected and
    // committed.
    doc.view.shadowControls.width = source.dropShadow.width;
    doc.view.shadowControls.density = source.dropShadow.opacity;

    // The copy is selected and committed with its first undo level.
    ActivateSubImage(doc, operations, d_index);
    doc.commitSelection();
    doc.lifecycle.pageChanged = true;
    doc.objectsChanged.notify(doc);

    // It then goes directly above its source: commit the source so that it becomes the
    // previous object; the copy is restacked in front of it next.
    ActivateSubImage(doc, operations, o);
    doc.commitSelection();
    // Selecting the copy last leaves it current with the source as previous object, which is the
    // state the restacking in DuplicateSelection starts from.
    ActivateSubImage(doc, operations, d_index);
    return d_index;
}

}  // namespace

std::optional<Bitmap> CheckPasteClipboard(PageDocument& doc, platform::Prompter& prompter, platform::Desktop& desktop)
{
    Page& page = doc.page;
    // Happens even when nothing can be pasted afterwards.
    doc.commitSelection();
    const QImage image = desktop.clipboardImage();
    if (image.isNull()) {
        // Text brings an alert; a clipboard with neither picture nor text ends the command
        // silently.
        if (!desktop.clipboardText().isEmpty())
            ShowAlert(prompter, QString::fromLatin1(kInvalidClipboardMessage), AlertKind::Error);
        return std::nullopt;
    }
    // Tested after the clipboard, so the limit is reported only when there is a picture to add.
    if (page.graphicCount >= page.maxGraphics) {
        ShowAlert(prompter, QString::fromLatin1(kObjectLimitMessage), AlertKind::Information);
        return std::nullopt;
    }
    return Bitmap(image);
}

int PastePicture(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations,
                 const Bitmap& pasted)
{
    Page& page = doc.page;
    const WorkingFolder folder = doc.folder;
    // The file is a by-product: when the folder cannot be made or gives no path, the paste still
    // goes on from the bitmap in memory.
    if (folder.ensureExists()) {
        if (const std::optional<QString> path = folder.filePath(kPastedBitmapFileName))
            pixels::SaveBitmapFile(pasted, *path);
    }
    // The command state has to be in place before the object is made. The paste flag stays set
    // through selection, restacking and notification, and is cleared whether or not an object was
    // added.
    doc.command.numImagesToLoad = 1;
    doc.command.numImagesLoaded = 0;
    doc.command.pasteInProgress = true;
    const int index = NewSubImageFromLibraryOrCamera(doc, prompter, pasted);
    if (index > 0) {
        // The lock works once: the next successful paste disables object 1 and switches the lock
        // off.
        if (doc.view.canvas.lockLayerOne && page.graphicCount >= 1)
            page.graphic(1).disabled = true;
        doc.view.canvas.lockLayerOne = false;
        ActivateObject(doc, operations, index);
        // The stored index may no longer name an object, so it is checked first. The guide is then
        // entered as previous object by hand, after the activation, because the restacking places
        // the new picture relative to that one.
        if (doc.command.copiedGuideLayer > 0 && page.isObjectIndex(doc.command.copiedGuideLayer)) {
            doc.view.canvas.previous.prevObject = doc.command.copiedGuideLayer;
            ReorderLayer(doc, prompter, operations, Restack::BehindPrevObject);
        }
    }
    doc.objectsChanged.notify(doc);
    doc.command.pasteInProgress = false;
    return index;
}

void PasteClipboard(AppContext& app)
{
    if (const std::optional<Bitmap> pasted = CheckPasteClipboard(app.doc, app.prompter, app.desktop))
        PastePicture(app.doc, app.prompter, app.operations, *pasted);
}

int MakeDuplicateOfSelection(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations)
{
    Page& page = doc.page;
    const int o = page.currentGraphic;
    // Comes before the test of the selection, so a full page is reported even when nothing is
    // selected.
    if (page.graphicCount >= page.maxGraphics) {
        ShowAlert(prompter, QString::fromLatin1(kObjectLimitMessage), AlertKind::Information);
        return 0;
    }
    if (!page.isObjectIndex(o))
        return 0;
    const TCollageGraphic& g = page.graphic(o);
    const WorkingFolder folder = doc.folder;
    // A text box is refused with an alert, while a picture or panel whose full picture file is
    // absent falls through to 0 without one.
    if (g.typeID == ObjectKind::TextBox) {
        doc.commitSelection();
        ShowAlert(prompter, QString::fromLatin1(kTextNotDuplicatedMessage), AlertKind::Error);
    } else if ((g.typeID == ObjectKind::Picture || g.typeID == ObjectKind::Panel) &&
               workingFileExists(folder, ImgJpgFileName(g.pictureSlot))) {
        doc.commitSelection();
        // An exception on the way, such as failing memory for a large picture, ends in the same
        // alert as a copy that could not be stored.
        try {
            return duplicateObject(doc, prompter, operations, o);
        } catch (const std::exception&) {
            ShowAlert(prompter, QString::fromLatin1(kNewPictureFailedMessage), AlertKind::Error);
        }
    }
    return 0;
}

// Restacks only after a copy was made, since the previous object is set up for it only then.
void DuplicateSelection(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations)
{
    if (MakeDuplicateOfSelection(doc, prompter, operations) > 0)
        ReorderLayer(doc, prompter, operations, Restack::FrontOfPrevObject);
}

void CopySelectionToClipboard(PageDocument& doc, base::PageOperations& operations, platform::Desktop& desktop)
{
    Page& page = doc.page;
    CanvasState& canvas = doc.view.canvas;
    const int c = page.currentGraphic;
    // Nothing is copied while the crop rectangle is shown.
    if (!page.isObjectIndex(c) || canvas.live.cropRectVisible)
        return;
    const WorkingFolder folder = doc.folder;
    const TCollageGraphic selected = page.graphic(c);
    // Applies to a multi-selection too: its current object must have a full picture file.
    if (!workingFileExists(folder, ImgJpgFileName(selected.pictureSlot)))
        return;

    Bitmap picture;
    if (canvas.hasMultiSelect) {
        // The members are noted before the commit and the merge, so the list does not depend on
        // the flags outlasting either.
        std::vector<int> members;
        for (int i = 1; i <= page.graphicCount; ++i) {
            if (page.object(i).multiSelect)
                members.push_back(i);
        }
        doc.commitSelection();
        const int merged =
            operations.mergeSelectedObjects(true);
        if (!page.isObjectIndex(merged))
            return;
        // The merged picture must be loaded before the object is deleted, because the deletion
        // removes this file.
        if (const std::optional<QString> path =
                folder.filePath(ImgJpgFileName(page.graphic(merged).pictureSlot)))
            picture = LoadPictureFile(*path);
        if (page.currentGraphic == merged)
            doc.commitSelection();
        // Removal moves the objects above down one index, so the noted indexes stay right as long
        // as the merged object stood above the members.
        DoObjectDelete(doc, merged);
        // The merge hid the objects it was made of.
        for (int i : members) {
            if (page.isObjectIndex(i))
                page.graphic(i).visible = true;
        }
        // DoObjectDelete composed the page while the members were still hidden, so it has to be
        // composed again now that they show.
        ComposePage(doc);
        doc.objectsChanged.notify(doc);
    } else {
        if (const std::optional<QString> path = folder.filePath(ImgJpgFileName(selected.pictureSlot)))
            picture = LoadPictureFile(*path);
        const LiveControls& live = canvas.live;
        // This branch does not commit the selection, so the opacity is read from the live control.
        // A value of 40 paints the picture at 0.4 onto a transparent image.
        if (!picture.isEmpty() && live.opacityValue < 100) {
            QImage faded(picture.size(), QImage::Format_ARGB32_Premultiplied);
            faded.fill(Qt::transparent);
            QPainter painter(&faded);
            painter.setOpacity(live.opacityValue / 100.0);
            painter.drawImage(0, 0, picture.toImage());
            painter.end();
            picture = Bitmap(faded);
        }
        // Added after the fading, so that step does not weaken the captions.
        if (!selected.captions.upper.isEmpty() || !selected.captions.lower.isEmpty())
            operations.addCaptionsToImage(picture, selected);
        if (!picture.isEmpty() && selected.frame.width > 0 && live.subImage.width() > 0) {
            // The ratio of the framed to the bare picture on screen is applied to the full
            // picture's width, and the height grows by the same number of pixels. With 220 to 200
            // on screen, a 1000 by 600 picture becomes 1100 by 700, and centring it leaves a
            // border of 50 on each side.
            const double f = live.frameImage.width() / live.subImage.width();
            const int w = NearestInt(picture.width() * f);
            const int h = picture.height() + (w - picture.width());
            // A frame image without width gives w = 0, and the picture then stays unframed.
            if (w > 0 && h > 0) {
                QImage framed(w, h, QImage::Format_ARGB32_Premultiplied);
                framed.fill(QColor::fromRgba(selected.frame.color));
                QPainter painter(&framed);
                painter.drawImage((w - picture.width()) / 2, (h - picture.height()) / 2,
                                  picture.toImage());
                painter.end();
                picture = Bitmap(framed);
            }
        }
    }
    // If no picture came about, the clipboard keeps what it held.
    if (!picture.isEmpty())
        desktop.setClipboardImage(picture.toImage());
}

void DoObjectDelete(PageDocument& doc, int i)
{
    Page& page = doc.page;
    if (!page.isObjectIndex(i))
        return;
    const WorkingFolder folder = doc.folder;
    // Runs while the object still has its index and its link, which decide whether another object
    // shares the files.
    ClearObjectLinkFiles(doc, i);

    TCollageGraphic& g = page.graphic(i);
    // The pointer is null for a holder type that has no flag on the page.
    if (bool* flag = HolderPresentFlag(page.holderPresentFlags, g.holderType))
        *flag = false;
    if (g.holderType == HolderType::PhotoHolder) {
        // Popup photo links go; the linked picture goes with the last of them.
        for (int k = 1; k <= page.graphicCount; ++k) {
            TCollageGraphic& linked = page.graphic(k);
            if (linked.link.type != LinkType::PopupPhoto)
                continue;
            // Copied before the link is cleared, since the name is needed for the removal below.
            const QString file = linked.link.target;
            linked.link.type = LinkType::None;
            linked.link.target.clear();
            bool stillLinked = false;
            // Looks for popup photo links that remain after this one was cleared. With three
            // linked objects, the first two passes still find one and keep the file; the third
            // finds none and removes it.
            for (int m = 1; m <= page.graphicCount; ++m)
                stillLinked = stillLinked || page.graphic(m).link.type == LinkType::PopupPhoto;
            if (!stillLinked)
                removeWorkingFile(folder, file);
        }
    } else if (g.holderType == HolderType::SlideshowHolder) {
        // The slide pictures of the slideshow editor's list; only the working folder's
        // own files are deleted, whatever folder an entry names.
        for (const QString& entry : page.multiPage.ssEditorFiles)
            removeWorkingFile(folder, QFileInfo(entry).fileName());
    } else if (g.holderType == HolderType::MenuPhotoHolder) {
        PageWebSettings& web = page.webPage;
        // The count is capped so that the loop stays inside the arrays, whose items start at
        // element 1.
        const int items = std::min(web.menuItemCount, kMaxMenuItems);
        for (int k = 1; k <= items; ++k) {
            web.menuItemNames[size_t(k)].clear();
            web.menuItemLinks[size_t(k)].clear();
            web.menuItemTypes[size_t(k)] = 0;
        }
    } else if (const LinkType linkType = linkTypeOfHolder(g.holderType);
               linkType != LinkType::None) {
        // Reached only with a real link kind; None would match every unlinked object.
        dropLinks(page, linkType);
    }
    g.holderType = HolderType::None;

    // The names come from slot numbers in the record, so the files must go before removeObject;
    // after it, g may no longer refer to this object.
    for (const QString& name : {ImgJpgFileName(g.pictureSlot), SmlJpgFileName(g.pictureSlot),
                                SavedImgFileName(g.savedImageID), LastJpgFileName(g.pictureSlot)})
        removeWorkingFile(folder, name);
    removeWorkingFile(folder, g.link.target);

    CanvasState& canvas = doc.view.canvas;
    // Keeps the live index on the same object: with 5 live, deleting 3 makes it 4, deleting 5
    // makes it 0 and deleting 7 leaves it.
    if (canvas.liveObject == i)
        canvas.liveObject = 0;
    else if (canvas.liveObject > i)
        --canvas.liveObject;
    page.removeObject(i);
    doc.view.shadowControls = {};
    // Composed last, without the removed object. The objectsChanged notification is left to the
    // caller, as in CopySelectionToClipboard.
    ComposePage(doc);
}

}  // namespace kv::page
