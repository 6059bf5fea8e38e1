#pragma once

#include "platform/Prompter.h"

#include <QTextStream>

// The prompter of kvprobe's commands: it answers every question with No or cancel and,
// when given a stream, prints what would have been shown.
class ProbePrompter : public kv::platform::Prompter
{
public:
    explicit ProbePrompter(QTextStream* out = nullptr) : mOut(out) {}
    void alert(const QString& title, const QString& message) override
    {
        print("alert: " + title + ": " + message);
    }
    bool askYesNo(const QString& question) override
    {
        print("question: " + question);
        return false;
    }
    bool askWarningYesNo(const QString& question) override { return askYesNo(question); }
    void message(const QString& text) override { print("message: " + text); }
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    int runModal(const QString&, const std::function<int()>&) override { return 0; }
    void busy(const QString&, bool) override {}
    void pumpEvents() override {}

private:
    void print(const QString& line)
    {
        if (mOut)
            *mOut << line << "\n";
    }
    QTextStream* mOut;
};
