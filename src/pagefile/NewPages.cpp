/*
 * Makes new pages, either empty ones in a chosen colour or ones built from a picture. For a
 * coloured page, the choosers store a size code, custom sides or a holder flag in the lifecycle
 * and open the colour panel; CreateNewPage turns that choice into pixels through chosenPageSize,
 * resets the page and writes its background and preview to the working folder. Each setter of a
 * holder flag here lowers all four first, so that one kind is in force. MakePicturePage needs
 * neither size nor colour, as MakeBitmapTheBackground makes the page from the picture.
 */
#include "pagefile/NewPages.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/PageOperations.h"
#include "base/Preferences.h"
#include "base/Windows.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/PageCommandState.h"
#include "page/PageLifecycle.h"
#include "page/PageSizeFields.h"
#include "page/Selection.h"
#include "page/WorkingFolder.h"
#include "pagefile/PageContainer.h"
#include "pagefile/OpenAndSave.h"
#include "pagefile/PageReset.h"
#include "pixels/JpegFiles.h"
#include "platform/Prompter.h"
#include "render/Compositor.h"
#include "render/Flatten.h"
#include "render/RenderState.h"
#include "pixels/PictureFiles.h"
#include "pixels/Pixels.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cmath>

using namespace kv::platform;
using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::render;

namespace kv::pagefile {

namespace {

// Sizes are in pixels: 2400 by 3000 is 8 by 10 inches at 300 to the inch. The landscape size is
// stored apart because it is not always the portrait size turned; code 7 has 1440 by 2560 and 4266
// by 2400.
struct SizeEntry { int code; QSize portrait; QSize landscape; };
// Codes with one entry ignore the orientation (their landscape is empty).
constexpr SizeEntry kSizes[] = {
    {1, {3600, 3600}, {}},          {2, {2400, 3000}, {3000, 2400}},
    {3, {1500, 2100}, {2100, 1500}}, {4, {1200, 1800}, {1800, 1200}},
    {5, {2400, 3300}, {3300, 2400}}, {6, {1800, 2400}, {2400, 1800}},
    {7, {1440, 2560}, {4266, 2400}}, {10, {980, 1440}, {2048, 1180}},
    {11, {2400, 3600}, {3600, 2400}}, {12, {3300, 4200}, {4200, 3300}},
    {13, {3200, 4000}, {4000, 3200}}, {16, {2550, 3300}, {3300, 2550}},
    {17, {8000, 2000}, {}},          {18, {2400, 2900}, {4900, 2400}},
    {19, {1800, 1800}, {}},
};

// A kind chosen for an earlier new page does not carry over.
void clearNewPageKinds(PageLifecycle& l)
{
    // chosenPageSize tests these flags before it looks at the size code, so one left raised would
    // override a size chosen later.
    l.isNewBookPage = false;
    l.isNewSSPage = false;
    l.isNewPhotoPage = false;
    l.isNewGraphicMessagePage = false;
}

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

}  // namespace

// Only orientation 1 picks portrait: code 4 gives 1200 by 1800 with 1 and 1800 by 1200 with 0,
// while code 1 gives 3600 by 3600 with both. Code 14 stands for the custom size, and a code
// without an entry gives the workspace size.
QSize NewPageSize(int code, int orientation, QSize workspace, QSize custom)
{
    if (code == 14)
        return custom;
    for (const SizeEntry& e : kSizes) {
        if (e.code != code)
            continue;
        return (orientation == 1 || e.landscape.isEmpty()) ? e.portrait : e.landscape;
    }
    return workspace;
}

// The width is fixed at 2400 and the ratio, width over height, sets the height: 1.5 gives 2400 by
// 1600. The height is capped at 1e6 before rounding, which keeps the conversion to int in range.
QSize HolderMatchedSize(MatchedHolder kind, double ratio, int bookOrientation)
{
    // The negated comparison catches a ratio that is not a number as well as 0 and below. The
    // empty size returned becomes one pixel a side in CreateNewPage.
    if (!(ratio > 0) || !std::isfinite(ratio))
        return {};
    double height = 2400 / ratio;
    // For a book the ratio is halved first. With a ratio of 1.6, orientation 0 gives a height of
    // 2400 / 0.8 = 3000, and the other gives 2400 * 0.8 = 1920.
    if (kind == MatchedHolder::Book)
        height = bookOrientation == 0 ? 2400 / (ratio / 2) : 2400 * ratio / 2;
    // A ratio so extreme that a side would vanish still makes a page of one pixel.
    return {2400, std::max(1, int(std::nearbyint(std::min(height, 1e6))))};
}

// Callers that have committed the selection themselves pass false for commit, and they then clear
// mainTexturized themselves. The texture name is dropped in both cases.
void StartNewPageColorChoice(PageDocument& doc, Windows& windows, bool commit)
{
    if (commit) {
        doc.commitSelection();
        doc.page.mainTexturized = false;
    }
    doc.page.mainTextureStr.clear();
    windows.showColorPanel(ColorTarget::NewPage, 0xFFFFFFFF);
}

bool ChooseNewPageSize(PageDocument& doc, Windows& windows, const NewPageSizeChoice& size)
{
    PageLifecycle& l = doc.lifecycle;
    l.newProjectSize = size.code;
    clearNewPageKinds(l);
    // A negative orientation means that it is still to be chosen: true is returned and no colour
    // panel opens. SetNewPageOrientation then stores the orientation and opens the panel.
    if (size.orientation < 0)
        return true;
    l.projectOrientation = size.orientation;
    StartNewPageColorChoice(doc, windows, !size.pageRow);
    return false;
}

void NewPageSameAsPrevious(PageDocument& doc, Windows& windows, Prompter& prompter)
{
    PageLifecycle& l = doc.lifecycle;
    // Without a positive width and height there is no size to copy, and the earlier choice stays
    // as it was.
    if (doc.page.pageWidth <= 0 || doc.page.pageHeight <= 0) {
        ShowAlert(prompter, QStringLiteral("No previous page to match to."), AlertKind::Error);
        return;
    }
    // Code 14 makes NewPageSize return the custom sides, so the previous page's size travels as a
    // custom one.
    l.newProjectSize = 14;
    clearNewPageKinds(l);
    l.customPageWidth = doc.page.pageWidth;
    l.customPageHeight = doc.page.pageHeight;
    StartNewPageColorChoice(doc, windows, true);
}

void NewPageOfCustomSize(PageDocument& doc, Windows& windows)
{
    PageLifecycle& l = doc.lifecycle;
    l.customPageWidth = 0;
    l.customPageHeight = 0;
    const QSize size = windows.askCustomPageSize();
    // A size without two positive sides means that none was accepted. The size code and the kinds
    // then stay as they were and no colour panel opens.
    if (size.width() > 0 && size.height() > 0) {
        l.customPageWidth = size.width();
        l.customPageHeight = size.height();
        l.newProjectSize = 14;
        clearNewPageKinds(l);
        StartNewPageColorChoice(doc, windows, true);
    }
}

void SetNewPageOrientation(PageDocument& doc, Windows& windows, bool portrait)
{
    PageLifecycle& l = doc.lifecycle;
    // Matches NewPageSize, where 1 is portrait and anything else picks the landscape size if there
    // is one.
    l.projectOrientation = portrait ? 1 : 0;
    clearNewPageKinds(l);
    StartNewPageColorChoice(doc, windows, true);
}

// Only makes sure that there is a ratio to work with. The flag is raised and the colour panel
// opened by SetBookHolderPageKind, once the book's orientation is known.
bool NewBookHolderPage(PageDocument& doc, const ProductPaths& paths, Prompter& prompter)
{
    doc.commitSelection();
    const float r = GetBookHolderRatio(paths);
    doc.page.multiPage.bookHolderRatio = r;
    if (r <= 0.0f) {
        ShowAlert(prompter,
                  QStringLiteral("There is currently no book ratio available to create new "
                                 "project.  First either add a book holder to this project "
                                 "or open a past project that contains a book holder."),
                  AlertKind::Information);
        return false;
    }
    return true;
}

// Handles the three kinds listed in kPages; MatchedHolder::Book is not among them, so passing it
// does nothing.
void NewHolderMatchedPage(AppContext& app, MatchedHolder kind)
{
    PageLifecycle& l = app.lifecycle;
    // One row ties a kind to the function that reads its saved ratio, the lifecycle flag it raises
    // and its name in the message. The flag is a pointer to member, so a single loop serves all
    // the kinds.
    struct HolderPage
    {
        MatchedHolder kind;
        float (*ratio)(const platform::ProductPaths&);
        bool PageLifecycle::*flag;
        const char* what;
    };
    static const HolderPage kPages[] = {
        {MatchedHolder::Slideshow, &GetSSHolderRatio, &PageLifecycle::isNewSSPage, "slideshow"},
        {MatchedHolder::Photo, &GetPhotoHolderRatio, &PageLifecycle::isNewPhotoPage, "photo holder"},
        {MatchedHolder::GraphicMessage, &GetGraphicMessageHolderRatio,
         &PageLifecycle::isNewGraphicMessagePage, "graphic message holder"},
    };
    for (const HolderPage& p : kPages) {
        if (p.kind != kind)
            continue;
        app.doc.commitSelection();
        // Checked before any flag is touched, so a missing ratio leaves the earlier choice of page
        // in force.
        if (p.ratio(app.paths) <= 0.0f) {
            // The slideshow alone needs two wordings: "no slideshow ratio", but "add a slideshow
            // holder".
            const QString what = QLatin1String(p.what);
            ShowAlert(app,
                      QStringLiteral("There is currently no %1 ratio available to create new "
                                     "project.  First either add a %2 to this project or open a "
                                     "past project that contains a %2.")
                          .arg(what, what == QLatin1String("slideshow")
                                         ? QStringLiteral("slideshow holder")
                                         : what),
                      AlertKind::Information);
            return;
        }
        clearNewPageKinds(l);
        l.*(p.flag) = true;
        StartNewPageColorChoice(app.doc, app.windows, false);
        // Done here because the call above passes false for commit and so leaves this flag alone.
        app.page.mainTexturized = false;
        return;
    }
}

void SetBookHolderPageKind(PageDocument& doc, Windows& windows, const ProductPaths& paths, bool standardBook)
{
    PageLifecycle& l = doc.lifecycle;
    doc.commitSelection();
    // chosenPageSize reads the book ratio back from the saved settings, so the ratio of a book
    // holder on the current page has to be stored first for the new page to match it.
    if (doc.page.holderPresentFlags.bookHolder && doc.page.multiPage.bookHolderRatio > 0)
        SaveBookHolderRatio(paths, doc.page.multiPage.bookHolderRatio);
    clearNewPageKinds(l);
    l.isNewBookPage = true;
    // 0 is the standard book and 1 the other shape; HolderMatchedSize uses this to choose between
    // dividing by half the ratio and multiplying by it.
    l.newBookPageOrientation = standardBook ? 0 : 1;
    doc.page.mainTexturized = false;
    StartNewPageColorChoice(doc, windows, false);
}

namespace {

// The page size of the kind chosen for this new page.
QSize chosenPageSize(AppContext& app)
{
    PageLifecycle& l = app.lifecycle;
    // The holder flags come before the size code, which counts only when none of them is raised.
    // The ratios are read afresh from the saved settings, not from the moment of choosing.
    if (l.isNewBookPage) {
        const double r = GetBookHolderRatio(app.paths);
        app.page.multiPage.bookHolderRatio = float(r);
        return HolderMatchedSize(MatchedHolder::Book, r, l.newBookPageOrientation);
    }
    if (l.isNewSSPage)
        return HolderMatchedSize(MatchedHolder::Slideshow, GetSSHolderRatio(app.paths), 0);
    if (l.isNewPhotoPage)
        return HolderMatchedSize(MatchedHolder::Photo, GetPhotoHolderRatio(app.paths), 0);
    if (l.isNewGraphicMessagePage)
        return HolderMatchedSize(MatchedHolder::GraphicMessage,
                                 GetGraphicMessageHolderRatio(app.paths), 0);
    return NewPageSize(app.lifecycle.newProjectSize, l.projectOrientation, l.workspace,
                       {l.customPageWidth, l.customPageHeight});
}

// Writes the page background and its half-size preview; false when either fails.
bool writePagePictures(const WorkingFolder& folder, const Bitmap& background, const Bitmap& preview)
{
    if (!folder.ensureExists())
        return false;
    const QString page = folder.path() + QLatin1String(kPageBackgroundFileName);
    const QString ref = folder.path() + QLatin1String(kReferencePictureFileName);
    // Both old files go first, so that a failed write does not leave the earlier page's picture
    // standing in for the new one.
    QFile::remove(page);
    QFile::remove(ref);
    // The preview is attempted only after the background has been written.
    return WriteWorkingPng(background.toImage(), page) && pixels::SaveBitmapFile(preview, ref);
}

// Runs after the pixel sides are set and the pictures are written, since the inches, the size
// fields and the text base width all derive from those sides. A width of 2550 gives 8.5 inches.
void pageExists(AppContext& app)
{
    PageLifecycle& l = app.lifecycle;
    app.page.pageInchesWidth = float(app.page.pageWidth / 300.0);
    app.page.pageInchesHeight = float(app.page.pageHeight / 300.0);
    SetProjectSizeTB(app.doc, app.page.pageInchesWidth, app.page.pageInchesHeight);
    app.render.textBaseWidth = app.page.pageWidth;
    l.projectOpened = true;
    app.page.graphicCount = 0;
}

}  // namespace

// A failed write shows a message and returns false, but by then the old page has already been
// reset.
bool CreateNewPage(AppContext& app, QRgb color)
{
    PageLifecycle& l = app.lifecycle;
    const ComputingPanelScope panel(app, QStringLiteral("Computing"));

    // A page without objects is not saved, so it does not replace an earlier recovery copy.
    if (app.page.graphicCount > 0)
        app.operations.savePageFile(app.paths.programDataDir + "RecoveryProject.kvp");
    // Worked out before clearNewPageKinds below lowers the flags it depends on.
    const QSize size = chosenPageSize(app);
    ResetPage(app);
    l.projectOpened = true;
    // An empty size becomes one pixel a side, so that the bitmap made from it has an extent.
    app.page.pageWidth = std::max(1, size.width());
    app.page.pageHeight = std::max(1, size.height());
    app.page.mainImageColor = color;
    app.view.canvas.previous.color = color;
    clearNewPageKinds(l);

    Bitmap background(app.page.pageWidth, app.page.pageHeight);
    background.fill(color);
    // The half-size preview the page view starts from.
    Bitmap preview(std::max(1, app.page.pageWidth / 2), std::max(1, app.page.pageHeight / 2));
    // The preview's sides were halved as integers, which turns a side of 1 into 0; the lower bound
    // of 1 above prevents that.
    BMP_SmoothResize(preview, background);
    if (!writePagePictures(app.doc.folder, background, preview)) {
        app.prompter.message(QStringLiteral("The new page could not be written to ")
                             + app.paths.tempFilesDir);
        return false;
    }
    pageExists(app);
    l.captionName = QStringLiteral("Untitled");
    // Rendering comes last, when the size, the background files and the empty object list are in
    // place.
    ApplyGraphics(app, ComposeRequest{.resolution = Resolution::Full});
    return true;
}

bool SetPageBackgroundBitmap(AppContext& app, const Bitmap& picture)
{
    if (picture.isEmpty())
        return false;
    // Kept across ResetPage and put back after it: the picture becomes the background without
    // changing the page's size.
    const int w = app.page.pageWidth;
    const int h = app.page.pageHeight;
    ResetPage(app);
    app.page.pageWidth = w;
    app.page.pageHeight = h;
    // The preview is at most twice the size the view can show, keeping the aspect.
    const QSize room = app.lifecycle.workspace;
    // Fits the picture to the width first and, if that is too tall, to the height. A square
    // picture in a room of 1200 by 800 ends at 800 by 800, so its preview is at most 1600 by 1600.
    const double c = double(picture.width()) / double(picture.height());
    double vw = room.width(), vh = room.width() / c;
    if (vh > room.height()) {
        vh = room.height();
        vw = vh * c;
    }
    Bitmap preview = picture;
    // A picture within twice the fitted size serves as its own preview and is not enlarged.
    if (picture.width() > 2 * vw || picture.height() > 2 * vh) {
        preview = Bitmap(std::max(1, int(std::nearbyint(2 * vw))),
                         std::max(1, int(std::nearbyint(2 * vw / c))));
        BMP_StretchDraw(preview, picture);
    }
    if (!writePagePictures(app.doc.folder, picture, preview)) {
        app.prompter.message(QStringLiteral("The page picture could not be written to ")
                             + app.paths.tempFilesDir);
        return false;
    }
    app.page.graphicCount = 0;
    return true;
}

void StartPicturePage(AppContext& app)
{
    // MakePicturePage sets this folder to that of the picture it used, so the next picture page
    // starts where the last one was found.
    QString start = app.settings.lastSavedHTMLDir;
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = documentsFolder();
    const QString file = app.prompter.chooseOpenFile(QStringLiteral("Open"), start,
                                                     QStringLiteral("JPG/PNG Images (*.jpg *.jpeg *.png)"));
    if (file.isEmpty())
        return;
    MakePicturePage(app, file);
}

bool MakePicturePage(AppContext& app, const QString& fileName)
{
    PageLifecycle& l = app.lifecycle;
    app.command.imageType = 1;
    DeleteRevertCopy(app.paths);
    app.settings.lastOpenedImageDir = QFileInfo(fileName).absolutePath();
    app.page.mainTexturized = false;
    app.page.mainTextureStr.clear();
    clearNewPageKinds(l);

    Bitmap picture = LoadPictureFile(fileName);
    // A picture that cannot be loaded ends the work before projectOpened is set and before
    // anything is drawn.
    if (picture.isEmpty()) {
        ShowImageLoadFailed(app.prompter, fileName);
        return false;
    }
    l.projectOpened = true;
    if (QFileInfo(fileName).suffix().toUpper().contains(QLatin1String("JPG"))) {
        try {
            // Turned before the size test and before the page is made, because a quarter turn
            // swaps width and height.
            picture = TurnedForOrientation(picture, GetImageOrientationCode(fileName));
        } catch (const FileReadError&) {
            // Read a moment ago: an orientation that cannot be read leaves it as stored.
        }
    }
    // Only a picture with both sides under 300 is enlarged, its longer side going to 3000: 200 by
    // 100 becomes 3000 by 1500. One of 200 by 400 stays as it is.
    if (picture.width() <= 299 && picture.height() <= 299) {
        const double w = picture.width(), h = picture.height();
        const QSize big = h < w ? QSize(3000, std::max(1, int(std::nearbyint(3000 * h / w))))
                                : QSize(std::max(1, int(std::nearbyint(3000 * w / h))), 3000);
        Bitmap enlarged(big.width(), big.height());
        BMP_StretchDraw(enlarged, picture);
        picture = enlarged;
    }
    app.command.loadedFileSpec = fileName;
    const ComputingPanelScope panel(app, QStringLiteral("Loading Image"));

    // The picture is the page: a page of its size on a white ground, with the picture as
    // its locked full-page main image, as a flattened page is.
    const int index = MakeBitmapTheBackground(app, picture);
    // Objects are counted from 1, so 0 means that no page was made.
    if (index == 0)
        return false;
    // The new object is built from a bitmap, so the name of the source file is added here, once
    // its index is known.
    app.page.graphic(index).fileSpec = fileName;
    SetProjectSizeTB(app.doc, app.page.pageInchesWidth, app.page.pageInchesHeight);
    l.captionName = QStringLiteral("Untitled");
    app.settings.lastSavedHTMLDir = QFileInfo(fileName).absolutePath();
    ApplyGraphics(app, ComposeRequest{.resolution = Resolution::Full});
    return true;
}

}  // namespace kv::pagefile
