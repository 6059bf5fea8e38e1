// Encrypted FTP against pure-ftpd on the loopback address, with certificates made for the
// test: the right authority connects, a wrong one is refused naming the host, and a
// server without TLS makes the client ask before any password goes out. pure-ftpd needs
// root (it changes to the virtual user's account), as in CI; elsewhere the tests skip.
#include "publish/FtpClient.h"
#include "base/PrefTestFixture.h"

#include "PureFtpd.h"

using namespace kv::platform;
using namespace kv::publish;

namespace {

class Ftps : public PrefTest
{
protected:
    void start(int tlsMode)
    {
        server = std::make_unique<PureFtpd>(checkedPath(dir) + "/ftpd", tlsMode);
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
    FtpClient client(app.prompter, app.paths, account(server->authority()));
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
    FtpClient client(app.prompter, app.paths, account(server->otherAuthority()));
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
    FtpClient client(app.prompter, app.paths, account(server->authority()));
    const FtpReply r = client.connect();
    EXPECT_EQ(r.failure, FtpFailure::TlsRefused);
    EXPECT_TRUE(r.message.endsWith("The password was not sent.")) << r.message.toStdString();
    EXPECT_EQ(PlainLoginAnswer(app.paths.programDataDir, "127.0.0.1"), false);
}

}  // namespace
