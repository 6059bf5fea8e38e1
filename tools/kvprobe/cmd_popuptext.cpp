// kvprobe popup-text <text.txt> <out-folder> [--size-x F] [--colour 0-4] [--script 0-2]
// [--bold]: writes the web page of a popup text file into a folder, as the web page
// build does, with the given popup text settings, and prints the page's path.
#include "Probe.h"

#include "ProbePrompter.h"
#include "web/PopupTextPage.h"

#include <QDir>
#include <QFileInfo>

using namespace kv::web;

namespace {

static ProbeCommand reg(
    "popup-text",
    "<text.txt> <out-folder> [--size-x F] [--colour 0-4] [--script 0-2] [--bold]: write a popup "
    "text's web page",
    [](const QStringList& args, QTextStream& out) {
        const auto usage = [&out] {
            out << "usage: kvprobe popup-text <text.txt> <out-folder> [--size-x F] [--colour 0-4] "
                   "[--script 0-2] [--bold]\n";
            return 2;
        };
        if (args.size() < 2)
            return usage();
        PopupTextStyle style;
        for (int k = 2; k < args.size(); ++k) {
            const QString& option = args.at(k);
            if (option == "--bold") {
                style.bold = true;
                continue;
            }
            if (k + 1 >= args.size())
                return usage();
            const QString value = args.at(++k);
            bool ok = true;
            if (option == "--size-x")
                style.sizeMultiplier = value;
            else if (option == "--colour")
                style.colorID = value.toInt(&ok);
            else if (option == "--script")
                style.script = value.toInt(&ok);
            else
                return usage();
            if (!ok)
                return usage();
        }
        if (!QDir().mkpath(args.at(1))) {
            out << "cannot create " << args.at(1) << "\n";
            return 1;
        }
        ProbePrompter prompter(&out);
        if (!WritePopupTextPage(prompter, args.at(0), args.at(1), style))
            return 1;
        out << QDir(args.at(1)).filePath(PopupTextPageName(QFileInfo(args.at(0)).fileName()))
            << "\n";
        return 0;
    });

}  // namespace
