#include "shell/forms/KolvaneApplication.h"

#include <QMessageBox>

#include <exception>

KolvaneApplication::KolvaneApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("KolvanePro"));
    // No display name: the window system would add it after every window title, and the
    // main window's caption already starts with the product's name.
    setApplicationVersion(QStringLiteral(KOLVANE_VERSION_TEXT));
}

bool KolvaneApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        if (uncaughtErrorHandler)
            uncaughtErrorHandler(QString::fromUtf8(e.what()));
    } catch (...) {
        if (uncaughtErrorHandler)
            uncaughtErrorHandler(QString());
    }
    return false;
}
