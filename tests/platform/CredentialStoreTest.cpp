#include "platform/CredentialStore.h"
#include "support/ScriptedPrompter.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace kv::platform;

namespace {

TEST(CredentialStore, SessionStoreKeepsSecretsOnlyForTheRun)
{
    SessionCredentialStore store;
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.read("ftpPassword"), QString());
    EXPECT_FALSE(store.write("ftpPassword", "s3cret"));  // false: not kept beyond the run
    EXPECT_EQ(store.read("ftpPassword"), "s3cret");
    store.remove("ftpPassword");
    EXPECT_EQ(store.read("ftpPassword"), QString());
}

TEST(CredentialStore, WithoutAKeyringFallsBackAndSaysSoOnce)
{
    // No session bus to talk to: the keyring cannot answer.
    const QByteArray old = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kolvane-test-bus");
    ScriptedPrompter prompter;
    prompter.expectMessage(QString::fromLatin1(kPasswordsNotKeptMessage));
    KeychainCredentialStore store(prompter, QStringLiteral("KolvaneProTest"));
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(store.write("ftpPassword", "pw1"));
    EXPECT_EQ(store.read("ftpPassword"), "pw1");
    EXPECT_FALSE(store.persistent());
    store.write("programUserPassword", "pw2");
    EXPECT_EQ(prompter.log.size(), 1);  // told once
    EXPECT_LT(timer.elapsed(), 15000);
    qputenv("DBUS_SESSION_BUS_ADDRESS", old);
}

// Runs only inside a session bus with an unlocked gnome-keyring (the keyring test that
// CTest starts under dbus-run-session sets KOLVANE_REAL_KEYRING).
TEST(RealKeyring, SecretsSurviveANewStore)
{
    if (qEnvironmentVariableIsEmpty("KOLVANE_REAL_KEYRING"))
        GTEST_SKIP() << "needs a session bus with gnome-keyring";
    {
        ScriptedPrompter prompter;  // a message would fail the test: the keyring did not answer
        KeychainCredentialStore store(prompter, QStringLiteral("KolvaneProTest"));
        EXPECT_TRUE(store.write("ftpPassword", QStringLiteral("pä55 word")));
        EXPECT_TRUE(store.persistent());
    }
    ScriptedPrompter prompter;
    KeychainCredentialStore again(prompter, QStringLiteral("KolvaneProTest"));
    EXPECT_EQ(again.read("ftpPassword"), QStringLiteral("pä55 word"));
    again.remove("ftpPassword");
    EXPECT_EQ(again.read("ftpPassword"), QString());
    EXPECT_TRUE(again.persistent());
}

}  // namespace
