/*
 * Puts a chosen colour, with or without a texture, onto the page or the selected object.
 * ApplyColorPanelChoice is the way in: it looks at the target and at the page's current object and
 * hands the work to one helper, which reports whether the colour was used. The helpers change the
 * stored record and the live controls together, so that the picture on screen follows the record.
 * The last colour used is kept in view.canvas.previous. Committing the selection comes last, after
 * the busy panel has been hidden.
 */
#include "pagefile/ColorChoice.h"

#include "page/PageDocument.h"
#include "pixels/JpegFiles.h"
#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/Conversions.h"
#include "base/Numbers.h"
#include "page/LayerStrip.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "page/PageLifecycle.h"
#include "page/Selection.h"
#include "page/ShownPicture.h"
#include "page/TextPanel.h"
#include "page/WorkingFolder.h"
#include "pagefile/NewPages.h"
#include "pagefile/PageContainer.h"
#include "platform/Prompter.h"
#include "editing/ColorPanelTargets.h"
#include "render/Compositor.h"
#include "render/RenderState.h"
#include "render/TextBoxRenderer.h"
#include "effects/TextureFill.h"
#include "pixels/Blends.h"
#include "pixels/BlurMasks.h"
#include "pixels/Primitives.h"

#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::render;
using namespace kv::effects;

namespace kv::pagefile {

namespace {

// The panel's close step, on every way out: the view is asked for a complete page again
// and the busy panel goes.
class CloseStep
{
public:
    explicit CloseStep(AppContext& app) : mApp(app) {}
    ~CloseStep()
    {
        ShowComputingPanel(mApp, QString(), false);
    }
    // A copy would hide the panel a second time when it is destroyed, perhaps while work is still
    // going on, so copying is ruled out.
    CloseStep(const CloseStep&) = delete;
    CloseStep& operator=(const CloseStep&) = delete;

private:
    AppContext& mApp;
};

// Writes a picture that replaces a file of the working folder: the new one is complete
// beside it before it takes the old one's place.
bool writeReplacing(const QImage& image, const QString& path, const char* format, int quality)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!WritePicture(image, file, format, quality)) {
        // Abandoning the save leaves the file at path as it was; the half-written data is dropped.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void markChanged(AppContext& app, int i)
{
    app.page.object(i).graphicChanged = true;
}

// Copies the texture flag and name from the record, so it has to run after the helper has settled
// them.
void rememberObjectColour(AppContext& app, const TCollageGraphic& g, QRgb colour)
{
    PreviousObject& last = app.view.canvas.previous;
    last.color = colour;
    last.isTextured = g.isTextured;
    last.textureStr = g.textureStr;
}

// The live picture of the text box drawn again from its record (MakeTextBMP).
void redrawTextBox(AppContext& app, int i)
{
    LiveControls& live = app.view.canvas.live;
    // The typed text goes into the record first, because the drawing works from the record and
    // would otherwise show the text from before the last typing.
    app.page.graphic(i).text = live.textMemo;
    live.subImagePicture = RenderTextBox(app, i, TextBoxPictureSize(app.view, app.page, live.subImage.size()));
}

// The colour is stored even when the text field is empty, but then nothing is redrawn and the
// texture flag stays as it was. With text present, the texture is switched on only when it is both
// named and ticked. The size field is read again in that textured case alone.
void applyTextColour(AppContext& app, int i, QRgb colour, bool texturize)
{
    TCollageGraphic& g = app.page.graphic(i);
    LiveControls& live = app.view.canvas.live;
    g.textStyle.color = colour;
    markChanged(app, i);
    if (live.textMemo.isEmpty())
        return;
    live.fontColor = colour;
    if (!g.textureStr.isEmpty() && texturize) {
        g.textStyle.fontSize = ColorTargetFontSize(live.textSizeText, g.textStyle.fontSize);
        g.isTextured = true;
    } else {
        g.isTextured = false;
    }
    redrawTextBox(app, i);
}

void applyOutlineColour(AppContext& app, int i, QRgb colour)
{
    TCollageGraphic& g = app.page.graphic(i);
    LiveControls& live = app.view.canvas.live;
    g.textStyle.outlineColor = colour;
    markChanged(app, i);
    if (live.textMemo.isEmpty())
        return;
    // The size field is read again before the drawing, so a size typed but not yet taken over
    // counts here.
    g.textStyle.fontSize = ColorTargetFontSize(live.textSizeText, g.textStyle.fontSize);
    redrawTextBox(app, i);
}

// Fills a bitmap of the page's size, stores it together with a half-size copy, and composes the
// page after both files are in place. When a file cannot be written, false is returned and the
// page is not composed, though the record already holds the new colour and texture flag.
bool applyBackground(AppContext& app, QRgb colour, bool texturize)
{
    Page& page = app.page;
    page.mainImageColor = colour;
    app.view.canvas.previous.color = colour;
    ShowComputingPanel(app, QStringLiteral("Computing"), true);
    page.mainTexturized = texturize;
    const Bitmap full = PageBackgroundFill(QSize(page.pageWidth, page.pageHeight), colour,
                                           page.mainTexturized, page.mainTextureStr,
                                           app.paths.texturesDir);
    // Integer halving turns a side of 1 pixel into 0, so the lower bound keeps the bitmap from
    // being empty; 2551 becomes 1275.
    Bitmap half(std::max(1, page.pageWidth / 2), std::max(1, page.pageHeight / 2));
    BMP_StretchDraw(half, full, app.render.threads);
    const WorkingFolder folder = app.doc.folder;
    // The tests run from left to right: an empty fill or a missing folder stops before any file is
    // touched, and the half-size picture is written only after the full one has replaced its file.
    if (full.isEmpty() || !folder.ensureExists()
        || !writeReplacing(full.toImage(), folder.path() + QLatin1String(kPageBackgroundFileName),
                           "png", 85)
        || !writeReplacing(half.toImage(), folder.path() + QLatin1String(kReferencePictureFileName),
                           "jpg", -1)) {
        app.prompter.message(QStringLiteral("The page background could not be written to ")
                             + folder.path());
        return false;
    }
    app.lifecycle.pageChanged = true;
    ApplyGraphics(app, ComposeRequest{.resolution = Resolution::Full});
    ShowComputingPanel(app, QStringLiteral("Computing"), true);
    ApplyGraphics(app);
    return true;
}

// The size the recoloured picture of object i takes: its stored picture's, else its
// working copy's, else its box on the page.
QSize recolouredSize(AppContext& app, int i)
{
    const Page& page = app.page;
    const TCollageGraphic& g = page.graphic(i);
    if (const auto file = app.doc.folder.filePath(ImgJpgFileName(g.pictureSlot))) {
        // The reader is asked for the size alone, so the picture need not be decoded. A file it
        // cannot make out gives an invalid size and the next source is tried.
        const QSize stored = QImageReader(*file).size();
        if (stored.isValid() && !stored.isEmpty())
            return stored;
    }
    if (!page.object(i).picture.isEmpty())
        return page.object(i).picture.size();
    // The corners are fractions of the page: x from 0.25 to 0.75 on a page 2000 wide gives 1000
    // pixels. Taking the absolute value allows for corners stored the other way round, and a box
    // below one pixel in either direction becomes 10 x 10.
    const double w = g.geometry.corners.x2 - g.geometry.corners.x1;
    const double h = g.geometry.corners.y2 - g.geometry.corners.y1;
    const QSize box(NearestInt(std::abs(w) * page.pageWidth), NearestInt(std::abs(h) * page.pageHeight));
    return box.width() >= 1 && box.height() >= 1 ? box : QSize(10, 10);
}

// The grid picture of a photo grid or frame: its file, else the file of that name in the
// working folder.
Bitmap gridPicture(AppContext& app, const QString& gridSpec)
{
    if (!gridSpec.isEmpty() && QFileInfo(gridSpec).isFile())
        return ReadPictureFile(gridSpec);
    // The folder part of the name is dropped for the second look, so a path that does not exist
    // here can still find its picture in the working folder. An empty bitmap tells the caller that
    // neither place had it.
    const auto local = app.doc.folder.filePath(QFileInfo(gridSpec).fileName());
    return local && QFileInfo(*local).isFile() ? ReadPictureFile(*local) : Bitmap();
}

// A new grid or frame takes its place near the top left of the visible area, half the
// visible width wide (a frame in its picture's aspect), unturned.
void placeNewGrid(AppContext& app, QSize gridSize, bool frame)
{
    Page& page = app.page;
    LiveControls& live = app.view.canvas.live;
    const QSizeF visible = app.view.viewVisibleSize.isEmpty() ? PageImageSize(app.view, page) : app.view.viewVisibleSize;
    const double w = visible.width() / 2;
    // With 1200 x 800 visible, a frame picture of 600 x 300 is placed 600 x 300, while a grid gets
    // 600 x 400. The test for a positive width also keeps the division from dividing by zero.
    const double h = frame && gridSize.width() > 0 ? w * gridSize.height() / gridSize.width()
                                                   : visible.height() / 2;
    const QRectF rect(app.view.viewScroll + QPointF(10, 10), QSizeF(w, h));
    live.selectionRect.rect = rect;
    live.subImage = rect;
    live.subImageRotation = 0;
    live.frameImageRotation = 0;
    if (frame)
        live.selectionRect.rotation = 0;
    page.graphic(page.currentGraphic).geometry.rotation = 0;
}

bool applyFrameColour(AppContext& app, int i, QRgb colour, bool texturize)
{
    TCollageGraphic& g = app.page.graphic(i);
    g.frame.color = colour;
    app.view.canvas.live.frameImageColor = colour;
    // The flag is cleared first and set again only with a named and ticked texture. The name
    // itself stays in the record when the tick is off.
    g.frame.isTextured = false;
    if (!g.frame.textureStr.isEmpty() && texturize) {
        g.frame.isTextured = true;
        // The renderer draws the texture from the name; a name from another computer
        // becomes the local Textures folder's file of that name.
        ResolveTextureFile(g.frame.textureStr, app.paths.texturesDir);
    }
    return true;
}

// Makes a sheet P of the colour or texture, cuts it to the grid's lines if the object is a grid,
// and stores it in the object's picture slot. The colour and texture flag enter the record before
// the steps that can fail, so a false result does not mean an unchanged record.
bool applyObjectColour(AppContext& app, ColorTarget target, int i, QRgb colour, bool texturize)
{
    Page& page = app.page;
    TCollageGraphic& g = page.graphic(i);
    LiveControls& live = app.view.canvas.live;
    g.color = colour;
    // The plain colour stands in on screen until the finished picture is set at the end.
    if (!live.subImagePicture.isEmpty())
        live.subImagePicture.fill(qPremultiply(colour));
    g.isTextured = texturize;

    const QSize size = recolouredSize(app, i);
    // The fill is premultiplied: at alpha 128 a red of 200 is stored as about 100, while an opaque
    // colour is unchanged.
    Bitmap P(size.width(), size.height(), qPremultiply(colour));
    if (!g.textureStr.isEmpty() && texturize)
        TextureFill(P, g.textureStr, app.paths.texturesDir, app.render.threads);

    const WorkingFolder folder = app.doc.folder;
    if (g.isGrid) {
        Bitmap G = gridPicture(app, g.gridSpec);
        if (G.isEmpty()) {
            ShowImageLoadFailed(app.prompter, g.gridSpec);
            return false;
        }
        // The grid's dark lines become the opaque part of the mask.
        Img_Invert(G, app.render.threads);
        // The fill is stretched to the grid picture's size, so that fill and mask have the same
        // number of pixels when they are combined.
        Bitmap fill(G.width(), G.height());
        BMP_StretchDraw(fill, P, app.render.threads);
        P = fill;
        MakePngFromMask(P, G, app.render.threads);
        if (!SaveObjectImage(page, folder, P, g.pictureSlot)) {
            ShowAlert(app, QString::fromLatin1(kImageLoadFailedMessage), AlertKind::Error);
            return false;
        }
        // Only a new grid or frame is given a place; recolouring one that is already on the page
        // leaves it where it stands. The selection is lifted before its rectangle is set.
        if (target == ColorTarget::NewGrid || target == ColorTarget::NewPhotoFrame) {
            LiftCurrentSelection(app.doc, app.operations);
            placeNewGrid(app, G.size(), target == ColorTarget::NewPhotoFrame);
        }
    } else if (!SaveObjectImage(page, folder, P, g.pictureSlot)) {
        ShowAlert(app, QString::fromLatin1(kImageLoadFailedMessage), AlertKind::Error);
        return false;
    }
    live.subImagePicture = ShownPicture(app.page, app.operations, i, page.object(i).picture);
    LoadThumbnailImages(app.doc);
    app.lifecycle.pageChanged = true;
    return true;
}

// Works on the stored picture file, not on the picture on screen. It marks the object changed and
// remembers the colour itself, which ApplyColorPanelChoice does for the frame and panel cases
// instead.
bool colouriseImage(AppContext& app, int i, QRgb colour, bool texturize)
{
    Page& page = app.page;
    TCollageGraphic& g = page.graphic(i);
    const WorkingFolder folder = app.doc.folder;
    const auto file = folder.filePath(ImgJpgFileName(g.pictureSlot));
    if (!file || !QFileInfo(*file).isFile())
        return false;
    Bitmap P = ReadPictureFile(*file);
    if (P.isEmpty())
        return false;
    Bitmap T(P.width(), P.height(), qPremultiply(colour));
    if (!g.textureStr.isEmpty() && texturize)
        TextureFill(T, g.textureStr, app.paths.texturesDir, app.render.threads);
    // The picture loses its own colours before the overlay; in the other order they would mix with
    // the chosen one, or the result would end up grey.
    Img_Grayscale(P, app.render.threads);
    Img_Overlay(P, T, 1.0, app.render.threads);
    if (!SaveObjectImage(page, folder, P, g.pictureSlot)) {
        ShowAlert(app, QString::fromLatin1(kImageLoadFailedMessage), AlertKind::Error);
        return false;
    }
    markChanged(app, i);
    rememberObjectColour(app, g, colour);
    app.view.canvas.live.subImagePicture = ShownPicture(app.page, app.operations, i, page.object(i).picture);
    LoadThumbnailImages(app.doc);
    app.lifecycle.pageChanged = true;
    return true;
}

}  // namespace

// " 24 " gives 24 and an empty field 16; "12.5" is no whole number, so the current size stays.
float ColorTargetFontSize(const QString& field, float current)
{
    const QString text = field.trimmed();
    if (text.isEmpty())
        return 16.0f;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? float(value) : current;
}

Bitmap PageBackgroundFill(QSize size, QRgb colour, bool texturized, QString& textureSpec,
                          const QString& texturesDir)
{
    Bitmap fill(size.width(), size.height(), qPremultiply(colour));
    if (texturized && !textureSpec.isEmpty())
        TextureFill(fill, textureSpec, texturesDir);
    return fill;
}

// Chooses the helper from the target first and the selection second. Returns from inside the block
// still hide the panel, through CloseStep, but they skip the commit at the end.
bool ApplyColorPanelChoice(AppContext& app, ColorTarget target, QRgb colour, bool texturize)
{
    Page& page = app.page;
    const bool set3D = target == ColorTarget::ThreeD;
    bool served = false;
    {
        const CloseStep close(app);
        app.prompter.pumpEvents();
        ShowComputingPanel(app, QStringLiteral("Computing"), true);

        if (target == ColorTarget::NewPage) {
            // The texture chosen in the panel outlives the reset of the new page.
            const QString texture = page.mainTextureStr;
            if (!CreateNewPage(app, colour))
                return false;
            page.mainTextureStr = texture;
            served = true;
            // The new page's background takes its texture as any background does.
            if (!(texturize && !page.mainTextureStr.isEmpty()))
                return true;
            target = ColorTarget::PageOrSelection;
        }

        // Read after the new page has been made, because an index taken earlier would belong to
        // the former page.
        const int c = page.currentGraphic;
        const bool selected = page.isObjectIndex(c);
        const bool textBox = selected && page.graphic(c).typeID == ObjectKind::TextBox;

        // A target whose object is no longer selected gets nothing, and nothing else
        // takes its colour in its place.
        if (target == ColorTarget::TextColor || target == ColorTarget::TextOutline || set3D) {
            if (target == ColorTarget::TextColor && textBox)
                applyTextColour(app, c, colour, texturize);
            else if (target == ColorTarget::TextOutline && textBox)
                applyOutlineColour(app, c, colour);
            else if (set3D && selected)
                page.graphic(c).threeD.color = colour;
            else
                return false;
            served = true;
        } else if (target == ColorTarget::PageBorder) {
            page.borderColor = colour;
            app.view.canvas.previous.color = colour;
            ApplyGraphics(app);
            app.lifecycle.pageChanged = true;
            served = true;
        } else if (!selected) {
            served = applyBackground(app, colour, texturize);
        } else if (target == ColorTarget::ColorizeImage) {
            // The type is tested first, so the file of an object that is not a picture is not
            // read.
            served = page.graphic(c).typeID == ObjectKind::Picture && colouriseImage(app, c, colour, texturize);
        } else if (!textBox) {
            TCollageGraphic& g = page.graphic(c);
            ShowComputingPanel(app, QStringLiteral("Computing"), true);
            if (target == ColorTarget::Frame)
                served = applyFrameColour(app, c, colour, texturize);
            // Only a colour panel, line, grid or frame is its colour: a picture selected
            // without the colourise target keeps its pixels.
            else if (g.typeID == ObjectKind::Panel)
                served = applyObjectColour(app, target, c, colour, texturize);
            // Both the frame and the panel case end here; a failed one leaves the remembered
            // colour alone. A text box reached with the general target gets this far with nothing
            // served.
            if (served) {
                rememberObjectColour(app, g, colour);
                markChanged(app, c);
            }
        }
    }
    // With a selection the commit composes the page; the 3D colour waits for the 3D panel.
    if (!set3D)
        app.doc.commitSelection();
    return served;
}

}  // namespace kv::pagefile
