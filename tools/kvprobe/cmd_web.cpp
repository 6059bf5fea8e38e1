// kvprobe web-address and action-html: the Action Page's addresses and its HTML, headless.
//   web-address video <url> [--min M] [--sec S] [--autoplay] [--loop] [--settings web.ini]
//   web-address pdf <page> <link> [--settings web.ini]
//   web-address page <page> <link> [--settings web.ini]
//   action-html <page.kvp> <out-folder> --name N --width W --height H [--server]
//               [--settings web.ini]
// web.ini holds key=value lines of the build input: domain, subdomain, folder, youtube,
// vimeo, pdfviewer, scripthost, pinbutton, pinscript, historyevents, videoholderz,
// mobileredirect (0/1), mobileredirectpage, slideshowbox (left,top,width,height),
// birthyears (years by object index, comma-separated, from object 1).
#include "Probe.h"
#include "ProbePrompter.h"
#include "base/AppContext.h"
#include "base/TextFiles.h"
#include "page/Page.h"
#include "pagefile/OpenAndSave.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "shell/AppInstance.h"
#include "web/html/ActionPage.h"
#include "web/html/Addresses.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kv::platform;
using namespace kv::base;
using namespace kv::page;
using namespace kv::pagefile;
using namespace kv::web;
using namespace kv::shell;

namespace {

// Reads web.ini into the build input; false (with a line on `out`) for an unknown key or
// a file that cannot be read.
bool readSettings(const QString& path, ActionPageBuild& build, QTextStream& out)
{
    // The lines are applied to the build as they are read, so a failure part way leaves the
    // earlier settings in it; both callers then give up with exit code 1. When a key comes twice,
    // the later line wins.
    bool ok = false;
    const QStringList lines = ReadTextLines(path, &ok);
    if (!ok) {
        out << "cannot read " << path << "\n";
        return false;
    }
    for (const QString& raw : lines) {
        // The test trims the line first, so an indented # line counts as a comment too. A # after
        // a value is kept as part of that value.
        if (raw.trimmed().isEmpty() || raw.trimmed().startsWith(u'#'))
            continue;
        const qsizetype eq = raw.indexOf(u'=');
        const QString key = raw.left(eq).trimmed().toLower();
        const QString value = eq < 0 ? QString() : raw.mid(eq + 1);
        ServiceHosts& h = build.hosts;
        // Numbers go through toInt, which gives 0 for text that is no number. For birthyears an
        // empty entry is put in front, so that list positions match object indexes counted from 1:
        // "1990,1985" becomes "", "1990", "1985", and object 2 gets 1985.
        if (key == "domain") build.site.domain = value;
        else if (key == "subdomain") build.site.subdomain = value;
        else if (key == "folder") build.site.serverFolder = value;
        else if (key == "youtube") h.youTube = value;
        else if (key == "vimeo") h.vimeo = value;
        else if (key == "pdfviewer") h.pdfViewer = value;
        else if (key == "scripthost") h.script = value;
        else if (key == "pinbutton") h.pinButton = value;
        else if (key == "pinscript") h.pinScript = value;
        else if (key == "historyevents") h.historyEvents = value;
        else if (key == "videoholderz") build.videoHolderZ = value.toInt();
        else if (key == "mobileredirect") build.includeMobileRedirect = value.trimmed() == "1";
        else if (key == "mobileredirectpage") build.mobileRedirectPage = value;
        else if (key == "birthyears") build.birthYears = QStringList{QString()} + value.split(u',');
        else if (key == "slideshowbox") {
            // split keeps empty parts, so "10,20,,200" still counts as four values and its width
            // becomes 0; "10,20,300" has three and is refused.
            const QStringList v = value.split(u',');
            if (v.size() != 4) {
                out << "slideshowbox takes left,top,width,height\n";
                return false;
            }
            build.slideshowBox = {v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt()};
        } else {
            out << "unknown setting " << key << "\n";
            return false;
        }
    }
    return true;
}

// Sorts the arguments into options, which fill the link and the build, and plain words, whose
// first one picks the kind of address and whose count must fit it. Returns 0 when an address is
// printed, 1 when the settings fail and 2 for wrong usage.
int webAddress(const QStringList& args, QTextStream& out)
{
    QStringList plain;
    ObjectLink link;
    // Set explicitly because --loop can only switch looping on; leaving the option out must mean
    // no loop.
    link.videoLoop = false;
    ActionPageBuild build;
    // An option that lacks its value, or an unknown one, ends up among the plain words. So "video
    // <url> --min" gives three words instead of two and leads to the usage text.
    for (int k = 0; k < args.size(); ++k) {
        const QString& a = args[k];
        if (a == "--min" && k + 1 < args.size())
            link.videoStartMin = args[++k];
        else if (a == "--sec" && k + 1 < args.size())
            link.videoStartSec = args[++k];
        else if (a == "--autoplay")
            link.videoAutoPlay = true;
        else if (a == "--loop")
            link.videoLoop = true;
        else if (a == "--settings" && k + 1 < args.size()) {
            if (!readSettings(args[++k], build, out))
                return 1;
        } else
            plain << a;
    }
    // value(0) yields an empty string for an empty list, so a call without arguments reaches the
    // usage branch without an index check.
    const QString what = plain.value(0);
    if (what == "video" && plain.size() == 2) {
        link.target = plain[1];
        out << VideoEmbedURL(link, build.hosts) << "\n";
    } else if (what == "pdf" && plain.size() == 3) {
        out << PdfViewerURL(plain[1], plain[2], build.site, build.hosts) << "\n";
    } else if (what == "page" && plain.size() == 3) {
        out << LinkedPageURL(plain[2], build.site) << "\n";
    } else {
        out << "usage: kvprobe web-address (video <url> [--min M] [--sec S] [--autoplay] [--loop] | "
               "pdf <page> <link> | page <page> <link>) [--settings web.ini]\n";
        return 2;
    }
    return 0;
}

// Opens the page file in a headless application instance, then writes its HTML to the output
// folder. Arguments are checked before the instance is built, so wrong usage costs no start-up.
int actionHtml(const QStringList& args, QTextStream& out)
{
    QStringList plain;
    ActionPageBuild build;
    for (int k = 0; k < args.size(); ++k) {
        const QString& a = args[k];
        const bool hasValue = k + 1 < args.size();
        if (a == "--name" && hasValue)
            build.name = args[++k];
        else if (a == "--width" && hasValue)
            build.width = args[++k].toInt();
        else if (a == "--height" && hasValue)
            build.height = args[++k].toInt();
        else if (a == "--server")
            build.server = true;
        else if (a == "--settings" && hasValue) {
            if (!readSettings(args[++k], build, out))
                return 1;
        } else
            plain << a;
    }
    // A width or height that is no number has become 0 through toInt, so "--width abc" is refused
    // here together with zero and negative sizes.
    if (plain.size() != 2 || build.name.isEmpty() || build.width < 1 || build.height < 1) {
        out << "usage: kvprobe action-html <page.kvp> <out-folder> --name N --width W --height H "
               "[--server] [--settings web.ini]\n";
        return 2;
    }
    // Locals are destroyed in reverse order: the instance goes first, then the objects handed to
    // it, and the scratch folder with its contents last. Keep the scratch folder declared first.
    QTemporaryDir scratch;
    ProbePrompter prompter(&out);
    QtDesktop desktop;
    SessionCredentialStore credentials;
    HeadlessWindows windows;
    AppInstance instance(prompter, desktop, credentials,
                         ProductPaths::compute(scratch.path() + "/data", QCoreApplication::applicationDirPath()),
                         windows);
    AppContext& app = instance.context();
    QDir().mkpath(app.paths.programDataDir);
    // Whether the open succeeded is read from the lifecycle flag afterwards.
    OpenPageFile(app, plain[0]);
    if (!app.lifecycle.pageFileLoaded) {
        out << "kvprobe action-html: " << plain[0] << " could not be opened\n";
        return 1;
    }
    // The build marks the holders it finds; so does the probe.
    for (int i = 1; i <= app.page.graphicCount; ++i)
        if (bool* flag = HolderPresentFlag(app.page.holderPresentFlags, app.page.graphic(i).holderType))
            *flag = true;
    // mkpath also succeeds when the folder already exists. Coming after the open, it leaves no new
    // output folder behind for a page that could not be loaded.
    if (!QDir().mkpath(plain[1])) {
        out << "cannot create " << plain[1] << "\n";
        return 1;
    }
    const FolderFiles files(app.paths.tempFilesDir);
    const Status written = WriteActionPageHTML(app.page, build, files, plain[1]);
    if (!written) {
        out << written.message() << "\n";
        return 1;
    }
    out << QDir(plain[1]).filePath(build.name + ".html") << "\n";
    return 0;
}

}  // namespace

// These objects exist for their constructors, which enter the command in the registry before main
// looks it up. main removes the command name first, so the handler's arguments start with the word
// after it.
static ProbeCommand regAddress("web-address",
                               "(video <url> [--min M] [--sec S] [--autoplay] [--loop] | pdf <page> "
                               "<link> | page <page> <link>) [--settings web.ini]: prints an Action "
                               "Page address",
                               webAddress);
static ProbeCommand regHtml("action-html",
                            "<page.kvp> <out-folder> --name N --width W --height H [--server] "
                            "[--settings web.ini]: writes the Action Page's HTML of a page file",
                            actionHtml);
