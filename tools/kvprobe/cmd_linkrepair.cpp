// kvprobe link-names <page.html>: prints the link names gathered from a page, one a line.
// kvprobe fix-links <old> <new> <page.html>...: replaces the links to old.html by new.html
// in local pages and prints how many pages changed; a refusal or a page that could not be
// written prints the message and exits 1.
#include "Probe.h"

#include "web/links/LinkRepair.h"

using namespace kv::web;

namespace {

static ProbeCommand linkNames(
    "link-names", "<page.html>: print the link names a page holds, one a line",
    [](const QStringList& args, QTextStream& out) {
        if (args.size() != 1) {
            out << "usage: kvprobe link-names <page.html>\n";
            return 2;
        }
        QStringList names;
        if (!GatherLinkNamesFromFile(args.at(0), names)) {
            out << "cannot read " << args.at(0) << "\n";
            return 1;
        }
        for (const QString& name : names)
            out << name << "\n";
        return 0;
    });

static ProbeCommand fixLinks(
    "fix-links", "<old> <new> <page.html>...: point the links to old.html at new.html",
    [](const QStringList& args, QTextStream& out) {
        if (args.size() < 3) {
            out << "usage: kvprobe fix-links <old> <new> <page.html>...\n";
            return 2;
        }
        const LinkRepairResult result = RepairLocalLinks(args.mid(2), args.at(0), args.at(1));
        if (!result.ok()) {
            out << result.errors.join(u'\n');
            if (!result.failedPage.isEmpty())
                out << ": " << result.failedPage;
            out << "\n" << result.pagesChanged << " changed\n";
            return 1;
        }
        out << LinkRepairDoneMessage(result.pagesChanged) << "\n";
        return 0;
    });

}  // namespace
