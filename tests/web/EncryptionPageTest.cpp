// The Action Page window's encrypt button (shown by no control): the outside tool's address
// from its setting, the earlier "encrypted.html" of the page folder removed, and a setting
// left empty said so instead of opening nothing.
#include "base/AppContext.h"
#include "base/KVGlobals.h"
#include "support/TestApp.h"
#include "web/EncryptionPage.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace kv::base;
using namespace kv::web;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

TEST(EncryptionPage, ToolAddressFromItsHost)
{
    struct Case {
        const char* host;
        const char* address;
    };
    const Case cases[] = {
        {"", ""},
        {"tools.example.org", "http://tools.example.org/staticrypt/"},
        {"https://tools.example.org", "https://tools.example.org/staticrypt/"},
        {"HTTPS://tools.example.org/", "HTTPS://tools.example.org/staticrypt/"},
        {"javascript:alert(1)", ""},  // no web address once "http://" is put in front
        {"http://", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncryptionToolAddress(c.host), c.address) << c.host;
    EXPECT_EQ(EncryptionToolHost({"Other=x", " EncryptionToolHost = tools.example.org ", ""}), "tools.example.org");
    EXPECT_EQ(EncryptionToolHost({"EncryptionToolHostX=y"}), "");
}

TEST(EncryptionPage, EncryptDeletesTheEarlierCopyAndOpensTheTool)
{
    TestApp t;
    AppContext& app = t.app();
    const QString folder = t.root() + "/pages/";
    QDir().mkpath(folder);
    QDir().mkpath(app.paths.programDataDir);
    writeFile(folder + "encrypted.html", "old");
    writeFile(folder + "home.html", "page");
    app.settings.lastSavedHTMLDir = folder;

    // Shipped empty: the setting's absence is said, nothing opens, the earlier copy still goes.
    t.prompter.expectMessage(kNoEncryptionToolMessage);
    EXPECT_FALSE(EncryptPage(app));
    EXPECT_TRUE(t.desktop.openedUrls.isEmpty());
    EXPECT_FALSE(QFile::exists(folder + "encrypted.html"));
    EXPECT_TRUE(QFile::exists(folder + "home.html"));

    writeFile(app.paths.programDataDir + kWebServicesFile, "EncryptionToolHost=tools.example.org\n");
    writeFile(folder + "encrypted.html", "old");
    EXPECT_TRUE(EncryptPage(app));
    ASSERT_EQ(t.desktop.openedUrls.size(), 1);
    EXPECT_EQ(t.desktop.openedUrls[0].toString(), "http://tools.example.org/staticrypt/");
    EXPECT_FALSE(QFile::exists(folder + "encrypted.html"));
    EXPECT_TRUE(t.prompter.allShown());
}

TEST(EncryptionPage, ProbeRunsTheHiddenButton)
{
    TestApp t;
    const QString data = t.root() + "/probe-data";
    const QString folder = t.root() + "/site";
    QDir().mkpath(data + "/KolvanePro/ProgramData");
    QDir().mkpath(folder);
    writeFile(folder + "/encrypted.html", "old");
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(KVPROBE_EXE), {"encrypt-page", data, folder});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAll());
    EXPECT_EQ(p.exitCode(), 1) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("message: ") + kNoEncryptionToolMessage)) << out.toStdString();
    EXPECT_FALSE(QFile::exists(folder + "/encrypted.html"));
}
