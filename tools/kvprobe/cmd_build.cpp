// kvprobe build and active-layer: the local Action Page build of a page file, headless.
//   build <page.kvp> <dir>/<name>.html [--width W --height H] [--full-res] [--quick]
//   active-layer <page.kvp>
// The build answers the overwrite question with Yes and prints the files it wrote,
// relative to the page's folder, one a line; a message of the build is printed and the
// exit code is 1. Without --width and --height (and with --quick) the page is 640 high and
// as wide as the page's shape gives.
#include "Probe.h"
#include "base/AppContext.h"
#include "page/Page.h"
#include "pagefile/OpenAndSave.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "platform/Prompter.h"
#include "shell/AppInstance.h"
#include "shell/FactoryContent.h"
#include "web/actionpage/ActionPageBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

using namespace kv::platform;
using namespace kv::base;
using namespace kv::pagefile;
using namespace kv::web;
using namespace kv::shell;

namespace {

// Says Yes to the build's questions and prints every message.
class BuildPrompter : public Prompter
{
public:
    explicit BuildPrompter(QTextStream& out) : mOut(out) {}
    void alert(const QString& title, const QString& message) override { mOut << title << ": " << message << "\n"; }
    bool askYesNo(const QString& question) override
    {
        mOut << "question: " << question << " (yes)\n";
        return true;
    }
    bool askWarningYesNo(const QString& question) override { return askYesNo(question); }
    void message(const QString& text) override
    {
        mOut << text << "\n";
        ++messages;
    }
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    int runModal(const QString&, const std::function<int()>&) override { return 0; }
    void busy(const QString&, bool) override {}
    void pumpEvents() override {}
    int messages = 0;

private:
    QTextStream& mOut;
};

struct Headless
{
    explicit Headless(QTextStream& out)
        : prompter(out),
          instance(prompter, desktop, credentials,
                   ProductPaths::compute(scratch.path() + "/data", QCoreApplication::applicationDirPath()), windows)
    {
        // The user's folders with the factory content, as a start leaves them: the scripts
        // and support pictures the pages load come with the program.
        AppContext& app = instance.context();
        CreateProductFolders(app.paths);
        CopyFactoryContent(app.paths, app.prompter);
    }
    QTemporaryDir scratch;
    BuildPrompter prompter;
    QtDesktop desktop;
    SessionCredentialStore credentials;
    HeadlessWindows windows;
    AppInstance instance;
};

int build(const QStringList& args, QTextStream& out)
{
    QStringList plain;
    QString width, height;
    bool fullRes = false;
    bool quick = false;
    for (int k = 0; k < args.size(); ++k) {
        const QString& a = args[k];
        const bool hasValue = k + 1 < args.size();
        if (a == "--width" && hasValue)
            width = args[++k];
        else if (a == "--height" && hasValue)
            height = args[++k];
        else if (a == "--full-res")
            fullRes = true;
        else if (a == "--quick")
            quick = true;
        else
            plain << a;
    }
    if (plain.size() != 2) {
        out << "usage: kvprobe build <page.kvp> <dir>/<name>.html [--width W --height H] [--full-res] [--quick]\n";
        return 2;
    }
    Headless headless(out);
    AppContext& app = headless.instance.context();
    OpenPageFile(app, plain[0]);
    if (!app.lifecycle.pageFileLoaded) {
        out << "kvprobe build: " << plain[0] << " could not be opened\n";
        return 1;
    }
    if (quick || width.isEmpty() || height.isEmpty()) {
        height = "640";
        width = QString::number(
            app.page.pageHeight > 0 ? NearestInt(640.0 * app.page.pageWidth / app.page.pageHeight) : 0);
    }
    const QFileInfo target(plain[1]);
    QDir().mkpath(target.absolutePath());
    LocalBuildRequest request;
    request.pageFile = target.absoluteFilePath();
    request.widthText = width;
    request.heightText = height;
    request.fullResolution = fullRes;
    const BuildOutcome outcome = BuildLocalActionPage(app, request);
    if (!outcome.built)
        return 1;
    for (const QString& f : outcome.files)
        out << f << "\n";
    return 0;
}

int activeLayer(const QStringList& args, QTextStream& out)
{
    if (args.size() != 1) {
        out << "usage: kvprobe active-layer <page.kvp>\n";
        return 2;
    }
    Headless headless(out);
    AppContext& app = headless.instance.context();
    OpenPageFile(app, args[0]);
    if (!app.lifecycle.pageFileLoaded) {
        out << "kvprobe active-layer: " << args[0] << " could not be opened\n";
        return 1;
    }
    out << "activeLayer " << ActiveLayer(app.page) << "\n";
    out << "videoHolderZ " << VideoHolderZ(app.page) << "\n";
    return 0;
}

}  // namespace

static ProbeCommand regBuild("build",
                             "<page.kvp> <dir>/<name>.html [--width W --height H] [--full-res] [--quick]: "
                             "builds the Action Page for local viewing and prints its files",
                             build);
static ProbeCommand regActiveLayer("active-layer",
                                   "<page.kvp>: prints the active layer and the video holder's stacking number",
                                   activeLayer);
