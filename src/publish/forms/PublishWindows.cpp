#include "publish/forms/PublishWindows.h"

#include "base/AppContext.h"
#include "platform/Prompter.h"
#include "publish/forms/TFTPServerLoginForm.h"
#include "publish/forms/TWebServerInfoForm.h"

#include <QLineEdit>

namespace {

// Each window is a child of the main window, made the first time it is needed and then
// kept, so its fields keep their text between openings. Without a parent (a headless
// caller) a window lives until it is closed.
template <class Form>
Form* keptWindow(AppContext& app, QWidget* parent, const char* name)
{
    if (parent)
        if (Form* existing = parent->findChild<Form*>(QLatin1String(name),
                                                       Qt::FindDirectChildrenOnly))
            return existing;
    Form* form = new Form(app, parent);
    if (!parent)
        form->setAttribute(Qt::WA_DeleteOnClose);
    return form;
}

}  // namespace

void ShowWebServerInfoForm(AppContext& app, QWidget* parent)
{
    auto* form = keptWindow<TWebServerInfoForm>(app, parent, "WebServerInfoForm");
    form->fillFromSettings();
    form->show();
    form->raise();
    form->activateWindow();
}

bool ShowFTPServerLoginForm(AppContext& app, QWidget* parent, bool clearFields)
{
    auto* form = keptWindow<TFTPServerLoginForm>(app, parent, "FTPServerLoginForm");
    if (clearFields) {
        form->KVUserNameEF->clear();
        form->KVPasswordEF->clear();
    }
    return app.prompter.runModal(QStringLiteral("TFTPServerLoginForm"),
                                 [form] { return form->exec(); }) == QDialog::Accepted;
}
