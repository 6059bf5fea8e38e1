// kvprobe book / book-theme / book-thumbs: a page's flip book, opened and saved as the
// program does, in a scratch program of its own.
#include "Probe.h"
#include "ProbeProgram.h"
#include "ProbePrompter.h"

#include "base/AppContext.h"
#include "base/Numbers.h"
#include "page/BookPageRect.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageLifecycle.h"
#include "page/WorkingFolder.h"
#include "pagefile/PageFileSave.h"
#include "pagefile/OpenAndSave.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "projects/ProjectSettings.h"
#include "projects/book/BookModel.h"
#include "projects/book/BookPreview.h"
#include "projects/book/BookThemes.h"
#include "shell/AppInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

using namespace kv::platform;
using namespace kv::base;
using namespace kv::page;
using namespace kv::pagefile;
using namespace kv::projects;
using namespace kv::shell;

namespace {

// Opens a page file in a scratch program and lets four commands inspect or change its flip book.
// Three of them share this type: they check their arguments, open the page and then work on the
// project settings held in its context, so open() has to succeed before those are read. The swatch
// command needs no page and works on bare settings. Bad arguments end with exit code 2, a page
// that cannot be opened or saved with 1.
struct BookProgram : ProbeProgram<>
{
    explicit BookProgram(QTextStream& out) : ProbeProgram(out)
    {
        // The base is complete by now, so app() can be used. The scratch folder starts empty, and
        // this creates the program's data folder in it.
        QDir().mkpath(app().paths.programDataDir);
    }

    bool open(const QString& pageFile, const char* command, QTextStream& out)
    {
        // Success is read from the lifecycle flag afterwards, not from the call. The path is made
        // absolute, so it no longer depends on the current folder.
        OpenPageFile(app(), QFileInfo(pageFile).absoluteFilePath());
        if (app().lifecycle.pageFileLoaded)
            return true;
        out << "kvprobe " << command << ": " << pageFile << " could not be opened\n";
        return false;
    }
};

// "WxH" as a size; an empty size when it is not one.
QSize sizeArgument(const QString& text)
{
    // "800x600" gives 800 by 600. "800x", "800X600" and "0x600" all give the default QSize, which
    // is invalid, and callers test for that with isValid().
    const QStringList parts = text.split(u'x');
    if (parts.size() != 2)
        return {};
    bool okW = false;
    bool okH = false;
    const QSize size(parts[0].toInt(&okW), parts[1].toInt(&okH));
    return okW && okH && !size.isEmpty() ? size : QSize();
}

QSize editorPageSize(const PageProjectSettings& m)
{
    // The area has fractional sides, but thumbnails need whole pixels, so each side is rounded by
    // itself.
    const QRectF area = BookPageArea(m.bookPageRatio);
    return {NearestInt(area.width()), NearestInt(area.height())};
}

// Prints one "name = value" line per field. An invalid size leaves out the pixel rectangles, which
// is how book-theme calls it.
void printBook(const PageProjectSettings& m, QSize size, QTextStream& out)
{
    out << "bookPageCount = " << m.bookPageCount << "\n";
    out << "bookHolderRatio = " << FormatShortest(m.bookHolderRatio) << "\n";
    out << "bookPageRatio = " << FormatShortest(m.bookPageRatio) << "\n";
    out << "bookLayout = " << m.bookLayout << "\n";
    out << "bookStyle = " << m.bookStyle << "\n";
    out << "bookFlipSpeed = " << m.bookFlipSpeed << "\n";
    out << "bookLastPageNotice = " << m.bookLastPageNotice << "\n";
    out << "bookPageCloseBtn = " << m.bookPageCloseBtn << "\n";
    out << "bookVisibleAtOpen = " << m.bookVisibleAtOpen << "\n";
    out << "bookTapToOpenNotice = " << m.bookTapToOpenNotice << "\n";
    out << "bookOpenDirection = " << m.bookOpenDirection << "\n";
    out << "bookThemeName = " << m.bookThemeName << "\n";
    // Pages count from 1 and page n is read from slot n. The limit keeps a larger count in the
    // page file from reading past the last page.
    for (int n = 1; n <= std::min(m.bookPageCount, kMaxBookPages); ++n) {
        const TBookPageRec& p = m.bookPages[size_t(n)];
        const QString k = QStringLiteral("page %1 ").arg(n);
        out << k << "list = " << BookPageListLine(m, n) << "\n";
        out << k << "BKIDStr = " << p.BKIDStr << "\n";
        out << k << "ImageX1Str = " << p.ImageX1Str << "\n";
        out << k << "ImageY1Str = " << p.ImageY1Str << "\n";
        out << k << "ImageX2Str = " << p.ImageX2Str << "\n";
        out << k << "ImageY2Str = " << p.ImageY2Str << "\n";
        out << k << "BKBGFileSpec = " << p.BKBGFileSpec << "\n";
        out << k << "BKimageFileSpec = " << p.BKimageFileSpec << "\n";
        out << k << "BKHTMLSpec = " << p.BKHTMLSpec << "\n";
        out << k << "BKPageAudioLink = " << p.BKPageAudioLink << "\n";
        out << k << "BKisPano = " << p.BKisPano << "\n";
        out << k << "BKImageRotation = " << p.BKImageRotation << "\n";
        out << k << "BKBGRotation = " << p.BKBGRotation << "\n";
        if (size.isValid()) {
            // The rectangle comes from the page's stored fraction strings. No result means they
            // could not be read, which is reported for that page without stopping the list.
            const std::optional<BookPagePixelRect> r = ComputeBookPagePixelRect(p, size.width(), size.height());
            if (r)
                out << k << "pixels = " << r->x1 << " " << r->y1 << " " << r->x2 << " " << r->y2 << "\n";
            else
                out << k << "pixels = unreadable fractions\n";
        }
    }
}

}  // namespace

static ProbeCommand bookCommand(
    "book", "<page.kvp> [--size WxH]: the flip book's settings and each page's fields, with a size "
            "also each page's picture rectangle in pixels",
    [](const QStringList& args, QTextStream& out) {
        QSize size;
        // A size that cannot be read leaves size invalid, so the check below answers with the
        // usage text. "--size 0x600" ends there, and so does "--size" without a value.
        if (args.size() == 3 && args[1] == "--size")
            size = sizeArgument(args[2]);
        if (args.isEmpty() || (args.size() != 1 && !size.isValid())) {
            out << "usage: kvprobe book <page.kvp> [--size WxH]\n";
            return 2;
        }
        BookProgram program(out);
        if (!program.open(args[0], "book", out))
            return 1;
        printBook(program.app().page.multiPage, size, out);
        return 0;
    });

static ProbeCommand bookThemeCommand(
    "book-theme", "<in.kvp> <theme> <out.kvp> [--tint AARRGGBB] [--themes DIR]: \"Apply Theme\" "
                  "with that tint (the editor's first, light grey, by default) and write the page file",
    [](const QStringList& args, QTextStream& out) {
        QRgb tint = kInitialThemeTint;
        QString themes;
        // Three names plus options in pairs always make an odd count: 5 arguments pass, 4 are
        // refused. The loop stops at the first bad option, and when one is repeated the last value
        // counts.
        bool ok = args.size() >= 3 && args.size() % 2 == 1;
        for (int i = 3; ok && i + 1 < args.size(); i += 2) {
            if (args[i] == "--tint")
                tint = QRgb(args[i + 1].toUInt(&ok, 16));
            else if (args[i] == "--themes")
                themes = QFileInfo(args[i + 1]).absoluteFilePath() + "/";
            else
                ok = false;
        }
        if (!ok) {
            out << "usage: kvprobe book-theme <in.kvp> <theme> <out.kvp> [--tint AARRGGBB] [--themes DIR]\n";
            return 2;
        }
        BookProgram program(out);
        AppContext& app = program.app();
        if (!program.open(args[0], "book-theme", out))
            return 1;
        // The folder must be settled before the theme is applied. A folder from the command line
        // wins; otherwise the resources are used only when the program's own theme folder does not
        // exist.
        if (!themes.isEmpty())
            app.paths.bookThemesDir = themes;
        else if (!QDir(app.paths.bookThemesDir).exists())
            app.paths.bookThemesDir = app.paths.resourcesDir + "BookThemes/";
        // A reference, so the listing and page count below show the settings after the theme was
        // applied.
        PageProjectSettings& m = app.page.multiPage;
        const bool paper = ApplyBookTheme(app, args[1], tint, BookPageArea(m.bookPageRatio).size());
        out << "theme " << args[1] << (paper ? " with paper" : " without paper") << "\n";
        printBook(m, {}, out);
        if (!SavePageFile(app.doc, app.paths, app.prompter, QFileInfo(args[2]).absoluteFilePath())) {
            out << "kvprobe book-theme: " << args[2] << " could not be written\n";
            return 1;
        }
        out << m.bookPageCount << " pages written to " << args[2] << "\n";
        return 0;
    });

static ProbeCommand bookThumbsCommand(
    "book-thumbs", "<page.kvp> <outdir>: the book preview's page thumbnails, written to outdir, "
                   "with their sizes and the spreads the preview shows",
    [](const QStringList& args, QTextStream& out) {
        if (args.size() != 2) {
            out << "usage: kvprobe book-thumbs <page.kvp> <outdir>\n";
            return 2;
        }
        BookProgram program(out);
        AppContext& app = program.app();
        if (!program.open(args[0], "book-thumbs", out))
            return 1;
        const PageProjectSettings& m = app.page.multiPage;
        const QSize size = editorPageSize(m);
        // Renders the thumbnails that the loop below copies out of the document's working folder,
        // so it has to run first.
        RenderBookThumbnails(app.doc, app.prompter, size);
        QDir().mkpath(args[1]);
        const WorkingFolder folder = app.doc.folder;
        for (int n = 1; n <= m.bookPageCount; ++n) {
            const QString name = BookThumbnailName(m.bookPages[size_t(n)].BKIDStr);
            const QString from = *folder.filePath(name);
            const QString to = QDir(args[1]).filePath(name);
            // QFile::copy refuses to replace an existing file, so an old thumbnail would make a
            // second run into the same folder fail.
            QFile::remove(to);
            if (!QFile::copy(from, to)) {
                // A page without a thumbnail is reported and skipped; the other pages and the
                // spreads still follow, and the exit code stays 0.
                out << "page " << n << ": no thumbnail\n";
                continue;
            }
            // Reads the size of the written copy through the image reader, without decoding the
            // whole picture.
            const QSize s = QImageReader(to).size();
            out << "page " << n << ": " << name << " " << s.width() << " x " << s.height() << "\n";
        }
        BookPreviewPairs pairs;
        BookSpread spread = pairs.reset(m.bookPageCount);
        // The two special values stand for sides without a book page and are shown as words; other
        // values are page numbers.
        auto side = [](int page) {
            return page == kSpreadEmpty ? QStringLiteral("none")
                                        : page == kSpreadWhite ? QStringLiteral("white") : QString::number(page);
        };
        // reset() has already given the first spread, so it is printed before next() is asked.
        // next() replaces spread in place and ends the loop when it returns false.
        do {
            out << "spread " << side(spread.left) << " " << side(spread.right) << "\n";
        } while (pairs.next(spread));
        return 0;
    });

// The book editor's swatch handlers, bound to no control.
static ProbeCommand bookSwatchCommand(
    "book-swatch",
    "(1|2|3)...: the book editor's swatch handlers that no control reaches, in turn; prints the "
    "page area's fill after each (white when the editor opens)",
    [](const QStringList& args, QTextStream& out) {
        if (args.isEmpty()) {
            out << "usage: kvprobe book-swatch (1|2|3)...\n";
            return 2;
        }
        // One settings object serves all the steps, so each swatch works on what the earlier ones
        // left.
        ProjectSettings editor;
        for (const QString& step : args) {
            bool number = false;
            const int swatch = step.toInt(&number);
            // A step that is no number, or that the handler refuses, ends the run with 2; lines
            // for the earlier steps are already printed.
            if (!number || !FillBookPageAreaFromSwatch(editor, swatch)) {
                out << "kvprobe book-swatch: no swatch " << step << "\n";
                return 2;
            }
            out << "swatch " << swatch << ": page area fill "
                << QString::number(editor.bookPageAreaFill, 16).toUpper().rightJustified(8, u'0') << "\n";
        }
        return 0;
    });
