#pragma once

// pure-ftpd on the loopback address for the publishing tests and benchmarks: one virtual
// user ("webuser", "ftp-secret") over a home folder holding "public_html", TLS as asked,
// certificates made for the run. pure-ftpd needs root (it changes to the virtual user's
// account), as in CI; elsewhere problem() says why it did not start.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <unistd.h>

namespace pureftpd {

inline const char* const kPureFtpd = "/usr/sbin/pure-ftpd";
inline const char* const kPurePw = "/usr/bin/pure-pw";
inline const char* const kOpenssl = "/usr/bin/openssl";

// Runs a helper program to its end (bounded), feeding it `input`.
inline bool run(const QString& program, const QStringList& args, const QByteArray& input = {})
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return false;
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(5000);
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// pure-ftpd with one virtual user over a folder, TLS as `tlsMode` (0 none, 2 required).
class PureFtpd
{
public:
    PureFtpd(const QString& dir, int tlsMode) : mDir(dir)
    {
        if (geteuid() != 0) {
            mProblem = "pure-ftpd runs only as root (as in CI)";
            return;
        }
        for (const char* tool : {kPureFtpd, kPurePw, kOpenssl})
            if (!QFileInfo::exists(QLatin1String(tool))) {
                mProblem = QStringLiteral("%1 is not installed").arg(QLatin1String(tool));
                return;
            }
        if (!makeCertificates() || !makeUser()) {
            mProblem = "could not prepare certificates or the virtual user";
            return;
        }
        QTcpServer probe;  // a free port for the server
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return;
        mPort = probe.serverPort();
        probe.close();
        mProcess.start(QLatin1String(kPureFtpd),
                       {"-S", QStringLiteral("127.0.0.1,%1").arg(mPort), "-l",
                        "puredb:" + mDir + "/users.pdb", "-Y", QString::number(tlsMode), "-2",
                        mDir + "/server.pem", "-E", "-j", "-A", "-H", "-u", "100"});
        if (!mProcess.waitForStarted(10000)) {
            mProblem = "pure-ftpd did not start";
            mPort = 0;
            return;
        }
        for (int i = 0; i < 100; ++i) {  // up to 10 s until it listens
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, quint16(mPort));
            if (s.waitForConnected(100))
                return;
            QThread::msleep(100);
        }
        mProblem = "pure-ftpd did not listen: " + QString::fromUtf8(mProcess.readAllStandardError());
        mPort = 0;
    }
    ~PureFtpd()
    {
        if (mProcess.state() == QProcess::NotRunning)
            return;
        mProcess.kill();  // nothing to flush: its sessions have ended with the test
        mProcess.waitForFinished(5000);
    }
    bool running() const { return mPort > 0; }
    const QString& problem() const { return mProblem; }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(mPort); }
    QString authority() const { return mDir + "/ca.pem"; }
    QString otherAuthority() const { return mDir + "/other-ca.pem"; }
    QString home() const { return mDir + "/home"; }

private:
    bool makeAuthority(const QString& name)
    {
        return run(QLatin1String(kOpenssl),
                   {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj",
                    "/CN=Kolvane test " + name, "-keyout", mDir + "/" + name + ".key", "-out",
                    mDir + "/" + name + ".pem", "-addext", "basicConstraints=critical,CA:TRUE",
                    "-addext", "keyUsage=keyCertSign"});
    }
    bool makeCertificates()
    {
        if (!makeAuthority("ca") || !makeAuthority("other-ca"))
            return false;
        QFile ext(mDir + "/ext.cnf");
        if (!ext.open(QIODevice::WriteOnly) || ext.write("subjectAltName=IP:127.0.0.1\n") < 0)
            return false;
        ext.close();
        if (!run(QLatin1String(kOpenssl), {"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-subj",
                                           "/CN=127.0.0.1", "-keyout", mDir + "/server.key",
                                           "-out", mDir + "/server.csr"}) ||
            !run(QLatin1String(kOpenssl),
                 {"x509", "-req", "-in", mDir + "/server.csr", "-CA", mDir + "/ca.pem", "-CAkey",
                  mDir + "/ca.key", "-CAcreateserial", "-days", "2", "-out",
                  mDir + "/server.crt", "-extfile", mDir + "/ext.cnf"}))
            return false;
        QFile pem(mDir + "/server.pem");
        QFile crt(mDir + "/server.crt"), key(mDir + "/server.key");
        if (!pem.open(QIODevice::WriteOnly) || !crt.open(QIODevice::ReadOnly) ||
            !key.open(QIODevice::ReadOnly))
            return false;
        pem.write(crt.readAll() + key.readAll());
        return pem.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    bool makeUser()
    {
        // The virtual user runs as "nobody", which must reach its home.
        QFile::setPermissions(mDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                        QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                        QFileDevice::ExeGroup);
        QDir().mkpath(home() + "/public_html");
        if (chown(QFile::encodeName(home()).constData(), 65534, 65534) != 0 ||
            chown(QFile::encodeName(home() + "/public_html").constData(), 65534, 65534) != 0)
            return false;
        // The password file is written directly with a SHA-512 crypt hash: pure-pw's own
        // hashing is made to be slow, seconds per log-in.
        QProcess hash;
        hash.start(QLatin1String(kOpenssl), {"passwd", "-6", "-salt", "kolvanet", "ftp-secret"});
        if (!hash.waitForFinished(10000) || hash.exitCode() != 0)
            return false;
        QFile users(mDir + "/users.passwd");
        if (!users.open(QIODevice::WriteOnly))
            return false;
        users.write("webuser:" + hash.readAllStandardOutput().trimmed() + ":65534:65534::" +
                    QFile::encodeName(home()) + "/./::::::::::::\n");
        users.close();
        return run(QLatin1String(kPurePw),
                   {"mkdb", mDir + "/users.pdb", "-f", mDir + "/users.passwd"});
    }

    QString mDir;
    QProcess mProcess;
    int mPort = 0;
    QString mProblem;
};

}  // namespace pureftpd

using pureftpd::PureFtpd;
