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
// "Action Pages Manager": with the program user known and logged in, the FTP site manager
// lists the pages of the current page folder and is shown modally through the prompter
// ("TFTPManagerForm"); otherwise the log-in window opens instead.
void ShowFTPManagerForm(kv::base::AppContext& app, QWidget* parent);
// "Audio Files Manager": lists the audio folder at once, hides "LogIn" and shows the
// server audio manager modally through the prompter ("TServerAudioManagerForm").
void ShowServerAudioManagerForm(kv::base::AppContext& app, QWidget* parent);
