#pragma once

#include <QString>

namespace kv::shell {

// The main window's own state that is not a widget.
struct ShellState
{
    QString versionText;
    bool firstActivationPending = true;
    bool fontListsPending = false;
};

}  // namespace kv::shell
