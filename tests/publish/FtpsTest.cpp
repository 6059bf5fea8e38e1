// Encrypted FTP against pure-ftpd on the loopback address, with certificates made for the
// test: the right authority connects, a wrong one is refused naming the host, and a
// server without TLS makes the client ask before any password goes out. pure-ftpd needs
// root (it changes to the virtual user's account), as in CI; elsewhere the tests skip.
#include "publish/FtpClient.h"
#include "base/PrefTestFixture.h"

#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <unistd.h>

using namespace kv::platform;
using namespace kv::publish;

namespace {

const char* const kPureFtpd = "/usr/sbin/pure-ftpd";
const char* const kPurePw = "/usr/bin/pure-pw";
const char* const kOpenssl = "/usr/bin/openssl";

// Runs a helper program to its end (bounded), feeding it `input`.
bool run(const QString& program, const QStringList& args, const QByteArray& input = {})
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

class Ftps : public PrefTest
{
protected:
    void start(int tlsMode)
    {
        server = std::make_unique<PureFtpd>(dir.path() + "/ftpd", tlsMode);
    }
    void SetUp() override { QDir().mkpath(dir.path() + "/ftpd"); }
    FtpAccount account(const QString& authority) const
    {
        return {server->host(), "webuser", "ftp-secret", authority};
    }
    std::unique_ptr<PureFtpd> server;
};

#define START_OR_SKIP(mode)                                                   \
    start(mode);                                                              \
    if (!server->running())                                                   \
    GTEST_SKIP() << "no pure-ftpd: " << server->problem().toStdString()

TEST_F(Ftps, RightAuthorityConnectsAndTransfersEncrypted)
{
    START_OR_SKIP(2);
    FtpClient client(app, account(server->authority()));
    FtpReply r = client.connect();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_TRUE(client.findServerBaseDirectory().ok);
    EXPECT_EQ(client.baseDirectory(), "/public_html");
    ASSERT_TRUE(client.makeDirectory("/public_html/kvfu").ok);
    r = client.putBytes("/public_html/kvfu", "user_data.txt", "anna:anna42\n", false);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    QStringList names;
    ASSERT_TRUE(client.listNames("/public_html/kvfu", names).ok);
    EXPECT_TRUE(names.contains("user_data.txt"));
    QByteArray back;
    ASSERT_TRUE(client.getFile("/public_html/kvfu/user_data.txt", back).ok);
    EXPECT_EQ(back, "anna:anna42\n");
    EXPECT_TRUE(prompter.log.isEmpty());  // nothing to ask on an encrypted server
}

TEST_F(Ftps, CertificateFromAnotherAuthorityIsRefusedNamingTheHost)
{
    START_OR_SKIP(2);
    FtpClient client(app, account(server->otherAuthority()));
    const FtpReply r = client.connect();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure, FtpFailure::Certificate);
    EXPECT_TRUE(r.message.contains("The certificate of the FTP server 127.0.0.1 could not be "
                                   "verified"))
        << r.message.toStdString();
    EXPECT_FALSE(client.connected());
    EXPECT_TRUE(prompter.log.isEmpty());  // no question: a bad certificate is no plain server
}

TEST_F(Ftps, ServerWithoutTlsIsAskedAboutAndNotLoggedInAfterNo)
{
    START_OR_SKIP(0);
    prompter.expectYesNo("The FTP server 127.0.0.1 does not offer an encrypted connection.  "
                         "Send your FTP password unencrypted to this server from now on?",
                         false);
    FtpClient client(app, account(server->authority()));
    const FtpReply r = client.connect();
    EXPECT_EQ(r.failure, FtpFailure::TlsRefused);
    EXPECT_TRUE(r.message.endsWith("The password was not sent.")) << r.message.toStdString();
    EXPECT_EQ(PlainLoginAnswer(app.paths.programDataDir, "127.0.0.1"), false);
}

}  // namespace
