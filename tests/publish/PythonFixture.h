#pragma once

// The loopback servers of the publishing tests are Python scripts that print "PORT <n>" on
// their first line once they listen, and end when their standard input closes.
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

// Starts the script (args[0]) under /usr/bin/python3 and waits up to 15 s for its port.
// Gives the port, or 0 with `problem` saying what went wrong.
inline int StartPythonFixture(QProcess& process, const QStringList& args, QString& problem)
{
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QStringLiteral("/usr/bin/python3"), args);
    if (!process.waitForStarted(10000)) {
        problem = QStringLiteral("python3 did not start");
        return 0;
    }
    QElapsedTimer clock;
    clock.start();
    QByteArray out;
    while (clock.elapsed() < 15000 && !out.contains('\n')) {
        if (!process.waitForReadyRead(500) && process.state() != QProcess::Running)
            break;
        out += process.readAllStandardOutput();
    }
    const int port = out.startsWith("PORT ") ? out.mid(5).trimmed().toInt() : 0;
    if (port <= 0)
        problem = QString::fromUtf8(process.readAllStandardError());
    return port > 0 ? port : 0;
}

inline void StopPythonFixture(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.closeWriteChannel();  // the server ends when its input closes
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}
