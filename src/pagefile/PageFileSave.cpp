/*
 * Saves the open page in three steps that build on each other: the settings text goes into the
 * working folder, the page's files are packed there, and the packed file is copied to the chosen
 * path. The first step to fail is reported by number and ends the save, so the order must stay.
 */
#include "pagefile/PageFileSave.h"

#include "base/Result.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/WorkingFolder.h"
#include "pagefile/CompositeFile.h"
#include "pagefile/PageContainer.h"
#include "platform/Prompter.h"

#include <QFile>
#include <QSaveFile>

using namespace kv::base;
using namespace kv::page;
using kv::platform::ProductPaths;
using kv::platform::Prompter;

namespace kv::pagefile {

namespace {

void reportStep(const Page& page, Prompter& prompter, int step)
{
    prompter.message(QStringLiteral("Error occurred in writing the project file @ %1; n=%2")
                         .arg(step)
                         .arg(page.graphicCount));
}

// Copies `from` over `to` through a temporary file, so that a failed copy leaves the old
// page file as it was.
bool replaceWithCopy(const QString& from, const QString& to)
{
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly) || !CopyFileInto(from, out)) {
        out.cancelWriting();
        return false;
    }
    // A write error met while the data was flushed shows up here, so the result of the commit
    // decides whether the copy succeeded.
    return out.commit();
}

}  // namespace

bool SavePageFile(PageDocument& doc, const ProductPaths& paths, Prompter& prompter, const QString& path)
{
    const WorkingFolder folder = doc.folder;
    if (!WriteCompositeFile(doc, paths)) {
        reportStep(doc.page, prompter, 1);
        return false;
    }
    QStringList files;
    ListPageFiles(doc.page, folder, files);
    const Status packed = PackPageFile(folder, files);
    if (!packed) {
        prompter.message(packed.message());
        reportStep(doc.page, prompter, 2);
        return false;
    }
    // The lookup can yield no path, which is reported as step 3 just like a failed copy.
    const std::optional<QString> built = folder.filePath(QLatin1String(kPageFileBuildName));
    if (!built || !replaceWithCopy(*built, path)) {
        reportStep(doc.page, prompter, 3);
        return false;
    }
    return true;
}

}  // namespace kv::pagefile
