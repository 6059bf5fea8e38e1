// kvprobe content <resourcesDir> <dataRoot>: runs the factory content loaders from a
// resources folder into the product folder under a data root, as a start does, and
// prints how many files each loader copied and any message it showed.
#include "Probe.h"

#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "ProbePrompter.h"
#include "shell/AppInstance.h"
#include "shell/FactoryContent.h"

#include <QCoreApplication>
#include <QDir>

using namespace kv::platform;
using namespace kv::base;
using namespace kv::shell;

namespace {

// Makes the path absolute against the current directory, cleans it, and ends it with exactly one
// slash, so "res/../data" run from "/home" gives "/home/data/". cleanPath drops a trailing slash
// except on the root, and the test keeps "/" from turning into "//".
QString folderPath(const QString& path)
{
    QString p = QDir::cleanPath(QDir(path).absolutePath());
    return p.endsWith('/') ? p : p + '/';
}

// The exit code is 2 for a wrong number of arguments and 0 for every other run, even when a folder
// could not be created or nothing was copied. A script has to read the printed lines to tell those
// cases apart.
static ProbeCommand reg("content",
                        "<resourcesDir> <dataRoot>: copy the factory content a start would copy",
                        [](const QStringList& args, QTextStream& out) {
                            if (args.size() != 2) {
                                out << "usage: kvprobe content <resourcesDir> <dataRoot>\n";
                                return 2;
                            }
                            ProbePrompter prompter(&out);
                            QtDesktop desktop;
                            SessionCredentialStore credentials;
                            ProductPaths paths = ProductPaths::compute(
                                args.at(1), QCoreApplication::applicationDirPath());
                            // Replaces the folder that compute chose. It has to happen before the
                            // instance is built from these paths, because the loaders below read
                            // app.paths.
                            paths.resourcesDir = folderPath(args.at(0));
                            // A folder that cannot be made is reported and the run goes on.
                            for (const QString& failed : CreateProductFolders(paths))
                                out << "cannot create " << failed << "\n";
                            HeadlessWindows windows;
                            AppInstance instance(prompter, desktop, credentials, paths, windows);
        AppContext& app = instance.context();
                            int total = 0;
                            for (const auto& [loader, copied] : CopyFactoryContent(app.paths, app.prompter)) {
                                out << loader << " " << copied << "\n";
                                total += copied;
                            }
                            out << "copied " << total << " into " << app.paths.libraryDir << "\n";
                            return 0;
                        });

}  // namespace
