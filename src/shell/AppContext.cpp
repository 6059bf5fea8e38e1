/*
 * Binds the caller's platform services by reference, then fills the table of subsystem operations.
 */
#include "shell/AppContext.h"

AppContext::AppContext(Prompter& prompter_, Desktop& desktop_, CredentialStore& credentials_,
                       ProductPaths paths_)
    : prompter(prompter_), desktop(desktop_), credentials(credentials_), paths(std::move(paths_))
{
    InstallDefaultServices(*this);
}
