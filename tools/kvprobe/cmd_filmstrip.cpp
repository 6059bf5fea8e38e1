// kvprobe filmstrip: pictures loaded as the filmstrip maker's set loads them and composed
// into a strip, in a scratch program of its own.
#include "Probe.h"
#include "ProbeProgram.h"
#include "ProbePrompter.h"

#include "base/AppContext.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "projects/ProjectSettings.h"
#include "projects/filmstrip/FilmstripCompositor.h"
#include "projects/filmstrip/FilmstripEditing.h"
#include "projects/filmstrip/FilmstripSet.h"
#include "shell/AppInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace kv::platform;
using namespace kv::base;
using namespace kv::projects;
using namespace kv::shell;

namespace {

// Drives the filmstrip routines for three commands, which compose a strip, make the older pano
// image or recall a stored set. Each command checks its arguments before it constructs this
// program, so a usage error ends without one. The commands then work on the filmstrip set inside
// the program's context: loading or recalling fills it, and the composing and printing steps read
// it back. The set and the scratch folders belong to the program object, which therefore has to
// live until the last line is printed. A return of 2 means bad arguments, 1 a strip that could not
// be made or written.
struct FilmstripProgram : ProbeProgram<>
{
    explicit FilmstripProgram(QTextStream& out) : ProbeProgram(out)
    {
        QDir().mkpath(app().paths.programDataDir);
        // The pano command copies its result out of this folder and the recall command copies
        // files into it. QFile::copy makes no folders, so it has to exist before either runs.
        QDir().mkpath(app().paths.tempFilesDir);
    }
};

// Takes exactly eight hex digits, alpha first: "80FF0000" gives alpha 128 and full red. "FF0000"
// parses as a number but fails the length test, so a colour without its alpha is refused rather
// than read as fully transparent. The colour may already be overwritten when the result is false,
// so callers must give up then, as both option loops do.
bool readColour(const QString& text, QRgb& colour)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    if (ok)
        colour = QRgb(value);
    return ok && text.size() == 8;
}

struct Caption
{
    // Counts from 1, and is checked against the set after loading, because the number of pictures
    // is not known while options are read.
    int picture = 0;
    int size = 0;
    int scheme = 0;
    QString text;
};

}  // namespace

static ProbeCommand filmstripCommand(
    "filmstrip",
    "[--vertical] [--frame F] [--bg AARRGGBB] [--frame-color AARRGGBB] [--caption K:SIZE:SCHEME:TEXT]... "
    "<out.jpg> <picture>...: load the pictures as the filmstrip maker does, compose the strip and write "
    "it; prints the final breadth, the strip's size and each picture's stored size",
    [](const QStringList& args, QTextStream& out) {
        const char* usage = "usage: kvprobe filmstrip [--vertical] [--frame F] [--bg AARRGGBB] "
                            "[--frame-color AARRGGBB] [--caption K:SIZE:SCHEME:TEXT]... <out.jpg> <picture>...\n";
        FilmstripOptions options;
        std::vector<Caption> captions;
        QStringList rest;
        for (qsizetype i = 0; i < args.size(); ++i) {
            const QString& a = args[i];
            // An option that needs a value but stands last matches none of the value branches and
            // falls to the "--" branch below, which ends in the usage text.
            const bool hasValue = i + 1 < args.size();
            bool ok = true;
            if (a == "--vertical") {
                options.orientation = FilmstripOrientation::Vertical;
            } else if (a == "--frame" && hasValue) {
                // The increment consumes the value, so the loop does not see it again as an option
                // or a file name. The range test follows the conversion because toInt sets ok
                // itself; 0 and 20 are both accepted.
                options.frame = args[++i].toInt(&ok);
                ok = ok && options.frame >= 0 && options.frame <= 20;
            } else if (a == "--bg" && hasValue) {
                ok = readColour(args[++i], options.background);
            } else if (a == "--frame-color" && hasValue) {
                ok = readColour(args[++i], options.frameColor);
            } else if (a == "--caption" && hasValue) {
                const QStringList parts = args[++i].split(u':');
                Caption c;
                // These stay false when there are fewer than four parts, which makes the caption
                // invalid without a separate test.
                bool k = false, size = false, scheme = false;
                if (parts.size() >= 4) {
                    c.picture = parts[0].toInt(&k);
                    c.size = parts[1].toInt(&size);
                    c.scheme = parts[2].toInt(&scheme);
                    // The text may itself hold colons, so the parts from the fourth on are joined
                    // again: "2:1:3:Noon: harbour" gives picture 2, size 1, scheme 3 and the text
                    // "Noon: harbour".
                    c.text = parts.mid(3).join(u':');
                }
                ok = k && size && scheme && c.size >= 0 && c.size <= 3 && c.scheme >= 0 && c.scheme <= 10;
                captions.push_back(c);
            } else if (a.startsWith("--")) {
                ok = false;
            } else {
                rest << a;
            }
            if (!ok) {
                out << usage;
                return 2;
            }
        }
        // The first plain argument is the output file and the rest are pictures, so two is the
        // least that makes sense.
        if (rest.size() < 2) {
            out << usage;
            return 2;
        }
        FilmstripProgram program(out);
        AppContext& app = program.app();
        // A reference, not a copy: the captions set through it below must reach the set that is
        // handed to the compositor.
        FilmstripSet& set = app.projects.filmstrip;
        QStringList files;
        for (const QString& file : rest.mid(1))
            files << QFileInfo(file).absoluteFilePath();
        AddFilmstripFiles(app, files);
        // Captions can be placed only once the pictures are loaded. Their numbers refer to
        // positions in the loaded set, and a wrong one ends the command before the strip is
        // written. When two captions name the same picture, the later one stands.
        for (const Caption& c : captions) {
            if (c.picture < 1 || c.picture > set.count()) {
                out << "kvprobe filmstrip: no picture " << c.picture << " for a caption\n";
                return 2;
            }
            set.at(c.picture).caption = c.text;
            set.at(c.picture).textSize = c.size;
            set.at(c.picture).colorScheme = c.scheme;
        }
        for (int k = 1; k <= set.count(); ++k)
            out << "picture " << k << ": " << set.at(k).picture.width() << " x " << set.at(k).picture.height()
                << " from " << set.at(k).fileSpec << "\n";
        std::vector<QSize> sizes;
        for (const FilmstripPicture& p : set.pictures)
            sizes.push_back(p.picture.size());
        // This layout serves the printed figures alone. MakeFilmstripImage gets the items and the
        // same options, not this result, so both calls must be given the same options for the
        // report to match the file.
        const FilmstripLayout layout = LayOutFilmstrip(sizes, options);
        const QSize strip = layout.stripSize(options.orientation);
        out << "breadth " << layout.breadth << "\n";
        out << "strip " << strip.width() << " x " << strip.height() << "\n";
        if (!MakeFilmstripImage(FilmstripItems(app.projects.filmstrip), options, QFileInfo(rest[0]).absoluteFilePath())) {
            out << "kvprobe filmstrip: " << rest[0] << " could not be written\n";
            return 1;
        }
        out << "written " << rest[0] << "\n";
        return 0;
    });

// The older composition, whose button stays hidden.
static ProbeCommand panoImageCommand(
    "pano-image",
    "[--vertical] [--frame F] [--no-frames] [--separation P] [--bg AARRGGBB] [--frame-color AARRGGBB] "
    "<out.jpg> <picture>...: the filmstrip maker's hidden \"Create Pano Image\" on the pictures loaded as "
    "the maker loads them; prints the height (width of a vertical strip) after shrinking, the strip's "
    "size and where each picture stands",
    [](const QStringList& args, QTextStream& out) {
        const char* usage = "usage: kvprobe pano-image [--vertical] [--frame F] [--no-frames] [--separation P] "
                            "[--bg AARRGGBB] [--frame-color AARRGGBB] <out.jpg> <picture>...\n";
        PanoOptions options;
        QStringList rest;
        for (qsizetype i = 0; i < args.size(); ++i) {
            const QString& a = args[i];
            const bool hasValue = i + 1 < args.size();
            bool ok = true;
            if (a == "--vertical")
                options.orientation = FilmstripOrientation::Vertical;
            else if (a == "--no-frames")
                options.framed = false;
            else if (a == "--frame" && hasValue)
                options.frame = args[++i].toInt(&ok), ok = ok && options.frame >= 0 && options.frame <= 20;
            else if (a == "--separation" && hasValue)
                options.separation = args[++i].toInt(&ok), ok = ok && options.separation >= 0 && options.separation <= 100;
            else if (a == "--bg" && hasValue)
                ok = readColour(args[++i], options.background);
            else if (a == "--frame-color" && hasValue)
                ok = readColour(args[++i], options.frameColor);
            else if (a.startsWith("--"))
                ok = false;
            else
                rest << a;
            if (!ok) {
                out << usage;
                return 2;
            }
        }
        if (rest.size() < 2) {
            out << usage;
            return 2;
        }
        FilmstripProgram program(out);
        AppContext& app = program.app();
        QStringList files;
        for (const QString& file : rest.mid(1))
            files << QFileInfo(file).absoluteFilePath();
        AddFilmstripFiles(app, files);
        std::vector<QSize> sizes;
        for (const FilmstripPicture& p : app.projects.filmstrip.pictures)
            sizes.push_back(p.picture.size());
        // Worked out from the loaded sizes before the image is made, so the breadth and margin are
        // printed even when nothing comes of it. The same layout supplies the picture sizes
        // printed further down.
        const PanoLayout layout = LayOutPanoImage(sizes, options);
        out << "breadth " << layout.breadth << " margin " << layout.margin << "\n";
        // The returned bitmap is used for the emptiness test and the printed size; the file
        // delivered to the user is copied from the scratch folder below.
        const kv::pixels::Bitmap strip = CreatePanoImage(app.projects.filmstrip, app.doc.folder, app.prompter,
                                                         options);
        if (strip.isEmpty()) {
            out << "kvprobe pano-image: nothing was made\n";
            return 1;
        }
        out << "strip " << strip.width() << " x " << strip.height() << "\n";
        for (size_t k = 0; k < layout.placed.size(); ++k)
            out << "picture " << k + 1 << ": " << layout.placed[k].width() << " x " << layout.placed[k].height() << "\n";
        const QString made = app.paths.tempFilesDir + QLatin1String(kFilmstripMadeFile);
        const QString target = QFileInfo(rest[0]).absoluteFilePath();
        // QFile::copy refuses to replace an existing file, so an earlier result has to go first.
        // Where there is none, the failed removal does no harm and its result is ignored.
        QFile::remove(target);
        if (!QFile::copy(made, target)) {
            out << "kvprobe pano-image: " << rest[0] << " could not be written\n";
            return 1;
        }
        out << "written " << rest[0] << "\n";
        return 0;
    });

// "Recall Last Image Set", whose button stays hidden, over a copy of a working folder's
// filmstrip files.
static ProbeCommand filmstripRecallCommand(
    "filmstrip-recall",
    "<folder>: copies the folder's filmstrip working copies (\"panoImg-\" + n + \".jpg\") and its "
    "\"PanoTextFiles.txt\" into a scratch working folder and runs the filmstrip maker's hidden \"Recall Last "
    "Image Set\"; prints each recalled picture with its size and caption",
    [](const QStringList& args, QTextStream& out) {
        if (args.size() != 1 || !QFileInfo(args[0]).isDir()) {
            out << "usage: kvprobe filmstrip-recall <folder>\n";
            return 2;
        }
        FilmstripProgram program(out);
        AppContext& app = program.app();
        const QDir source(args[0]);
        // Copies files from the top level of the folder only, leaving the originals in place. They
        // have to be in the scratch folder before the recall below. The caption file must match
        // its name exactly, while a picture needs just the prefix.
        for (const QString& name : source.entryList(QDir::Files))
            if (name.startsWith(QLatin1String("panoImg-")) || name == QLatin1String(kFilmstripCaptionFile))
                QFile::copy(source.filePath(name), app.paths.tempFilesDir + name);
        const int n = RecallLastFilmstripSet(app.projects.filmstrip, app.doc.folder, app.prompter);
        out << "recalled " << n << "\n";
        const FilmstripSet& set = app.projects.filmstrip;
        // Runs to the set's own count rather than the returned number, since at() is indexed by
        // the set. An empty set prints no pictures and still returns 0.
        for (int k = 1; k <= set.count(); ++k)
            out << "picture " << k << ": " << set.at(k).listName << " " << set.at(k).picture.width() << " x "
                << set.at(k).picture.height() << " caption \"" << set.at(k).caption << "\" size "
                << set.at(k).textSize << " scheme " << set.at(k).colorScheme << "\n";
        return 0;
    });
