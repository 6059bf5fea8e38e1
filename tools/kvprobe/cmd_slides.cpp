// kvprobe slide-add / slides / slide-preview: a page's slideshow, opened and saved as the
// program does, in a scratch program of its own.
#include "Probe.h"
#include "ProbeProgram.h"
#include "ProbePrompter.h"

#include "base/AppContext.h"
#include "base/Numbers.h"
#include "page/CanvasState.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageLifecycle.h"
#include "page/PageView.h"
#include "page/WorkingFolder.h"
#include "pagefile/PageFileSave.h"
#include "pagefile/OpenAndSave.h"
#include "pixels/JpegFiles.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "projects/slideshow/ShowSettings.h"
#include "projects/slideshow/SlidePictures.h"
#include "projects/slideshow/SlidePreview.h"
#include "projects/slideshow/SlideTable.h"
#include "projects/slideshow/SlideshowEditing.h"
#include "shell/AppInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

using namespace kv::platform;
using namespace kv::base;
using namespace kv::page;
using namespace kv::pagefile;
using namespace kv::projects;
using namespace kv::shell;

namespace {

// The scratch program shared by the commands that work on a page file. A command constructs it,
// calls open() and goes on to read or change app() only when that returned true.
struct SlideProgram : ProbeProgram<>
{
    explicit SlideProgram(QTextStream& out) : ProbeProgram(out)
    {
        // Makes sure the program data folder exists before a command opens a page; mkpath also
        // succeeds when the folder is already there.
        QDir().mkpath(app().paths.programDataDir);
    }

    // Opens the page file; false (after saying so) when it could not be.
    bool open(const QString& pageFile, const char* command, QTextStream& out)
    {
        // Success is read from the lifecycle flag and not from the call itself. The command name
        // is passed in only so that the message can say which command failed.
        OpenPageFile(app(), pageFile);
        if (app().lifecycle.pageFileLoaded)
            return true;
        out << "kvprobe " << command << ": " << pageFile << " could not be opened\n";
        return false;
    }
};

// Prints the colour as one unsigned decimal number with alpha in the top byte, so opaque black,
// 0xFF000000, gives 4278190080.
QString colourText(QRgb c)
{
    return QString::number(c);
}

}  // namespace

// Opens the input page, adds the pictures, lists the slides that were added and then saves under
// the second name. It returns 2 for a wrong call and 1 when the page cannot be opened or written.
static ProbeCommand slideAddCommand(
    "slide-add", "<in.kvp> <out.kvp> <picture>...: add pictures as slides as the slideshow "
                 "editor's Add does and write the page file",
    [](const QStringList& args, QTextStream& out) {
        if (args.size() < 3) {
            out << "usage: kvprobe slide-add <in.kvp> <out.kvp> <picture>...\n";
            return 2;
        }
        SlideProgram program(out);
        AppContext& app = program.app();
        if (!program.open(args[0], "slide-add", out))
            return 1;
        // Relative picture names are resolved against the current folder here, before the
        // slideshow code gets them. mid(2) skips the two page file names.
        QStringList files;
        for (const QString& file : args.mid(2))
            files << QFileInfo(file).absoluteFilePath();
        const PageProjectSettings& m = app.page.multiPage;
        // m is a reference, so SlideCount(m) sees the slides added by the next call, while before
        // keeps the old count. With 3 slides and two pictures added, before is 3 and the loop
        // prints slides 4 and 5. If nothing is added the loop prints nothing, and the page is
        // still saved.
        const int before = SlideCount(m);
        AddSlideFiles(app, files);
        const WorkingFolder folder = app.doc.folder;
        for (int k = before + 1; k <= SlideCount(m); ++k) {
            // The stored picture is loaded back from the working folder, so the size shown is that
            // of the file kept for the page and not of the source picture. A picture that cannot
            // be loaded gives a null QImage and shows as 0 x 0. The image name is joined directly
            // to the path, which relies on path() ending in a separator.
            const QImage stored(folder.path() + m.slides[size_t(k)].image);
            out << "slide " << k << ": " << m.slides[size_t(k)].image << " " << stored.width()
                << " x " << stored.height() << " from " << m.slides[size_t(k)].fileSpec << "\n";
        }
        if (!SavePageFile(app.doc, app.paths, app.prompter, QFileInfo(args[1]).absoluteFilePath())) {
            out << "kvprobe slide-add: " << args[1] << " could not be written\n";
            return 1;
        }
        out << SlideCount(m) << " slides written to " << args[1] << "\n";
        return 0;
    });

// Only reads: the page is opened in the scratch program, printed and never saved.
static ProbeCommand slidesCommand(
    "slides", "<page.kvp>: the slide table and the show settings as read, one \"key = value\" "
              "line each",
    [](const QStringList& args, QTextStream& out) {
        if (args.size() != 1) {
            out << "usage: kvprobe slides <page.kvp>\n";
            return 2;
        }
        SlideProgram program(out);
        if (!program.open(args[0], "slides", out))
            return 1;
        const PageProjectSettings& m = program.app().page.multiPage;
        // This comes from the page's holder flags, separately from the slide counts below, so the
        // output can show a page where the two disagree.
        out << "hasSlideshow = " << (program.app().page.holderPresentFlags.slideshowHolder ? 1 : 0)
            << "\n";
        out << "ssCount = " << m.ssCount << "\n";
        out << "ssEditCount = " << m.ssEditCount << "\n";
        out << "ssType = " << m.ssType << "\n";
        out << "ssDuration = " << FormatShortest(m.ssDuration) << "\n";
        out << "ssTransition = " << FormatShortest(m.ssTransition) << "\n";
        out << "carouselStyleSS = " << (m.carouselStyleSS ? "TRUE" : "FALSE") << "\n";
        out << "ssCarouselDirection = " << m.ssCarouselDirection << "\n";
        out << "loopSS = " << (m.loopSS ? "TRUE" : "FALSE") << "\n";
        out << "ssRatio = " << FormatShortest(m.slideshowHolder.ratio) << "\n";
        out << "ssSingleTap = " << m.ssSingleTap << "\n";
        out << "ssLRTap = " << m.ssLRTap << "\n";
        out << "ssVisible = " << m.slideshowHolder.visible << "\n";
        out << "ssClosingX = " << m.slideshowHolder.closingX << "\n";
        out << "ssFlyoutBtn = " << m.slideshowHolder.flyoutBtn << "\n";
        out << "ssFillColor = " << colourText(m.slideshowHolder.fillColor) << "\n";
        out << "ssExt = " << m.slideshowHolder.ext << "\n";
        // Slides are numbered from 1, and the bound is SlideCount(m), not the raw ssCount or
        // ssEditCount printed above. Each line repeats the slide number, as in "slide 2 image =
        // ...", so it can be understood by itself.
        for (int k = 1; k <= SlideCount(m); ++k) {
            const SlideRecord f = SlideAt(m, k);
            const QString p = QStringLiteral("slide %1 ").arg(k);
            out << p << "image = " << f.image << "\n";
            out << p << "fileSpec = " << f.fileSpec << "\n";
            out << p << "captionUpper = " << f.captionUpper << "\n";
            out << p << "captionLower = " << f.captionLower << "\n";
            out << p << "captionOutline = " << f.captionOutline << "\n";
            out << p << "captionColor = " << f.captionColor << "\n";
            out << p << "captionSemi = " << f.captionSemi << "\n";
            out << p << "captionBanner = " << f.captionBanner << "\n";
            out << p << "captionTextSize = " << f.captionTextSize << "\n";
            out << p << "isPano = " << f.isPano << "\n";
        }
        return 0;
    });

static ProbeCommand slidePreviewCommand(
    "slide-preview", "<page.kvp> <n> <out.png>: write slide n as \"Preview Slides\" shows it "
                     "in the slideshow holder",
    [](const QStringList& args, QTextStream& out) {
        // ok turns true only when there are exactly three arguments and the second is a whole
        // number, so one test covers both mistakes. "2x" is refused here, while 0 parses and is
        // refused by the range check after the page is open.
        bool ok = false;
        const int n = args.size() == 3 ? args[1].toInt(&ok) : 0;
        if (!ok) {
            out << "usage: kvprobe slide-preview <page.kvp> <n> <out.png>\n";
            return 2;
        }
        SlideProgram program(out);
        AppContext& app = program.app();
        if (!program.open(args[0], "slide-preview", out))
            return 1;
        // The number is held against ssCount, so a page with no slides refuses every n.
        const int count = app.page.multiPage.ssCount;
        if (n < 1 || n > count) {
            out << "kvprobe slide-preview: the page has " << count << " slides\n";
            return 1;
        }
        Page& page = app.page;
        // Graphics are numbered from 1, which leaves 0 free to mean that no holder was found. The
        // loop stops at the first slideshow holder, so a later one is not looked at.
        int holder = 0;
        for (int i = 1; i <= page.graphicCount && holder == 0; ++i)
            if (page.graphic(i).holderType == HolderType::SlideshowHolder)
                holder = i;
        if (holder == 0) {
            out << "kvprobe slide-preview: the page has no slideshow holder\n";
            return 1;
        }
        // The holder as the page shows it, selected, with the preview one step before n.
        LiveControls& live = app.view.canvas.live;
        // The corners are fractions of the page, so they are scaled by the page size. Corners at
        // x1 0.25 and x2 0.75 on a page 800 wide give a rectangle 400 wide. Only the size is kept;
        // the rectangle starts at 0, 0.
        const PageCorners& c = page.graphic(holder).geometry.corners;
        live.subImage = QRectF(0, 0, (c.x2 - c.x1) * page.pageWidth, (c.y2 - c.y1) * page.pageHeight);
        page.currentGraphic = holder;
        live.slideCycleEnabled = true;
        // For n = 1 this is 0, the place before the first slide. The selection, the rectangle and
        // the cycle flag are also set before PreviewNextSlide, which is given nothing but the
        // context.
        live.previewSlide = n - 1;
        // The picture is saved only when the preview step succeeded, since || skips the second
        // test otherwise. One message covers both failures.
        if (!PreviewNextSlide(app) || !live.subImagePicture.image().save(args[2])) {
            out << "kvprobe slide-preview: slide " << n << " could not be shown\n";
            return 1;
        }
        out << "slide " << n << " (" << page.multiPage.slides[size_t(n)].image << ") written to "
            << args[2] << ": " << live.subImagePicture.width() << " x "
            << live.subImagePicture.height() << "\n";
        return 0;
    });

// The slideshow editor's descriptive text band, which no command calls.
static ProbeCommand descriptiveTextCommand(
    "descriptive-text", "<in> <text> <out.png> [--small]: the slide pictures' descriptive text band, "
                        "which no command calls, drawn across the bottom of a picture",
    [](const QStringList& args, QTextStream& out) {
        // small is true only for exactly four arguments ending in "--small", so a fourth argument
        // with any other text leads to the usage message.
        const bool small = args.size() == 4 && args[3] == "--small";
        if (args.size() != 3 && !small) {
            out << "usage: kvprobe descriptive-text <in> <text> <out.png> [--small]\n";
            return 2;
        }
        // This command needs no scratch program: it reads the picture into memory, draws the band
        // into that bitmap and writes the result to the third argument. An empty bitmap is how a
        // failed read shows.
        kv::pixels::Bitmap picture = kv::pixels::ReadPictureFile(args[0]);
        if (picture.isEmpty()) {
            out << "kvprobe descriptive-text: " << args[0] << " could not be read\n";
            return 1;
        }
        AddDescriptiveTextToImage(picture, args[1], small);
        if (!kv::pixels::SaveBitmapFile(picture, args[2])) {
            out << "kvprobe descriptive-text: " << args[2] << " could not be written\n";
            return 1;
        }
        out << picture.width() << " x " << picture.height() << " written to " << args[2] << "\n";
        return 0;
    });
