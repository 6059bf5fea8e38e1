#pragma once

#include "base/Numbers.h"
#include "page/CollageGraphic.h"

#include <QStringList>
#include <QTextStream>

#include <functional>

// kvprobe subcommands register themselves from their own files:
//     static ProbeCommand reg("name", "args: what it does", [](const QStringList& args,
//                             QTextStream& out) { ...; return 0; });
struct ProbeCommand
{
    using Run = std::function<int(const QStringList& args, QTextStream& out)>;
    // What a command needs of Qt before it runs: the GUI application (fonts, the offscreen
    // platform), or only the core one, for commands that work on pixels and files alone and
    // should not pay for starting the rest.
    enum class Needs { Gui, CoreOnly };
    ProbeCommand(const char* name, const char* usage, Run run, Needs needs = Needs::Gui);
};

// An object's corners as the page file writes them, for the probes' reports.
inline QString cornersText(const kv::page::PageCorners& c)
{
    return QStringList{kv::base::FormatShortest(c.x1), kv::base::FormatShortest(c.y1), kv::base::FormatShortest(c.x2),
                       kv::base::FormatShortest(c.y2)}
        .join(u' ');
}
