#pragma once

#include "support/TestEnvironment.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "shell/AppInstance.h"
#include "support/ScriptedPrompter.h"
#include "support/ScriptedWindows.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

// A credential store whose persistence a test chooses, to see what happens when a
// keyring keeps secrets and when it cannot.
class FakeCredentialStore : public kv::platform::CredentialStore
{
public:
    QString read(const QString& key) override
    {
        auto it = secrets.find(key);
        return it == secrets.end() ? QString() : it->second;
    }
    bool write(const QString& key, const QString& secret) override
    {
        secrets[key] = secret;
        return keeps;
    }
    void remove(const QString& key) override { secrets.erase(key); }
    bool persistent() const override { return keeps; }

    bool keeps = true;
    std::map<QString, QString> secrets;
};

// An application context over a fresh product folder tree, with helpers to put a file
// into ProgramData byte for byte and to read one back.
class PrefTest : public ::testing::Test
{
protected:
    PrefTest()
    {
        windows.attach(app);
        kv::platform::CreateProductFolders(app.paths);
    }

    QString path(const QString& name) const { return app.paths.programDataDir + name; }
    void put(const QString& name, const QByteArray& bytes)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray get(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    bool exists(const QString& name) const { return QFile::exists(path(name)); }

    ScriptedPrompter prompter;
    kv::platform::QtDesktop desktop;
    FakeCredentialStore creds;
    QTemporaryDir dir;
    ScriptedWindows windows;
    kv::shell::AppInstance instance{prompter, desktop, creds, kv::platform::ProductPaths::compute(checkedPath(dir), checkedPath(dir)),
                         windows};
    kv::base::AppContext& app = instance.context();
};

// Makes the default locale one with a decimal comma for the life of the object.
class CommaLocale
{
public:
    CommaLocale() : mOld(QLocale()) { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~CommaLocale() { QLocale::setDefault(mOld); }

private:
    QLocale mOld;
};
