// libFuzzer target: one input is read both as a page file (header check, then unpacking
// into a scratch folder) and as a "Composite.spc" settings text (read into a page, then
// written again). Aborts when unpacking leaves anything outside its folder.
#include "page/Page.h"
#include "page/WorkingFolder.h"
#include "pagefile/CompositeFile.h"
#include "pagefile/PageContainer.h"
#include "pagefile/PageReset.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace kv::page;
using namespace kv::pagefile;

namespace {

struct Scratch
{
    QTemporaryDir root;
    QString input = root.filePath("input.kvp");
    QString work = root.filePath("work");
};

Scratch& scratch()
{
    static Scratch s;
    return s;
}

// Everything under the scratch root other than the input file and the files directly in
// the work folder.
bool onlyInsideWork(const Scratch& s)
{
    QDirIterator it(s.root.path(),
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path == s.input || path == s.work)
            continue;
        const QFileInfo info(path);
        if (info.absolutePath() != s.work || !info.isFile() || info.isSymLink())
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Scratch& s = scratch();

    QDir(s.work).removeRecursively();
    QDir().mkpath(s.work);
    {
        QFile file(s.input);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    }
    const PageFileContents contents = ReadPageFileContents(s.input);
    if (contents.kind == PageFileContents::Kind::Valid)
        ExtractPageFile(s.input, contents, WorkingFolder(s.work));
    if (!onlyInsideWork(s))
        std::abort();

    static auto page = std::make_unique<Page>();
    ResetPageSettings(*page);
    const WorkingFolder folder(s.work);
    ReadCompositeText(*page, SplitCompositeText(bytes), &folder);
    if (page->graphicCount > kMaxObjectSlots || page->multiPage.ssCount > kMaxSlides
        || page->webPage.menuItemCount > kMaxMenuItems
        || page->multiPage.bookPageCount > kMaxBookPages
        || page->treeTemplate.autoTreeReadCount > kMaxTreeTemplateSlots)
        std::abort();
    QStringList files;
    ListPageFiles(*page, folder, files);
    for (const QString& path : files)
        if (!path.startsWith(folder.path()))
            std::abort();
    ComposeCompositeFile(*page, folder);
    return 0;
}
