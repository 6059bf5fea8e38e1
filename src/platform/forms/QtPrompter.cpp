/*
 * Answers the application's prompts with real Qt dialogs, parented to parentWindow. Alerts and the
 * busy panel go through presenter callbacks when these are set; without them an alert becomes a
 * plain message box and the busy panel is not shown. The choosers pass their start folder through
 * ChooserStart before opening. The dialog calls block until the user answers.
 */
#include "platform/forms/QtPrompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

using namespace kv::platform;

void QtPrompter::alert(const QString& title, const QString& message)
{
    if (alertPresenter) {
        alertPresenter(title, message);
        return;
    }
    QMessageBox::information(parentWindow, title, message);
}

bool QtPrompter::askYesNo(const QString& question)
{
    // No is the default button, so pressing Return without reading does not confirm.
    return QMessageBox::question(parentWindow, QStringLiteral("Confirm"), question,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

bool QtPrompter::askWarningYesNo(const QString& question)
{
    return QMessageBox::warning(parentWindow, QStringLiteral("Warning"), question,
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

void QtPrompter::message(const QString& text)
{
    QMessageBox::information(parentWindow, messageTitle, text);
}

QString QtPrompter::chooseOpenFile(const QString& title, const QString& startFolder,
                                   const QString& filter)
{
    // A bare name such as "a.txt" is resolved against the documents folder; a cancelled chooser
    // returns an empty string.
    return QFileDialog::getOpenFileName(parentWindow, title, ChooserStart(startFolder), filter);
}

QStringList QtPrompter::chooseOpenFiles(const QString& title, const QString& startFolder,
                                        const QString& filter)
{
    return QFileDialog::getOpenFileNames(parentWindow, title, ChooserStart(startFolder), filter);
}

QString QtPrompter::chooseSaveFile(const QString& title, const QString& startFolder,
                                   const QString& filter)
{
    // Every caller asks its own replace question, so the dialog must not ask as well.
    return QFileDialog::getSaveFileName(parentWindow, title, ChooserStart(startFolder), filter,
                                        nullptr, QFileDialog::DontConfirmOverwrite);
}

QString QtPrompter::chooseFolder(const QString& title, const QString& startFolder)
{
    return QFileDialog::getExistingDirectory(parentWindow, title, ChooserStart(startFolder));
}

// The dialog's name is not needed here, since `exec` shows the dialog itself. An empty `exec`
// gives 0, the value of QDialog::Rejected.
int QtPrompter::runModal(const QString&, const std::function<int()>& exec)
{
    return exec ? exec() : 0;
}

void QtPrompter::busy(const QString& text, bool show)
{
    if (busyPresenter)
        busyPresenter(text, show);
    // The caller usually goes on to block the event loop, so events are processed once now to let
    // the panel paint. Hiding needs no such step.
    if (show)
        pumpEvents();
}

// User input is processed too, so other slots may run before this returns; callers must be ready
// for that.
void QtPrompter::pumpEvents()
{
    QApplication::processEvents();
}
