#pragma once

#include <QStringList>
#include <QTextStream>

#include <functional>

// kvprobe subcommands register themselves from their own files:
//     static ProbeCommand reg("name", "args: what it does", [](const QStringList& args,
//                             QTextStream& out) { ...; return 0; });
struct ProbeCommand
{
    using Run = std::function<int(const QStringList& args, QTextStream& out)>;
    ProbeCommand(const char* name, const char* usage, Run run);
};
