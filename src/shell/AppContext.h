#pragma once

#include "page/PageDocument.h"
#include "platform/ProductPaths.h"
#include "shell/KVGlobals.h"
#include "shell/ShellState.h"

#include <QString>

#include <functional>

class Prompter;
class Desktop;
class CredentialStore;
struct AppContext;

// What start-up and close ask of the subsystems beside the shell. Each subsystem installs
// its operation (InstallDefaultServices); a test replaces one to watch or to fake it.
struct NeighbourServices
{
    // Writes the open page to a page file at the given path; reports its own failures
    // and returns whether the file was written.
    std::function<bool(AppContext&, const QString&)> savePageFile;
    // Commits the live selection into its record.
    std::function<void(AppContext&)> registerSelectedGraphic;
    // Checks the program user against the server; sets the log-in flags of the settings.
    std::function<void(AppContext&)> verifyServerUserLogin;
};

// The one object handed to every operation: the platform services, the folders computed
// at start-up, the shared settings, the main window's state and its page. A test builds
// its own over a temporary folder.
struct AppContext
{
    AppContext(Prompter& prompter, Desktop& desktop, CredentialStore& credentials,
               ProductPaths paths);

    Prompter& prompter;
    Desktop& desktop;
    CredentialStore& credentials;
    ProductPaths paths;

    KVGlobals settings;
    ShellState shell;
    PageDocument page;
    NeighbourServices services;
};

// Installs the subsystems' own operations into `app.services`.
void InstallDefaultServices(AppContext& app);
