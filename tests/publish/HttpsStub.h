/*
 * Runs a small Python web server as a child process that lives as long as the object. The
 * constructor does the work in a fixed order: it looks for the tools, makes the keys and
 * certificates in a temporary folder, then starts the script with their paths and keeps the port
 * it gets back. Nothing is thrown on failure; the port stays at zero or below and problem() holds
 * the reason, so a test asks running() first. The request log in the same folder links script and
 * object: requests() reads it and clearRequests() empties it.
 */
#pragma once

// A loopback HTTPS server for the sharing service's tests (tests/data/publish/https_stub.py)
// with a certificate authority and a server certificate for 127.0.0.1 made by openssl for
// the test. It answers fixed bodies per path and logs the target of every request.
#include "support/TestEnvironment.h"
#include "PythonFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <map>

class HttpsStub
{
public:
    using Answers = std::map<QString, QString>;
    // path -> body; redirects: path -> Location.
    explicit HttpsStub(const Answers& answers, const Answers& redirects = {})
    {
        if (!QFileInfo::exists(QStringLiteral("/usr/bin/openssl")) ||
            !QFileInfo::exists(QStringLiteral("/usr/bin/python3"))) {
            mProblem = QStringLiteral("openssl or python3 is missing");
            return;
        }
        if (!makeCertificates()) {
            mProblem = QStringLiteral("could not make the test certificates");
            return;
        }
        QStringList args{QStringLiteral(KOLVANE_TEST_DATA_DIR "/publish/https_stub.py"),
                         "--cert", dir() + "/server.crt", "--key", dir() + "/server.key",
                         "--log", logPath()};
        for (const auto& [path, body] : answers)
            args << "--answer" << path + "=" + body;
        for (const auto& [path, target] : redirects)
            args << "--redirect" << path + "=" + target;
        QString problem;
        mPort = StartPythonFixture(mProcess, args, problem);
        if (mPort <= 0)
            mProblem = "the HTTPS stub did not start: " + problem;
    }
    HttpsStub(const HttpsStub&) = delete;
    HttpsStub& operator=(const HttpsStub&) = delete;
    ~HttpsStub() { StopPythonFixture(mProcess); }

    bool running() const { return mPort > 0; }
    const QString& problem() const { return mProblem; }
    int port() const { return mPort; }
    // "https://127.0.0.1:<port>"
    QString base() const { return QStringLiteral("https://127.0.0.1:%1").arg(mPort); }
    QString authority() const { return dir() + "/ca.pem"; }
    // This authority did not sign the server's certificate, so a client that trusts only this one
    // must refuse the connection.
    QString otherAuthority() const { return dir() + "/other-ca.pem"; }

    // The request targets received so far, in order.
    QStringList requests() const
    {
        QFile f(logPath());
        // A log that cannot be opened, for instance because none was written yet, counts as no
        // requests.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    void clearRequests() const { QFile(logPath()).resize(0); }

private:
    QString dir() const { return checkedPath(mDir); }
    QString logPath() const { return dir() + "/requests.log"; }

    static bool run(const QStringList& args)
    {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/openssl"), args);
        // After a timeout the process is killed and waited for again, so that it has ended before
        // its QProcess object goes away.
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished(5000);
            return false;
        }
        // The exit code means something only after a normal exit, so a crash is ruled out first.
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    // The name serves for both the subject and the files: "ca" gives ca.key and ca.pem.
    bool makeAuthority(const QString& name)
    {
        return run({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                    "-nodes", "-days", "2", "-subj", "/CN=Kolvane test " + name, "-keyout",
                    dir() + "/" + name + ".key", "-out", dir() + "/" + name + ".pem", "-addext",
                    "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=keyCertSign"});
    }
    // The authorities come first, because the last step signs with ca.pem and ca.key. The address
    // goes in at signing, since openssl x509 does not take extensions over from the request by
    // default.
    bool makeCertificates()
    {
        if (!makeAuthority("ca") || !makeAuthority("other-ca"))
            return false;
        QFile ext(dir() + "/ext.cnf");
        if (!ext.open(QIODevice::WriteOnly) || ext.write("subjectAltName=IP:127.0.0.1\n") < 0)
            return false;
        // Closing writes out the buffered line; openssl could otherwise read an empty file.
        ext.close();
        return run({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                    "-subj", "/CN=127.0.0.1", "-keyout", dir() + "/server.key", "-out",
                    dir() + "/server.csr"}) &&
               run({"x509", "-req", "-in", dir() + "/server.csr", "-CA", dir() + "/ca.pem",
                    "-CAkey", dir() + "/ca.key", "-CAcreateserial", "-days", "2", "-out",
                    dir() + "/server.crt", "-extfile", dir() + "/ext.cnf"});
    }

    // Declared before the process and so destroyed after it: the folder with the keys and the log
    // outlives the script.
    QTemporaryDir mDir;
    QProcess mProcess;
    int mPort = 0;
    QString mProblem;
};
