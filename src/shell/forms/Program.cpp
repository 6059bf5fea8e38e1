#include "shell/forms/Program.h"

#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/forms/QtPrompter.h"
#include "shell/Alerts.h"
#include "shell/AppContext.h"
#include "shell/forms/KolvaneApplication.h"
#include "shell/forms/TForm1.h"
#include "shell/forms/TSplashScreenForm.h"

#include <QMessageBox>
#include <QPointer>

#include <exception>
#include <memory>

int RunKolvane(int argc, char** argv)
{
    KolvaneApplication application(argc, argv);
    QtPrompter prompter;
    QtDesktop desktop;
    KeychainCredentialStore credentials;
    std::unique_ptr<AppContext> app;
    std::unique_ptr<TForm1> form1;
    QPointer<TSplashScreenForm> splash;

    try {
        splash = new TSplashScreenForm;
        splash->setAttribute(Qt::WA_DeleteOnClose);
        splash->show();
        QApplication::processEvents();

        app = std::make_unique<AppContext>(prompter, desktop, credentials,
                                           ProductPaths::forThisProcess());
        bool told = false;
        credentials.onUnavailable = [&prompter, &told] {
            if (!told)
                prompter.message(QString::fromLatin1(kPasswordsNotKeptMessage));
            told = true;
        };
        form1 = std::make_unique<TForm1>(*app, &prompter);
        application.uncaughtErrorHandler = [form = form1.get()](const QString& what) {
            form->GlobalExceptionHandler(what);
        };
        form1->onFirstActivation = [&splash] {
            if (splash)
                splash->close();
        };
        form1->show();
    } catch (const std::exception&) {
        QMessageBox::information(nullptr, QStringLiteral("Information"),
                                 QStringLiteral("Failed here"));
    }
    const int code = application.exec();
    application.uncaughtErrorHandler = nullptr;
    return code;
}
