#pragma once

// The process's resident memory on Linux, for benchmarks that report what an operation
// holds at its peak: reset the peak, note the current size, run, read the peak.

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cstring>

// "VmRSS:" (now) or "VmHWM:" (the peak since resetPeakMemory) of /proc/self/status, bytes.
inline qint64 residentBytes(const char* key)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qsizetype(std::strlen(key))).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

inline void resetPeakMemory()
{
    QFile refs("/proc/self/clear_refs");
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// The most memory the measured spans added above what the process held when each began.
struct PeakMeter
{
    qint64 before = 0;
    qint64 peak = 0;
    void start()
    {
        resetPeakMemory();
        before = residentBytes("VmRSS:");
    }
    void stop() { peak = std::max(peak, residentBytes("VmHWM:") - before); }
};
