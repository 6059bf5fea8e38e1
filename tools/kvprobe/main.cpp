// kvprobe: runs core operations headless on files named on the command line and prints
// the results, so that behaviour can be checked from outside the application.
#include "Probe.h"

#include <QGuiApplication>

#include <cstdio>
#include <map>

namespace {
struct Entry {
    QString usage;
    ProbeCommand::Run run;
};
std::map<QString, Entry>& registry()
{
    static std::map<QString, Entry> commands;
    return commands;
}
}  // namespace

ProbeCommand::ProbeCommand(const char* name, const char* usage, Run run)
{
    registry()[QString::fromUtf8(name)] = {QString::fromUtf8(usage), std::move(run)};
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
    QGuiApplication app(argc, argv);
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
