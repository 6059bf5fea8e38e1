#include "pagefile/PageFileSave.h"

#include "base/AppContext.h"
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

namespace kv::pagefile {

namespace {

void reportStep(AppContext& app, int step)
{
    app.prompter.message(QStringLiteral("Error occurred in writing the project file @ %1; n=%2")
                             .arg(step)
                             .arg(app.page.graphicCount));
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
    return out.commit();
}

}  // namespace

bool SavePageFile(AppContext& app, const QString& path)
{
    const WorkingFolder folder = app.doc.folder;
    if (!WriteCompositeFile(app)) {
        reportStep(app, 1);
        return false;
    }
    QStringList files;
    ListPageFiles(app.page, folder, files);
    const Status packed = PackPageFile(folder, files);
    if (!packed) {
        app.prompter.message(packed.message());
        reportStep(app, 2);
        return false;
    }
    const std::optional<QString> built = folder.filePath(QLatin1String(kPageFileBuildName));
    if (!built || !replaceWithCopy(*built, path)) {
        reportStep(app, 3);
        return false;
    }
    return true;
}

}  // namespace kv::pagefile
