#pragma once

class QWidget;
namespace kv::base { struct AppContext; }

// The publishing windows, each made once and kept (hidden and shown again).
// "Configure Web Server": fills the web-server settings window and shows it without
// blocking the main window.
void ShowWebServerInfoForm(kv::base::AppContext& app, QWidget* parent);
// The log-in window, modal through the prompter ("TFTPServerLoginForm"); "Switch User"
// empties its fields first. True when the user logged in.
bool ShowFTPServerLoginForm(kv::base::AppContext& app, QWidget* parent, bool clearFields);
