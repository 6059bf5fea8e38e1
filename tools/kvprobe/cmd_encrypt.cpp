// kvprobe encrypt-page <dataRoot> <page-folder>: the work of the Action Page window's encrypt
// button, which no control shows: "encrypted.html" of the page folder goes, and the outside
// encryption tool named by "EncryptionToolHost=" in <dataRoot>'s "WebServices.txt" is
// opened (printed here, never started).
#include "Probe.h"
#include "ProbePrompter.h"
#include "base/AppContext.h"
#include "base/KVGlobals.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "shell/AppInstance.h"
#include "web/EncryptionPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>

using namespace kv::platform;
using namespace kv::base;
using namespace kv::shell;

namespace {

class PrintingDesktop : public QtDesktop
{
public:
    explicit PrintingDesktop(QTextStream& out) : mOut(out) {}
    void openUrl(const QUrl& url, std::function<void()>) override { mOut << "open: " << url.toString() << "\n"; }

private:
    QTextStream& mOut;
};

int runEncryptPage(const QStringList& args, QTextStream& out)
{
    if (args.size() != 2) {
        out << "usage: kvprobe encrypt-page <dataRoot> <page-folder>\n";
        return 2;
    }
    ProbePrompter prompter(&out);
    PrintingDesktop desktop(out);
    SessionCredentialStore credentials;
    const ProductPaths paths =
        ProductPaths::compute(QDir(args.at(0)).absolutePath(), QCoreApplication::applicationDirPath());
    HeadlessWindows windows;
    AppInstance instance(prompter, desktop, credentials, paths, windows);
    AppContext& app = instance.context();
    app.settings.lastSavedHTMLDir = QDir(args.at(1)).absolutePath() + u'/';
    return kv::web::EncryptPage(app) ? 0 : 1;
}

}  // namespace

static ProbeCommand reg("encrypt-page",
                        "<dataRoot> <page-folder>: the Action Page window's hidden encrypt button: deletes "
                        "the folder's \"encrypted.html\" and opens the encryption tool of WebServices.txt",
                        runEncryptPage);
