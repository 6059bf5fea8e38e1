#include "publish/forms/PublishWindows.h"

#include "base/AppContext.h"
#include "platform/forms/KeptWindow.h"
#include "platform/Prompter.h"
#include "publish/forms/TFTPServerLoginForm.h"
#include "publish/forms/TWebServerInfoForm.h"

#include <QLineEdit>

using namespace kv::base;

void ShowWebServerInfoForm(AppContext& app, QWidget* parent)
{
    auto* form = KeptWindow<TWebServerInfoForm>(parent, "WebServerInfoForm", app);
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
    return app.prompter.runModal(QStringLiteral("TFTPServerLoginForm"),
                                 [form] { return form->exec(); }) == QDialog::Accepted;
}
