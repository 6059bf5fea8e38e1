// kvprobe page ...: the page object model headless.
//   page add <W>x<H> <picture>...      adds the pictures to an empty page of W x H pixels
//                                      (as one [Add] Picture(s) command) and prints the
//                                      records
//   page hit <x> <y> <object>...       finds the object a press at (x, y) of a 1000 x 1000
//                                      page view selects; each object (bottom first) is
//                                      x1,y1,x2,y2[,rotation[,flags]] in fractions, flags
//                                      h hidden, l locked, t link tag
//   page undo <pushes> <undos>         commits <pushes> moves of one object, then undoes
//                                      <undos> times, printing each outcome
#include "Probe.h"
#include "base/Conversions.h"

#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "ProbePrompter.h"
#include "base/Numbers.h"
#include "page/HitTesting.h"
#include "page/MoveUndo.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageCommandState.h"
#include "page/WorkingFolder.h"
#include "shell/AppInstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <exception>

using namespace kv::platform;
using namespace kv::base;
using namespace kv::page;
using namespace kv::shell;

namespace {

// Prints one object of the page, i counting from 1. The picture path is folder and file name
// simply joined, so folder must already end in a separator. When the stored file is missing the
// record still prints: QImageReader gives an invalid size, shown as -1x-1, and QFileInfo gives 0
// bytes.
void printRecord(QTextStream& out, const Page& page, int i, const QString& folder)
{
    const PageObject& o = page.object(i);
    const TCollageGraphic& g = o.graphic;
    const QFileInfo stored(folder + ImgJpgFileName(g.pictureSlot));
    // The stored size from the file's header: the picture is not decoded again.
    const QSize storedSize = QImageReader(stored.filePath()).size();
    out << i << ": jpgID " << g.pictureSlot << " savedImageID " << g.savedImageID << " typeID "
        << int(g.typeID) << " visible " << g.visible << " corners " << cornersText(g.geometry.corners)
        << " rotation " << g.geometry.rotation << "\n"
        << "   picture " << o.picture.width() << "x" << o.picture.height() << " thumbnail "
        << o.thumbnail.width() << "x" << o.thumbnail.height() << " stored "
        << storedSize.width() << "x" << storedSize.height()
        << " (" << stored.size() << " bytes) from " << g.fileSpec << "\n";
}

// Runs a whole headless program instance over a temporary folder, hands the files to
// AddPictureFiles in one call, then prints the page's records from that instance's context.
// Returns 2 for bad arguments, 1 when fewer pictures were added than named, 0 otherwise.
int addPictures(const QStringList& args, QTextStream& out)
{
    // "800x600" splits into two parts; "800X600" stays one and gets the usage text. A part that is
    // not a number converts to 0, so the test for less than 1 rejects it too.
    const QStringList size = args.value(0).split('x');
    if (args.size() < 2 || size.size() != 2 || size[0].toInt() < 1 || size[1].toInt() < 1) {
        out << "usage: kvprobe page add <W>x<H> <picture>...\n";
        return 2;
    }
    // Declared before the instance so that it is destroyed after it: the folder has to outlast the
    // program objects whose paths lie inside it. The pictures stored there go with it, so the
    // records are printed before the return.
    QTemporaryDir root;
    ProbePrompter prompter(&out);
    QtDesktop desktop;
    SessionCredentialStore credentials;
    HeadlessWindows windows;
    AppInstance instance(prompter, desktop, credentials,
                         ProductPaths::compute(root.path(), QCoreApplication::applicationDirPath()),
                         windows);
    AppContext& app = instance.context();
    app.page.pageWidth = size[0].toInt();
    app.page.pageHeight = size[1].toInt();
    const QStringList files = args.mid(1);
    // The command state has to hold the count of the batch and a zero progress before the pictures
    // are added.
    app.command.numImagesToLoad = int(files.size());
    app.command.numImagesLoaded = 0;
    QElapsedTimer timer;
    timer.start();
    const int added = AddPictureFiles(app.doc, app.prompter, app.settings, files);
    out << "added " << added << " of " << files.size() << " in " << timer.elapsed() << " ms\n";
    for (int i = 1; i <= app.page.graphicCount; ++i)
        printRecord(out, app.page, i, app.paths.tempFilesDir);
    return added == files.size() ? 0 : 1;
}

// Builds a page from the object specs in the order given, the first at the bottom, and reports the
// index that the hit test leaves in page.currentGraphic.
int hitTest(const QStringList& args, QTextStream& out)
{
    if (args.size() < 2) {
        out << "usage: kvprobe page hit <x> <y> <x1,y1,x2,y2[,rotation[,flags]]>...\n";
        return 2;
    }
    Page page;
    const QStringList objects = args.mid(2);
    // The spec "0.1,0.1,0.5,0.5,30,hl" gives four corners, rotation 30 and an object that is
    // hidden and locked. Because commas separate the fields, a fraction needs a decimal point
    // here.
    for (const QString& spec : objects) {
        const QStringList parts = spec.split(',');
        if (parts.size() < 4) {
            out << "bad object: " << spec << "\n";
            return 2;
        }
        PageObject o;
        TCollageGraphic& g = o.graphic;
        // Both slots are asked for before the object joins the page, so the page's answer covers
        // the objects appended so far.
        g.pictureSlot = page.lowestFreePictureSlot();
        g.savedImageID = page.lowestFreeRenderSlot();
        g.geometry.corners = {StrToFloatEitherSeparator(parts[0]), StrToFloatEitherSeparator(parts[1]),
                     StrToFloatEitherSeparator(parts[2]), StrToFloatEitherSeparator(parts[3])};
        // An omitted field reads as an empty string: the rotation becomes 0, and without flags the
        // object is visible, unlocked and no link tag.
        g.geometry.rotation = parts.value(4).toFloat();
        const QString flags = parts.value(5);
        g.visible = !flags.contains('h');
        g.disabled = flags.contains('l');
        g.isLinkTag = flags.contains('t');
        // An index of 0 means that the page refused the object, as valid indexes start at 1.
        if (page.appendObject(o) == 0) {
            out << "too many objects\n";
            return 2;
        }
    }
    // The press is in pixels of the view while the corners are fractions of it, so x = 250 lies at
    // 0.25 of the width.
    try {
        FindObjectAtPoint(page, QPointF(args[0].toDouble(), args[1].toDouble()),
                          QSizeF(1000, 1000));
    } catch (const std::exception& e) {
        out << "error: " << e.what() << "\n";
        return 1;
    }
    out << "currentGraphic " << page.currentGraphic << "\n";
    return 0;
}

// Moves a single object to a new x1 before each push, so the printed value shows which state an
// undo brought back. An argument that is not a number counts as 0 and skips its loop.
int undoMoves(const QStringList& args, QTextStream& out)
{
    if (args.size() != 2) {
        out << "usage: kvprobe page undo <pushes> <undos>\n";
        return 2;
    }
    Page page;
    PageObject o;
    o.graphic.pictureSlot = 1;
    o.graphic.savedImageID = 1;
    page.appendObject(o);
    // Three pushes leave x1 at 0.01, 0.02 and then 0.03. The divisor is a floating-point 100.0,
    // since whole-number division would give 0 for each n below 100.
    for (int n = 1; n <= args[0].toInt(); ++n) {
        page.graphic(1).geometry.corners.x1 = RoundTo15Digits(n / 100.0);
        PushMoveUndo(page, 1);
    }
    out << "pushed, undoCnt " << page.object(1).undoCoordinates[0].undoCnt << ", x1 "
        << FormatShortest(page.graphic(1).geometry.corners.x1) << "\n";
    // The loop goes on after an undo that restored nothing, so asking for more undos than pushes
    // shows how the end of the history behaves.
    for (int n = 1; n <= args[1].toInt(); ++n) {
        const bool restored = UndoLastMove(page, 1, false);
        out << "undo " << n << ": " << (restored ? "restored" : "nothing") << ", x1 "
            << FormatShortest(page.graphic(1).geometry.corners.x1) << ", undoCnt " << page.object(1).undoCoordinates[0].undoCnt
            << "\n";
    }
    return 0;
}

// Picks the subcommand by the first argument and passes on the rest, so each handler counts its
// own parameters from 0. A missing subcommand reads as an empty string and ends in the usage text.
static ProbeCommand reg(
    "page",
    "add <W>x<H> <picture>... | hit <x> <y> <x1,y1,x2,y2[,rot[,hlt]]>... | undo <pushes> "
    "<undos>: page objects headless",
    [](const QStringList& args, QTextStream& out) {
        const QString what = args.value(0);
        if (what == "add")
            return addPictures(args.mid(1), out);
        if (what == "hit")
            return hitTest(args.mid(1), out);
        if (what == "undo")
            return undoMoves(args.mid(1), out);
        out << "usage: kvprobe page add|hit|undo ...\n";
        return 2;
    });

}  // namespace
