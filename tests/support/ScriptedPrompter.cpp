/*
 * Plays back a queue of expected prompts: the expect calls append to mExpected, and a prompt
 * writes itself to the log, then asks take() for the front entry and returns the answer stored
 * there. As the log is written first, it also holds prompts that matched nothing. busy() and
 * pumpEvents() stand outside the queue and need no expectation. Entries still queued at
 * destruction are reported as failures, so the prompter has to be destroyed while its test is
 * still running.
 */
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace {
const char* kindName(int k)
{
    // Indexed by the number of the Kind without a range check, so the order must follow that enum:
    // OpenFiles is last there, number 8, and gives "open files".
    static const char* names[] = {"alert", "yes/no", "warning yes/no", "message",
                                  "open file", "save file", "folder", "modal", "open files"};
    return names[k];
}
}  // namespace

ScriptedPrompter::~ScriptedPrompter()
{
    for (const Expectation& e : mExpected)
        ADD_FAILURE() << "expected " << kindName(int(e.kind)) << " never shown: "
                      << e.text.toStdString();
}

void ScriptedPrompter::expectAlert(const QString& message, const QString& title)
{
    // The braces fill kind, text, title, answerText, answerInt and answerList in that order; the
    // message goes in before the title, the reverse of alert()'s parameters.
    mExpected.push_back({Kind::Alert, message, title, {}, 0, {}});
}
void ScriptedPrompter::expectYesNo(const QString& question, bool answer)
{
    mExpected.push_back({Kind::YesNo, question, {}, {}, answer ? 1 : 0, {}});
}
void ScriptedPrompter::expectWarningYesNo(const QString& question, bool answer)
{
    mExpected.push_back({Kind::WarningYesNo, question, {}, {}, answer ? 1 : 0, {}});
}
void ScriptedPrompter::expectMessage(const QString& text)
{
    mExpected.push_back({Kind::Message, text, {}, {}, 0, {}});
}
void ScriptedPrompter::expectOpenFile(const QString& answer)
{
    mExpected.push_back({Kind::OpenFile, {}, {}, answer, 0, {}});
}
void ScriptedPrompter::expectOpenFiles(const QStringList& answers)
{
    Expectation e{Kind::OpenFiles, {}, {}, {}, 0, answers};
    mExpected.push_back(e);
}
void ScriptedPrompter::expectSaveFile(const QString& answer)
{
    mExpected.push_back({Kind::SaveFile, {}, {}, answer, 0, {}});
}
void ScriptedPrompter::expectFolder(const QString& answer)
{
    mExpected.push_back({Kind::Folder, {}, {}, answer, 0, {}});
}
void ScriptedPrompter::expectModal(const QString& dialogName, int result)
{
    mExpected.push_back({Kind::Modal, dialogName, {}, {}, result, {}});
}

// Only the front entry is compared, and a mismatch leaves it queued. With a yes/no "Save?"
// expected, an alert fails the test, but a later askYesNo("Save?") still gets its answer; if that
// never comes, the destructor reports the entry as well.
const ScriptedPrompter::Expectation* ScriptedPrompter::take(Kind kind, const QString& text)
{
    if (mExpected.empty()) {
        ADD_FAILURE() << "unexpected " << kindName(int(kind)) << ": " << text.toStdString();
        return nullptr;
    }
    const Expectation& next = mExpected.front();
    if (next.kind != kind || (!next.text.isEmpty() && next.text != text)) {
        ADD_FAILURE() << "expected " << kindName(int(next.kind)) << " \""
                      << next.text.toStdString() << "\" but got " << kindName(int(kind))
                      << " \"" << text.toStdString() << "\"";
        return nullptr;
    }
    // Copied before the pop, which destroys the element `next` refers to. The returned pointer is
    // therefore good only until the next successful take() overwrites mCurrent.
    mCurrent = next;
    mExpected.pop_front();
    return &mCurrent;
}

void ScriptedPrompter::alert(const QString& title, const QString& message)
{
    log << "alert: " + message;
    alertTitles << title;
    const Expectation* e = take(Kind::Alert, message);
    // The title is checked after the entry has been consumed, so a wrong title fails the test
    // without holding up the prompts behind it.
    if (e && !e->title.isEmpty()) {
        EXPECT_EQ(title.toStdString(), e->title.toStdString()) << message.toStdString();
    }
}

bool ScriptedPrompter::askYesNo(const QString& question)
{
    log << "yes/no: " + question;
    const Expectation* e = take(Kind::YesNo, question);
    return e && e->answerInt != 0;
}

bool ScriptedPrompter::askWarningYesNo(const QString& question)
{
    log << "warning yes/no: " + question;
    const Expectation* e = take(Kind::WarningYesNo, question);
    return e && e->answerInt != 0;
}

void ScriptedPrompter::message(const QString& text)
{
    log << "message: " + text;
    take(Kind::Message, text);
}

QString ScriptedPrompter::chooseOpenFile(const QString&, const QString&, const QString&)
{
    log << "open file";
    // File and folder expectations carry no text, so they match on kind alone.
    const Expectation* e = take(Kind::OpenFile, {});
    return e ? e->answerText : QString();
}

QStringList ScriptedPrompter::chooseOpenFiles(const QString&, const QString& startFolder,
                                              const QString& filter)
{
    log << "open files";
    lastStartFolder = startFolder;
    lastFilter = filter;
    const Expectation* e = take(Kind::OpenFiles, {});
    return e ? e->answerList : QStringList();
}

QString ScriptedPrompter::chooseSaveFile(const QString&, const QString&, const QString&)
{
    log << "save file";
    const Expectation* e = take(Kind::SaveFile, {});
    return e ? e->answerText : QString();
}

QString ScriptedPrompter::chooseFolder(const QString&, const QString&)
{
    log << "folder";
    const Expectation* e = take(Kind::Folder, {});
    return e ? e->answerText : QString();
}

int ScriptedPrompter::runModal(const QString& dialogName, const std::function<int()>&)
{
    log << "modal: " + dialogName;
    // The dialog's exec function is never run; the scripted result stands in for it, or 0 when
    // nothing matched.
    const Expectation* e = take(Kind::Modal, dialogName);
    return e ? e->answerInt : 0;
}

void ScriptedPrompter::busy(const QString& text, bool show)
{
    busyShown = show;
    // Hiding keeps the last text, so a test can still read it afterwards.
    if (show)
        busyText = text;
    log << (show ? "busy: " + text : QStringLiteral("busy: hide"));
}

void ScriptedPrompter::pumpEvents()
{
    ++pumpCount;
}
