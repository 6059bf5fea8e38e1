#pragma once

#include <QApplication>
#include <QIcon>

#include <functional>

// The desktop's name for Kolvane: its desktop entry, icon, metainfo and page-file type are
// all named after it.
inline constexpr const char* kDesktopAppId = "org.kolvane.Kolvane";

// The application's icon: the icon theme's when Kolvane is installed, else the copy built
// into the program.
QIcon KolvaneIcon();

// The application object. An error that no handler caught ends up here instead of
// ending the program: the installed handler reports it and the event loop goes on.
class KolvaneApplication : public QApplication
{
public:
    KolvaneApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Called with the error's text (not shown to the user) for every uncaught error.
    std::function<void(const QString& what)> uncaughtErrorHandler;
};
