// kvprobe pack / unpack / page-info: page files (".kvp") with the program's own packer,
// header check and settings reader. Nothing outside the named folder or file is written.
#include "Probe.h"

#include "page/PageDocument.h"
#include "page/WorkingFolder.h"
#include "pagefile/CompositeFile.h"
#include "pagefile/PageContainer.h"
#include "pagefile/PageReset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {

// The settings of a page file's "Composite.spc", read straight from its packed bytes.
std::unique_ptr<PageDocument> readPackedSettings(const QString& kvp,
                                                 const PageFileContents& contents,
                                                 CompositeReadOutcome& outcome)
{
    for (const PackedFileEntry& entry : contents.entries) {
        if (entry.name != QLatin1String(kCompositeFileName))
            continue;
        QFile file(kvp);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(entry.offset))
            return nullptr;
        auto page = std::make_unique<PageDocument>();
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
            auto page = std::make_unique<PageDocument>();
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

static ProbeCommand infoCommand(
    "page-info", "<file.kvp>: list a page file's packed files and summarise its settings",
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
        out << "objects: " << page->graphicCount << "\n";
        for (int i = 1; i <= page->graphicCount; ++i) {
            const TCollageGraphic& g = page->graphic(i);
            out << "  " << i << ": type " << g.typeID << ", picture slot " << g.jpgID
                << ", holder " << g.holderType << ", link " << g.linkType << ", corners "
                << g.X1Str << " " << g.Y1Str << " " << g.X2Str << " " << g.Y2Str << "\n";
        }
        out << "slides: " << page->multiPage.ssCount
            << ", menu items: " << page->webPage.menuItemCount
            << ", book pages: " << page->multiPage.bookPageCount
            << ", template slots: " << page->treeTemplate.autoTreeReadCount << "\n";
        if (outcome.stopped)
            out << "settings: reading stopped at line " << outcome.stoppedAtLine << "\n";
        if (outcome.surplusRecords)
            out << "settings: records past the page's limits were left out\n";
        return outcome.stopped ? 1 : 0;
    });
