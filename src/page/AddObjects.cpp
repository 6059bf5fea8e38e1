/*
 * Adds new objects to a page: text boxes, colour panels, link tags, content pictures, grids and
 * frames. Each add function makes or receives a bitmap, announces a single load in the command
 * counters and inserts the bitmap, getting an object number back, with 0 meaning failure. Only
 * then does it fill in the object's fields, mark the page or object as changed and reload the
 * thumbnails. Content pictures take two calls: ChooseContentPicture checks the limits and loads
 * the file, and AddContentPicture inserts the result.
 */
#include "page/AddObjects.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/KVGlobals.h"
#include "base/Numbers.h"
#include "base/PageOperations.h"
#include "base/Windows.h"
#include "page/DrawnLines.h"
#include "page/LayerStrip.h"
#include "page/NewObjectFields.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/PageCommandState.h"
#include "page/PageLifecycle.h"
#include "page/Selection.h"
#include "pixels/JpegFiles.h"
#include "platform/ProductPaths.h"
#include "platform/Prompter.h"

#include <QDir>
#include <QFile>

#include <algorithm>

using namespace kv::platform;
using namespace kv::pixels;
using namespace kv::base;

namespace kv::page {

namespace {

// The object limit; false (after the alert) when the page is full.
bool belowObjectLimit(PageDocument& doc, Prompter& prompter)
{
    // With a limit of 10, a page holding 9 objects still takes one more and a page holding 10 does
    // not.
    if (doc.page.graphicCount < doc.page.maxGraphics)
        return true;
    ShowAlert(prompter, QString::fromLatin1(kObjectLimitMessage), AlertKind::Information);
    return false;
}

// Picture slots are a limit of their own beside the object count; the caller chooses the kind of
// alert.
bool hasPictureSlot(PageDocument& doc, Prompter& prompter, AlertKind kind)
{
    if (HasFreeImageSlot(doc.page))
        return true;
    ShowAlert(prompter, QString::fromLatin1(kPictureSlotLimitMessage), kind);
    return false;
}

// A content folder as the start of a chooser: the Documents folder when it is not set.
QString contentFolder(const QString& folder)
{
    // A folder that is set but no longer exists also falls back to Documents.
    return folder.isEmpty() || !QDir(folder).exists() ? GetDocumentsFolder() : folder;
}

// The new object is the selection, changed, with the edit buttons and object tools on.
void finishNewObject(PageDocument& doc, int index)
{
    Page& page = doc.page;
    // Set before the helpers below, which receive the document but not the object's number.
    page.currentGraphic = index;
    page.object(index).graphicChanged = true;
    EnableEditButtons(doc, true);
    EnableObjectTools(doc, true);
    doc.lifecycle.pageChanged = true;
    LoadThumbnailImages(doc);
}

// SubImage a quarter of the visible width wide with the bitmap's ratio, where the new
// picture stands.
void quarterWidthPlace(PageDocument& doc, int index, QSize bitmap)
{
    Page& page = doc.page;
    // Only the size is replaced, so the top-left corner stays. With 1200 visible pixels and an 800
    // x 1600 bitmap the object becomes 300 x 600 on screen.
    QRectF place = ObjectImageRect(doc.view, page, index);
    const double visibleW =
        doc.view.viewVisibleSize.isEmpty() ? PageImageSize(doc.view, page).width() : doc.view.viewVisibleSize.width();
    const double w = visibleW / 4.0;
    place.setSize(QSizeF(w, w * bitmap.height() / std::max(1, bitmap.width())));
    SetObjectCorners(doc.view, page, index, place);
}

}  // namespace

bool AddTextBox(AppContext& app)
{
    Page& page = app.page;
    app.doc.commitSelection();
    if (!belowObjectLimit(app.doc, app.prompter))
        return false;
    app.prompter.pumpEvents();
    Bitmap thumbnail = ReadPictureFile(app.paths.resourcesDir + QStringLiteral("TextThumbnail.jpg"));
    // A missing or unreadable thumbnail file does not stop the add; an opaque light grey square
    // takes its place.
    if (thumbnail.isEmpty())
        thumbnail = Bitmap(kThumbnailSide, kThumbnailSide, 0xFFD3D3D3);
    app.command.numImagesToLoad = 1;
    app.command.numImagesLoaded = 0;
    const int index = LoadSubImage(app.doc, app.prompter, thumbnail);
    // Object numbers start at 1, so 0 can only mean that nothing was inserted; leaving here keeps
    // the field code from touching a wrong object.
    if (index == 0)
        return false;

    const QSizeF image = PageImageSize(app.view, page);
    // The zoom is a divisor below, so a value that is not positive is replaced by 1.
    const double zoom = app.view.zoomFactor > 0 ? app.view.zoomFactor : 1.0;
    const PreviousObject& last = app.view.canvas.previous;
    TCollageGraphic& g = page.graphic(index);
    // The general fields for the kind come first, so that the specific values set below stand.
    SetNewObjectFields(g, NewObjectKind::TextBox);
    g.textStyle.fontFamily = app.settings.lastFontSelected;
    g.geometry.initialScreenW = float(image.width() / zoom);
    g.geometry.initialScreenH = float(image.height() / zoom);
    g.geometry.initialZoomFactor = float(zoom);
    // Corners are fractions of the page image. Unscrolled at zoom 1 on a 1000 x 800 image, they
    // run from 0.01 to 0.51 across and from 0.0125 to 0.0875 down. The width is divided by the
    // zoom, so at zoom 2 it is a quarter of the image; the height is always 60 screen pixels.
    const double x1 = (app.view.viewScroll.x() + 10) / image.width();
    g.geometry.corners = RoundedCorners(x1, (app.view.viewScroll.y() + 10) / image.height(), x1 + 0.5 / zoom,
                               (app.view.viewScroll.y() + 70) / image.height());
    // The new box takes over the previous text settings. Zero counts as not set: the justification
    // then stays as it is, the size becomes 48 and the colour opaque black.
    if (last.fontJustify != 0)
        g.textStyle.justify = last.fontJustify;
    g.textStyle.fontSize = last.fontSize != 0.0f ? last.fontSize : 48.0f;
    g.textStyle.color = last.textColor != 0 ? last.textColor : 0xFF000000;
    app.view.shadowControls = {};

    // Cleared before the activation, so that an earlier closing of the panel by hand does not
    // carry over to this box.
    app.view.canvas.live.textPanelManuallyClosed = false;
    page.object(index).graphicChanged = true;
    ActivateTextBox(app.doc, app.operations, index);
    app.lifecycle.pageChanged = true;
    LoadThumbnailImages(app.doc);
    return true;
}

bool AddColorPanel(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations)
{
    Page& page = doc.page;
    doc.commitSelection();
    doc.view.canvas.live.selectionRect.minSize = 3;
    if (!belowObjectLimit(doc, prompter))
        return false;
    prompter.pumpEvents();
    const bool forBook = doc.view.canvas.bookEditorOpen;
    const QRgb fill = forBook ? 0xFFADD8E6 : 0xFF000000;
    QSize size;
    if (forBook) {
        // The bitmap has half the book holder's ratio: a ratio of 1.5 gives 1200 x 1600. The lower
        // bound of 1 keeps the bitmap from having no width.
        size = QSize(std::max(1, NearestInt(page.multiPage.bookHolderRatio * 800.0)), 1600);
    } else {
        // Outside the book editor the panel is a square with the page's shorter side.
        const int side = std::max(1, std::min(page.pageWidth, page.pageHeight));
        size = QSize(side, side);
    }
    doc.command.numImagesToLoad = 1;
    doc.command.numImagesLoaded = 0;
    const int index = LoadSubImage(doc, prompter, Bitmap(size.width(), size.height(), fill));
    if (index == 0)
        return false;
    quarterWidthPlace(doc, index, size);
    TCollageGraphic& g = page.graphic(index);
    SetNewObjectFields(g, NewObjectKind::ColorPanel);
    g.toolID = forBook ? 1 : 0;
    g.color = fill;
    doc.view.shadowControls = {};
    ActivateSubImage(doc, operations, index);
    // The frame is adjusted after the activation, so these values are the ones that remain.
    // Proportions are locked only in the book editor, where the panel's ratio comes from the
    // holder.
    SelectionFrame& frame = doc.view.canvas.live.selectionRect;
    frame.rotation = 0.0f;
    frame.visible = true;
    frame.proportional = forBook;
    doc.view.canvas.live.hideEnabled = true;
    finishNewObject(doc, index);
    return true;
}

bool AddLinkTag(AppContext& app)
{
    Page& page = app.page;
    app.doc.commitSelection();
    app.view.canvas.live.selectionRect.minSize = 3;
    if (!belowObjectLimit(app.doc, app.prompter))
        return false;
    app.prompter.pumpEvents();
    const QSizeF view = PageImageSize(app.view, page);
    // The tag bitmap is as large as the page image, so the quarter-width place below gives the tag
    // the page's proportions.
    const QSize size(std::max(1, NearestInt(view.width())), std::max(1, NearestInt(view.height())));
    Bitmap tag(size.width(), size.height());
    const Bitmap tagPicture =
        ReadPictureFile(app.paths.mediaButtonsDir + QStringLiteral("TagRectImage.png"));
    // The tag picture is stretched to that size without keeping its own ratio.
    if (!tagPicture.isEmpty())
        tag = Bitmap(tagPicture.image().scaled(size));
    else
        tag.fill(0x40808080);  // a faint grey hot spot, so that the tag can be found
    app.command.numImagesToLoad = 1;
    app.command.numImagesLoaded = 0;
    const int index = LoadSubImage(app.doc, app.prompter, tag);
    if (index == 0)
        return false;
    quarterWidthPlace(app.doc, index, size);
    TCollageGraphic& g = page.graphic(index);
    SetNewObjectFields(g, NewObjectKind::LinkTag);
    app.view.shadowControls = {};
    ActivateSubImage(app.doc, app.operations, index);
    SelectionFrame& frame = app.view.canvas.live.selectionRect;
    frame.proportional = false;
    frame.rotation = 0.0f;
    frame.visible = true;
    // Called once the frame's rotation and visibility are set.
    PositionRotationHandles(app.doc);
    finishNewObject(app.doc, index);
    return true;
}

std::optional<ContentPictureFile> ChooseContentPicture(PageDocument& doc, platform::Prompter& prompter,
                                                       const platform::ProductPaths& paths, ContentPicture kind)
{
    doc.commitSelection();
    // The second limit is checked only when the first passes, so at most one alert appears.
    if (!belowObjectLimit(doc, prompter) || !hasPictureSlot(doc, prompter, AlertKind::Information))
        return std::nullopt;
    doc.command.imageType = 2;
    QString folder;
    QString filter;
    switch (kind) {
    case ContentPicture::Button:
        folder = paths.buttonsDir;
        filter = QString::fromLatin1(kButtonFilter);
        break;
    case ContentPicture::Mask:
        folder = paths.masksDir;
        filter = QString::fromLatin1(kMaskFilter);
        break;
    case ContentPicture::MediaButton:
        folder = paths.mediaButtonsDir;
        filter = QString::fromLatin1(kMediaButtonFilter);
        break;
    }
    const QString file =
        prompter.chooseOpenFile(QStringLiteral("Open"), contentFolder(folder), filter);
    // Cancelling ends quietly, while an unreadable file is reported below; the caller gets no
    // value in either case.
    if (file.isEmpty())
        return std::nullopt;
    // The picture is loaded before any object exists, so a bad file leaves no half-made object on
    // the page.
    Bitmap picture = LoadPictureFile(file);
    if (picture.isEmpty()) {
        ShowImageLoadFailed(prompter, file);
        return std::nullopt;
    }
    return ContentPictureFile{file, std::move(picture)};
}

bool AddContentPicture(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations,
                       ContentPicture kind, const ContentPictureFile& chosen)
{
    // The object and picture limits are not checked again here; ChooseContentPicture does that
    // before it asks for a file.
    Page& page = doc.page;
    const QString& file = chosen.file;
    doc.command.numImagesToLoad = 1;
    doc.command.numImagesLoaded = 0;
    const int index = NewSubImageFromLibraryOrCamera(doc, prompter, chosen.picture);
    if (index == 0)
        return false;
    TCollageGraphic& g = page.graphic(index);
    // Buttons and masks lose the proportional setting; a media button keeps what the insertion
    // gave it.
    if (kind != ContentPicture::MediaButton)
        g.geometry.proportional = 0;
    g.isMask = kind == ContentPicture::Mask;
    // A mask does not get the file recorded in fileSpec, while both kinds of button do.
    if (kind != ContentPicture::Mask)
        g.fileSpec = file;
    if (kind == ContentPicture::MediaButton)
        operations.setMediaButtonLink(index, file);
    page.object(index).graphicChanged = true;
    // The new picture is lifted and then committed at once, in this order, unlike the colour panel
    // and link tag, which end with a selection frame set up.
    LiftCurrentSelection(doc, operations);
    doc.commitSelection();
    EnableObjectTools(doc, true);
    LoadThumbnailImages(doc);
    return true;
}

// Photo grid and photo frame: a black square coloured in the colour panel.
void AddGridOrFrame(AppContext& app, bool frame)
{
    Page& page = app.page;
    app.doc.commitSelection();
    if (!belowObjectLimit(app.doc, app.prompter))
        return;
    // The file is asked for before anything is inserted, so cancelling adds no object.
    const QString file = app.prompter.chooseOpenFile(
        QStringLiteral("Open"), contentFolder(frame ? app.paths.framesDir : app.paths.gridsDir),
        QString::fromLatin1(frame ? kFrameFilter : kGridFilter));
    if (file.isEmpty())
        return;
    const int side = std::max(1, std::min(page.pageWidth, page.pageHeight));
    app.command.numImagesToLoad = 1;
    app.command.numImagesLoaded = 0;
    const int index = LoadSubImage(app.doc, app.prompter, Bitmap(side, side, 0xFF000000));
    if (index == 0)
        return;
    TCollageGraphic& g = page.graphic(index);
    SetNewObjectFields(g, NewObjectKind::GridOrFrame);
    g.isFrame = frame;
    // The object's own bitmap is just the black square; the chosen file is recorded by its path.
    g.gridSpec = file;
    app.view.shadowControls.width = 3;
    app.view.shadowControls.density = 150;
    page.currentGraphic = index;
    page.object(index).graphicChanged = true;
    app.lifecycle.pageChanged = true;
    // Object tools are switched on here for a frame only, and edit buttons for neither kind, which
    // is why finishNewObject is not used.
    if (frame)
        EnableObjectTools(app.doc, true);
    // The colour panel's OK places a new grid or frame once its lines are coloured.
    app.windows.showColorPanel(frame ? ColorTarget::NewPhotoFrame : ColorTarget::NewGrid,
                               0xFF000000);
    LoadThumbnailImages(app.doc);
}

void CommitSelectionBeforeAdding(PageDocument& doc)
{
    doc.commitSelection();
}

bool ChooseFavoritePictureFolder(AppContext& app)
{
    const QString folder = app.windows.chooseFavoriteFolder();
    // An empty answer leaves the remembered picture folder as it was and tells the caller not to
    // go on.
    if (folder.isEmpty())
        return false;
    app.settings.lastOpenedImageDir = folder;
    return true;
}

}  // namespace kv::page
