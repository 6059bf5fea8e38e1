#pragma once

#include "platform/Prompter.h"

#include <functional>

class QWidget;

// The Prompter that shows real windows. The shell supplies its own alert window and
// busy panel through the presenters; until it does, plain message boxes stand in.
class QtPrompter : public kv::platform::Prompter
{
public:
    std::function<void(const QString& title, const QString& message)> alertPresenter;
    std::function<void(const QString& text, bool show)> busyPresenter;
    // The window that dialogs are centred over (may be null).
    QWidget* parentWindow = nullptr;
    // The title of a plain message box (the product's name, set by the application).
    QString messageTitle;

    void alert(const QString& title, const QString& message) override;
    bool askYesNo(const QString& question) override;
    bool askWarningYesNo(const QString& question) override;
    void message(const QString& text) override;
    QString chooseOpenFile(const QString& title, const QString& startFolder,
                           const QString& filter) override;
    QString chooseSaveFile(const QString& title, const QString& startFolder,
                           const QString& filter) override;
    QString chooseFolder(const QString& title, const QString& startFolder) override;
    QStringList chooseOpenFiles(const QString& title, const QString& startFolder,
                                const QString& filter) override;
    int runModal(const QString& dialogName, const std::function<int()>& exec) override;
    void busy(const QString& text, bool show) override;
    void pumpEvents() override;
};
