#include "platform/CredentialStore.h"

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
    KeychainCredentialStore store(QStringLiteral("KolvaneProTest"));
    int told = 0;
    store.onUnavailable = [&] { ++told; };
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(store.write("ftpPassword", "pw1"));
    EXPECT_EQ(store.read("ftpPassword"), "pw1");
    EXPECT_FALSE(store.persistent());
    store.write("programUserPassword", "pw2");
    EXPECT_EQ(told, 1);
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
        KeychainCredentialStore store(QStringLiteral("KolvaneProTest"));
        store.onUnavailable = [] { ADD_FAILURE() << "keyring did not answer"; };
        EXPECT_TRUE(store.write("ftpPassword", QStringLiteral("pä55 word")));
        EXPECT_TRUE(store.persistent());
    }
    KeychainCredentialStore again(QStringLiteral("KolvaneProTest"));
    EXPECT_EQ(again.read("ftpPassword"), QStringLiteral("pä55 word"));
    again.remove("ftpPassword");
    EXPECT_EQ(again.read("ftpPassword"), QString());
    EXPECT_TRUE(again.persistent());
}

}  // namespace
