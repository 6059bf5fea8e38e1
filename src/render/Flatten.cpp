/*
 * Turns page objects into plain pixels, at four scopes: the whole page as a new main image, the
 * whole page as the background, a multiple selection as one new object, or a single object into
 * the background. RenderState's pageComposite is the shared canvas: startMergeDrawing puts a
 * ground there, drawObject paints on it, and the result must be read before the next composition
 * replaces it. Pending edits are committed before objects are read. New pictures are written
 * before the objects they stand for are deleted, so a failed write leaves the objects on the page.
 */
#include "render/Flatten.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/Conversions.h"
#include "base/PageOperations.h"
#include "page/LayerStrip.h"
#include "page/MoveUndo.h"
#include "page/Confirmations.h"
#include "page/ObjectCommands.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/ProgramError.h"
#include "page/PageCommandState.h"
#include "page/PageLifecycle.h"
#include "page/Selection.h"
#include "page/WorkingFolder.h"
#include "pixels/JpegFiles.h"
#include "platform/Errors.h"
#include "platform/Prompter.h"
#include "render/Compositor.h"
#include "render/ObjectRenderer.h"
#include "render/Paste.h"
#include "render/RenderState.h"
#include "render/TextBoxRenderer.h"
#include "pixels/BlurMasks.h"
#include "pixels/Primitives.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

using namespace kv::platform;
using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;

namespace kv::render {

namespace {

// Gives the empty bitmap when the folder yields no path for the name or the file is missing, so
// callers test isEmpty() only. The loader set in RenderState takes precedence over reading the
// file directly.
Bitmap loadWorkingPicture(const PageDocument& doc, const RenderState& render, const QString& name)
{
    const auto path = doc.folder.filePath(name);
    if (!path || !QFile::exists(*path))
        return Bitmap();
    return render.loadPicture ? render.loadPicture(*path) : ReadPictureFile(*path);
}

// Writes the picture to `path` in the format its target name asks for (the path itself
// may carry a temporary suffix).
bool writePicture(const Bitmap& picture, const QString& path, const QString& targetName)
{
    // An empty picture counts as a failed write, which keeps replacePictures from replacing a file
    // with nothing.
    if (picture.isEmpty())
        return false;
    if (targetName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return WriteWorkingPng(picture.toImage(), path);
    QImageWriter writer(path, "jpg");
    writer.setQuality(90);
    return writer.write(picture.toImage());
}

// Renames `from` over `to` (an existing `to` is replaced in one step).
bool renameOver(const QString& from, const QString& to)
{
    // The error_code overload reports a failure as a value instead of throwing, so callers can
    // fall back or clean up.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), error);
    return !error;
}

// Replaces several pictures at once: all new files are complete before any old one is
// replaced, so a failure leaves every old picture in place.
bool replacePictures(const std::vector<std::pair<QString, Bitmap>>& pictures)
{
    std::vector<QString> fresh;
    bool written = true;
    for (const auto& [path, picture] : pictures) {
        // Listed before it is written, so the cleanup below also removes a half-written file. The
        // suffix keeps it in the target's own folder, where a rename does not have to cross file
        // systems.
        fresh.push_back(path + QStringLiteral(".new"));
        if (!writePicture(picture, fresh.back(), path)) {
            written = false;
            break;
        }
    }
    if (written) {
        for (size_t k = 0; k < pictures.size() && written; ++k)
            written = renameOver(fresh[k], pictures[k].first);
    }
    // After a successful rename the temporary name is gone and this removal simply finds nothing.
    for (const QString& path : fresh)
        QFile::remove(path);
    return written;
}

// How a merge or flatten draws its objects: at full resolution, without editing marks,
// since the pixels become page content.
constexpr ComposeRequest kMergeDrawing{.resolution = Resolution::Full, .noEditingMarks = true};

// Starts a merge's drawing on `ground`. The merge renders at full resolution itself,
// which serves a full-resolution composition that a live edit left waiting.
void startMergeDrawing(RenderState& rs, Bitmap ground)
{
    rs.pageComposite = std::move(ground);
    rs.fullResolutionPending = false;
}

// Draws object i into pageComposite by its kind, as the compositor does.
void drawObject(AppContext& app, int i)
{
    const TCollageGraphic& g = app.page.graphic(i);
    if (g.typeID == ObjectKind::Picture || g.typeID == ObjectKind::Panel)
        DrawSubImage(app, i, kMergeDrawing);
    else if (g.typeID == ObjectKind::TextBox)
        DisplayText(app, i, kMergeDrawing);
}

// The page view's picture size in whole pixels.
QSize viewPixels(const PageDocument& doc)
{
    const QSizeF view = PageViewSize(doc);
    return QSize(std::max(1, RoundHalfEven(view.width())), std::max(1, RoundHalfEven(view.height())));
}

Bitmap stretched(const Bitmap& picture, QSize size)
{
    Bitmap out(size.width(), size.height());
    BMP_StretchDraw(out, picture);
    return out;
}

// The holder kinds a flatten keeps, in the order they are put back.
constexpr HolderType kKeptHolders[] = {
    HolderType::SlideshowHolder, HolderType::BookHolder,           HolderType::PhotoHolder,
    HolderType::PdfHolder,       HolderType::GraphicMessageHolder, HolderType::EmbeddedPageHolder,
    HolderType::TextHolder,      HolderType::VideoHolder,
};

// A holder's record and picture, copied out because MakeBitmapTheBackground resets the page before
// they are put back.
struct KeptHolder
{
    TCollageGraphic record;
    Bitmap picture;
};

}  // namespace

bool ReplaceWorkingPicture(const QString& path, const Bitmap& picture)
{
    return replacePictures({{path, picture}});
}

// Draws the objects from index 1 upwards over the full-size background, so a higher index covers a
// lower one. A mask cuts what has been drawn so far, background included, and leaves later objects
// whole. The result also stays in pageComposite; without a readable background the empty bitmap is
// returned and nothing is drawn.
Bitmap FlattenedPage(AppContext& app)
{
    Page& page = app.page;
    RenderState& rs = app.render;
    Bitmap background = loadWorkingPicture(app.doc, app.render, QString::fromLatin1(kFullBackgroundFile));
    if (background.isEmpty())
        return Bitmap();
    // The page so far lives in pageComposite; a mask is drawn on a white ground swapped in for
    // it, then swapped out again to cut the page. No page is copied per object.
    startMergeDrawing(rs, std::move(background));
    Bitmap ground;
    for (int i = 1; i <= page.graphicCount; ++i) {
        page.object(i).graphicChanged = true;
        const TCollageGraphic& g = page.graphic(i);
        if (g.isMask) {
            // A mask that is neither a picture nor a panel is passed over: it neither cuts nor
            // shows.
            if (g.typeID != ObjectKind::Picture && g.typeID != ObjectKind::Panel)
                continue;
            // The white ground is allocated at the first mask and only refilled for later ones,
            // which clears the previous mask's pixels.
            if (ground.size() != rs.pageComposite.size())
                ground = Bitmap(rs.pageComposite.width(), rs.pageComposite.height(), 0xFFFFFFFF);
            else
                ground.fill(0xFFFFFFFF);
            // drawObject paints only into pageComposite, so the ground takes its place for one
            // call. After the second swap, ground holds the drawn mask and pageComposite the page
            // again.
            std::swap(rs.pageComposite, ground);
            drawObject(app, i);
            std::swap(rs.pageComposite, ground);
            MakePngFromMask(rs.pageComposite, ground, rs.threads);
        } else {
            drawObject(app, i);
        }
    }
    // Drawn after the objects, so no mask cuts into the border.
    if (page.borderWidthNum > 0)
        DrawPageBorder(app.page, app.render);
    return rs.pageComposite;
}

// Resets the page and makes the picture its single main image over a white background of the same
// size. Returns the new object's index, or 0 for an empty picture, a failed staged write or a
// failed load. In the first two cases the old page is still intact; in the last it has already
// been reset.
int MakeBitmapTheBackground(AppContext& app, const Bitmap& picture)
{
    Page& page = app.page;
    if (picture.isEmpty())
        return 0;
    app.view.canvas.lockLayerOne = true;
    const ComputingPanelScope busy(app, QStringLiteral("Loading"));
    const int w = picture.width(), h = picture.height();

    // The new background is complete on disk before the page it replaces is emptied.
    const Bitmap white(w, h, 0xFFFFFFFF);
    // Half size by integer division, at least one pixel: a 3001-pixel side gives 1500.
    const Bitmap preview(std::max(1, w / 2), std::max(1, h / 2), 0xFFFFFFFF);
    QDir().mkpath(app.paths.programDataDir);
    // Staged in the program data folder because the working folder is ensured again only after the
    // reset. The stage name is a prefix, giving names such as NewPage_img_00.png.
    const QString stage = QDir(app.paths.programDataDir).filePath(QStringLiteral("NewPage"));
    const QString stagedFull = stage + QLatin1String(kFullBackgroundFile);
    const QString stagedRef = stage + QLatin1String(kScreenBackgroundFile);
    // If the first write fails the second is not tried; removing both names covers either case.
    if (!writePicture(white, stagedFull, stagedFull) || !writePicture(preview, stagedRef, stagedRef)) {
        QFile::remove(stagedFull);
        QFile::remove(stagedRef);
        ShowAlert(app, QString::fromLatin1(kFlattenWriteFailedMessage), AlertKind::Error);
        return 0;
    }

    app.operations.resetPage();
    page.pageWidth = w;
    page.pageHeight = h;
    // The page size in inches follows from 300 pixels per inch: a picture 2550 pixels wide makes a
    // page 8.5 inches wide.
    page.pageInchesWidth = float(w / 300.0);
    page.pageInchesHeight = float(h / 300.0);
    app.render.textBaseWidth = w;
    page.mainImageColor = 0xFFFFFFFF;
    app.lifecycle.projectOpened = true;
    const WorkingFolder folder = app.doc.folder;
    folder.ensureExists();
    const QString full = *folder.filePath(QString::fromLatin1(kFullBackgroundFile));
    const QString ref = *folder.filePath(QString::fromLatin1(kScreenBackgroundFile));
    // A rename can fail, for instance between two file systems; the copy then takes over, and the
    // staged files are removed below.
    if (!renameOver(stagedFull, full))
        QFile::copy(stagedFull, full);
    if (!renameOver(stagedRef, ref))
        QFile::copy(stagedRef, ref);
    QFile::remove(stagedFull);
    QFile::remove(stagedRef);

    app.command.numImagesToLoad = 1;
    app.command.numImagesLoaded = 0;
    const int n = LoadSubImage(app.doc, app.prompter, picture);
    if (n == 0)
        return 0;
    TCollageGraphic& g = page.graphic(n);
    g.disabled = true;
    g.frame.width = 0;
    g.frame.color = 0;
    g.dropShadow.width = 0;
    g.dropShadow.opacity = 0;
    g.dropShadow.angle = 45;
    g.isMainImage = true;
    g.isMask = g.isGrid = g.isFrame = g.isLine = false;
    // The object covers the page; the view is fitted to the page afterwards, so its
    // corners are the page's own rather than a frame measured on the old view.
    g.geometry.corners = {0, 0, 1, 1};
    page.object(n).graphicChanged = true;
    // Restarted after the corners are set, so the history holds no earlier place of the object.
    page.object(n).undoCoordinates = MoveUndoHistory{};
    PushMoveUndo(page, n);
    page.currentGraphic = 0;
    LoadThumbnailImages(app.doc);
    app.lifecycle.pageChanged = false;
    return n;
}

// Flattens the page into one main image and then puts the holder objects back on top as objects of
// their own. The order matters: holders are copied out first, the page is flattened while its
// objects and background still exist, and the page is reset after that. Returns false when the
// flattening or the new main image fails.
bool ComputePNG(AppContext& app)
{
    Page& page = app.page;
    app.doc.commitSelection();
    const ComputingPanelScope busy(app, QStringLiteral("Computing PNG"));

    // One entry per holder kind: with two objects of the same kind, the one with the higher index
    // is kept.
    std::map<HolderType, KeptHolder> holders;
    for (int i = 1; i <= page.graphicCount; ++i) {
        const TCollageGraphic& g = page.graphic(i);
        if (g.typeID != ObjectKind::Picture
            || std::find(std::begin(kKeptHolders), std::end(kKeptHolders), g.holderType)
                   == std::end(kKeptHolders))
            continue;
        // The slot's picture file is preferred; the picture in memory serves when the file is
        // missing or unreadable.
        Bitmap picture = loadWorkingPicture(app.doc, app.render, ImgJpgFileName(g.pictureSlot));
        if (picture.isEmpty())
            picture = page.object(i).picture;
        holders[g.holderType] = KeptHolder{g, picture};
    }

    const Bitmap flat = FlattenedPage(app);
    if (flat.isEmpty()) {
        ShowAlert(app, QString::fromLatin1(kFlattenWriteFailedMessage), AlertKind::Error);
        return false;
    }
    app.command.imageType = 1;
    if (MakeBitmapTheBackground(app, flat) == 0)
        return false;

    const WorkingFolder folder = app.doc.folder;
    // Goes through the fixed list rather than the map, so the holders' stacking order is that of
    // kKeptHolders, whatever it was before.
    for (HolderType kind : kKeptHolders) {
        const auto kept = holders.find(kind);
        if (kept == holders.end() || kept->second.picture.isEmpty())
            continue;
        PageObject object;
        object.graphic = kept->second.record;
        TCollageGraphic& g = object.graphic;
        // Both slots are taken from the free ones, so the holder never shares a render
        // cache file with another object.
        g.pictureSlot = page.lowestFreePictureSlot();
        g.savedImageID = page.lowestFreeRenderSlot();
        // Slot 0 means that none is free, so the remaining kinds are not tried either.
        if (g.pictureSlot == 0 || g.savedImageID == 0)
            break;
        g.isLoadedPhoto = true;
        g.storedImageSpec.clear();
        g.geometry.rotation = 0.0f;
        g.opacity = 1.0f;
        // Files left under this slot number by an earlier object are removed before the new
        // picture is stored.
        QFile::remove(*folder.filePath(ImgJpgFileName(g.pictureSlot)));
        QFile::remove(*folder.filePath(LastJpgFileName(g.pictureSlot)));
        std::optional<ObjectPictureCopies> copies =
            StoreObjectPicture(folder, kept->second.picture, g.pictureSlot);
        // Without stored copies this holder is left out, and the next kind is still tried.
        if (!copies)
            continue;
        object.picture = std::move(copies->picture);
        object.thumbnail = std::move(copies->thumbnail);
        object.renderCache = Bitmap(10, 10);
        object.graphicChanged = true;
        const int index = page.appendObject(std::move(object));
        if (index == 0)
            break;
        PushMoveUndo(page, index);
        if (bool* present = HolderPresentFlag(page.holderPresentFlags, kind))
            *present = true;
    }
    ApplyGraphics(app);
    LoadThumbnailImages(app.doc);
    app.lifecycle.pageChanged = false;
    return true;
}

// Makes the composed page the new background and leaves no objects, unlike ComputePNG, which keeps
// a main image and the holders. Both background files are replaced before the first object is
// deleted; when that fails, the function returns with the objects still in place.
bool FlattenAll(AppContext& app)
{
    Page& page = app.page;
    RenderState& rs = app.render;
    app.doc.commitSelection();
    ApplyGraphics(app, ComposeRequest{.resolution = Resolution::Full});
    // Kept as a separate bitmap because later compositions reuse pageComposite.
    const Bitmap full = rs.pageComposite;
    if (full.isEmpty())
        return false;
    const int pw = std::max(1, RoundHalfEven(PageViewSize(app.doc).width()));
    // The height follows the picture's own proportions, not the view's: a 2400 x 3000 page at view
    // width 600 gives 600 / 0.8 = 750.
    const int ph = std::max(1, RoundHalfEven(pw / (double(full.width()) / full.height())));
    const WorkingFolder folder = app.doc.folder;
    if (!replacePictures({{*folder.filePath(QString::fromLatin1(kFullBackgroundFile)), full},
                          {*folder.filePath(QString::fromLatin1(kScreenBackgroundFile)),
                           stretched(full, QSize(pw, ph))}})) {
        ShowAlert(app, QString::fromLatin1(kFlattenWriteFailedMessage), AlertKind::Error);
        return false;
    }
    // Deletes from the highest index down, so no remaining object is renumbered. The loop ends
    // because each deletion lowers graphicCount.
    while (page.graphicCount > 0)
        DoObjectDelete(app.doc, page.graphicCount);
    page.currentGraphic = 0;
    LoadThumbnailImages(app.doc);
    app.lifecycle.pageChanged = true;
    // Composes again so that the view shows the new background without objects.
    ApplyGraphics(app);
    return true;
}

// Turns a box in page fractions into pixels of an Sw x Sh picture and widens it by the margin on
// each side. For x from 0.1 to 0.5, Sw = 1000 and margin 20: left goes from 100 to 80, width from
// 400 to 440, so the right edge is at 520.
QRectF MergeCropRect(double minX, double minY, double maxX, double maxY, double margin, double Sw,
                     double Sh)
{
    double left = minX * Sw, top = minY * Sh;
    double width = (maxX - minX) * Sw, height = (maxY - minY) * Sh;
    left = std::max(0.0, left - margin);
    top = std::max(0.0, top - margin);
    width += 2 * margin;
    height += 2 * margin;
    // Limits the size to what lies between the moved corner and the picture's far edge; the result
    // is never negative.
    width = std::min(width, Sw - left);
    height = std::min(height, Sh - top);
    return QRectF(left, top, std::max(0.0, width), std::max(0.0, height));
}

// Draws the marked objects onto one canvas, crops it to their common box and adds the crop as a
// new object. The originals are then hidden (keepBase) or deleted. Returns the new object's index,
// or 0 when there is nothing to merge or a step fails; the originals are touched only after the
// new object exists.
int MergeSelectedObjects(AppContext& app, bool keepBase)
{
    Page& page = app.page;
    CanvasState& canvas = app.view.canvas;
    RenderState& rs = app.render;
    if (!canvas.hasMultiSelect || page.pageWidth <= 0 || page.pageHeight <= 0)
        return 0;
    app.doc.commitSelection();

    struct Bounds { double x1, y1, x2, y2; };
    std::vector<int> members;
    std::vector<Bounds> bounds;
    // The corners are read up front because the reading may throw ConversionError; a bad record
    // then stops the merge before the canvas is replaced.
    try {
        for (int i = 1; i <= page.graphicCount; ++i) {
            if (!page.object(i).multiSelect)
                continue;
            const TCollageGraphic& g = page.graphic(i);
            bounds.push_back({g.geometry.corners.x1, g.geometry.corners.y1,
                              g.geometry.corners.x2, g.geometry.corners.y2});
            members.push_back(i);
        }
    } catch (const ConversionError&) {
        ShowAlert(app, QString::fromLatin1(kPressErrorMessage), AlertKind::Error);
        return 0;
    }
    if (members.empty())
        return 0;

    const double q = double(page.pageWidth) / page.pageHeight;
    int W = page.pageWidth, H = page.pageHeight;
    if (page.pageWidth > page.pageHeight)
        H = std::max(1, RoundHalfEven(W / q));
    else
        W = std::max(1, RoundHalfEven(q * H));
    // Drawing starts on a fresh canvas, not on the background, so the merged object holds the
    // members alone.
    startMergeDrawing(rs, Bitmap(W, H));

    // The box starts inverted, minimum 1 and maximum 0, so the first member inside the page sets
    // its edges.
    double minX = 1, minY = 1, maxX = 0, maxY = 0;
    int maxFrame = 0, maxShadow = 0;
    for (size_t k = 0; k < members.size(); ++k) {
        const int i = members[k];
        const TCollageGraphic& g = page.graphic(i);
        page.object(i).graphicChanged = true;
        // A link tag is not drawn unless it is a text box, yet its corners still widen the box
        // below.
        if (!g.isLinkTag || g.typeID == ObjectKind::TextBox)
            drawObject(app, i);
        minX = std::min(minX, bounds[k].x1);
        minY = std::min(minY, bounds[k].y1);
        maxX = std::max(maxX, bounds[k].x2);
        maxY = std::max(maxY, bounds[k].y2);
        maxFrame = std::max(maxFrame, g.frame.width);
        maxShadow = std::max(maxShadow, g.dropShadow.width);
    }
    const Bitmap merged = rs.pageComposite;

    // The crop is measured on the page view, where the margin is in screen pixels, and
    // taken from the full-resolution picture.
    const QSizeF view = PageViewSize(app.doc);
    // The widest shadow and the widest frame set one margin for the whole box: shadow 5 and frame
    // 3 give 16 view pixels.
    const double margin = 2.0 * maxShadow + 2.0 * maxFrame;
    const QRectF crop = MergeCropRect(minX, minY, maxX, maxY, margin, view.width(), view.height());
    const double sx = W / view.width(), sy = H / view.height();
    // A QRect built from two points includes the second one, hence the - 1. With a view 600 wide
    // and W = 3000 the scale is 5: a crop from 80 to 520 becomes pixels 400 to 2599, which is 2200
    // wide. The intersection removes any overshoot from rounding.
    const QRect pixels = QRect(QPoint(RoundHalfEven(crop.left() * sx), RoundHalfEven(crop.top() * sy)),
                               QPoint(RoundHalfEven(crop.right() * sx) - 1,
                                      RoundHalfEven(crop.bottom() * sy) - 1))
                             .intersected(QRect(0, 0, W, H));
    if (pixels.isEmpty())
        return 0;
    const Bitmap cropped(merged.image().copy(pixels));

    canvas.live.multiSelectImageVisible = false;
    const int added = NewSubImageFromLibraryOrCamera(app.doc, app.prompter, cropped);
    if (!page.isObjectIndex(added))
        return 0;
    TCollageGraphic& g = page.graphic(added);
    // Back to page fractions; right() is the last pixel inside, so 1 is added to reach the edge.
    // Pixels 400 to 2599 of 3000 give 0.1333 to 0.8667 before rounding.
    g.geometry.corners = RoundedCorners(pixels.left() / double(W), pixels.top() / double(H),
                               (pixels.right() + 1) / double(W),
                               (pixels.bottom() + 1) / double(H));
    page.object(added).undoCoordinates = MoveUndoHistory{};
    PushMoveUndo(page, added);

    // Runs downwards so that a deletion renumbers only objects already visited.
    for (int i = page.graphicCount; i >= 1; --i) {
        if (!page.object(i).multiSelect)
            continue;
        if (keepBase)
            page.graphic(i).visible = false;
        else
            DoObjectDelete(app.doc, i);
        // After a deletion i may lie past the last object, so the index is checked again.
        if (page.isObjectIndex(i))
            page.object(i).multiSelect = false;
    }
    canvas.hasMultiSelect = false;
    // Covers every slot, used or not, so that no stale mark makes an object a member of the next
    // merge.
    for (int k = 0; k <= kMaxObjectSlots; ++k)
        page.object(k).multiSelect = false;

    // Deleting members below the new object lowers its index, so `added` is out of date: 6 becomes
    // 4 after two deletions. The code relies on the new object being the topmost.
    const int n = page.graphicCount;
    page.object(n).graphicChanged = true;
    page.currentGraphic = n;
    ActivateSubImage(app.doc, app.operations, n);
    app.doc.commitSelection();
    LoadThumbnailImages(app.doc);
    return n;
}

// Checks and asks before a merge; the merge itself is left to the caller. The pending edit is
// committed only after the user agrees, so a refusal leaves it open.
bool ConfirmMergeSelected(PageDocument& doc, Prompter& prompter)
{
    if (doc.page.currentGraphic == 0) {
        prompter.message(QString::fromLatin1(kNothingSelectedForMergeMessage));
        return false;
    }
    if (!DoNonReversibleOperation(doc, prompter, QString::fromLatin1(kNotReversibleQuestion)))
        return false;
    doc.commitSelection();
    return true;
}

// Paints one picture, panel or text box onto the background files and deletes the object. Since it
// becomes part of the background, it ends up beneath all remaining objects, whatever its index
// was. Any false return leaves the object on the page.
bool MergeObjectIntoBackground(AppContext& app, int i)
{
    Page& page = app.page;
    RenderState& rs = app.render;
    if (!page.isObjectIndex(i))
        return false;
    const ObjectKind kind = page.graphic(i).typeID;
    if (kind != ObjectKind::Picture && kind != ObjectKind::Panel && kind != ObjectKind::TextBox)
        return false;
    Bitmap background = loadWorkingPicture(app.doc, app.render, QString::fromLatin1(kFullBackgroundFile));
    if (background.isEmpty())
        return false;
    startMergeDrawing(rs, std::move(background));
    page.object(i).graphicChanged = true;
    drawObject(app, i);
    // Marked again after drawing, so that if the files cannot be written the object still counts
    // as changed, whatever the drawing did to the mark.
    page.object(i).graphicChanged = true;

    const WorkingFolder folder = app.doc.folder;
    if (!replacePictures({{*folder.filePath(QString::fromLatin1(kFullBackgroundFile)), rs.pageComposite},
                          {*folder.filePath(QString::fromLatin1(kScreenBackgroundFile)),
                           stretched(rs.pageComposite, viewPixels(app.doc))}})) {
        ShowAlert(app, QString::fromLatin1(kFlattenWriteFailedMessage), AlertKind::Error);
        return false;
    }
    DoObjectDelete(app.doc, i);
    app.lifecycle.pageChanged = true;
    return true;
}

// Merges the selected object and then clears the selection and refreshes the view, even when the
// merge was refused or failed. With no valid selection it does nothing.
void MergeSelectedIntoBackground(AppContext& app)
{
    Page& page = app.page;
    const int i = page.currentGraphic;
    if (!page.isObjectIndex(i))
        return;
    // Index and count are taken before the commit, because the commit may remove the object and i
    // would then name another one or none.
    const int count = page.graphicCount;
    app.doc.commitSelection();
    // An emptied text box left the page at its commit: nothing is left to merge.
    if (page.graphicCount == count)
        MergeObjectIntoBackground(app, i);
    page.currentGraphic = 0;
    // Composed with the selection already cleared, so the whole page is drawn rather than split
    // around a selected object.
    ApplyGraphics(app, ComposeRequest{.resolution = Resolution::Full});
    LiveControls& live = app.view.canvas.live;
    // The live picture, frame and selection rectangle belong to the former selection and would
    // otherwise stay on top of the new page picture.
    live.subImageVisible = false;
    live.frameImageVisible = false;
    live.selectionRect.visible = false;
    LoadThumbnailImages(app.doc);
}

}  // namespace kv::render
