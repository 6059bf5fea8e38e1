#pragma once

// Real FTP servers on the loopback address for the publishing tests: pyftpdlib, run
// unprivileged as a child process on a port the system picks, with faults switched on by
// name (see tests/data/publish/ftp_test_server.py). The server stops when the object
// dies, or when the test process dies (it watches its standard input).
#include "support/TestEnvironment.h"
#include "PythonFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

class FtpTestServer
{
public:
    struct Options
    {
        QStringList faults;
        QString user = QStringLiteral("webuser");
        QString password = QStringLiteral("ftp-secret");
        // Listings come by name from Z to A: a list shown in whatever order the server
        // gives then fails here on every machine, not only where the disk happens to list
        // newest first.
        bool reverseListing = true;
    };

    FtpTestServer() : FtpTestServer(Options()) {}
    explicit FtpTestServer(Options options) : mOptions(std::move(options))
    {
        const QString script =
            QStringLiteral(KOLVANE_TEST_DATA_DIR "/publish/ftp_test_server.py");
        if (!QFileInfo::exists(QStringLiteral("/usr/bin/python3"))) {
            mProblem = QStringLiteral("/usr/bin/python3 is missing");
            return;
        }
        QStringList args{script,
                         QStringLiteral("--root"), rootDir(),
                         QStringLiteral("--user"), mOptions.user,
                         QStringLiteral("--password"), mOptions.password,
                         QStringLiteral("--log"), logPath()};
        for (const QString& f : mOptions.faults)
            args << QStringLiteral("--fault") << f;
        if (mOptions.reverseListing)
            args << QStringLiteral("--fault") << QStringLiteral("reverse-list");
        QString problem;
        mPort = StartPythonFixture(mProcess, args, problem);
        if (mPort <= 0)
            mProblem = QStringLiteral("the FTP test server did not start (is python3-pyftpdlib "
                                      "installed?): ") +
                       problem;
    }

    ~FtpTestServer() { StopPythonFixture(mProcess); }

    bool running() const { return mPort > 0; }
    const QString& problem() const { return mProblem; }
    int port() const { return mPort; }
    // The host field of the settings: "127.0.0.1:<port>".
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(mPort); }
    const Options& options() const { return mOptions; }

    // The local folder that the server shows as "/".
    QString rootDir() const { return checkedPath(mDir) + QStringLiteral("/root"); }
    QString local(const QString& remote) const { return rootDir() + remote; }
    void makeFolder(const QString& remote) const { QDir().mkpath(local(remote)); }
    void writeFile(const QString& remote, const QByteArray& content) const
    {
        QDir().mkpath(QFileInfo(local(remote)).path());
        QFile f(local(remote));
        if (f.open(QIODevice::WriteOnly))
            f.write(content);
    }
    QByteArray readFile(const QString& remote) const
    {
        QFile f(local(remote));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    bool exists(const QString& remote) const { return QFileInfo::exists(local(remote)); }
    // Empties the served folder between tests.
    void clearFiles() const
    {
        QDir root(rootDir());
        root.removeRecursively();
        QDir().mkpath(rootDir());
    }

    // The commands the server received, oldest first ("PASS ****" for passwords).
    QStringList commands() const
    {
        QFile f(logPath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    void clearCommands() const { QFile(logPath()).resize(0); }

private:
    QString logPath() const { return checkedPath(mDir) + QStringLiteral("/commands.log"); }
    QTemporaryDir mDir;
    bool mRootMade = QDir().mkpath(checkedPath(mDir) + QStringLiteral("/root"));
    Options mOptions;
    QProcess mProcess;
    int mPort = 0;
    QString mProblem;
};
