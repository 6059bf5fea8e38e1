/*
 * Builds an Action Page from the open page, either into a local folder or staged for upload to the
 * user's site. Both entry points check the request, ask their questions and then call buildParts,
 * which writes pictures and HTML into a private build folder. WriteLocalPage then carries the
 * result to the target, or to a staging folder that the upload takes over. The steps share
 * app.page: buildParts stores counts, picture endings and holder flags there, and the HTML writers
 * run after that. RunningBuild keeps a second build out for the whole time.
 */
#include "web/actionpage/ActionPageBuilder.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/PageOperations.h"
#include "base/Windows.h"
#include "base/Numbers.h"
#include "base/TextFiles.h"
#include "page/Page.h"
#include "pixels/Canvas.h"
#include "pixels/JpegFiles.h"
#include "pixels/Primitives.h"
#include "platform/Desktop.h"
#include "platform/Prompter.h"
#include "render/Compositor.h"
#include "render/RenderState.h"
#include "web/PopupTextPage.h"
#include "web/WebSettings.h"
#include "web/actionpage/BookPage.h"
#include "web/actionpage/EmbeddedPages.h"
#include "web/actionpage/PopupPictures.h"
#include "web/actionpage/LocalCopy.h"
#include "web/html/ActionPage.h"
#include "web/html/Addresses.h"
#include "web/links/ServerQueries.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <vector>

using kv::base::AppContext;
using kv::base::NearestInt;
using kv::page::HolderType;
using kv::page::LinkType;
using kv::page::Page;
using kv::pixels::Bitmap;

namespace kv::web {

namespace {

// Marks the one build in progress; a second one is refused while it lives.
class RunningBuild
{
public:
    // The old value of the flag is read before the body sets it, so the first instance becomes the
    // owner and a nested one does not.
    explicit RunningBuild(bool& running) : mRunning(running), mOwner(!running) { running = true; }
    ~RunningBuild()
    {
        // A refused second build must not clear the flag, or a third could start while the first
        // still runs.
        if (mOwner)
            mRunning = false;
    }
    bool owner() const { return mOwner; }

private:
    bool& mRunning;
    bool mOwner;
};

// The last object (highest stacking index) standing for `kind`; 0 when none does.
int holderOf(const Page& page, HolderType kind)
{
    // Searched from the top down, so with two holders of one kind the upper one counts. Objects
    // are numbered from 1, which leaves 0 free for "none" and lets callers test the result
    // directly.
    for (int i = page.graphicCount; i >= 1; --i)
        if (page.graphic(i).holderType == kind)
            return i;
    return 0;
}

// A holder's box in web-page pixels (single precision, as the page corners are read).
struct HolderBox
{
    float left, top, right, bottom;
};

// The corners are fractions of the page, so one page can be built at different sizes: x1 = 0.25 on
// a width of 920 gives a left edge of 230.
HolderBox boxOf(const Page& page, int i, int w, int h)
{
    const auto& c = page.graphic(i).geometry.corners;
    return {float(c.x1) * float(w), float(c.y1) * float(h), float(c.x2) * float(w), float(c.y2) * float(h)};
}

// The difference is rounded, not the edges. Edges at 10.4 and 20.6 give 10 here, while rounding
// each edge first, as the slideshow box does, gives 21 - 10 = 11.
QSize popupBox(const HolderBox& b)
{
    return {NearestInt(b.right - b.left), NearestInt(b.bottom - b.top)};
}

// The progress callback is optional, and calling an empty std::function would throw.
void say(const BuildProgress& progress, const char* text)
{
    if (progress)
        progress(QString::fromLatin1(text));
}

// Deletes whatever the folder holds, so it may be given only folders that belong to the program. A
// folder that does not exist yet is no failure; one that cannot be cleared is, as old files would
// mix with new ones.
bool emptyFolder(const QString& folder)
{
    QDir dir(folder);
    if (dir.exists() && !dir.removeRecursively())
        return false;
    return QDir().mkpath(folder);
}

// The binding overlays of a book style: program-data source, published name.
struct OverlaySource
{
    const char* source;
    const char* name;
};

QList<OverlaySource> overlaysOf(int style)
{
    // The different sources share published names, so a style's choice shows only in the picture's
    // content. Style 3 adds a front overlay; a style not listed has none.
    switch (style) {
    case 1: return {{"LeftPageOverlay.png", "LeftOverlay.png"}, {"RightPageOverlay.png", "RightOverlay.png"}};
    case 2: return {{"LeftFlatOverlay.png", "LeftOverlay.png"}, {"RightFlatOverlay.png", "RightOverlay.png"}};
    case 3:
        return {{"FrontSpiralOverlay.png", "FrontOverlay.png"},
                {"LeftSpiralOverlay.png", "LeftOverlay.png"},
                {"RightSpiralOverlay.png", "RightOverlay.png"}};
    default: return {};
    }
}

// The book's pictures, notices and overlays in the build folder; false when a page
// picture could not be made (the build stops).
bool buildBook(AppContext& app, const BuildFolders& folders, QSize pageSize)
{
    auto& book = app.page.multiPage;
    // The stored count is limited before it drives the loop and the file names below.
    const int count = std::clamp(book.bookPageCount, 0, page::kMaxBookPages);
    for (int n = 1; n <= count; ++n) {
        // A failed background ends the build, but a failed picture on a page is only reported and
        // the book goes on without it.
        const BookPageWrite written = ResizeBookImages(app.page, folders, n, pageSize);
        if (written == BookPageWrite::BackgroundFailed)
            return false;
        if (written == BookPageWrite::PictureFailed)
            app.prompter.message(QString::fromLatin1(kBKResizeFailedMessage));
    }
    // The notices are drawn into page pictures already on disk, so this has to follow the loop
    // that writes them.
    if (count >= 1) {
        const QString last = folders.output + "BKBGImage-" + QString::number(count) + ".jpg";
        Bitmap picture = pixels::ReadPictureFile(last);
        if (book.bookLastPageNotice == 1)
            DrawBookEndNotice(picture, book.bookPages[1].BKImageRotation);
        if (!pixels::SaveBitmapFile(picture, last))
            return false;
        // In a book of one page this is the same file as the last page. It has been saved by now
        // and is read again, so both notices end up on it.
        const QString first = folders.output + "BKBGImage-1.jpg";
        picture = pixels::ReadPictureFile(first);
        if (book.bookTapToOpenNotice == 1)
            DrawBookTapToOpenNotice(picture);
        if (!pixels::SaveBitmapFile(picture, first))
            return false;
    }
    for (const OverlaySource& overlay : overlaysOf(book.bookStyle)) {
        const Bitmap source = pixels::ReadPictureFile(folders.programData + overlay.source);
        // An overlay whose source gives no picture is left out without stopping the build.
        if (source.isEmpty())
            continue;
        // The target bitmap sets the new size: an overlay covers exactly one book page.
        Bitmap sized(pageSize.width(), pageSize.height());
        pixels::BMP_SmoothResize(sized, source);
        if (!pixels::SaveBitmapFile(sized, folders.output + overlay.name))
            return false;
    }
    return true;
}

// What one build writes into its own folder, whatever its target.
struct PageParts
{
    // partsFor fills these from the request except for server and site, which the server build
    // sets afterwards.
    QString name;
    int width = 0;
    int height = 0;
    bool fullResolution = false;
    bool server = false;
    SiteAddress site;
    ServiceHosts hosts;
    bool includeMobileRedirect = false;
    QString mobileRedirectPage;
};

// The popup text pages, "main.jpg" and "overlay.png", the holder pictures, "bk.html" and
// the page's HTML, written into `folders.output` (emptied before); false after the
// failure's message.
bool buildParts(AppContext& app, const BuildFolders& folders, const PageParts& parts, const BuildProgress& progress)
{
    Page& page = app.page;
    // Emptying first keeps files of an earlier build, such as an overlay this page no longer
    // needs, out of the new one.
    if (!emptyFolder(folders.output)) {
        app.prompter.message(QString::fromLatin1(kBuildFailedMessage));
        return false;
    }

    // The popup text pages, and the birth year each popup text gives.
    say(progress, "PreparingFiles");
    const PopupTextStyle textStyle = PopupTextStyleOf(page.webPage);
    // One entry more than there are objects, because objects count from 1; entry 0 stays empty.
    // Objects without a birth year keep an empty text as well.
    QStringList birthYears(page.graphicCount + 1);
    for (int i = 1; i <= page.graphicCount; ++i) {
        const auto& link = page.graphic(i).link;
        QStringList texts;
        if (link.type == LinkType::PopupText)
            texts << link.target;
        if (link.type == LinkType::PopupPhoto)
            texts << link.popupText;
        for (const QString& text : texts) {
            // Only plain names in the working folder are taken. A name with a path separator could
            // lead elsewhere, for reading and for the page written from it.
            if (text.isEmpty() || text.contains(u'/') || text.contains(u'\\'))
                continue;
            // A missing text file is passed over without a message.
            if (!QFileInfo(folders.working + text).isFile())
                continue;
            // Captions of popup photos get a page too, but give no birth year.
            if (link.type == LinkType::PopupText)
                birthYears[i] = BirthYearOf(base::ReadTextLines(folders.working + text));
            // The result is not used: a page that fails has been reported by then, and the build
            // goes on.
            WritePopupTextPage(app.prompter, folders.working + text, folders.output, textStyle);
        }
    }

    // The renders.
    const int w = parts.width;
    const int h = parts.height;
    const QString& name = parts.name;
    const SplitRender rendered = RenderAtActiveLayer(app);
    // The failed flag has to be checked as well as the picture, because the lower part can be
    // complete when the upper one fails.
    if (rendered.failed || rendered.lower.isEmpty()) {
        app.prompter.message(QString::fromLatin1(kBuildFailedMessage));
        return false;
    }
    say(progress, "Sizing Main Image");
    Bitmap main = rendered.lower;
    // At full resolution the render keeps the size of the page itself; otherwise it is brought to
    // the size MainPictureSize gives for the web page.
    if (!parts.fullResolution) {
        const QSize size = MainPictureSize(w, h);
        main = Bitmap(size.width(), size.height());
        pixels::BMP_SmoothResize(main, rendered.lower);
    }
    // The upper part is saved as a separate overlay and also painted into the main picture, so
    // "main.jpg" holds both parts.
    if (!rendered.upper.isEmpty()) {
        Bitmap overlay = rendered.upper;
        if (!parts.fullResolution) {
            // Taking the main picture's size lets the overlay be drawn at (0, 0) without scaling.
            // At full resolution both renders have the page's size already.
            overlay = Bitmap(main.width(), main.height());
            pixels::BMP_SmoothResize(overlay, rendered.upper);
        }
        {
            // The block ends the canvas before the picture under it is saved.
            pixels::Canvas canvas(main);
            canvas.drawBitmap(overlay, QPointF(0, 0));
        }
        if (!pixels::SaveBitmapFile(overlay, folders.output + QStringLiteral("overlay.png"))) {
            app.prompter.message(QString::fromLatin1(kBuildFailedMessage));
            return false;
        }
    }
    if (!pixels::SaveBitmapFile(main, folders.output + QStringLiteral("main.jpg"))) {
        app.prompter.message(QString::fromLatin1(kBuildFailedMessage));
        return false;
    }

    // The holder pictures.
    auto& show = page.multiPage;
    // The endings are changed in the page itself, before the HTML is written from it, so they stay
    // changed after the build.
    show.slideshowHolder.ext = PublishedPictureExt(show.slideshowHolder.ext);
    show.photoHolder.ext = PublishedPictureExt(show.photoHolder.ext);
    show.messageHolder.ext = PublishedPictureExt(show.messageHolder.ext);
    show.menuPhotoHolder.ext = PublishedPictureExt(show.menuPhotoHolder.ext);
    ActionPageBuild html;
    html.name = name;
    html.width = w;
    html.height = h;
    html.server = parts.server;
    html.site = parts.site;
    html.hosts = parts.hosts;
    // Set after the hosts are copied, which would otherwise overwrite it. For a page "album" the
    // script host is its own folder, "albumFiles".
    html.hosts.script = name + QStringLiteral("Files");
    html.includeMobileRedirect = parts.includeMobileRedirect;
    html.mobileRedirectPage = parts.mobileRedirectPage;
    html.birthYears = birthYears;

    if (holderOf(page, HolderType::VideoHolder) != 0) {
        page.holderPresentFlags.videoHolder = true;
        html.videoHolderZ = VideoHolderZ(page);
    }
    if (const int ss = holderOf(page, HolderType::SlideshowHolder)) {
        say(progress, "Preparing SS Images");
        page.holderPresentFlags.slideshowHolder = true;
        const HolderBox b = boxOf(page, ss, w, h);
        // Left and right are rounded separately and then subtracted, so left plus width always
        // lands on the rounded right edge; the same goes for top and height.
        html.slideshowBox = {NearestInt(b.left), NearestInt(b.top), NearestInt(b.right) - NearestInt(b.left),
                             NearestInt(b.bottom) - NearestInt(b.top)};
        // Slides past the limit are left out. Unlike objects and book pages, slides count from 0.
        show.ssCount = int(std::min<qsizetype>(show.ssEditorFiles.size(), page::kMaxSlides));
        for (int n = 0; n < show.ssCount; ++n) {
            // Each slide that fails gives its own message, and the remaining ones are still made.
            if (ResizeSSImages(page, folders, n, {html.slideshowBox.width, html.slideshowBox.height}) ==
                PictureWrite::Failed)
                app.prompter.message(QString::fromLatin1(kSSResizeFailedMessage));
        }
    }
    // Stays an invalid, and therefore empty, size when the page has no book; the test before the
    // book's HTML relies on that.
    QSize bookPage;
    if (const int bk = holderOf(page, HolderType::BookHolder)) {
        say(progress, "Preparing Book Images");
        page.holderPresentFlags.bookHolder = true;
        const HolderBox b = boxOf(page, bk, w, h);
        // Layout 0 puts two pages side by side, the others one above the other. A holder of 600 x
        // 400 gives pages of 300 x 400 or 600 x 200.
        if (show.bookLayout == 0)
            bookPage = {NearestInt((b.right - b.left) / 2.0f), NearestInt(b.bottom) - NearestInt(b.top)};
        else
            bookPage = {NearestInt(b.right - b.left), NearestInt((b.bottom - b.top) / 2.0f)};
        // A starting value; the count the book's HTML writer returns replaces it below.
        show.bookBuildPageCount = show.bookPageCount;
        if (!buildBook(app, folders, bookPage)) {
            app.prompter.message(QString::fromLatin1(kBuildFailedMessage));
            return false;
        }
    }
    if (const int ph = holderOf(page, HolderType::PhotoHolder)) {
        say(progress, "Preparing Photo Images");
        page.holderPresentFlags.photoHolder = true;
        const QSize box = popupBox(boxOf(page, ph, w, h));
        // The one holder's box serves all popup photos of the page, so each is resized to the same
        // space.
        for (int i = 1; i <= page.graphicCount; ++i) {
            const auto& link = page.graphic(i).link;
            // The resize is the last term of the condition, so it runs only for a popup photo that
            // names a picture.
            if (link.type == LinkType::PopupPhoto && !link.target.isEmpty() &&
                ResizePHImages(page, folders, i, box) == PictureWrite::Failed)
                app.prompter.message(QString::fromLatin1(kPHResizeFailedMessage));
        }
    }
    if (const int mph = holderOf(page, HolderType::MenuPhotoHolder)) {
        say(progress, "Preparing Menu Photo Images");
        page.holderPresentFlags.menuPhotoHolder = true;
        const QSize box = popupBox(boxOf(page, mph, w, h));
        // The stored count is limited before it is used as an index. Menu items count from 1, like
        // objects.
        const int items = std::clamp(page.webPage.menuItemCount, 0, page::kMaxMenuItems);
        for (int i = 1; i <= items; ++i) {
            // Items of another type, or without a link, are skipped before the resize is tried.
            if (page.webPage.menuItemTypes[size_t(i)] == 2 && !page.webPage.menuItemLinks[size_t(i)].isEmpty() &&
                ResizeMPHImages(page, folders, i, box) == PictureWrite::Failed)
                app.prompter.message(QString::fromLatin1(kMPHResizeFailedMessage));
        }
    }
    if (const int gm = holderOf(page, HolderType::GraphicMessageHolder)) {
        // Works like the popup photos, with the box of the message holder and its own failure
        // message.
        const QSize box = popupBox(boxOf(page, gm, w, h));
        for (int i = 1; i <= page.graphicCount; ++i) {
            const auto& link = page.graphic(i).link;
            if (link.type == LinkType::GraphicMessage && !link.target.isEmpty() &&
                ResizeGMImages(page, folders, i, box) == PictureWrite::Failed)
                app.prompter.message(QString::fromLatin1(kGMResizeFailedMessage));
        }
    }

    // The documents.
    if (parts.server)
        say(progress, "Writing Book HMTL");
    // Also false for a book holder that rounds to no width or height, so no book page is written
    // for it.
    if (!bookPage.isEmpty()) {
        const std::optional<int> built = WriteBookPageHTML(page, bookPage, QStringLiteral("."), folders.output);
        if (!built) {
            app.prompter.message(QString::fromLatin1(kBuildFailedMessage));
            return false;
        }
        show.bookBuildPageCount = *built;
    }
    if (parts.server)
        say(progress, "Writng Main HTML");
    // Comes last because it reads the page after the slide count, picture endings, holder flags
    // and book page count have been brought up to date.
    const base::Status written = WriteActionPageHTML(page, html, FolderFiles(folders.output, folders.working), folders.output);
    if (!written) {
        app.prompter.message(QString::fromLatin1(kBuildFailedMessage));
        return false;
    }

    return true;
}

// The other Action Pages the page shows: only sound ones, and from outside the page's own
// folder only those the user agrees to copy for this build.
QList<LinkedPage> agreedLinkedPages(AppContext& app)
{
    LinkedPages linked = FindLinkedPages(app.page, app.paths.tempFilesDir);
    // Refused pages are only named to the user; the build goes on with the usable ones.
    if (!linked.refused.isEmpty())
        app.prompter.message(QString::fromLatin1(kLinkedPagesRefusedMessage).arg(linked.refused.join(u'\n')));
    QStringList outside;
    for (const LinkedPage& p : linked.usable)
        if (p.outside)
            outside << p.path;
    // One question covers all outside pages together. A "no" drops those and keeps the ones from
    // the page's own folder; it does not cancel the build.
    if (!outside.isEmpty() &&
        !app.prompter.askYesNo(QString::fromLatin1(kLinkedPagesQuestion).arg(outside.join(u'\n'))))
        linked.usable.removeIf([](const LinkedPage& p) { return p.outside; });
    return linked.usable;
}

// The parts of a local or a site build from what the user asked; nothing (after the
// message) when a size field holds no whole number in range.
template <class Request>
std::optional<PageParts> partsFor(AppContext& app, const QString& name, const Request& request)
{
    // Both sizes are read before either is judged, so one message serves for both fields.
    const std::optional<int> width = PageSizeFromText(request.widthText);
    const std::optional<int> height = PageSizeFromText(request.heightText);
    if (!width || !height) {
        app.prompter.message(QString::fromLatin1(kPageSizeMessage));
        return std::nullopt;
    }
    PageParts parts;
    parts.name = name;
    parts.width = *width;
    parts.height = *height;
    parts.fullResolution = request.fullResolution;
    parts.hosts = request.hosts;
    parts.includeMobileRedirect = request.includeMobileRedirect;
    parts.mobileRedirectPage = request.mobileRedirectPage;
    return parts;
}

BuildFolders buildFolders(const AppContext& app)
{
    // The build folder is separate from the working folder because buildParts deletes its
    // contents. The names are joined without a separator, so the temporary HTML folder's path must
    // end in one.
    return {app.paths.tempFilesDir, app.paths.tempHTMLDir + QStringLiteral("ActionPageBuild/"),
            app.paths.programDataDir, app.paths.bookThemesDir};
}

}  // namespace

// The lowest slideshow, photo or video holder, where the render is split in two. Book, menu photo
// and graphic message holders do not split it. The search runs upwards, the opposite of holderOf,
// so with several holders the two can name different objects.
int ActiveLayer(const Page& page)
{
    for (int i = 1; i <= page.graphicCount; ++i) {
        const HolderType h = page.graphic(i).holderType;
        if (h == HolderType::SlideshowHolder || h == HolderType::PhotoHolder || h == HolderType::VideoHolder)
            return i;
    }
    return 0;
}

int VideoHolderZ(const Page& page)
{
    const int video = holderOf(page, HolderType::VideoHolder);
    if (video == 0)
        return 0;
    // Object 7 gives 7, or 207 when the page's video closing X is on.
    return video + (page.webPage.vidClosingX == 1 ? 200 : 0);
}

QSize MainPictureSize(int width, int height)
{
    // One side over the limit is enough to stop the doubling: 920 x 3999 becomes 1840 x 7998,
    // while 920 x 4000 stays as it is.
    if (width > 3999 || height > 3999)
        return {width, height};
    return {2 * width, 2 * height};
}

std::optional<int> PageSizeFromText(const QString& text)
{
    bool ok = false;
    // Blanks around the number are accepted, so " 920 " gives 920. An empty text, "92.5", "0" and
    // "16001" all give nothing.
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 1 || value > 16000)
        return std::nullopt;
    return value;
}

QString PublishedPictureExt(const QString& ext)
{
    // ".PNG" becomes ".png"; anything else, an empty ending included, becomes ".jpg".
    return ext.compare(QStringLiteral(".png"), Qt::CaseInsensitive) == 0 ? QStringLiteral(".png")
                                                                         : QStringLiteral(".jpg");
}

SplitRender RenderAtActiveLayer(AppContext& app)
{
    Page& page = app.page;
    render::RenderState& rs = app.render;
    SplitRender out;
    const int selected = page.currentGraphic;
    // No object is selected during the renders; the selection returns when Recompose is destroyed,
    // on every way out of this function.
    page.currentGraphic = 0;
    // Whatever happens, the page view is composed again on screen, with its selection.
    // The full-resolution renders leave every object's screen rendering as it was, so the
    // objects whose rendering was current before the build are pasted from it again, not
    // rendered a third time (and their cache files written again) for an unchanged view.
    struct Recompose
    {
        AppContext& app;
        int selected;
        std::vector<bool> changed;
        ~Recompose()
        {
            app.page.currentGraphic = selected;
            // The list is still empty if the function is left before it is filled. Objects without
            // an entry then count as changed and are rendered afresh.
            for (int i = 1; i <= app.page.graphicCount; ++i)
                app.page.object(i).graphicChanged = size_t(i) >= changed.size() || changed[size_t(i)];
            render::ApplyGraphics(app);
        }
    } recompose{app, selected, {}};
    // The flags must be noted before the first render. Entry 0 is unused, as objects count from 1.
    recompose.changed.assign(size_t(page.graphicCount) + 1, true);
    for (int i = 1; i <= page.graphicCount; ++i)
        recompose.changed[size_t(i)] = page.object(i).graphicChanged;

    auto compose = [&](render::ComposeRequest request) {
        // Dropping the earlier composite first means that a render which produces nothing fails
        // the size check instead of passing off the old picture as the new one.
        rs.pageComposite = Bitmap();
        request.viewKept = true;  // the page view is composed again afterwards
        render::ApplyGraphics(app, request);
        if (rs.pageComposite.size() != QSize(page.pageWidth, page.pageHeight)) {
            out.failed = true;
            return Bitmap();
        }
        return rs.pageComposite;
    };

    // With five objects and the holder at 3, the lower part takes objects 1 to 2 and the upper
    // part 3 to 5, provided 4 or 5 is visible.
    const int active = ActiveLayer(page);
    if (active < 1) {
        // Without such a holder there is nothing to split: one render covers the page and the
        // upper part stays empty.
        out.lower = compose({.resolution = render::Resolution::Full});
        return out;
    }
    if (active == 1) {
        out.lower = compose({.resolution = render::Resolution::Full, .from = 1, .to = 0});
    } else {
        out.lower = compose({.resolution = render::Resolution::Full, .from = 1, .to = active - 1});
    }
    if (out.failed)
        return out;
    bool visibleAbove = false;
    // The count starts above the holder, so a visible holder alone does not bring about an
    // overlay.
    for (int i = active + 1; i <= page.graphicCount; ++i)
        visibleAbove = visibleAbove || page.graphic(i).visible;
    if (active < page.graphicCount && visibleAbove) {
        // The transparent start lets the lower part show wherever these objects leave the overlay
        // uncovered.
        out.upper = compose({.resolution = render::Resolution::Full,
                             .from = active,
                             .to = page.graphicCount,
                             .transparentStart = true,
                             .noEditingMarks = true});
    }
    return out;
}

BuildOutcome BuildLocalActionPage(AppContext& app, const LocalBuildRequest& request,
                                  const BuildProgress& progress)
{
    BuildOutcome outcome;
    // Has to live until the function returns, since the questions and messages below can let
    // another click through.
    RunningBuild running(app.web.actionPageBuildRunning);
    if (!running.owner()) {
        app.prompter.message(QString::fromLatin1(kBuildRunningMessage));
        return outcome;
    }
    const Page& page = app.page;
    if (page.pageWidth < 1 || page.pageHeight < 1) {
        app.prompter.message(QString::fromLatin1(kNoPageMessage));
        return outcome;
    }

    // The target.
    QString pageFile = request.pageFile;
    // The ending is added only when missing: "album" becomes "album.html". The name is then cut at
    // the first ".html", so "album.html" and "album" lead to the same page.
    if (!pageFile.contains(QStringLiteral(".html")))
        pageFile += QStringLiteral(".html");
    const QFileInfo target(pageFile);
    const QString name = target.fileName().left(target.fileName().indexOf(QStringLiteral(".html")));
    if (name.isEmpty())
        return outcome;
    if (!IsActionPageName(name)) {
        app.prompter.message(QString::fromLatin1(kPageNameMessage));
        return outcome;
    }
    // The name and sizes are checked before the earlier page is touched, so a typing mistake
    // cannot cost the user that page.
    std::optional<PageParts> parts = partsFor(app, name, request);
    if (!parts)
        return outcome;
    const QString pageDir = target.absolutePath() + u'/';
    const QString pagePath = pageDir + name + QStringLiteral(".html");
    if (request.replaceWithoutAsking) {
        // The preview's own folder: its earlier page goes without a question.
        QFile::remove(pagePath);
        QDir(pageDir + name + QStringLiteral("Files")).removeRecursively();
    } else if (QFileInfo::exists(pagePath) || QFileInfo(pagePath).isSymLink()) {
        // exists() follows a link and is false for a broken one, which is why a link is tested for
        // separately. After a "yes" nothing is removed here yet.
        if (!app.prompter.askWarningYesNo(QString::fromLatin1(kOverwriteQuestion))) {
            app.prompter.message(QString::fromLatin1(kDifferentNameMessage));
            return outcome;
        }
    }

    // Asked before the renders, so the user is not called back for it in the middle of the long
    // work.
    const QList<LinkedPage> linked = agreedLinkedPages(app);
    const BuildFolders folders = buildFolders(app);
    if (!buildParts(app, folders, *parts, progress))
        return outcome;

    const LocalCopyResult copied = WriteLocalPage(
        app, folders, LocalCopyTarget{pageDir, name, request.includeMobileRedirect, linked}, progress);
    // Cancelling is the user's own choice and gets no message; only a failure does.
    if (copied.outcome == LocalCopyOutcome::Cancelled)
        return outcome;
    if (copied.outcome == LocalCopyOutcome::Failed) {
        app.prompter.message(QString::fromLatin1(kLocalCopyFailedMessage));
        return outcome;
    }
    // Set only once the copy has succeeded; the returns above leave the outcome as it began.
    outcome.built = true;
    outcome.pageFile = pagePath;
    outcome.files = copied.files;
    return outcome;
}

QString ServerPageName(const QString& typed)
{
    // The search ignores letter case but the cut keeps the typed spelling: "Album.Html" gives
    // "Album". Whatever follows the first ending is dropped with it.
    const qsizetype cut = typed.toUpper().indexOf(QStringLiteral(".HTML"));
    return cut < 0 ? typed : typed.left(cut);
}

QString ServerPageAddress(const ServerSite& site, const QString& folder, const QString& name)
{
    // The folder is a step of the path even when it is "root".
    return SiteBase(SiteAddress{site.siteDomain, site.siteSubdomain, folder}) + u'/' + folder + u'/' + name +
           QStringLiteral(".html");
}

BuildOutcome BuildServerActionPage(AppContext& app, const ServerBuildRequest& request, const BuildProgress& progress)
{
    BuildOutcome outcome;
    RunningBuild running(app.web.actionPageBuildRunning);
    if (!running.owner()) {
        app.prompter.message(QString::fromLatin1(kBuildRunningMessage));
        return outcome;
    }
    if (app.page.pageWidth < 1 || app.page.pageHeight < 1) {
        app.prompter.message(QString::fromLatin1(kNoPageMessage));
        return outcome;
    }
    // The login window is opened and this build ends; it is not resumed after a login.
    if (!request.site.loggedIn()) {
        app.windows.showServerLogin(false);
        return outcome;
    }
    const QString name = ServerPageName(request.pageName.trimmed());
    if (name.isEmpty()) {
        app.prompter.message(QString::fromLatin1(kNoServerPageNameMessage));
        return outcome;
    }
    if (!IsActionPageName(name)) {
        app.prompter.message(QString::fromLatin1(kPageNameMessage));
        return outcome;
    }
    // A blank folder field means "root", so the checks and the address below have a name to work
    // with.
    const QString folder = request.serverFolder.trimmed().isEmpty() ? QStringLiteral("root")
                                                                     : request.serverFolder.trimmed();
    // The two dot names are refused separately because in a path they mean the folder itself and
    // its parent.
    if (!IsActionPageName(folder) || folder == QLatin1String(".") || folder == QLatin1String("..")) {
        app.prompter.message(QString::fromLatin1(kServerFolderMessage));
        return outcome;
    }
    std::optional<PageParts> parts = partsFor(app, name, request);
    if (!parts)
        return outcome;
    QString why;
    // The server is asked only after the local checks have passed. No list means the query failed,
    // which differs from an empty folder, and stops the build.
    const std::optional<QStringList> present = app.server.folderEntries(folder, &why);
    if (!present) {
        app.prompter.message(why.isEmpty() ? QString::fromLatin1(kNoServerConnectionMessage) : why);
        return outcome;
    }
    if (present->contains(name + QStringLiteral(".html")) &&
        !app.prompter.askWarningYesNo(QString::fromLatin1(kOverwriteQuestion)))
        return outcome;

    const QList<LinkedPage> linked = agreedLinkedPages(app);
    const BuildFolders folders = buildFolders(app);
    // Both must be set before buildParts, which takes the parts as they are and passes them to the
    // HTML.
    parts->server = true;
    parts->site = SiteAddress{request.site.siteDomain, request.site.siteSubdomain, folder};
    if (!buildParts(app, folders, *parts, progress))
        return outcome;

    // The page and its files folder as they go on the server, in the program's own folder.
    const QString staged = app.paths.tempHTMLDir + QStringLiteral("ActionPageUpload/");
    // A second folder, since the copy reads from the build folder while it writes here. It is
    // emptied so that the last upload's files do not go along.
    if (!emptyFolder(staged)) {
        app.prompter.message(QString::fromLatin1(kBuildFailedMessage));
        return outcome;
    }
    // The same copy step as for a local page, aimed at the staging folder. Its completion message
    // is held back because the upload is still to come; other progress passes through.
    const LocalCopyResult copied = WriteLocalPage(app, folders, LocalCopyTarget{staged, name, request.includeMobileRedirect, linked}, [&](const QString& p) {
        if (progress && p != QLatin1String("File Build Complete"))
            progress(p);
    });
    // Here a cancelled copy counts as a failure too, as the upload needs the complete set.
    if (copied.outcome != LocalCopyOutcome::Copied) {
        app.prompter.message(QString::fromLatin1(kBuildFailedMessage));
        return outcome;
    }
    say(progress, kReadyToUpload);
    outcome.built = true;
    // For a server build this holds the page's public address, where a local build puts a file
    // path.
    outcome.pageFile = ServerPageAddress(request.site, folder, name);
    outcome.files = copied.files;
    // The upload's result is kept apart from built, which stays true whatever comes back.
    outcome.uploaded = app.operations.uploadActivePage(
        ActionPageUpload{name, folder, staged, outcome.pageFile, request.site});
    return outcome;
}

bool LinkToLocalWebPage(AppContext& app, const QString& file)
{
    const QFileInfo info(file);
    // The file must exist and end in "html" in any letter case; "htm" is refused.
    if (!info.isFile() || info.suffix().compare(QStringLiteral("html"), Qt::CaseInsensitive) != 0)
        return false;
    base::OpenThroughDesktop(app, QUrl::fromLocalFile(info.absoluteFilePath()),
                             QString::fromLatin1(kBrowserFailedMessage), base::AlertKind::Error);
    // True says that the file was accepted, not that a browser opened it; a failure to open has
    // its own message.
    return true;
}

}  // namespace kv::web
