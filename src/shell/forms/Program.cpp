#include "shell/forms/Program.h"

#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/forms/QtPrompter.h"
#include "base/Alerts.h"
#include "base/AppContext.h"
#include "shell/AppInstance.h"
#include "shell/forms/ApplicationWindows.h"
#include "shell/forms/KolvaneApplication.h"
#include "shell/forms/TForm1.h"
#include "shell/forms/TSplashScreenForm.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>

#include <csignal>
#include <exception>
#include <functional>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

using namespace kv::platform;
using namespace kv::base;
using namespace kv::shell;

namespace {

// A termination request (the session ending, `kill`) closes the main window the normal
// way, so the preference files and the recovery copy are written as at any close. The
// signal handler only writes a byte to a socket; the event loop does the rest.
int gTerminationSocket[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(gTerminationSocket[0], &byte, 1);
}

// Installed before anything else, so that a request during start-up is not lost: the
// byte waits in the socket until the event loop runs, when the main window exists.
void handleTermination(QObject* owner, std::function<void()> terminate)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gTerminationSocket) != 0)
        return;
    auto* notifier = new QSocketNotifier(gTerminationSocket[1], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [notifier, terminate] {
        char byte;
        [[maybe_unused]] ssize_t n = ::read(gTerminationSocket[1], &byte, 1);
        notifier->setEnabled(false);
        terminate();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

// The page file the program was started with (`kolvane FILE.kvp`, as the desktop entry
// runs it for a file); empty without one. Qt has taken its own options out by now.
QString pageFileArgument(const QStringList& arguments)
{
    if (arguments.size() < 2)
        return {};
    const QString& given = arguments[1];
    // A file manager may hand over an address instead of a path.
    if (given.startsWith(QLatin1String("file:")))
        return QUrl(given).toLocalFile();
    return given;
}

}  // namespace

int RunKolvane(int argc, char** argv)
{
    KolvaneApplication application(argc, argv);
    QtPrompter prompter;
    prompter.messageTitle = QString::fromLatin1(kProductCaption);
    QtDesktop desktop;
    KeychainCredentialStore credentials(prompter);
    ApplicationWindows windows;
    std::unique_ptr<AppInstance> instance;
    std::unique_ptr<TForm1> form1;
    QPointer<TSplashScreenForm> splash;
    handleTermination(&application, [&form1] {
        if (form1)
            form1->closeMainWindow();
        else
            QCoreApplication::quit();
    });

    try {
        splash = new TSplashScreenForm;
        splash->setAttribute(Qt::WA_DeleteOnClose);
        splash->show();
        QApplication::processEvents();

        instance = std::make_unique<AppInstance>(prompter, desktop, credentials,
                                                 ProductPaths::forThisProcess(), windows);
        form1 = std::make_unique<TForm1>(instance->context(), &prompter,
                                         windows.attacher(instance->context()));
        application.uncaughtErrorHandler = [form = form1.get()](const QString& what) {
            form->GlobalExceptionHandler(what);
        };
        form1->onFirstActivation = [&splash, form = form1.get(),
                                    page = pageFileArgument(QCoreApplication::arguments())] {
            if (splash)
                splash->close();
            // After start-up, as if the user chose the file in "Open Page".
            if (!page.isEmpty())
                QTimer::singleShot(0, form, [form, page] { form->OpenPageFileArgument(page); });
        };
        form1->show();
    } catch (const std::exception& e) {
        // Without a main window there is nothing to go on with: say what failed and end,
        // rather than leave the splash window alone in a running event loop.
        if (splash)
            splash->close();
        prompter.alert(AlertTitle(AlertKind::Error),
                       QStringLiteral("Kolvane Pro could not start: ") + QString::fromLocal8Bit(e.what()));
        return 1;
    }
    const int code = application.exec();
    application.uncaughtErrorHandler = nullptr;
    return code;
}
