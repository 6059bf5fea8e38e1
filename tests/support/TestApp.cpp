#include "support/TestApp.h"

#include <QDir>

TestApp::TestApp()
{
    QDir().mkpath(dir.path() + "/bin/resources");
    instance = std::make_unique<AppInstance>(prompter, desktop, credentials,
                                       ProductPaths::compute(dir.path() + "/data",
                                                             dir.path() + "/bin"));
}
