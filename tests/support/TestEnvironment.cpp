/*
 * Makes one temporary folder per test process, points the environment at it, and resolves paths to
 * the test data and the built resources. setUpIsolatedEnvironment has to run before the other
 * users of the folder: it fills the pointer testHome reads and sets the variables Qt consults for
 * its platform plugin and standard folders.
 */
#include "support/TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {
std::unique_ptr<QTemporaryDir> gHome;  // lives for the whole test process
}

void setUpIsolatedEnvironment()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    gHome = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/kolvane-test-XXXXXX");
    const QString home = checkedPath(*gHome);
    for (const char* sub : {"/data", "/config", "/cache", "/runtime", "/Documents"})
        QDir().mkpath(home + sub);
    // The XDG rules want the runtime folder open to its owner alone, and Qt checks this.
    QFile::setPermissions(home + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner);
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_DATA_HOME", (home + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + "/config").toUtf8());
    qputenv("XDG_CACHE_HOME", (home + "/cache").toUtf8());
    qputenv("XDG_RUNTIME_DIR", (home + "/runtime").toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", (home + "/Documents").toUtf8());
}

QString checkedPath(const QTemporaryDir& dir)
{
    if (!dir.isValid())
        qFatal("no temporary folder could be made: %s", qPrintable(dir.errorString()));
    return dir.path();
}

QString testHome()
{
    // Empty until setUpIsolatedEnvironment has run.
    return gHome ? gHome->path() : QString();
}

QString testData(const QString& relative)
{
    return QStringLiteral(KOLVANE_TEST_DATA_DIR) + "/" + relative;
}

QString builtResourcesDir()
{
    return QStringLiteral(KOLVANE_RESOURCES_DIR) + "/";
}
