#include "shell/forms/KolvaneApplication.h"

#include <QMessageBox>

#include <exception>

QIcon KolvaneIcon()
{
    Q_INIT_RESOURCE(kolvane_icon);
    return QIcon::fromTheme(QString::fromLatin1(kDesktopAppId),
                            QIcon(QStringLiteral(":/icons/org.kolvane.Kolvane.svg")));
}

KolvaneApplication::KolvaneApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("KolvanePro"));
    // No display name: the window system would add it after every window title, and the
    // main window's caption already starts with the product's name.
    setApplicationVersion(QStringLiteral(KOLVANE_VERSION_TEXT));
    // Every window carries the icon, and the desktop matches the windows to the entry.
    setWindowIcon(KolvaneIcon());
    setDesktopFileName(QString::fromLatin1(kDesktopAppId));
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
