#pragma once

// A context over a fresh product folder with a credential store that keeps secrets, and
// one pyftpdlib server per test suite (started in SetUpTestSuite, emptied before each
// test). The loopback server speaks no TLS; its host is pre-answered "yes" for plain
// log-ins unless a test removes that answer.
#include "publish/FtpClient.h"
#include "publish/FtpTestServer.h"
#include "publish/PublishSettings.h"
#include "base/PrefTestFixture.h"

#include <gtest/gtest.h>

#include <memory>

class PublishTest : public PrefTest
{
protected:
    // Each suite names its server's faults by overriding `serverOptions` through
    // a subclass's static member; the default is a well-behaved server.
    static std::unique_ptr<FtpTestServer>& server()
    {
        static std::unique_ptr<FtpTestServer> s;
        return s;
    }
    static void startServer(FtpTestServer::Options options = {})
    {
        server() = std::make_unique<FtpTestServer>(std::move(options));
    }
    static void SetUpTestSuite() { startServer(); }
    static void TearDownTestSuite() { server().reset(); }

    void SetUp() override
    {
        if (!server() || !server()->running())
            GTEST_SKIP() << "no FTP test server: "
                         << (server() ? server()->problem().toStdString() : "not started");
        server()->clearFiles();
        server()->clearCommands();
        kv::publish::SavePlainLoginAnswer(app.paths.programDataDir, QStringLiteral("127.0.0.1"), true);
    }

    // The messages the prompter showed, without the busy panel's changes.
    QStringList messages() const
    {
        QStringList shown;
        for (const QString& line : prompter.log)
            if (line.startsWith(QLatin1String("message: ")))
                shown.append(line.mid(9));
        return shown;
    }

    kv::publish::FtpAccount account() const
    {
        return {server()->host(), server()->options().user, server()->options().password, {}};
    }
    // Fills the settings with the loopback account, as a saved configuration would.
    void configure(const QString& programUser = QStringLiteral("anna"),
                   const QString& programPassword = QStringLiteral("anna42"))
    {
        kv::publish::PublishSettings& s = app.publish;
        s.ftpHost = server()->host();
        s.ftpUser = server()->options().user;
        s.ftpPassword = server()->options().password;
        s.programUserName = programUser;
        s.programUserPassword = programPassword;
    }
};
