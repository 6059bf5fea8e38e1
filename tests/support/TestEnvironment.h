#pragma once

#include <QString>

class QTemporaryDir;

// Every test process runs offscreen with its own temporary HOME and XDG folders, made
// before the application object exists, so no test touches the developer's files.
void setUpIsolatedEnvironment();

// The path of a temporary folder a test made. When the folder could not be made (a full
// disk), QTemporaryDir's path is empty and every path built on it names a folder at the root
// of the file system ("/root", "/data"), which a test would then fill or empty: the test
// process stops instead.
QString checkedPath(const QTemporaryDir& dir);

// The isolated HOME of this process.
QString testHome();

// A path below tests/data.
QString testData(const QString& relative);
// The factory content folder of the build tree.
QString builtResourcesDir();
