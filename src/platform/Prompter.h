#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace kv::platform {

// Every modal interaction of the application goes through a Prompter: the alert window,
// the yes/no confirmations, the platform's plain message box, the file and folder
// choosers, modal dialogs, the busy panel and the one-step event pump. The window
// implementation shows real windows; tests use a scripted one that answers from a queue
// and fails on a prompt nobody expected, so no test ever blocks.
// Where a file chooser opens when asked to start at `start` (a folder, or a folder and a
// proposed file name): there when the folder exists, else the user's documents folder
// (with the proposed name, when one was given). Without this a chooser opens in
// whatever folder the last chooser visited, or in the program's working directory.
// A documents folder that does not exist is replaced by the folder that would hold it.
QString ChooserStart(const QString& start, const QString& documentsFolder);
QString ChooserStart(const QString& start);

class Prompter
{
public:
    virtual ~Prompter() = default;

    // The alert window: a title line ("Information", "Error Alert", ...) over the message.
    virtual void alert(const QString& title, const QString& message) = 0;
    // The platform's confirmation dialog (Yes / No); true only for Yes.
    virtual bool askYesNo(const QString& question) = 0;
    // The platform's warning dialog (Yes / No); true only for Yes.
    virtual bool askWarningYesNo(const QString& question) = 0;
    // The platform's plain message box with an OK button.
    virtual void message(const QString& text) = 0;

    // File and folder choosers; an empty result means the user cancelled. The save
    // chooser does not ask about replacing a file: its caller asks in its own words.
    virtual QString chooseOpenFile(const QString& title, const QString& startFolder,
                                   const QString& filter) = 0;
    virtual QString chooseSaveFile(const QString& title, const QString& startFolder,
                                   const QString& filter) = 0;
    virtual QString chooseFolder(const QString& title, const QString& startFolder) = 0;
    // The open chooser that lets the user pick several files, in the order the chooser
    // gives them; an empty list means the user cancelled. A prompter without one offers
    // the single-file chooser.
    virtual QStringList chooseOpenFiles(const QString& title, const QString& startFolder,
                                        const QString& filter)
    {
        const QString one = chooseOpenFile(title, startFolder, filter);
        return one.isEmpty() ? QStringList() : QStringList{one};
    }

    // Runs a modal dialog known by its name. The window implementation calls `exec` (which
    // shows the real dialog and returns its result code); the scripted one returns the
    // scripted answer instead and never calls `exec`.
    virtual int runModal(const QString& dialogName, const std::function<int()>& exec) = 0;

    // The busy panel over the main window ("Computing", "Loading", ...).
    virtual void busy(const QString& text, bool show) = 0;
    // Lets the event loop process pending events once.
    virtual void pumpEvents() = 0;
};

}  // namespace kv::platform
