/*
 * Opens the publishing windows, each obtained through KeptWindow and prepared before it appears.
 * The settings window is shown with show(), so its function returns at once, while the others run
 * exec() inside the prompter's runModal() and return when the window closes. The page manager
 * opens only if SiteManagerMayOpen() agrees; otherwise the log-in window is requested and the call
 * ends there.
 */
#include "publish/forms/PublishWindows.h"

#include "base/AppContext.h"
#include "base/Windows.h"
#include "platform/forms/KeptWindow.h"
#include "platform/Prompter.h"
#include "publish/PublishSettings.h"
#include "publish/ServerNames.h"
#include "publish/forms/TFTPManagerForm.h"
#include "publish/forms/TFTPServerLoginForm.h"
#include "publish/forms/TServerAudioManagerForm.h"
#include "publish/forms/TWebServerInfoForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace kv::base;

void ShowWebServerInfoForm(AppContext& app, QWidget* parent)
{
    auto* form = KeptWindow<TWebServerInfoForm>(parent, "WebServerInfoForm", app);
    // Filled on every call, so the fields are set from the settings each time the window is
    // requested.
    form->fillFromSettings();
    form->show();
    form->raise();
    form->activateWindow();
}

bool ShowFTPServerLoginForm(AppContext& app, QWidget* parent, bool clearFields)
{
    auto* form = KeptWindow<TFTPServerLoginForm>(parent, "FTPServerLoginForm", app);
    if (clearFields) {
        form->KVUserNameEF->clear();
        form->KVPasswordEF->clear();
    }
    // True only when the dialog ends as Accepted; closing it another way gives false.
    return app.prompter.runModal(QStringLiteral("TFTPServerLoginForm"),
                                 [form] { return form->exec(); }) == QDialog::Accepted;
}

void ShowFTPManagerForm(AppContext& app, QWidget* parent)
{
    kv::publish::PublishSettings& s = app.publish;
    if (!kv::publish::SiteManagerMayOpen(s)) {
        app.windows.showServerLogin(false);
        return;
    }
    // Before any page was built the manager starts in the default folder.
    if (s.currentServerFolder.isEmpty())
        s.currentServerFolder = s.defaultFolder.isEmpty() ? QLatin1String(kv::publish::kRootPageFolder)
                                                          : s.defaultFolder;
    auto* form = KeptWindow<TFTPManagerForm>(parent, "FTPManagerForm", app);
    // The log-in handler is called directly, before exec() starts the dialog's own event loop.
    form->btnLogInClick();
    form->lblFTPID->setText(QStringLiteral("Active Pages in ") + s.currentServerFolder);
    form->CurrentDefaultFolderEF->setText(s.defaultFolder);
    app.prompter.runModal(QStringLiteral("TFTPManagerForm"), [form] { return form->exec(); });
}

void ShowServerAudioManagerForm(AppContext& app, QWidget* parent)
{
    auto* form = KeptWindow<TServerAudioManagerForm>(parent, "ServerAudioManagerForm", app);
    form->btnServerAudioFileLoginClick();
    // The log-in was already started by the call above, so its button is hidden.
    form->btnServerAudioFileLogin->setVisible(false);
    app.prompter.runModal(QStringLiteral("TServerAudioManagerForm"), [form] { return form->exec(); });
}
