// kvprobe: runs core operations headless on files named on the command line and prints
// the results, so that behaviour can be checked from outside the application.
#include "Probe.h"

#include <QGuiApplication>

#include <cstdio>
#include <map>
#include <memory>

namespace {
struct Entry {
    QString usage;
    ProbeCommand::Run run;
    ProbeCommand::Needs needs = ProbeCommand::Needs::Gui;
};
std::map<QString, Entry>& registry()
{
    static std::map<QString, Entry> commands;
    return commands;
}
}  // namespace

ProbeCommand::ProbeCommand(const char* name, const char* usage, Run run, Needs needs)
{
    registry()[QString::fromUtf8(name)] = {QString::fromUtf8(usage), std::move(run), needs};
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Taken before the application object sees them: on a window system it consumes options
    // of its own ("-name", "--name", "-display"...), which are also the probe's.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const auto found = args.isEmpty() ? registry().end() : registry().find(args.first());
    std::unique_ptr<QCoreApplication> app;
    if (found != registry().end() && found->second.needs == ProbeCommand::Needs::CoreOnly) {
        // New pictures take their resolution from the screen, 96 dpi on the offscreen
        // platform; without a GUI application Qt says so by this attribute, so the files
        // written keep the bytes they have under the GUI application.
        QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
        app = std::make_unique<QCoreApplication>(argc, argv);
    } else {
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    QTextStream out(stdout);
    if (args.isEmpty() || args.first() == "help" || args.first() == "--help") {
        out << "usage: kvprobe <command> [arguments]\n\ncommands:\n";
        for (const auto& [name, entry] : registry())
            out << "  " << name << " " << entry.usage << "\n";
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    auto it = registry().find(name);
    if (it == registry().end()) {
        out << "kvprobe: unknown command " << name << " (try kvprobe help)\n";
        return 2;
    }
    return it->second.run(args, out);
}
