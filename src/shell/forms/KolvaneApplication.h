#pragma once

#include <QApplication>

#include <functional>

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
