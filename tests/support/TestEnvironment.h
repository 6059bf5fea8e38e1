#pragma once

#include <QString>

// Every test process runs offscreen with its own temporary HOME and XDG folders, made
// before the application object exists, so no test touches the developer's files.
void setUpIsolatedEnvironment();

// The isolated HOME of this process.
QString testHome();

// A path below tests/data.
QString testData(const QString& relative);
// The factory content folder of the build tree.
QString builtResourcesDir();
