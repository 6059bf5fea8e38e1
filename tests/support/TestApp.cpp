#include "support/TestApp.h"

#include <QDir>

TestApp::TestApp()
{
    QDir().mkpath(dir.path() + "/bin/resources");
    ctx = std::make_unique<AppContext>(prompter, desktop, credentials,
                                       ProductPaths::compute(dir.path() + "/data",
                                                             dir.path() + "/bin"));
}
