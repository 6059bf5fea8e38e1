/*
 * Builds the application context that tests run against from fakes and a temporary folder, and
 * gives access to its scripted parts.
 */
#include "support/TestApp.h"

#include "page/PageDocument.h"

#include <QDir>

using namespace kv::platform;
using namespace kv::base;
using namespace kv::shell;

TestApp::TestApp(Windows* realWindows)
{
    QDir().mkpath(root() + "/bin/resources");
    instance = std::make_unique<AppInstance>(prompter, desktop, credentials,
                                       ProductPaths::compute(root() + "/data",
                                                             root() + "/bin"),
                                             realWindows ? *realWindows : windows, &operations, &server);
    // Must follow the creation of the instance, which app() dereferences.
    windows.attach(app());
    server.app = &instance->context();
}

ScriptedWindows& scriptedWindows(AppContext& app)
{
    // Throws std::bad_cast when the context was made with real windows.
    return dynamic_cast<ScriptedWindows&>(app.windows);
}

TestOperations& testOperations(AppContext& app)
{
    return dynamic_cast<TestOperations&>(app.operations);
}

void replaceComposer(AppContext& app, const std::function<void(AppContext&)>& listener)
{
    // Without this the earlier listeners would still run beside the new one. The lambda copies
    // `listener` but refers to `app`.
    app.doc.recomposeRequested.disconnectAll();
    app.doc.recomposeRequested.connect([&app, listener](kv::page::PageDocument&) { listener(app); });
}
