#pragma once

#include "platform/Prompter.h"

#include <QString>
#include <QStringList>

#include <deque>

// A Prompter for tests: each prompt must have been announced with an expect...() call,
// in order, and is answered from that expectation. A prompt that nobody expected, or
// one of another kind or text, fails the running test (and answers No / cancel), so a
// test never blocks on a window. Alerts are matched on their exact message text.
class ScriptedPrompter : public kv::platform::Prompter
{
public:
    ~ScriptedPrompter() override;

    void expectAlert(const QString& message, const QString& title = QString());
    void expectYesNo(const QString& question, bool answer);
    void expectWarningYesNo(const QString& question, bool answer);
    void expectMessage(const QString& text);
    void expectOpenFile(const QString& answer);
    // The several-file chooser answers with `answers` (empty: cancelled).
    void expectOpenFiles(const QStringList& answers);
    void expectSaveFile(const QString& answer);
    void expectFolder(const QString& answer);
    void expectModal(const QString& dialogName, int result);

    // True when every expected prompt has been shown.
    bool allShown() const { return mExpected.empty(); }

    // What was shown, in order, as "kind: text" lines; busy panel changes are recorded
    // as "busy: <text>" and "busy: hide".
    QStringList log;
    // Alert titles, in order (to check the kind's title).
    QStringList alertTitles;
    int pumpCount = 0;
    bool busyShown = false;
    QString busyText;

    void alert(const QString& title, const QString& message) override;
    bool askYesNo(const QString& question) override;
    bool askWarningYesNo(const QString& question) override;
    void message(const QString& text) override;
    QString chooseOpenFile(const QString& title, const QString& startFolder,
                           const QString& filter) override;
    QString chooseSaveFile(const QString& title, const QString& startFolder,
                           const QString& filter) override;
    QStringList chooseOpenFiles(const QString& title, const QString& startFolder,
                                const QString& filter) override;
    // What the last file chooser was asked: its start folder and filter.
    QString lastStartFolder;
    QString lastFilter;
    QString chooseFolder(const QString& title, const QString& startFolder) override;
    int runModal(const QString& dialogName, const std::function<int()>& exec) override;
    void busy(const QString& text, bool show) override;
    void pumpEvents() override;

private:
    enum class Kind { Alert, YesNo, WarningYesNo, Message, OpenFile, SaveFile, Folder, Modal,
                      OpenFiles };
    struct Expectation {
        Kind kind;
        QString text;   // message, question or dialog name ("" = any)
        QString title;  // alerts: expected title ("" = any)
        QString answerText;
        int answerInt = 0;
        QStringList answerList;
    };
    // Takes the next expectation when it matches `kind` and `text`; fails the test and
    // returns nullptr otherwise.
    const Expectation* take(Kind kind, const QString& text);
    std::deque<Expectation> mExpected;
    Expectation mCurrent;
};
