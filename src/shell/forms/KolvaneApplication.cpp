#include "shell/forms/KolvaneApplication.h"

#include <QMessageBox>

#include <exception>

KolvaneApplication::KolvaneApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("KolvanePro"));
    setApplicationDisplayName(QStringLiteral("Kolvane Pro"));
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
