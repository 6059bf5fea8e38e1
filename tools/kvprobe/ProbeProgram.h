#pragma once

#include "ProbePrompter.h"

#include "base/AppContext.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "shell/AppInstance.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

// The application as the probes run it: headless, its data folders in a scratch folder that
// goes with the probe, prompts written to the probe's output, no stored secrets. A command
// that needs windows of its own names their class.
template <class ProbeWindows = kv::shell::HeadlessWindows>
struct ProbeProgram
{
    explicit ProbeProgram(QTextStream& out)
        : prompter(&out),
          instance(prompter, desktop, credentials,
                   kv::platform::ProductPaths::compute(scratch.path() + "/data",
                                                       QCoreApplication::applicationDirPath()),
                   windows)
    {
    }
    kv::base::AppContext& app() { return instance.context(); }

    QTemporaryDir scratch;
    ProbePrompter prompter;
    kv::platform::QtDesktop desktop;
    kv::platform::SessionCredentialStore credentials;
    ProbeWindows windows;
    kv::shell::AppInstance instance;
};
