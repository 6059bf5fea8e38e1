// kvprobe pack / unpack / page-info: page files (".kvp") with the program's own packer,
// header check and settings reader. Nothing outside the named folder or file is written.
#include "Probe.h"

#include "page/Page.h"
#include "page/WorkingFolder.h"
#include "pagefile/CompositeFile.h"
#include "pagefile/PageContainer.h"
#include "pagefile/PageReset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

using namespace kv::base;
using namespace kv::page;
using namespace kv::pagefile;

namespace {

// The settings of a page file's "Composite.spc", read straight from its packed bytes.
std::unique_ptr<Page> readPackedSettings(const QString& kvp,
                                                 const PageFileContents& contents,
                                                 CompositeReadOutcome& outcome)
{
    for (const PackedFileEntry& entry : contents.entries) {
        if (entry.name != QLatin1String(kCompositeFileName))
            continue;
        QFile file(kvp);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(entry.offset))
            return nullptr;
        auto page = std::make_unique<Page>();
        ResetPageSettings(*page);
        outcome = ReadCompositeText(*page, SplitCompositeText(file.read(entry.size)));
        return page;
    }
    return nullptr;
}

const char* kindName(PageFileContents::Kind kind)
{
    switch (kind) {
    case PageFileContents::Kind::Valid: return "valid";
    case PageFileContents::Kind::NotAPageFile: return "not a page file (no \"|\" in the first 65,536 bytes)";
    case PageFileContents::Kind::Damaged: return "damaged";
    case PageFileContents::Kind::Unreadable: return "unreadable";
    }
    return "";
}

}  // namespace

static ProbeCommand packCommand(
    "pack", "<folder> <file.kvp>: pack a page's working folder into a page file",
    [](const QStringList& args, QTextStream& out) {
        if (args.size() != 2) {
            out << "usage: kvprobe pack <folder> <file.kvp>\n";
            return 2;
        }
        const WorkingFolder folder(args[0]);
        if (!QFileInfo(args[0]).isDir()) {
            out << "kvprobe pack: no folder " << args[0] << "\n";
            return 1;
        }
        QStringList files;
        const QString settings = folder.path() + kCompositeFileName;
        QFile file(settings);
        if (file.open(QIODevice::ReadOnly)) {
            // The page's own list, as a save makes it.
            auto page = std::make_unique<Page>();
            ResetPageSettings(*page);
            ReadCompositeText(*page, SplitCompositeText(file.readAll()));
            ListPageFiles(*page, folder, files);
        } else {
            // No settings: every file of the folder, by name.
            for (const QString& name : QDir(args[0]).entryList(QDir::Files, QDir::Name))
                files << folder.path() + name;
        }
        const Status packed = PackFiles(files, args[1]);
        if (!packed) {
            out << "kvprobe pack: " << packed.message() << "\n";
            return 1;
        }
        out << "packed " << files.size() << " files into " << args[1] << "\n";
        return 0;
    });

static ProbeCommand unpackCommand(
    "unpack", "<file.kvp> <folder>: check a page file and write its files into an empty folder",
    [](const QStringList& args, QTextStream& out) {
        if (args.size() != 2) {
            out << "usage: kvprobe unpack <file.kvp> <folder>\n";
            return 2;
        }
        const PageFileContents contents = ReadPageFileContents(args[0]);
        if (contents.kind != PageFileContents::Kind::Valid) {
            out << "kvprobe unpack: " << args[0] << " is " << kindName(contents.kind);
            if (!contents.problem.isEmpty())
                out << ": " << contents.problem;
            out << "\n";
            return 1;
        }
        QDir dir(args[1]);
        if (!dir.mkpath(QStringLiteral("."))
            || !dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty()) {
            out << "kvprobe unpack: " << args[1] << " must be an empty or new folder\n";
            return 1;
        }
        const Status written = ExtractPageFile(args[0], contents, WorkingFolder(args[1]));
        if (!written) {
            out << "kvprobe unpack: " << written.message() << "\n";
            return 1;
        }
        out << "unpacked " << contents.entries.size() << " files into " << args[1] << "\n";
        return 0;
    });

// The page's settings as "key = value" lines, in the order the page file keeps them, read
// back through the program's reader: what a page file says, not the bytes it says it in.
// An object's text is printed as it is, its further lines each on their own line under
// the first.
void printSettings(Page& page, const WorkingFolder& folder, QTextStream& out)
{
    const QStringList lines = ComposeCompositeFile(page, folder).lines;
    int object = 0;
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;  // a further line of a text: printed with its key
        const QString key = line.left(equals);
        const QString upper = key.trimmed().toUpper();
        if (upper == QLatin1String("OBJECTTYPE"))
            ++object;
        if (upper == QLatin1String("TEXTENCODED"))
            continue;  // the same text as "Text"
        if (upper == QLatin1String("TEXT") && page.isObjectIndex(object)) {
            const QStringList textLines =
                page.graphic(object).text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
            out << key << " = " << textLines.value(0) << "\n";
            const QString indent(key.size() + 3, u' ');
            for (qsizetype i = 1; i < textLines.size(); ++i)
                out << indent << textLines[i] << "\n";
            continue;
        }
        out << key << " = " << line.mid(equals + 1) << "\n";
    }
}

static ProbeCommand infoCommand(
    "page-info", "<file.kvp>: list a page file's packed files, then the page's settings and "
                 "every object's fields, one \"key = value\" line each, texts as they are",
    [](const QStringList& args, QTextStream& out) {
        if (args.size() != 1) {
            out << "usage: kvprobe page-info <file.kvp>\n";
            return 2;
        }
        const PageFileContents contents = ReadPageFileContents(args[0]);
        out << args[0] << ": " << kindName(contents.kind);
        if (!contents.problem.isEmpty())
            out << ": " << contents.problem;
        out << "\n";
        if (contents.kind != PageFileContents::Kind::Valid)
            return 1;
        out << "files: " << contents.entries.size() << ", " << contents.fileSize << " bytes\n";
        for (const PackedFileEntry& e : contents.entries)
            out << "  " << e.name << "  " << e.size << " bytes at " << e.offset << "\n";
        CompositeReadOutcome outcome;
        const auto page = readPackedSettings(args[0], contents, outcome);
        if (!page) {
            out << "no " << kCompositeFileName << "\n";
            return 0;
        }
        // The page's files, for the settings that name them (a slide is kept only with
        // its picture).
        QTemporaryDir scratch;
        const WorkingFolder folder(scratch.path());
        if (!scratch.isValid() || !ExtractPageFile(args[0], contents, folder)) {
            out << "kvprobe page-info: the page's files could not be unpacked\n";
            return 1;
        }
        out << "settings:\n";
        printSettings(*page, folder, out);
        if (outcome.stopped)
            out << "settings: reading stopped at line " << outcome.stoppedAtLine << "\n";
        if (outcome.surplusRecords)
            out << "settings: records past the page's limits were left out\n";
        return outcome.stopped ? 1 : 0;
    });
