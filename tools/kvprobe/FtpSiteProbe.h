#pragma once

#include "ProbePrompter.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

// Answers the question about a server without TLS as --allow-plain says, and the question
// about replacing a page or a password file on the server as --overwrite says; shows both.
class FtpProbePrompter : public ProbePrompter
{
public:
    FtpProbePrompter(QTextStream* out, bool allowPlain, bool overwrite)
        : ProbePrompter(out), mAllow(allowPlain), mOverwrite(overwrite)
    {
    }
    bool askYesNo(const QString& question) override
    {
        ProbePrompter::askYesNo(question);
        return mAllow;
    }
    bool askWarningYesNo(const QString& question) override
    {
        ProbePrompter::askYesNo(question);
        return mOverwrite;
    }
    void message(const QString& text) override
    {
        mLastMessage = text;
        ProbePrompter::message(text);
    }
    const QString& lastMessage() const { return mLastMessage; }

private:
    QString mLastMessage;
    bool mAllow;
    bool mOverwrite;
};

// The options of `kvprobe ftp` that the site's commands use.
struct SiteProbe
{
    QString settingsFile;  // an "ftpinfo.txt"
    QString host;          // "host:port", or empty for the file's
    QString user;          // empty for the file's
    QString caFile;
    bool allowPlain = false;
    bool overwrite = false;
};

namespace kv::base { struct AppContext; }

// audio-list, audio-put LOCAL, audio-rm NAME: the program user's audio folder, through the
// server audio manager's routines; exits with 1 on any refusal.
bool IsAudioCommand(const QString& command);
int RunAudioCommand(kv::base::AppContext& app, FtpProbePrompter& prompter, const QString& command,
                    const QStringList& args, QTextStream& out);

// The commands that work on the user's site as the program lays it out.
bool IsSiteCommand(const QString& command);
// Runs one; the FTP password is the first line of standard input.
int RunSiteCommand(const SiteProbe& probe, const QString& command, const QStringList& args, QTextStream& out);
