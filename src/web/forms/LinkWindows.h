#pragma once

class QWidget;
namespace kv::base { struct AppContext; }

// The link dialogs, each made once on first use and kept (hidden and shown again), as
// children of the main window. Opens the dialog of link kind `kind` for the selected
// object, pre-filled from it.
void ShowLinkDialog(kv::base::AppContext& app, QWidget* parent, int kind);
